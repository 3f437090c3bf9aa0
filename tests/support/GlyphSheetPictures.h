// Glyph sheets drawn in memory for the glyph-sheet tests: seven marked rows
// of block glyphs whose widths, gaps and colours follow from the character,
// with switches to break the sheet in the ways a bad picture would.
#pragma once

#include "tessel/graphics/Color.h"
#include "tessel/ui/fonts/GlyphSheet.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct GlyphSheetPicture {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<Color> m_pixels;
};

struct GlyphSheetLayout {
    // Rows of pixels per glyph strip; glyphs are inked from nAscent down.
    int nStripHeight = 8;
    int nAscent = 2;
    // Rows drawn (fewer than seven leaves markers missing).
    int nRows = GlyphSheetRows;
    // Glyphs drawn per row; -1 means all of the row's characters.
    int anGlyphs[GlyphSheetRows] = { -1, -1, -1, -1, -1, -1, -1 };
    // Rows whose markers are adjacent (an empty strip).
    bool abEmpty[GlyphSheetRows] = {};
    // The last drawn row has no lower marker.
    bool bNoLastLowerMarker = false;

    static int glyphWidth(unsigned char c) { return 1 + c % 3; }
    // Gaps alternate 1 and 3 pixels, so their mean is 2.
    static int gapAfter(int k) { return k % 2 ? 3 : 1; }
    // Each row's own shade, so the row an 'A' came from can be told.
    static Color glyphColor(int nRow, unsigned char c)
    {
        return Color(c, static_cast<std::uint8_t>(40 * nRow), static_cast<std::uint8_t>(255 - c), 255);
    }
};

inline GlyphSheetPicture drawGlyphSheet(const GlyphSheetLayout& layout)
{
    const Color marker(255, 0, 255, 255);
    int nWidth = 0;
    for (int r = 0; r < GlyphSheetRows; ++r) {
        const char* pszRow = getGlyphSheetRow(r);
        int x = 2;
        for (int k = 0; pszRow[k]; ++k)
            x += GlyphSheetLayout::glyphWidth(static_cast<unsigned char>(pszRow[k])) + GlyphSheetLayout::gapAfter(k);
        if (x + 2 > nWidth)
            nWidth = x + 2;
    }
    int nHeight = 0;
    for (int r = 0; r < layout.nRows; ++r)
        nHeight += (layout.abEmpty[r] ? 0 : layout.nStripHeight) + 2;

    GlyphSheetPicture picture;
    picture.m_nWidth = nWidth;
    picture.m_nHeight = nHeight;
    picture.m_pixels.assign(static_cast<size_t>(nWidth) * nHeight, Color(0, 0, 0, 0));
    auto at = [&](int x, int y) -> Color& { return picture.m_pixels[static_cast<size_t>(y) * nWidth + x]; };
    int y = 0;
    for (int r = 0; r < layout.nRows; ++r) {
        const int nStrip = layout.abEmpty[r] ? 0 : layout.nStripHeight;
        at(0, y) = marker;
        if (!(layout.bNoLastLowerMarker && r == layout.nRows - 1))
            at(0, y + nStrip + 1) = marker;
        const char* pszRow = getGlyphSheetRow(r);
        const int nGlyphs = layout.anGlyphs[r] < 0 ? static_cast<int>(std::strlen(pszRow)) : layout.anGlyphs[r];
        int x = 2;
        for (int k = 0; k < nGlyphs && nStrip > 0; ++k) {
            const unsigned char c = static_cast<unsigned char>(pszRow[k]);
            for (int i = 0; i < GlyphSheetLayout::glyphWidth(c); ++i)
                for (int j = layout.nAscent; j < nStrip; ++j)
                    at(x + i, y + 1 + j) = GlyphSheetLayout::glyphColor(r, c);
            x += GlyphSheetLayout::glyphWidth(c) + GlyphSheetLayout::gapAfter(k);
        }
        y += nStrip + 2;
    }
    return picture;
}
