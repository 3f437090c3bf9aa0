// Checked reading of the containers inside saved scene records: every count
// and length read from the data is measured against the bytes still left
// before anything is made for it.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// The formats are the foundation's current ones (string 0x12, hash 0x13,
// list 0x14 with LEB128 counts); the headers of older container formats are
// refused. Saved records are read from memory, so the stream knows its size.
// Every failure throws BadStreamFormatException.
class HORecordIO {
public:
    // Bytes between the stream's position and its end.
    static int getBytesLeft(Orn::ObjectStreamer& os);
    // An LEB128 count of elements that take at least nMinBytes each; a
    // count that reads as negative, or that cannot fit in the bytes left,
    // fails naming pszWhat ("list count", "string length", ...).
    static int readCount(Orn::ObjectStreamer& os, int nMinBytes, const char* pszWhat);
    // An int32 from nMin to nMax; another fails naming pszWhat.
    static int readIntInRange(Orn::ObjectStreamer& os, int nMin, int nMax, const char* pszWhat);
    // 0x12, the length, the bytes (a zero byte inside ends the text, as the
    // foundation's reader does).
    static Orn::String readString(Orn::ObjectStreamer& os);
    // The list and hash formats without the in-place tag byte in front;
    // the container is emptied first, and on failure keeps what was read.
    static void readStringList(Orn::ObjectStreamer& os, Orn::List<Orn::String>& lStrings);
    static void readStringHash(Orn::ObjectStreamer& os, Orn::Hash<Orn::String, Orn::String>& hStrings);
    // A list of token lines: each line is a list embedded in place.
    static void readLineList(Orn::ObjectStreamer& os, Orn::List<Orn::List<Orn::String>>& lLines);
    // The hash header byte 0x13 with the foundation's messages for another
    // format or version, for readers of hashes of their own records.
    static void readHashHeader(Orn::ObjectStreamer& os);

    // Whether escaped text ends in the escape byte 1 without its partner:
    // the escape never writes that, so the text was cut short.
    static bool endsInLoneEscape(const Orn::String& sText);

private:
    // The list header byte 0x14 (0x13 for a hash) with the foundation's
    // messages for another format or version.
    static void readListHeader(Orn::ObjectStreamer& os);
};
