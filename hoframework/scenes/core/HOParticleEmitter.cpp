// The scene's named emitters: starting, the saved record and the saved table.
#include "hoframework/scenes/core/HOParticleEmitter.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <memory>

// Zero delay, position and layer; there is no emitter or timer until start is called.
HOParticleEmitter::HOParticleEmitter() : nX(0), nY(0), nLayer(0), nDelay(0) {}

HOParticleEmitter::~HOParticleEmitter()
{
    ORN_TRACE();
    pEmitter.release();
    pTimer.release();
}

void HOParticleEmitter::start(GameMode* pMode)
{
    ORN_TRACE();
    // Each start makes a fresh timer and engine emitter, replacing any earlier ones the smart
    // pointers held; after persistFrom the caller must call this again.
    pTimer = new Timer(0.0f, 0);
    pTimer->setDuration(static_cast<float>(nDelay), true);
    pEmitter = new ParticleEmitter(pMode);
    pEmitter->load(sFile.getBuffer());
    // Example: layer 3 gives a base z of 1125.
    pEmitter->setBaseZ(nLayer + LAYER_Z_OFFSET);
    pEmitter->setPosition(nX, nY);
}

void HOParticleEmitter::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    // An emitter that was never started has no timer and counts as no time passed, so its whole
    // nDelay is written.
    float fElapsed = pTimer ? pTimer->getElapsed() : 0.0f;
    int nRemaining;
    // Example with nDelay 5: 0.4 s elapsed writes 1, 2.7 s writes 5 - 2 = 3, 6 s writes 0, and 0 s
    // writes 5.
    if (fElapsed > 0.0f && fElapsed < 1.0f)
        nRemaining = 1;
    else if (!(fElapsed > 0.0f))
        nRemaining = nDelay;
    else if (fElapsed >= static_cast<float>(nDelay))
        nRemaining = 0;
    else
        // Less than the delay, so the whole seconds fit an int.
        nRemaining = nDelay - static_cast<int>(fElapsed);
    if (nRemaining < 0)
        nRemaining = 0;
    // The field order must match persistFrom: file, x, y, layer, then the remaining delay, which
    // is read back as nDelay.
    os.writeString(sFile);
    os.writeInt32(nX);
    os.writeInt32(nY);
    os.writeInt32(nLayer);
    os.writeInt32(nRemaining);
}

void HOParticleEmitter::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    sFile = HORecordIO::readString(os);
    // What a script may give; the layer gets the particles' offset added.
    nX = HORecordIO::readIntInRange(os, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS, "emitter x");
    nY = HORecordIO::readIntInRange(os, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS, "emitter y");
    nLayer = HORecordIO::readIntInRange(os, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS, "emitter layer");
    // Written never below 0.
    nDelay = HORecordIO::readIntInRange(os, 0, static_cast<int>(SCRIPT_MAX_SECONDS), "emitter delay");
}

void HOParticleEmitter::reset()
{
    ORN_TRACE();
    sFile = "";
    nX = 0;
    nY = 0;
    nLayer = 0;
    nDelay = 0;
    // Dropping the emitter and timer leaves the record as though start had never run.
    pEmitter.release();
    pTimer.release();
}

void HOParticleEmitter::writeReference(Orn::ObjectStreamer& os, const HOParticleEmitter* pEmitter)
{
    ORN_TRACE();
    Orn::persistTo(os, pEmitter);
}

HOParticleEmitter* HOParticleEmitter::readReference(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char nTag;
    os.readByte(nTag);
    // Read here: a tag byte, an int32 id, then the record, so a reference takes at least 5 bytes
    // before its record.
    if (nTag != 0)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved emitter: expected a new emitter record, got reference tag %d", nTag)
                .getBuffer());
    int nId;
    os.readInt32(nId);
    // The unique_ptr deletes a half-read emitter if persistFrom throws; only a complete one is
    // bound and handed over.
    std::unique_ptr<HOParticleEmitter> pNew(new HOParticleEmitter());
    pNew->persistFrom(os);
    // Registers the new emitter under its saved id with the streamer before ownership passes to
    // the caller.
    os.bind(nId, pNew.get());
    return pNew.release();
}

void HOParticleEmitter::writeTable(Orn::ObjectStreamer& os, const Orn::Hash<Orn::String, HOParticleEmitter*>& hEmitters)
{
    ORN_TRACE();
    // 0x13 is the hash header (format 3, version 1) that readHashHeader checks when the table is
    // read back.
    os.writeByte(static_cast<unsigned char>(0x13));
    os.writeVarInt(hEmitters.size());
    hEmitters.forEach([&os](const Orn::String& sName, HOParticleEmitter* const& pEmitter) {
        os.writeString(sName);
        writeReference(os, pEmitter);
    });
}

void HOParticleEmitter::readTable(Orn::ObjectStreamer& os, Orn::Hash<Orn::String, HOParticleEmitter*>& hEmitters)
{
    ORN_TRACE();
    // The table owns its emitters, so they are deleted before the clear; clearing alone would lose
    // them without freeing them.
    hEmitters.forEach([](const Orn::String&, HOParticleEmitter* const& pEmitter) { delete pEmitter; });
    hEmitters.clear();
    HORecordIO::readHashHeader(os);
    // Name (2), tag and id (5), file name (2) and four int32 at least.
    int nCount = HORecordIO::readCount(os, 25, "emitter count");
    for (int i = 0; i < nCount; ++i) {
        Orn::String sName = HORecordIO::readString(os);
        HOParticleEmitter* pEmitter = readReference(os);
        // For a repeated name the earlier emitter is removed and deleted, so the last entry of
        // that name wins and no emitter is left unowned.
        if (hEmitters.hasKey(sName))
            delete hEmitters.remove(sName);
        hEmitters.set(sName, pEmitter);
    }
}
