// Reads back the PNG files the engine writes (8-bit RGB or RGBA, filter 0,
// no interlace), checking signature and chunk CRCs, for round-trip tests.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

struct DecodedPng {
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bAlpha = false;
    // r, g, b, a per pixel, row by row (a = 255 without alpha).
    std::vector<std::uint8_t> m_rgba;
};

inline DecodedPng decodeTestPng(const std::string& bytes)
{
    auto be32 = [&](size_t p) {
        return (std::uint32_t(std::uint8_t(bytes[p])) << 24) | (std::uint32_t(std::uint8_t(bytes[p + 1])) << 16)
            | (std::uint32_t(std::uint8_t(bytes[p + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[p + 3]));
    };
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0)
        throw std::runtime_error("png: bad signature");
    DecodedPng png;
    std::string idat;
    size_t p = 8;
    bool bEnd = false;
    while (!bEnd) {
        if (p + 12 > bytes.size())
            throw std::runtime_error("png: truncated chunk");
        std::uint32_t n = be32(p);
        std::string type = bytes.substr(p + 4, 4);
        if (p + 12 + n > bytes.size())
            throw std::runtime_error("png: truncated chunk data");
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + p + 4), 4 + n);
        if (crc != be32(p + 8 + n))
            throw std::runtime_error("png: bad crc in " + type);
        if (type == "IHDR") {
            png.m_nWidth = int(be32(p + 8));
            png.m_nHeight = int(be32(p + 12));
            if (bytes[p + 16] != 8 || (bytes[p + 17] != 6 && bytes[p + 17] != 2) || bytes[p + 20] != 0)
                throw std::runtime_error("png: unsupported format");
            png.m_bAlpha = bytes[p + 17] == 6;
        } else if (type == "IDAT") {
            idat += bytes.substr(p + 8, n);
        } else if (type == "IEND") {
            bEnd = true;
        }
        p += 12 + n;
    }
    int nChannels = png.m_bAlpha ? 4 : 3;
    size_t nRow = 1 + size_t(png.m_nWidth) * nChannels;
    std::vector<std::uint8_t> raw(nRow * png.m_nHeight);
    uLongf nRaw = raw.size();
    if (uncompress(raw.data(), &nRaw, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK
        || nRaw != raw.size())
        throw std::runtime_error("png: bad image data");
    // Sized once: the demo archives' pictures are large, and a vector grown
    // a pixel at a time costs most of a sanitized test run.
    png.m_rgba.resize(size_t(png.m_nWidth) * png.m_nHeight * 4);
    std::uint8_t* pOut = png.m_rgba.data();
    for (int y = 0; y < png.m_nHeight; ++y) {
        const std::uint8_t* pRow = raw.data() + nRow * y;
        if (pRow[0] != 0)
            throw std::runtime_error("png: unexpected filter");
        for (int x = 0; x < png.m_nWidth; ++x, pOut += 4) {
            const std::uint8_t* px = pRow + 1 + x * nChannels;
            pOut[0] = px[0];
            pOut[1] = px[1];
            pOut[2] = px[2];
            pOut[3] = png.m_bAlpha ? px[3] : std::uint8_t(255);
        }
    }
    return png;
}
