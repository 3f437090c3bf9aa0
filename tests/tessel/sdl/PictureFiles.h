// Writes the pictures the SDL image tests load: PNG files of every colour
// type built chunk by chunk with zlib, and JPEG files through libjpeg.
#pragma once

#include "tessel/graphics/Color.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace PictureFiles {

// PNG colour types.
enum { PngGrey = 0, PngRgb = 2, PngPalette = 3, PngGreyAlpha = 4, PngRgba = 6 };

// Big-endian order, as PNG requires for chunk lengths, CRCs and IHDR sizes. For example, 300 gives
// the bytes 00 00 01 2C.
inline std::string be32(std::uint32_t n)
{
    std::string s(4, '\0');
    s[0] = static_cast<char>(n >> 24);
    s[1] = static_cast<char>(n >> 16);
    s[2] = static_cast<char>(n >> 8);
    s[3] = static_cast<char>(n);
    return s;
}

// A PNG chunk is the data length, the type, the data, and a CRC-32 over type and data but not the
// length. An empty chunk such as IEND is therefore 12 bytes long.
inline std::string pngChunk(const std::string& sType, const std::string& sData)
{
    std::string sBody = sType + sData;
    uLong nCrc = crc32(0L, reinterpret_cast<const Bytef*>(sBody.data()), static_cast<uInt>(sBody.size()));
    return be32(static_cast<std::uint32_t>(sData.size())) + sBody + be32(static_cast<std::uint32_t>(nCrc));
}

// The fixed eight-byte PNG signature; an explicit length keeps its embedded bytes intact.
inline std::string pngSignature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

// IHDR holds width, height, bit depth 8, the colour type, and zero for compression, filter and
// interlace. No check ties the colour type to the samples passed later.
inline std::string pngHeader(std::uint32_t nWidth, std::uint32_t nHeight, int nColorType)
{
    std::string sIhdr = be32(nWidth) + be32(nHeight);
    sIhdr += static_cast<char>(8);
    sIhdr += static_cast<char>(nColorType);
    sIhdr += std::string(3, '\0');
    return pngSignature() + pngChunk("IHDR", sIhdr);
}

// 8-bit samples, rows top first without padding; a palette of colours (their
// alpha goes into tRNS when any is below 255) for PngPalette.
inline std::string png(int nWidth, int nHeight, int nColorType, const std::vector<std::uint8_t>& samples,
    const std::vector<Color>& palette = {})
{
    // Channels per sample, indexed by PNG colour type. Types 1 and 5 are not valid and give 0.
    // Palette data has one index per pixel.
    static const int s_anChannels[7] = { 1, 0, 3, 1, 2, 0, 4 };
    const int nChannels = s_anChannels[nColorType];
    // Bytes per row. For example, width 3 in PngRgba gives 12, so a 3 x 2 picture needs 24
    // samples.
    const size_t nRow = static_cast<size_t>(nWidth) * nChannels;
    if (samples.size() != nRow * nHeight)
        throw std::runtime_error("png: sample count does not match the size");
    std::string sRaw;
    for (int y = 0; y < nHeight; ++y) {
        // Each scanline starts with filter type 0 (None), so the samples go into the stream
        // unchanged.
        sRaw += '\0';
        sRaw.append(reinterpret_cast<const char*>(samples.data()) + y * nRow, nRow);
    }
    // compressBound is zlib's worst-case output size. compress2 then writes the real size back
    // into nPacked, and the resize trims the buffer to it.
    uLongf nPacked = compressBound(static_cast<uLong>(sRaw.size()));
    std::string sPacked(nPacked, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&sPacked[0]), &nPacked, reinterpret_cast<const Bytef*>(sRaw.data()),
            static_cast<uLong>(sRaw.size()), 6)
        != Z_OK)
        throw std::runtime_error("png: compress2 failed");
    sPacked.resize(nPacked);
    std::string sFile = pngHeader(static_cast<std::uint32_t>(nWidth), static_cast<std::uint32_t>(nHeight), nColorType);
    // PLTE must come before IDAT. The alpha of every colour is gathered, but tRNS is written only
    // when at least one entry is below 255.
    if (nColorType == PngPalette) {
        std::string sPlte, sTrns;
        bool bAlpha = false;
        for (const Color& c : palette) {
            sPlte += static_cast<char>(c.r);
            sPlte += static_cast<char>(c.g);
            sPlte += static_cast<char>(c.b);
            sTrns += static_cast<char>(c.a);
            bAlpha = bAlpha || c.a != 255;
        }
        sFile += pngChunk("PLTE", sPlte);
        if (bAlpha)
            sFile += pngChunk("tRNS", sTrns);
    }
    return sFile + pngChunk("IDAT", sPacked) + pngChunk("IEND", "");
}

// Pixels row by row; with bAlpha an RGBA file, else RGB.
inline std::string pngOf(int nWidth, int nHeight, const std::vector<Color>& pixels, bool bAlpha)
{
    // Samples are interleaved R, G, B and optionally A per pixel. The pixel count must equal
    // nWidth * nHeight, or png() throws.
    std::vector<std::uint8_t> samples;
    for (const Color& c : pixels) {
        samples.push_back(c.r);
        samples.push_back(c.g);
        samples.push_back(c.b);
        if (bAlpha)
            samples.push_back(c.a);
    }
    return png(nWidth, nHeight, bAlpha ? PngRgba : PngRgb, samples);
}

// A baseline JPEG at the quality (1..100); bGrey writes one channel (the red).
inline std::string jpegOf(int nWidth, int nHeight, const std::vector<Color>& pixels, int nQuality, bool bGrey = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard error manager, so libjpeg reports failures its own default way.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* pOut = nullptr;
    unsigned long nOut = 0;
    // libjpeg allocates and grows the output buffer itself. pOut and nOut are valid after
    // jpeg_finish_compress, and the buffer is released with free below.
    jpeg_mem_dest(&cinfo, &pOut, &nOut);
    cinfo.image_width = static_cast<JDIMENSION>(nWidth);
    cinfo.image_height = static_cast<JDIMENSION>(nHeight);
    // The input components and colour space must be set before jpeg_set_defaults, which reads them
    // to choose its settings.
    cinfo.input_components = bGrey ? 1 : 3;
    cinfo.in_color_space = bGrey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Sized for three channels. In grey mode only the first nWidth entries are used.
    std::vector<JSAMPLE> row(static_cast<size_t>(nWidth) * 3);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const Color& c = pixels[static_cast<size_t>(y) * nWidth + x];
            if (bGrey) {
                row[x] = c.r;
            } else {
                row[x * 3] = c.r;
                row[x * 3 + 1] = c.g;
                row[x * 3 + 2] = c.b;
            }
        }
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string sFile(reinterpret_cast<const char*>(pOut), nOut);
    // The bytes are copied into sFile before the compressor is destroyed and the buffer freed.
    jpeg_destroy_compress(&cinfo);
    std::free(pOut);
    return sFile;
}

} // namespace PictureFiles
