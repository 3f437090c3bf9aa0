// Typed operations of the byte stream: byte order, LEB128 counts and the
// persistent string format.
#include "orn2/Stream.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Orn {

namespace {
// Strings are read in blocks of this size, so a length from damaged data
// costs memory only for bytes that actually arrive.
const int READ_BLOCK = 65536;

// The same bits as another type of the same size (a float or double and
// its pattern).
template <class To, class From> To bitCast(From value)
{
    static_assert(sizeof(To) == sizeof(From), "bitCast keeps the size");
    To result;
    // Copying the bytes moves the bit pattern without reading one type through a pointer to
    // another.
    std::memcpy(&result, &value, sizeof(To));
    return result;
}
} // namespace

void Stream::readExact(int nCount, void* pBuffer, const char* pszWho)
{
    ORN_TRACE();
    int nRead = read(nCount, pBuffer);
    // A short or failed read throws; a negative count from read is reported as 0 bytes.
    if (nRead != nCount)
        ORN_THROW(BadStreamFormatException,
            String::format("%s : unexpected end of data (%d of %d bytes)", pszWho, nRead < 0 ? 0 : nRead, nCount)
                .getBuffer());
}

std::uint64_t Stream::readNumber(int nBytes, bool bOrdered, const char* pszWho)
{
    ORN_TRACE();
    unsigned char ab[8];
    readExact(nBytes, ab, pszWho);
    // Bytes are assembled with the first one least significant, after a reversal for ordered
    // values when the flag is false: 01 02 03 04 reads as 0x04030201 with the flag set and
    // 0x01020304 without it. nBytes may not exceed 8.
    if (bOrdered && !m_bByteOrder)
        std::reverse(ab, ab + nBytes);
    std::uint64_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        n = (n << 8) | ab[i];
    return n;
}

bool Stream::writeNumber(std::uint64_t n, int nBytes, bool bOrdered)
{
    ORN_TRACE();
    unsigned char ab[8];
    // Lowest byte first, then the same reversal as readNumber; a short write returns false rather
    // than throwing.
    for (int i = 0; i < nBytes; ++i, n >>= 8)
        ab[i] = static_cast<unsigned char>(n);
    if (bOrdered && !m_bByteOrder)
        std::reverse(ab, ab + nBytes);
    return write(nBytes, ab) == nBytes;
}

int Stream::readInt32()
{
    ORN_TRACE();
    return static_cast<int>(static_cast<std::uint32_t>(readNumber(4, true, "Stream::readInt32")));
}

bool Stream::writeInt32(int nValue)
{
    ORN_TRACE();
    return writeNumber(static_cast<std::uint32_t>(nValue), 4, true);
}

int Stream::readInt16()
{
    ORN_TRACE();
    // Going through int16_t sign-extends: bytes FF FF read as -1, not 65535.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(readNumber(2, true, "Stream::readInt16")));
}

bool Stream::writeInt16(int nValue)
{
    ORN_TRACE();
    return writeNumber(static_cast<std::uint16_t>(nValue), 2, true);
}

int Stream::readByte()
{
    ORN_TRACE();
    return static_cast<int>(readNumber(1, false, "Stream::readByte"));
}

bool Stream::writeByte(int nValue)
{
    ORN_TRACE();
    return writeNumber(static_cast<unsigned char>(nValue), 1, false);
}

// Floats and doubles are their IEEE 754 bytes, least significant first,
// whatever the byte-order flag says.
float Stream::readFloat()
{
    ORN_TRACE();
    return bitCast<float>(static_cast<std::uint32_t>(readNumber(4, false, "Stream::readFloat")));
}

bool Stream::writeFloat(float fValue)
{
    ORN_TRACE();
    return writeNumber(bitCast<std::uint32_t>(fValue), 4, false);
}

double Stream::readDouble()
{
    ORN_TRACE();
    return bitCast<double>(readNumber(8, false, "Stream::readDouble"));
}

bool Stream::writeDouble(double fValue)
{
    ORN_TRACE();
    return writeNumber(bitCast<std::uint64_t>(fValue), 8, false);
}

bool Stream::writeText(const char* pszText)
{
    ORN_TRACE();
    // Only the characters go out, with no length or terminator; null and empty write nothing and
    // succeed.
    int n = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
    if (n == 0)
        return true;
    return write(n, pszText) == n;
}

