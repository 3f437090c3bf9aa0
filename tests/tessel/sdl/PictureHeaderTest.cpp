// Reading a picture's kind and size from its first bytes, before decoding.
#include "PictureFiles.h"

#include "tessel/sdl/image/PictureHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// nKind is checked even when the read fails, because a failed read can still report the kind from
// the signature. The width and height are compared only when bRead is true.
struct HeaderCase {
    const char* pszWhat;
    std::string sBytes;
    bool bRead;
    int nKind;
    int nWidth;
    int nHeight;
    bool bAllowed;
};

// sBetween sits between the APP0 segment and the frame header, so the cases can test what the
// reader skips while scanning for the frame.
std::string jpegSegments(const std::string& sBetween)
{
    // SOI, an APP0 segment, then sBetween, then a frame header of 300 x 200.
    return std::string("\xFF\xD8\xFF\xE0\x00\x04\x4A\x46", 8) + sBetween
        + std::string("\xFF\xC0\x00\x11\x08\x00\xC8\x01\x2C\x03", 10) + std::string(12, '\0');
}

std::string tga(int nType, int nWidth, int nHeight)
{
    // An 18-byte TGA header with the image type at offset 2, little-endian 16-bit width and height
    // at offsets 12 and 14, and a pixel depth of 32 at offset 16.
    std::string s(18, '\0');
    s[2] = static_cast<char>(nType);
    s[12] = static_cast<char>(nWidth & 0xFF);
    s[13] = static_cast<char>(nWidth >> 8);
    s[14] = static_cast<char>(nHeight & 0xFF);
    s[15] = static_cast<char>(nHeight >> 8);
    s[16] = 32;
    return s;
}

} // namespace

TEST(PictureHeader, ReadsKindAndSizeOfEachKnownKind)
{
    using namespace PictureFiles;
    // The PNG cases bracket the size limit: 8192 x 8192 is allowed and 100000 square is not. A
    // width of 0 reads but is not allowed. The 0x80000000 width reads back as the int maximum
    // 0x7FFFFFFF. The cut header is 20 bytes: 8 for the signature, 8 for IHDR's length and type,
    // and only 4 of its data.
    const HeaderCase cases[] = {
        { "png", pngOf(3, 2, std::vector<Color>(6), true), true, PictureHeader::KindPng, 3, 2, true },
        { "huge png", pngHeader(100000, 100000, PngRgba), true, PictureHeader::KindPng, 100000, 100000, false },
        { "png beyond int", pngHeader(0x80000000u, 1, PngRgb), true, PictureHeader::KindPng, 0x7FFFFFFF, 1, false },
        { "png of width 0", pngHeader(0, 5, PngRgb), true, PictureHeader::KindPng, 0, 5, false },
        { "png at the limit", pngHeader(8192, 8192, PngRgba), true, PictureHeader::KindPng, 8192, 8192, true },
        { "png cut in its header", pngHeader(3, 2, PngRgb).substr(0, 20), false, PictureHeader::KindPng, 0, 0, false },
        { "png without IHDR first", pngSignature() + pngChunk("gAMA", std::string(4, '\0')), false,
            PictureHeader::KindPng, 0, 0, false },
        { "jpeg", jpegOf(5, 4, std::vector<Color>(20), 90), true, PictureHeader::KindJpeg, 5, 4, true },
        { "jpeg segments", jpegSegments(""), true, PictureHeader::KindJpeg, 300, 200, true },
        // Garbage, fill bytes and FF 00 between segments are skipped, as the
        // decoder skips them.
        { "jpeg with garbage between segments", jpegSegments(std::string("\x12\x34\xFF\x00\x56\xFF\xFF", 7)), true,
            PictureHeader::KindJpeg, 300, 200, true },
        { "jpeg restart markers carry no length", jpegSegments(std::string("\xFF\xD3", 2)), true,
            PictureHeader::KindJpeg, 300, 200, true },
        { "jpeg scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + std::string(8, '\0'), false,
            PictureHeader::KindJpeg, 0, 0, false },
        { "jpeg segment length below 2", std::string("\xFF\xD8\xFF\xE1\x00\x01", 6), false, PictureHeader::KindJpeg, 0,
            0, false },
        { "jpeg ending in its frame header", std::string("\xFF\xD8\xFF\xC2\x00\x11\x08\x00", 8), false,
            PictureHeader::KindJpeg, 0, 0, false },
        { "jpeg frame of 65535 lines", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\x00\x10", 11), true,
            PictureHeader::KindJpeg, 16, 65535, false },
        { "tga", tga(2, 640, 480), true, PictureHeader::KindTga, 640, 480, true },
        { "tga run-length grey", tga(11, 9000, 1), true, PictureHeader::KindTga, 9000, 1, false },
        { "tga of an unknown type", tga(4, 10, 10), false, PictureHeader::KindUnknown, 0, 0, false },
        { "gif", "GIF89a\x01\x00\x01\x00", false, PictureHeader::KindUnknown, 0, 0, false },
        { "empty", "", false, PictureHeader::KindUnknown, 0, 0, false },
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        PictureHeader header;
        EXPECT_EQ(c.bRead,
            header.read(reinterpret_cast<const unsigned char*>(c.sBytes.data()), static_cast<int>(c.sBytes.size())));
        EXPECT_EQ(c.nKind, header.getKind());
        if (c.bRead) {
            EXPECT_EQ(c.nWidth, header.getWidth());
            EXPECT_EQ(c.nHeight, header.getHeight());
        }
        // isSizeAllowed is consulted only after a successful read. Every failed case must
        // therefore expect false.
        EXPECT_EQ(c.bAllowed, c.bRead && header.isSizeAllowed());
    }
}

TEST(PictureHeader, PngChunksMustBeWholeUpToIend)
{
    using namespace PictureFiles;
    // sPng ends in the 12-byte IEND chunk. Cutting 12 bytes removes it exactly, while cutting 2
    // leaves it partial.
    const std::string sPng = pngOf(2, 2, std::vector<Color>(4), true);
    const struct {
        const char* pszWhat;
        std::string sBytes;
        bool bWhole;
    } cases[] = {
        { "whole", sPng, true },
        { "bytes after IEND", sPng + "trailing", true },
        { "without IEND", sPng.substr(0, sPng.size() - 12), false },
        { "cut in IEND", sPng.substr(0, sPng.size() - 2), false },
        { "cut in a chunk", sPng.substr(0, 40), false },
        { "chunk longer than the file", pngHeader(2, 2, PngRgb) + be32(0xFFFFFFF0u) + "tEXt", false },
        { "signature only", pngSignature(), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(c.bWhole,
            PictureHeader::hasWholePngChunks(reinterpret_cast<const unsigned char*>(c.sBytes.data()),
                static_cast<int>(c.sBytes.size())));
    }
}
