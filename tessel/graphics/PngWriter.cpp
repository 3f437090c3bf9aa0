// PNG encoding with zlib: signature, IHDR, one IDAT, IEND.
#include "tessel/graphics/PngWriter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/String.h"

#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

// PNG stores lengths, picture sizes and CRCs most significant byte first; only the low 32 bits of
// nValue are written.
void putBigEndian32(unsigned char* p, unsigned long nValue)
{
    p[0] = static_cast<unsigned char>((nValue >> 24) & 0xFF);
    p[1] = static_cast<unsigned char>((nValue >> 16) & 0xFF);
    p[2] = static_cast<unsigned char>((nValue >> 8) & 0xFF);
    p[3] = static_cast<unsigned char>(nValue & 0xFF);
}

// Writes length, type, data and CRC at p; returns the bytes written.
int putChunk(unsigned char* p, const char* pszType, const unsigned char* pData, int nLength)
{
    // The caller must leave nLength + 12 bytes free at p: 4 for the length, 4 for the type, the
    // data, then 4 for the CRC.
    ORN_TRACE();
    putBigEndian32(p, static_cast<unsigned long>(nLength));
    memcpy(p + 4, pszType, 4);
    if (nLength > 0)
        memcpy(p + 8, pData, static_cast<size_t>(nLength));
    // The CRC spans the type and the data (nLength + 4 bytes from p + 4) but not the length field.
    uLong nCrc = crc32(0L, Z_NULL, 0);
    nCrc = crc32(nCrc, p + 4, static_cast<uInt>(nLength + 4));
    putBigEndian32(p + 8 + nLength, nCrc);
    return nLength + 12;
}

// Maps the channel count to PNG's colour type: 1 gives 0 (grey), 2 gives 4 (grey with alpha), 3
// gives 2 (RGB), 4 gives 6 (RGBA). Entry 0 is never read, because encodePng only accepts counts 1
// to 4.
unsigned char colorTypeFor(int nChannels)
{
    static const unsigned char s_anTypes[5] = { 0, 0, 4, 2, 6 };
    return s_anTypes[nChannels];
}

} // namespace

unsigned char* encodePng(const unsigned char* pPixels, int nWidth, int nHeight, int nChannels, int* pnSize, int nLevel)
{
    ORN_TRACE();
    ORN_ASSERT(pPixels);
    ORN_ASSERT(pnSize);
    if (nChannels < 1 || nChannels > 4)
        ORN_THROW(Orn::BadParmException,
            Orn::String::format("PNG: %d channels per pixel are not supported", nChannels).getBuffer());
    // Keeps every size below in 32-bit range.
    if (nWidth < 1 || nHeight < 1 || nWidth > 16384 || nHeight > 16384)
        ORN_THROW(Orn::BadParmException,
            Orn::String::format("PNG: bad picture size %d x %d", nWidth, nHeight).getBuffer());

    // Every row starts with its filter byte (0: none).
    const size_t nRow = static_cast<size_t>(nWidth) * static_cast<size_t>(nChannels);
    // Example: 10 x 2 RGBA gives nRow = 40 and nRaw = (40 + 1) * 2 = 82 bytes.
    const size_t nRaw = (nRow + 1) * static_cast<size_t>(nHeight);
    unsigned char* pRaw = static_cast<unsigned char*>(malloc(nRaw));
    if (!pRaw)
        ORN_THROW(Orn::FatalErrorException, "PNG: out of memory");
    for (int y = 0; y < nHeight; ++y) {
        unsigned char* pDst = pRaw + static_cast<size_t>(y) * (nRow + 1);
        pDst[0] = 0;
        memcpy(pDst + 1, pPixels + static_cast<size_t>(y) * nRow, nRow);
    }
    // compressBound is zlib's worst-case output size, so compress2 cannot run out of room;
    // afterwards nPacked holds the actual packed length.
    uLongf nPacked = compressBound(static_cast<uLong>(nRaw));
    unsigned char* pPacked = static_cast<unsigned char*>(malloc(nPacked));
    if (!pPacked) {
        free(pRaw);
        ORN_THROW(Orn::FatalErrorException, "PNG: out of memory");
    }
    // compress2 writes a complete zlib stream (header, deflate data, checksum), which is the form
    // the IDAT chunk carries.
    int nResult = compress2(pPacked, &nPacked, pRaw, static_cast<uLong>(nRaw), nLevel);
    // Freed before the result is checked, so the raw rows are released on success and on failure
    // alike.
    free(pRaw);
    if (nResult != Z_OK) {
        free(pPacked);
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("PNG: compression failed (%d)", nResult).getBuffer());
    }

    // The 8 signature bytes, IHDR with 13 data bytes, IDAT with the packed data, and an empty
    // IEND, each chunk adding 12 bytes of framing.
    const int nTotal = 8 + (12 + 13) + (12 + static_cast<int>(nPacked)) + 12;
    unsigned char* pOut = static_cast<unsigned char*>(malloc(static_cast<size_t>(nTotal)));
    if (!pOut) {
        free(pPacked);
        ORN_THROW(Orn::FatalErrorException, "PNG: out of memory");
    }
    static const unsigned char s_abSignature[8] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    memcpy(pOut, s_abSignature, 8);
    unsigned char abHeader[13];
    putBigEndian32(abHeader, static_cast<unsigned long>(nWidth));
    putBigEndian32(abHeader + 4, static_cast<unsigned long>(nHeight));
    abHeader[8] = 8; // bits per sample
    abHeader[9] = colorTypeFor(nChannels);
    abHeader[10] = 0; // deflate
    abHeader[11] = 0; // adaptive filtering, type 0 on every row
    abHeader[12] = 0; // no interlace
    int nPos = 8;
    nPos += putChunk(pOut + nPos, "IHDR", abHeader, 13);
    nPos += putChunk(pOut + nPos, "IDAT", pPacked, static_cast<int>(nPacked));
    nPos += putChunk(pOut + nPos, "IEND", nullptr, 0);
    free(pPacked);
    *pnSize = nPos;
    // nPos now equals nTotal, and the caller frees the block with free.
    return pOut;
}
