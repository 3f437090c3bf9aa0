// A plain PNG encoder over zlib: one IHDR, one IDAT (filter 0 on every row)
// and IEND, each chunk with its CRC.
#include "tessel/graphics/PngWriter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Stream.h"
#include "orn2/String.h"
#include "tessel/graphics/Image.h"

#include <cstdint>
#include <cstdlib>
#include <zlib.h>

namespace {

void putBigEndian(unsigned char* p, std::uint32_t n)
{
    p[0] = static_cast<unsigned char>(n >> 24);
    p[1] = static_cast<unsigned char>(n >> 16);
    p[2] = static_cast<unsigned char>(n >> 8);
    p[3] = static_cast<unsigned char>(n);
}

void writeAll(Orn::Stream* pOut, const void* pData, int nCount)
{
    if (nCount > 0 && pOut->write(nCount, pData) != nCount)
        ORN_THROW(Orn::FatalErrorException, "writePng : cannot write to the stream");
}

void writeChunk(Orn::Stream* pOut, const char* pszType, const unsigned char* pData, std::uint32_t nLength)
{
    unsigned char abHead[8];
    putBigEndian(abHead, nLength);
    for (int i = 0; i < 4; ++i)
        abHead[4 + i] = static_cast<unsigned char>(pszType[i]);
    uLong nCrc = crc32(0L, abHead + 4, 4);
    if (nLength > 0)
        nCrc = crc32(nCrc, pData, nLength);
    unsigned char abCrc[4];
    putBigEndian(abCrc, static_cast<std::uint32_t>(nCrc));
    writeAll(pOut, abHead, 8);
    writeAll(pOut, pData, static_cast<int>(nLength));
    writeAll(pOut, abCrc, 4);
}

// Frees a malloc'd block when the encoder leaves, thrown or not.
struct Block {
    unsigned char* m_p;
    explicit Block(size_t nSize) : m_p(static_cast<unsigned char*>(malloc(nSize ? nSize : 1))) {}
    ~Block() { free(m_p); }
};

} // namespace

void writePng(Image* pImage, Orn::Stream* pOut)
{
    ORN_TRACE();
    ORN_ASSERT(pImage && pOut);
    int nWidth = pImage->getWidth();
    int nHeight = pImage->getHeight();
    if (nWidth <= 0 || nHeight <= 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("writePng : image %s has no pixels", pImage->getName().getBuffer()).getBuffer());
    bool bAlpha = pImage->hasAlpha();
    int nChannels = bAlpha ? 4 : 3;
    size_t nRowBytes = 1 + static_cast<size_t>(nWidth) * nChannels;
    size_t nRawSize = nRowBytes * static_cast<size_t>(nHeight);
    Block raw(nRawSize);
    if (!raw.m_p)
        ORN_THROW(Orn::FatalErrorException, "writePng : out of memory");

    int nStoreX, nStoreY;
    pImage->getPhysicalOffset(&nStoreX, &nStoreY);
    int nStoreRight = nStoreX + pImage->getPhysicalWidth();
    int nStoreBottom = nStoreY + pImage->getPhysicalHeight();
    for (int y = 0; y < nHeight; ++y) {
        unsigned char* p = raw.m_p + nRowBytes * y;
        *p++ = 0;
        for (int x = 0; x < nWidth; ++x) {
            bool bStored = x >= nStoreX && x < nStoreRight && y >= nStoreY && y < nStoreBottom;
            Color c = bStored ? pImage->getColorAt(x, y) : Color(0, 0, 0, bAlpha ? 0 : 255);
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
            if (bAlpha)
                *p++ = c.a;
        }
    }

    uLongf nPacked = compressBound(static_cast<uLong>(nRawSize));
    Block packed(nPacked);
    if (!packed.m_p || compress2(packed.m_p, &nPacked, raw.m_p, static_cast<uLong>(nRawSize), 9) != Z_OK)
        ORN_THROW(Orn::FatalErrorException, "writePng : compression failed");

    static const unsigned char s_abSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    writeAll(pOut, s_abSignature, 8);
    unsigned char abHeader[13];
    putBigEndian(abHeader, static_cast<std::uint32_t>(nWidth));
    putBigEndian(abHeader + 4, static_cast<std::uint32_t>(nHeight));
    abHeader[8] = 8;                 // bits per channel
    abHeader[9] = bAlpha ? 6 : 2;    // RGBA or RGB
    abHeader[10] = 0;                // deflate
    abHeader[11] = 0;                // adaptive filtering (all rows use filter 0)
    abHeader[12] = 0;                // no interlace
    writeChunk(pOut, "IHDR", abHeader, 13);
    writeChunk(pOut, "IDAT", packed.m_p, static_cast<std::uint32_t>(nPacked));
    writeChunk(pOut, "IEND", nullptr, 0);
}
