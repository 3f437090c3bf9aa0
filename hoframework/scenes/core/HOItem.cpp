// The scene item's defaults, its saved record and its centre.
#include "hoframework/scenes/core/HOItem.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistHash.h"
#include "orn2/PersistList.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

namespace {

// A result a script gives: one of the lasting states, or RESULT_UNCHANGED.
int readResultState(Orn::ObjectStreamer& os, const char* pszWhat)
{
    // Accepts 0 to 4 (STATE_READY to STATE_HIDDEN) and 6 (RESULT_UNCHANGED), so a saved 5 or -1
    // throws, naming pszWhat and the accepted values.
    ORN_TRACE();
    int n;
    os.readInt32(n);
    if ((n < HOItem::STATE_READY || n > HOItem::STATE_HIDDEN) && n != HOItem::RESULT_UNCHANGED)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved record: %s %d is out of range (%d to %d, or %d)", pszWhat, n,
                static_cast<int>(HOItem::STATE_READY), static_cast<int>(HOItem::STATE_HIDDEN),
                static_cast<int>(HOItem::RESULT_UNCHANGED))
                .getBuffer());
    return n;
}

} // namespace

// A new item is enabled, has no pending result (RESULT_UNCHANGED) and a selected-image hot spot of
// (-1, -1), which centres the image.
HOItem::HOItem()
    : nAnimFrame(0),
      nClass(0),
      nState(0),
      nLayer(0),
      hTags(97),
      nResultState(RESULT_UNCHANGED),
      nResumeState(0),
      nSavedResultState(0),
      bEnabled(true),
      nSelectedOffsetX(-1),
      nSelectedOffsetY(-1)
{
}

HOItem::~HOItem() {}

void HOItem::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    // The version byte comes first so that persistFrom can tell version 1 records, which lack the
    // resume and saved result states, from version 2 ones.
    os.writeByte(static_cast<unsigned char>(RECORD_VERSION));
    os.writeInt32(nState);
    // The reader skips one tag byte in front of each of these three containers and expects them in
    // this order: tags, command lines, queue.
    Orn::persistTo(os, hTags);
    Orn::persistTo(os, lActionCommands);
    Orn::persistTo(os, lActionQueue);
    os.writeInt32(nResultState);
    os.writeInt32(nResumeState);
    os.writeInt32(nSavedResultState);
    // Without an animation sprite, an empty sequence name and frame 0 are written, so the record
    // keeps the same fields either way.
    if (pAnimSprite) {
        os.writeString(pAnimSprite->getSequenceName());
        os.writeInt32(pAnimSprite->getFrame());
    } else {
        os.writeString("");
        os.writeInt32(0);
    }
    os.writeBool(bEnabled);
}

void HOItem::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char nVersion;
    os.readByte(nVersion);
    ORN_ASSERT(nVersion >= 1);
    // Only the lasting states are ever saved; any other would leave the
    // item neither to find nor found.
    nState = HORecordIO::readIntInRange(os, STATE_READY, STATE_HIDDEN, "item state");
    unsigned char bTag; // the in-place tags in front of the containers, not examined
    os.readByte(bTag);
    HORecordIO::readStringHash(os, hTags);
    os.readByte(bTag);
    HORecordIO::readLineList(os, lActionCommands);
    // Lines read back have no known place in the script.
    lCommandPlaces.clear();
    os.readByte(bTag);
    HORecordIO::readStringList(os, lActionQueue);
    nResultState = readResultState(os, "item result state");
    // Version 1 records stop the result fields here, and both snapshots fall back to 0
    // (STATE_READY and RESULT_READY).
    if (nVersion >= 2) {
        nResumeState = HORecordIO::readIntInRange(os, STATE_READY, STATE_HIDDEN, "item resume state");
        nSavedResultState = readResultState(os, "item saved result state");
    } else {
        nResumeState = 0;
        nSavedResultState = 0;
    }
    // Only stored here; the animation sprite itself is not touched while the record is read.
    sAnimName = HORecordIO::readString(os);
    os.readInt32(nAnimFrame);
    os.readBool(bEnabled);
    // A found item must stay invisible after a load; an item without a sprite has nothing to hide.
    if (nState == STATE_FOUND && pSprite)
        pSprite->setAlpha(0.0f);
}

Point& HOItem::getCenter(Point& pt)
{
    ORN_TRACE();
    // The animation sprite wins over the still sprite; with neither, the screen centre is used,
    // for example (400, 300) on an 800 by 600 screen.
    if (pAnimSprite) {
        pt = pAnimSprite->getPhysicalBounds().getCenter();
    } else if (pSprite) {
        pt = pSprite->getPhysicalBounds().getCenter();
    } else {
        GameApp* pApp = GameApp::get();
        pt = Point(pApp->getScreenWidth() / 2.0f, pApp->getScreenHeight() / 2.0f);
    }
    return pt;
}
