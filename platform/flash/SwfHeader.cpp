// The SWF header reader: the signature, the optional zlib stream, and the
// frame rectangle (a 5-bit field size, then four signed fields of that
// size, most significant bit first).
#include "platform/flash/SwfHeader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "orn2/ZStream.h"

#include <cstring>

namespace {

// The rectangle needs at most 5 + 4 x 31 bits; more is read when there.
const int kRectBytes = 256;

// Bits of a byte string, most significant first; false past the end.
class BitReader {
public:
    BitReader(const unsigned char* pBytes, int nBytes) : m_pBytes(pBytes), m_nBits(nBytes * 8), m_nPosition(0) {}

    bool read(int nCount, unsigned int* pnValue)
    {
        if (nCount > m_nBits - m_nPosition)
            return false;
        unsigned int nValue = 0;
        for (int i = 0; i < nCount; ++i, ++m_nPosition)
            nValue = (nValue << 1) | ((m_pBytes[m_nPosition / 8] >> (7 - m_nPosition % 8)) & 1u);
        *pnValue = nValue;
        return true;
    }

    // A two's-complement field of nCount bits (1..31).
    bool readSigned(int nCount, int* pnValue)
    {
        unsigned int nRaw = 0;
        if (!read(nCount, &nRaw))
            return false;
        const unsigned int nSign = 1u << (nCount - 1);
        *pnValue = (nRaw & nSign) ? static_cast<int>(nRaw) - static_cast<int>(nSign) - static_cast<int>(nSign)
                                  : static_cast<int>(nRaw);
        return true;
    }

private:
    const unsigned char* m_pBytes;
    int m_nBits;
    int m_nPosition;
};

} // namespace

bool SwfHeader::readFrameSize(const void* pData, int nSize, int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    const unsigned char* pBytes = static_cast<const unsigned char*>(pData);
    if (!pBytes || nSize < 9)
        return false;
    const bool bCompressed = std::memcmp(pBytes, "CWS", 3) == 0;
    if (!bCompressed && std::memcmp(pBytes, "FWS", 3) != 0)
        return false;

    unsigned char abRect[kRectBytes];
    int nRect = 0;
    if (bCompressed) {
        Orn::MemStream source(pBytes + 8, nSize - 8);
        Orn::ZStream inflater(&source, -1);
        try {
            nRect = inflater.read(kRectBytes, abRect);
        } catch (const Orn::BadStreamFormatException&) {
            return false;
        }
    } else {
        nRect = nSize - 8 < kRectBytes ? nSize - 8 : kRectBytes;
        std::memcpy(abRect, pBytes + 8, static_cast<size_t>(nRect));
    }

    BitReader bits(abRect, nRect);
    unsigned int nFieldBits = 0;
    int nXMin = 0, nXMax = 0, nYMin = 0, nYMax = 0;
    if (!bits.read(5, &nFieldBits) || nFieldBits == 0)
        return false;
    const int n = static_cast<int>(nFieldBits);
    if (!bits.readSigned(n, &nXMin) || !bits.readSigned(n, &nXMax) || !bits.readSigned(n, &nYMin)
        || !bits.readSigned(n, &nYMax))
        return false;
    // Twips to pixels; each bound on its own, truncating toward zero.
    const long long nWidth = static_cast<long long>(nXMax / 20) - nXMin / 20;
    const long long nHeight = static_cast<long long>(nYMax / 20) - nYMin / 20;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MaxFrameSide || nHeight > MaxFrameSide)
        return false;
    *pnWidth = static_cast<int>(nWidth);
    *pnHeight = static_cast<int>(nHeight);
    return true;
}
