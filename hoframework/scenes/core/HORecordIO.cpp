// Checked readers of the strings, lists and hashes inside saved scene records.
#include "hoframework/scenes/core/HORecordIO.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"

#include <climits>
#include <memory>

int HORecordIO::getBytesLeft(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    Orn::Stream* pStream = os.getStream();
    // The clamp keeps a position past the end from giving a negative count of bytes.
    int nLeft = pStream->getSize() - pStream->tell();
    return nLeft < 0 ? 0 : nLeft;
}

int HORecordIO::readCount(Orn::ObjectStreamer& os, int nMinBytes, const char* pszWhat)
{
    ORN_TRACE();
    // Values above INT_MAX would turn negative when returned as an int; the message shows them as
    // that negative value.
    unsigned int nCount = os.readVarInt();
    if (nCount > static_cast<unsigned int>(INT_MAX))
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved record: negative %s (%d)", pszWhat, static_cast<int>(nCount)).getBuffer());
    int nLeft = getBytesLeft(os);
    // The product is taken in 64 bits so that a huge count cannot overflow: 100,000,000 elements
    // at 25 bytes need 2.5e9 bytes and fail. With 15 bytes left, 10 elements of 2 bytes fail and 7
    // pass.
    if (static_cast<long long>(nCount) * nMinBytes > nLeft)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved record: %s %u does not fit in the %d bytes left", pszWhat, nCount, nLeft)
                .getBuffer());
    return static_cast<int>(nCount);
}

int HORecordIO::readIntInRange(Orn::ObjectStreamer& os, int nMin, int nMax, const char* pszWhat)
{
    ORN_TRACE();
    int n;
    os.readInt32(n);
    if (n < nMin || n > nMax)
        ORN_THROW(Orn::BadStreamFormatException,
            Orn::String::format("Saved record: %s %d is out of range (%d to %d)", pszWhat, n, nMin, nMax).getBuffer());
    return n;
}

Orn::String HORecordIO::readString(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char b;
    os.readByte(b);
    // The low nibble 2 is the string format and the high nibble 1 its version, so only 0x12
    // passes.
    if ((b & 0x0F) != 2)
        ORN_THROW(Orn::BadStreamFormatException, "Stream::readString : bad stream format\n");
    if ((b >> 4) != 1)
        ORN_THROW(Orn::BadStreamFormatException, "Stream::readString : unknown format version\n");
    // The length is checked against the bytes left before the buffer is allocated, so a bad length
    // cannot request a huge buffer.
    int nLength = readCount(os, 1, "string length");
    std::unique_ptr<char[]> pBuffer(new char[nLength + 1]);
    // A short read throws instead of returning text with unread bytes in it.
    if (os.getStream()->read(nLength, pBuffer.get()) != nLength)
        ORN_THROW(Orn::BadStreamFormatException, "Saved record: string runs past the end of the data");
    pBuffer[nLength] = 0;
    return Orn::String(pBuffer.get());
}

void HORecordIO::readListHeader(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char b;
    os.readByte(b);
    // Only 0x14 passes: format 4, version 1.
    if ((b & 0x0F) != 4)
        ORN_THROW(Orn::BadStreamFormatException, "List::persistFrom : bad stream format\n");
    if ((b >> 4) != 1)
        ORN_THROW(Orn::BadStreamFormatException, "List::persistFrom : unknown format version\n");
}

void HORecordIO::readHashHeader(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char b;
    os.readByte(b);
    // Only 0x13 passes: format 3, version 1.
    if ((b & 0x0F) != 3)
        ORN_THROW(Orn::BadStreamFormatException, "Hash::persistFrom : bad stream format\n");
    if ((b >> 4) != 1)
        ORN_THROW(Orn::BadStreamFormatException, "Hash::persistFrom : unknown format version\n");
}

void HORecordIO::readStringList(Orn::ObjectStreamer& os, Orn::List<Orn::String>& lStrings)
{
    ORN_TRACE();
    // Cleared first, so after a throw the list holds only the strings read before it.
    lStrings.clear();
    readListHeader(os);
    // A string takes at least its format byte and its length byte.
    int nCount = readCount(os, 2, "list count");
    for (int i = 0; i < nCount; ++i)
        lStrings.append(readString(os));
}

void HORecordIO::readStringHash(Orn::ObjectStreamer& os, Orn::Hash<Orn::String, Orn::String>& hStrings)
{
    ORN_TRACE();
    hStrings.clear();
    readHashHeader(os);
    // A pair is two strings of at least two bytes each, hence 4.
    int nCount = readCount(os, 4, "hash count");
    for (int i = 0; i < nCount; ++i) {
        Orn::String sKey = readString(os);
        Orn::String sValue = readString(os);
        hStrings.set(sKey, sValue); // a later pair with the same key wins
    }
}

void HORecordIO::readLineList(Orn::ObjectStreamer& os, Orn::List<Orn::List<Orn::String>>& lLines)
{
    ORN_TRACE();
    lLines.clear();
    readListHeader(os);
    // A line takes at least its tag, its header and its count.
    int nCount = readCount(os, 3, "line count");
    for (int i = 0; i < nCount; ++i) {
        unsigned char bTag;
        os.readByte(bTag); // the in-place tag, not examined
        // The empty line is appended first and then filled in place through getLast; a failure
        // leaves a partial last line in lLines.
        lLines.append(Orn::List<Orn::String>());
        readStringList(os, lLines.getLast());
    }
}

bool HORecordIO::endsInLoneEscape(const Orn::String& sText)
{
    ORN_TRACE();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(sText.getBuffer());
    int nLength = sText.length();
    // Pairs are walked from the start: a 1 is always the first of two.
    for (int i = 0; i < nLength; ++i) {
        // Examples: bytes 'a', 1 end in a lone escape (true); 1, 1 is one pair (false); 1, 1, 1
        // leaves the third byte alone (true).
        if (p[i] == 1) {
            if (i + 1 == nLength)
                return true;
            ++i;
        }
    }
    return false;
}
