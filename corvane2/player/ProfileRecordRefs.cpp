// Pointer records and record tables of a stored player profile, read with
// every id and count checked.
#include "corvane2/player/ProfileRecordRefs.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"

namespace {

// Names a kind for find's error message; every value past the first three, KIND_SPEECH_COUNTER
// included, reads as "speech counter".
const char* kindName(int nKind)
{
    switch (nKind) {
    case ProfileRecordRefs::KIND_TIP_MANAGER:
        return "tip manager";
    case ProfileRecordRefs::KIND_MINIGAME_STATE:
        return "mini-game state";
    case ProfileRecordRefs::KIND_SCENE_DATA:
        return "scene record";
    default:
        return "speech counter";
    }
}

} // namespace

ProfileRecordRefs::ProfileRecordRefs() : m_hObjects(97) {}

ProfileRecordRefs::~ProfileRecordRefs() {}

int ProfileRecordRefs::readTag(Orn::ObjectStreamer& os, int* pnId)
{
    ORN_TRACE();
    unsigned char nTag;
    os.readByte(nTag);
    // No id follows a TAG_NONE byte, so *pnId is left as it was and the caller must not use it.
    if (nTag == TAG_NONE)
        return TAG_NONE;
    // Any other byte, say 7, fails here with the tag named, before an id is read.
    if (nTag != TAG_NEW && nTag != TAG_KNOWN)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved record: pointer record with the tag %d", static_cast<int>(nTag)).getBuffer());
    os.readInt32(*pnId);
    return nTag;
}

bool ProfileRecordRefs::writeTag(Orn::ObjectStreamer& os, const void* pObject)
{
    ORN_TRACE();
    if (!pObject) {
        os.writeByte(static_cast<unsigned char>(TAG_NONE));
        return false;
    }
    // idOf gives -1 for an object this stream has not written yet; any other id makes this a
    // back-reference.
    int nId = os.idOf(pObject);
    if (nId != -1) {
        os.writeByte(static_cast<unsigned char>(TAG_KNOWN));
        os.writeInt32(nId);
        return false;
    }
    // The id is given before the caller writes the record, so a pointer back to this object met
    // inside that record already writes TAG_KNOWN.
    nId = os.assignId(pObject);
    os.writeByte(static_cast<unsigned char>(TAG_NEW));
    os.writeInt32(nId);
    return true;
}

void ProfileRecordRefs::add(int nId, Kind kind, void* pObject)
{
    ORN_TRACE();
    Entry entry;
    entry.kind = kind;
    entry.pObject = pObject;
    // set overwrites, so find returns the entry read last under an id.
    m_hObjects.set(nId, entry);
}

void* ProfileRecordRefs::find(int nId, Kind kind) const
{
    ORN_TRACE();
    if (!m_hObjects.hasKey(nId))
        ORN_THROW(Orn::FatalErrorException, "AlreadyLoaded failed");
    const Entry& entry = m_hObjects.get(nId);
    // A wrong kind names both, e.g. "object 5 is a tip manager, not a scene record".
    if (entry.kind != kind)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("AlreadyLoaded failed: object %d is a %s, not a %s", nId, kindName(entry.kind),
                kindName(kind))
                .getBuffer());
    return entry.pObject;
}

int ProfileRecordRefs::readTableHeader(Orn::ObjectStreamer& os, int nMinEntryBytes, const char* pszWhat)
{
    ORN_TRACE();
    // The header is checked first; the count is then checked against the bytes left at
    // nMinEntryBytes per entry.
    HORecordIO::readHashHeader(os);
    return HORecordIO::readCount(os, nMinEntryBytes, pszWhat);
}

void ProfileRecordRefs::writeTableHeader(Orn::ObjectStreamer& os, int nCount)
{
    ORN_TRACE();
    // The writing side of readTableHeader: the header byte, then the count as a variable-length
    // integer.
    os.writeByte(static_cast<unsigned char>(0x13));
    os.writeVarInt(nCount);
}

Orn::String ProfileRecordRefs::readKey(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    return HORecordIO::readString(os);
}

void ProfileRecordRefs::throwDuplicateKey(const Orn::String& sKey, const char* pszWhat)
{
    ORN_TRACE();
    ORN_THROW(Orn::BadStreamFormatException,
        Orn::String::format("Saved record: the %s '%s' is stored twice", pszWhat, sKey.getBuffer()).getBuffer());
}
