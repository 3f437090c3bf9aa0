// Picture headers: PNG's IHDR chunk, JPEG's frame header (SOFn) and the TGA
// header, read without decoding anything.
#include "tessel/sdl/image/PictureHeader.h"

#include "orn2/CallTrace.h"

#include <climits>
#include <cstring>

namespace {

int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

int le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

int be32Side(const unsigned char* p)
{
    unsigned long nValue = (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16)
        | (static_cast<unsigned long>(p[2]) << 8) | p[3];
    return nValue > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(nValue);
}

// Frame headers of every coding process; 0xC4 (DHT), 0xC8 (JPG) and 0xCC
// (DAC) share the range but are other segments.
bool isFrameMarker(int nMarker)
{
    return nMarker >= 0xC0 && nMarker <= 0xCF && nMarker != 0xC4 && nMarker != 0xC8 && nMarker != 0xCC;
}

} // namespace

bool PictureHeader::read(const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    m_nKind = KindUnknown;
    m_nWidth = 0;
    m_nHeight = 0;
    if (!pData || nSize <= 0)
        return false;
    static const unsigned char s_aPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (nSize >= 8 && std::memcmp(pData, s_aPngSignature, 8) == 0)
        return readPng(pData, nSize);
    if (nSize >= 2 && pData[0] == 0xFF && pData[1] == 0xD8)
        return readJpeg(pData, nSize);
    return readTga(pData, nSize);
}

const char* PictureHeader::getKindName() const
{
    switch (m_nKind) {
    case KindPng:
        return "PNG";
    case KindJpeg:
        return "JPEG";
    case KindTga:
        return "TGA";
    default:
        return "unknown";
    }
}

bool PictureHeader::isSizeAllowed() const
{
    return m_nWidth >= 1 && m_nHeight >= 1 && m_nWidth <= MaxSide && m_nHeight <= MaxSide;
}

bool PictureHeader::hasWholePngChunks(const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    // Length, type, data, CRC, one chunk after the other from the signature on.
    long long nPos = 8;
    while (nSize - nPos >= 12) {
        const long long nLength = (static_cast<long long>(pData[nPos]) << 24) | (pData[nPos + 1] << 16)
            | (pData[nPos + 2] << 8) | pData[nPos + 3];
        if (nLength > nSize - nPos - 12)
            return false;
        const bool bEnd = std::memcmp(pData + nPos + 4, "IEND", 4) == 0;
        nPos += 12 + nLength;
        if (bEnd)
            return true;
    }
    return false;
}

// The decoder insists on IHDR as the first chunk: length, "IHDR", width,
// height (big-endian).
bool PictureHeader::readPng(const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    m_nKind = KindPng;
    if (nSize < 24 || std::memcmp(pData + 12, "IHDR", 4) != 0)
        return false;
    m_nWidth = be32Side(pData + 16);
    m_nHeight = be32Side(pData + 20);
    return true;
}

// Walks the segments from SOI to the first frame header. Between segments
// the decoder discards everything up to an 0xFF, then any run of 0xFF fill
// bytes, and treats FF 00 as more discarded data; the walk does the same.
bool PictureHeader::readJpeg(const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    m_nKind = KindJpeg;
    int i = 2;
    for (;;) {
        int nMarker = 0;
        while (nMarker == 0) {
            while (i < nSize && pData[i] != 0xFF)
                ++i;
            while (i < nSize && pData[i] == 0xFF)
                ++i;
            if (i >= nSize)
                return false;
            nMarker = pData[i++];
        }
        // Markers without a segment: TEM and the restart markers.
        if (nMarker == 0x01 || (nMarker >= 0xD0 && nMarker <= 0xD7))
            continue;
        // A second SOI, the end, or a scan before any frame header: the
        // decoder fails on these, and there is no size to read.
        if (nMarker == 0xD8 || nMarker == 0xD9 || nMarker == 0xDA)
            return false;
        if (nSize - i < 2)
            return false;
        const int nLength = be16(pData + i);
        if (isFrameMarker(nMarker)) {
            // Length, precision, height, width.
            if (nSize - i < 7)
                return false;
            m_nHeight = be16(pData + i + 3);
            m_nWidth = be16(pData + i + 5);
            return true;
        }
        if (nLength < 2)
            return false;
        i += nLength;
    }
}

// TGA has no signature: an 18-byte header whose colour-map type is 0 or 1
// and whose image type is one the decoder knows (colour-mapped, true-colour
// or grey, plain or run-length coded); width and height little-endian.
bool PictureHeader::readTga(const unsigned char* pData, int nSize)
{
    ORN_TRACE();
    if (nSize < 18)
        return false;
    const int nColorMapType = pData[1];
    const int nImageType = pData[2];
    if (nColorMapType > 1)
        return false;
    if (!(nImageType >= 1 && nImageType <= 3) && !(nImageType >= 9 && nImageType <= 11))
        return false;
    m_nKind = KindTga;
    m_nWidth = le16(pData + 12);
    m_nHeight = le16(pData + 14);
    return true;
}
