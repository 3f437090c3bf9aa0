// The built-in font sheet: a valid PNG whose pixels the bitmap-font sheet
// reader splits into every glyph of its seven rows.
#include "tessel/core/resources/SystemFontPicture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

namespace {

// Reads four bytes as a big-endian unsigned number, the byte order of PNG lengths, sizes and CRCs.
unsigned long be32(const unsigned char* p)
{
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16)
        | (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

// Pixels are two bytes each, grey then alpha; a pixel counts as transparent when its alpha byte is
// 0.
bool transparent(const unsigned char* pPixels, int x, int y)
{
    return pPixels[2 * (y * SystemFontPicture::Width + x) + 1] == 0;
}

// True when every pixel of column x from yTop through yTop + nHeight - 1 is transparent.
bool columnClear(const unsigned char* pPixels, int x, int yTop, int nHeight)
{
    for (int y = yTop; y < yTop + nHeight; ++y) {
        if (!transparent(pPixels, x, y))
            return false;
    }
    return true;
}

} // namespace

TEST(SystemFontPicture, IsAGreyAlphaPngOfTheSheetPixels)
{
    const unsigned char* p = SystemFontPicture::getPngData();
    const int nSize = SystemFontPicture::getPngSize();
    // The smallest possible file: the 8-byte signature, a 25-byte IHDR chunk, and two 12-byte
    // chunks with no data.
    ASSERT_GT(nSize, 8 + 25 + 12 + 12);
    ASSERT_EQ(0, memcmp(p, "\x89PNG\r\n\x1a\n", 8));
    std::vector<unsigned char> packed;
    int nPos = 8;
    bool bEnd = false;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence the step of
    // nLen + 12.
    while (nPos + 12 <= nSize && !bEnd) {
        const int nLen = static_cast<int>(be32(p + nPos));
        const unsigned char* pType = p + nPos + 4;
        // The CRC covers the type and the data, not the length.
        uLong nCrc = crc32(crc32(0L, Z_NULL, 0), pType, static_cast<uInt>(nLen + 4));
        EXPECT_EQ(nCrc, be32(pType + 4 + nLen));
        if (memcmp(pType, "IHDR", 4) == 0) {
            EXPECT_EQ(377u, be32(pType + 4));
            EXPECT_EQ(108u, be32(pType + 8));
            EXPECT_EQ(8, pType[12]); // 8-bit samples
            EXPECT_EQ(4, pType[13]); // grey with alpha
        } else if (memcmp(pType, "IDAT", 4) == 0) {
            // Image data may span several IDAT chunks; joined together, they form one zlib stream.
            packed.insert(packed.end(), pType + 4, pType + 4 + nLen);
        } else if (memcmp(pType, "IEND", 4) == 0) {
            bEnd = true;
        }
        nPos += nLen + 12;
    }
    EXPECT_TRUE(bEnd);
    // Nothing may follow IEND.
    EXPECT_EQ(nSize, nPos);
    // Each scanline has one filter byte, then two bytes per pixel; a 377-pixel row takes 755
    // bytes.
    const int nRow = 1 + 2 * SystemFontPicture::Width;
    std::vector<unsigned char> raw(static_cast<size_t>(nRow * SystemFontPicture::Height));
    uLongf nRaw = raw.size();
    ASSERT_EQ(Z_OK, uncompress(raw.data(), &nRaw, packed.data(), packed.size()));
    // The stream must fill the buffer exactly, not fall short of it.
    ASSERT_EQ(raw.size(), nRaw);
    for (int y = 0; y < SystemFontPicture::Height; ++y) {
        // Filter type 0 stores the row unchanged, so its bytes can be compared with the sheet's
        // pixels directly.
        ASSERT_EQ(0, raw[static_cast<size_t>(y * nRow)]);
        ASSERT_EQ(0,
            memcmp(&raw[static_cast<size_t>(y * nRow + 1)],
                SystemFontPicture::getPixels() + 2 * y * SystemFontPicture::Width, static_cast<size_t>(nRow - 1)));
    }
}

TEST(SystemFontPicture, SheetReaderFindsEveryGlyph)
{
    // The walk of the bitmap font's sheet reader: markers in column 0, glyphs
    // as runs of non-transparent columns.
    static const int s_anCounts[7] = { 32, 33, 33, 9, 11, 9, 9 };
    const unsigned char* pPixels = SystemFontPicture::getPixels();
    int y = -1;
    int nGapSum = 0;
    int nGaps = 0;
    int nStripHeight = -1;
    for (int r = 0; r < 7; ++r) {
        // The first pass turns -1 into 0; later passes step past the previous lower marker so that
        // it is not taken as the next upper one.
        ++y;
        while (y < SystemFontPicture::Height && transparent(pPixels, 0, y))
            ++y;
        ASSERT_LT(y, SystemFontPicture::Height) << "upper marker of row " << r;
        // Strip rows lie strictly between the markers in column 0, so that column is clear inside
        // the strip unless a glyph reaches it.
        const int nTop = y + 1;
        int nEnd = nTop;
        while (nEnd < SystemFontPicture::Height && transparent(pPixels, 0, nEnd))
            ++nEnd;
        ASSERT_LT(nEnd, SystemFontPicture::Height) << "lower marker of row " << r;
        // For example, markers at rows 0 and 13 give a strip of 12 rows, 1 to 12.
        const int nHeight = nEnd - y - 1;
        if (nStripHeight < 0)
            nStripHeight = nHeight;
        EXPECT_EQ(nStripHeight, nHeight);
        int x = 0;
        int nPrevEnd = 0;
        int nGlyphs = 0;
        int nAscent = -1;
        for (int k = 0; k < s_anCounts[r]; ++k) {
            // A glyph begins at the first column with any non-transparent pixel in the strip.
            while (x < SystemFontPicture::Width && columnClear(pPixels, x, nTop, nHeight))
                ++x;
            ASSERT_LT(x, SystemFontPicture::Width);
            if (k > 0) {
                // The gap is the run of clear columns between the previous glyph's end and this
                // start, measured within one row only.
                nGapSum += x - nPrevEnd;
                ++nGaps;
            }
            // Column x is known not to be clear, so the search for the glyph's end starts one
            // column on.
            int e = x + 1;
            while (e < SystemFontPicture::Width && !columnClear(pPixels, e, nTop, nHeight))
                ++e;
            ASSERT_LT(e, SystemFontPicture::Width);
            EXPECT_LE(e - x, 5) << "row " << r << " glyph " << k;
            if (k == 0) {
                // The ascent is the first row of the row's first glyph that holds a
                // non-transparent pixel, counted from nTop; the outer loop stops once it is set.
                for (int yy = nTop; yy < nTop + nHeight && nAscent < 0; ++yy) {
                    for (int xx = x; xx < e; ++xx) {
                        if (!transparent(pPixels, xx, yy)) {
                            nAscent = yy - nTop;
                            break;
                        }
                    }
                }
            }
            ++nGlyphs;
            nPrevEnd = e;
            x = e;
        }
        EXPECT_EQ(s_anCounts[r], nGlyphs);
        EXPECT_EQ(3, nAscent) << "row " << r;
        // Nothing follows the last glyph of the row.
        while (x < SystemFontPicture::Width && columnClear(pPixels, x, nTop, nHeight))
            ++x;
        EXPECT_EQ(SystemFontPicture::Width, x) << "row " << r;
        y = nEnd;
    }
    EXPECT_EQ(12, nStripHeight);
    // Integer mean of all gaps over all rows.
    EXPECT_EQ(4, nGapSum / nGaps); // the width of a blank
}
