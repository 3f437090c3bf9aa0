// Typed operations of the byte stream: byte order, LEB128 counts and the
// persistent string format.
#include "orn2/Stream.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Orn {

namespace {
// Strings are read in blocks of this size, so a length from damaged data
// costs memory only for bytes that actually arrive.
const int READ_BLOCK = 65536;

std::uint32_t loadLE32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void storeLE32(unsigned char* p, std::uint32_t n)
{
    p[0] = static_cast<unsigned char>(n);
    p[1] = static_cast<unsigned char>(n >> 8);
    p[2] = static_cast<unsigned char>(n >> 16);
    p[3] = static_cast<unsigned char>(n >> 24);
}
} // namespace

void Stream::readExact(int nCount, void* pBuffer, const char* pszWho)
{
    ORN_TRACE();
    int nRead = read(nCount, pBuffer);
    if (nRead != nCount)
        ORN_THROW(BadStreamFormatException,
            String::format("%s : unexpected end of data (%d of %d bytes)", pszWho, nRead < 0 ? 0 : nRead, nCount)
                .getBuffer());
}

int Stream::readInt32()
{
    ORN_TRACE();
    unsigned char ab[4];
    readExact(4, ab, "Stream::readInt32");
    if (!m_bByteOrder) {
        unsigned char t = ab[0];
        ab[0] = ab[3];
        ab[3] = t;
        t = ab[1];
        ab[1] = ab[2];
        ab[2] = t;
    }
    return static_cast<int>(loadLE32(ab));
}

bool Stream::writeInt32(int nValue)
{
    ORN_TRACE();
    unsigned char ab[4];
    storeLE32(ab, static_cast<std::uint32_t>(nValue));
    if (!m_bByteOrder) {
        unsigned char t = ab[0];
        ab[0] = ab[3];
        ab[3] = t;
        t = ab[1];
        ab[1] = ab[2];
        ab[2] = t;
    }
    return write(4, ab) == 4;
}

int Stream::readInt16()
{
    ORN_TRACE();
    unsigned char ab[2];
    readExact(2, ab, "Stream::readInt16");
    unsigned int n = m_bByteOrder ? (ab[0] | (ab[1] << 8)) : (ab[1] | (ab[0] << 8));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
}

bool Stream::writeInt16(int nValue)
{
    ORN_TRACE();
    unsigned char ab[2];
    unsigned char lo = static_cast<unsigned char>(nValue);
    unsigned char hi = static_cast<unsigned char>(nValue >> 8);
    ab[0] = m_bByteOrder ? lo : hi;
    ab[1] = m_bByteOrder ? hi : lo;
    return write(2, ab) == 2;
}

int Stream::readByte()
{
    ORN_TRACE();
    unsigned char b;
    readExact(1, &b, "Stream::readByte");
    return b;
}

bool Stream::writeByte(int nValue)
{
    ORN_TRACE();
    unsigned char b = static_cast<unsigned char>(nValue);
    return write(1, &b) == 1;
}

// Floats and doubles are their IEEE 754 bytes, least significant first,
// whatever the byte-order flag says.
float Stream::readFloat()
{
    ORN_TRACE();
    unsigned char ab[4];
    readExact(4, ab, "Stream::readFloat");
    std::uint32_t n = loadLE32(ab);
    float f;
    std::memcpy(&f, &n, 4);
    return f;
}

bool Stream::writeFloat(float fValue)
{
    ORN_TRACE();
    std::uint32_t n;
    std::memcpy(&n, &fValue, 4);
    unsigned char ab[4];
    storeLE32(ab, n);
    return write(4, ab) == 4;
}

double Stream::readDouble()
{
    ORN_TRACE();
    unsigned char ab[8];
    readExact(8, ab, "Stream::readDouble");
    std::uint64_t n = loadLE32(ab) | (static_cast<std::uint64_t>(loadLE32(ab + 4)) << 32);
    double f;
    std::memcpy(&f, &n, 8);
    return f;
}

bool Stream::writeDouble(double fValue)
{
    ORN_TRACE();
    std::uint64_t n;
    std::memcpy(&n, &fValue, 8);
    unsigned char ab[8];
    storeLE32(ab, static_cast<std::uint32_t>(n));
    storeLE32(ab + 4, static_cast<std::uint32_t>(n >> 32));
    return write(8, ab) == 8;
}

bool Stream::writeText(const char* pszText)
{
    ORN_TRACE();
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
    pBuffer[nTotal] = 0;
    return String(pBuffer.get());
}

bool Stream::writeString(const char* pszText)
{
    ORN_TRACE();
    int n = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
    if (!writeByte(0x12) || !writeVarInt(static_cast<unsigned int>(n)))
        return false;
    return n == 0 || write(n, pszText) == n;
}

} // namespace Orn