// Bits beyond the 32nd of an over-long number are dropped.
unsigned int Stream::readVarInt()
{
    ORN_TRACE();
    unsigned char b;
    readExact(1, &b, "Stream::readVarInt");
    unsigned int nValue = b & 0x7F;
    int nShift = 7;
    // Seven bits per byte, low group first, for as long as the top bit is set: AC 02 gives 0x2C |
    // 2 << 7 = 300. Groups at shift 35 and up are read but skipped, since shifting by 32 or more
    // is undefined.
    while (b & 0x80) {
        readExact(1, &b, "Stream::readVarInt");
        if (nShift < 32)
            nValue |= static_cast<unsigned int>(b & 0x7F) << nShift;
        nShift += 7;
    }
    return nValue;
}

bool Stream::writeVarInt(unsigned int nValue)
{
    ORN_TRACE();
    // The inverse of readVarInt: 300 is written as AC 02, and 0 as the single byte 00.
    for (;;) {
        unsigned char b = static_cast<unsigned char>(nValue & 0x7F);
        nValue >>= 7;
        if (nValue != 0)
            b |= 0x80;
        if (write(1, &b) != 1)
            return false;
        if (nValue == 0)
            return true;
    }
}

String Stream::readString()
{
    ORN_TRACE();
    unsigned int nLength;
    int b = readByte();
    // Two header forms: 0x01 with three fixed tag bytes and a 32-bit length in the stream's byte
    // order, or a byte with kind 2 in the low nibble and version 1 in the high one (0x12, the form
    // writeString writes) followed by a LEB128 length.
    if (b == 0x01) {
        unsigned char abTag[3];
        readExact(3, abTag, "Stream::readString");
        if (abTag[0] != 0x72 || abTag[1] != 0x74 || abTag[2] != 0x53) {
            unsigned int nGot = (static_cast<unsigned int>(abTag[2]) << 24)
                | (static_cast<unsigned int>(abTag[1]) << 16) | (static_cast<unsigned int>(abTag[0]) << 8);
            ORN_THROW(BadStreamFormatException,
                String::format("Stream::readString : bad stream format : %08X, got %08X", 0x00727453u, nGot)
                    .getBuffer());
        }
        nLength = static_cast<unsigned int>(readInt32());
    } else {
        if ((b & 0x0F) != 2)
            ORN_THROW(BadStreamFormatException, "Stream::readString : bad stream format\n");
        if ((b >> 4) != 1)
            ORN_THROW(BadStreamFormatException, "Stream::readString : unknown format version\n");
        nLength = readVarInt();
    }
    // The length comes from the data: never trust it with an allocation.
    if (nLength > MAX_STRING_LENGTH)
        ORN_THROW(BadStreamFormatException,
            String::format("Stream::readString : bad string length %u", nLength).getBuffer());

    int nTotal = static_cast<int>(nLength);
    // The buffer starts at one block at most and grows only once full, so it never exceeds twice
    // what has arrived: for a length of 200000 it goes 65536, 131072, then 200000.
    int nCapacity = nTotal < READ_BLOCK ? nTotal : READ_BLOCK;
    std::unique_ptr<char[]> pBuffer(new char[nCapacity + 1]);
    int nHave = 0;
    while (nHave < nTotal) {
        if (nHave == nCapacity) {
            int nNew = nCapacity < nTotal - nCapacity ? nCapacity * 2 : nTotal;
            std::unique_ptr<char[]> pNew(new char[nNew + 1]);
            std::memcpy(pNew.get(), pBuffer.get(), nHave);
            pBuffer.swap(pNew);
            nCapacity = nNew;
        }
        // Asks for the rest of the free space; a read of 0 or less ends the loop, and the check
        // below then throws.
        int nRead = read(nCapacity - nHave, pBuffer.get() + nHave);
        if (nRead <= 0)
            break;
        nHave += nRead;
    }
    if (nHave < nTotal) {
        ORN_THROW(BadStreamFormatException,
            String::format("Stream::readString : string length %d runs past the end of the data (%d bytes left)",
                nTotal, nHave)
                .getBuffer());
    }
    // The extra byte allocated with each buffer holds the terminator at index nTotal.
    pBuffer[nTotal] = 0;
    return String(pBuffer.get());
}

bool Stream::writeString(const char* pszText)
{
    ORN_TRACE();
    int n = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
    // Always the short form: 0x12 and a LEB128 length, with null written as an empty string; a
    // failed write returns false and may leave the header partly written.
    if (!writeByte(0x12) || !writeVarInt(static_cast<unsigned int>(n)))
        return false;
    return n == 0 || write(n, pszText) == n;
}

} // namespace Orn
