// The objects a stored player profile refers to by pointer record, and the
// checked reading of those records and of the profile's record tables.
#pragma once

#include "orn2/Hash.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// Pointer records are byte 0, an int32 id and the object's own record the
// first time an object is written; byte 1 and the id of an object written
// before; byte 2 for none. The ids are the object streamer's, given out
// across every profile of the setting.
//
// Reading keeps its own table of the objects read so far, one per profile
// read, instead of the streamer's: a back-reference may only take an object
// of its own kind that this profile read before, so neither a damaged
// profile's freed objects nor an object of another class can come back
// through an id. Any other back-reference fails with FatalErrorException
// "AlreadyLoaded failed" (and, for the wrong kind, the kinds named). An
// object is entered only once its whole record was read, so a record cannot
// refer to itself. The table does not own what it lists; the profile read
// fails as a whole when one record fails, so nothing listed is freed while
// the table is in use. Main thread only.
class ProfileRecordRefs {
public:
    enum Kind { KIND_TIP_MANAGER, KIND_MINIGAME_STATE, KIND_SCENE_DATA, KIND_SPEECH_COUNTER };
    enum Tag { TAG_NEW = 0, TAG_KNOWN = 1, TAG_NONE = 2 };

    ProfileRecordRefs();
    ~ProfileRecordRefs();
    ProfileRecordRefs(const ProfileRecordRefs&) = delete;
    ProfileRecordRefs& operator=(const ProfileRecordRefs&) = delete;

    // The tag byte, and for TAG_NEW and TAG_KNOWN the id after it; any other
    // tag fails with BadStreamFormatException naming it.
    static int readTag(Orn::ObjectStreamer& os, int* pnId);
    // Writes byte 1 and the id when the object was written before in this
    // stream and returns false; else gives it a new id, writes byte 0 and
    // the id, and returns true: the caller writes the object's record next.
    // A null object writes byte 2 and returns false.
    static bool writeTag(Orn::ObjectStreamer& os, const void* pObject);

    // After an object's record was read under the id; a later object under
    // the same id replaces it.
    void add(int nId, Kind kind, void* pObject);
    // The object read under the id, which must be of that kind.
    void* find(int nId, Kind kind) const;

    // The header of a record table (0x13) and its entry count, each entry
    // taking at least nMinEntryBytes; the foundation's messages for another
    // format or version.
    static int readTableHeader(Orn::ObjectStreamer& os, int nMinEntryBytes, const char* pszWhat);
    // The next entry's key, checked against the keys read so far: a key
    // read twice is refused (the tables are written from hash tables, whose
    // keys are unique), so that no record is dropped unseen.
    template <class V>
    static Orn::String readTableKey(Orn::ObjectStreamer& os, const Orn::Hash<Orn::String, V>& hTable,
        const char* pszWhat)
    {
        Orn::String sKey = readKey(os);
        if (hTable.hasKey(sKey))
            throwDuplicateKey(sKey, pszWhat);
        return sKey;
    }
    static void writeTableHeader(Orn::ObjectStreamer& os, int nCount);

private:
    static Orn::String readKey(Orn::ObjectStreamer& os);
    [[noreturn]] static void throwDuplicateKey(const Orn::String& sKey, const char* pszWhat);

    struct Entry {
        Kind kind;
        void* pObject;
    };
    Orn::Hash<int, Entry> m_hObjects;
};
