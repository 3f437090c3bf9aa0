// Glyph art of the built-in font: 5 x 7 capitals and digits, lower case with
// ascenders and descenders, accents composed over their base letters.
#include "tessel/core/resources/SystemFontPicture.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/resources/GlyphSheetRows.h"
#include "tessel/graphics/PngWriter.h"

#include <cstring>

namespace {

// Rows of the sheet: a marker pixel in column 0 above and below each strip.
// A strip is 12 pixels high: accent space for capitals in rows 0-1, capital
// tops at row 3, lower-case x-height from row 5, baseline row 9, descenders
// to row 11.
enum { StripHeight = 12, RowPitch = StripHeight + 2, CapTop = 3, GlyphGap = 4, FirstColumn = 2 };

// One glyph: its pattern rows from the capital top down ('#' ink, ':' a
// pixel of alpha 1, invisible but not transparent, which keeps a glyph with
// separate strokes one connected run of columns for the sheet reader;
// anything else empty), '|' between rows. Accents are added separately.
struct GlyphArt {
    unsigned char c;
    // Pattern rows run left to right, top to bottom, and may differ in length; the first row sets
    // the width through artWidth. Rows past the seventh fall below the baseline: with CapTop 3,
    // pattern row 6 lands on strip row 9 and rows 7 and 8 on rows 10 and 11, as in the nine rows
    // of 'g'.
    const char* pszRows;
};

// findArt searches this table in order, so only the first entry for a character is ever used.
// Every character of the sheet rows and every base in s_aComposites must have an entry here, or
// drawCharacter throws.
const GlyphArt s_aArt[] = {
    { 'A', ".###.|#...#|#...#|#####|#...#|#...#|#...#" },
    { 'B', "####.|#...#|#...#|####.|#...#|#...#|####." },
    { 'C', ".###.|#...#|#....|#....|#....|#...#|.###." },
    { 'D', "####.|#...#|#...#|#...#|#...#|#...#|####." },
    { 'E', "#####|#....|#....|####.|#....|#....|#####" },
    { 'F', "#####|#....|#....|####.|#....|#....|#...." },
    { 'G', ".###.|#...#|#....|#.###|#...#|#...#|.####" },
    { 'H', "#...#|#...#|#...#|#####|#...#|#...#|#...#" },
    { 'I', "###|.#.|.#.|.#.|.#.|.#.|###" },
    { 'J', "..###|...#.|...#.|...#.|#..#.|#..#.|.##.." },
    { 'K', "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#" },
    { 'L', "#....|#....|#....|#....|#....|#....|#####" },
    { 'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#" },
    { 'N', "#...#|##..#|#.#.#|#..##|#...#|#...#|#...#" },
    { 'O', ".###.|#...#|#...#|#...#|#...#|#...#|.###." },
    { 'P', "####.|#...#|#...#|####.|#....|#....|#...." },
    { 'Q', ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#" },
    { 'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#" },
    { 'S', ".####|#....|#....|.###.|....#|....#|####." },
    { 'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.." },
    { 'U', "#...#|#...#|#...#|#...#|#...#|#...#|.###." },
    { 'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.." },
    { 'W', "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#." },
    { 'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#" },
    { 'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.." },
    { 'Z', "#####|....#|...#.|..#..|.#...|#....|#####" },
    { 'a', ".....|.....|.###.|....#|.####|#...#|.####" },
    { 'b', "#....|#....|####.|#...#|#...#|#...#|####." },
    { 'c', "....|....|.###|#...|#...|#...|.###" },
    { 'd', "....#|....#|.####|#...#|#...#|#...#|.####" },
    { 'e', ".....|.....|.###.|#...#|#####|#....|.###." },
    { 'f', "..##|.#..|####|.#..|.#..|.#..|.#.." },
    { 'g', ".....|.....|.####|#...#|#...#|.####|....#|....#|.###." },
    { 'h', "#....|#....|####.|#...#|#...#|#...#|#...#" },
    { 'i', ".#.|...|##.|.#.|.#.|.#.|###" },
    { 'j', "..#|...|.##|..#|..#|..#|..#|#.#|.#." },
    { 'k', "#...|#...|#..#|#.#.|##..|#.#.|#..#" },
    { 'l', "##.|.#.|.#.|.#.|.#.|.#.|###" },
    { 'm', ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#.#.#" },
    { 'n', ".....|.....|####.|#...#|#...#|#...#|#...#" },
    { 'o', ".....|.....|.###.|#...#|#...#|#...#|.###." },
    { 'p', ".....|.....|####.|#...#|#...#|#...#|####.|#....|#...." },
    { 'q', ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#" },
    { 'r', "....|....|#.##|##..|#...|#...|#..." },
    { 's', ".....|.....|.####|#....|.###.|....#|####." },
    { 't', ".#..|.#..|####|.#..|.#..|.#..|..##" },
    { 'u', ".....|.....|#...#|#...#|#...#|#...#|.####" },
    { 'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#.." },
    { 'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#." },
    { 'x', ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#" },
    { 'y', ".....|.....|#...#|#...#|#...#|.####|....#|....#|.###." },
    { 'z', ".....|.....|#####|...#.|..#..|.#...|#####" },
    { '0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###." },
    { '1', ".#.|##.|.#.|.#.|.#.|.#.|###" },
    { '2', ".###.|#...#|....#|...#.|..#..|.#...|#####" },
    { '3', "####.|....#|....#|.###.|....#|....#|####." },
    { '4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#." },
    { '5', "#####|#....|####.|....#|....#|#...#|.###." },
    { '6', ".###.|#....|#....|####.|#...#|#...#|.###." },
    { '7', "#####|....#|...#.|..#..|.#...|.#...|.#..." },
    { '8', ".###.|#...#|#...#|.###.|#...#|#...#|.###." },
    { '9', ".###.|#...#|#...#|.####|....#|....#|.###." },
    { ',', "..|..|..|..|..|.#|.#|#." },
    { '.', ".|.|.|.|.|.|#" },
    { ';', "..|..|.#|..|..|.#|.#|#." },
    { ':', ".|.|#|.|.|.|#" },
    { '=', "....|....|####|....|####" },
    { '_', ".....|.....|.....|.....|.....|.....|.....|#####" },
    { '\'', "#|#" },
    { '"', "#:#|#.#" },
    { 0xA1, ".|.|#|.|#|#|#|#|#" },
    { '!', "#|#|#|#|#|.|#" },
    { 0xBF, ".....|.....|..#..|.....|..#..|.#...|#....|#...#|.###." },
    { '?', ".###.|#...#|....#|...#.|..#..|.....|..#.." },
    { '(', "..#|.#.|#..|#..|#..|.#.|..#" },
    { ')', "#..|.#.|..#|..#|..#|.#.|#.." },
    { '{', ".##|.#.|.#.|#..|.#.|.#.|.##" },
    { '}', "##.|.#.|.#.|..#|.#.|.#.|##." },
    { '[', "##|#.|#.|#.|#.|#.|##" },
    { ']', "##|.#|.#|.#|.#|.#|##" },
    { '@', ".###.|#...#|#.###|#.#.#|#.###|#....|.###." },
    { '#', ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#." },
    { '$', "..#..|.####|#.#..|.###.|..#.#|####.|..#.." },
    { '%', "##..#|##..#|...#.|..#..|.#...|#..##|#..##" },
    { '&', ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#" },
    { '\\', "#....|#....|.#...|..#..|...#.|....#|....#" },
    { '~', ".....|.....|.#...|#.#.#|...#." },
    { '|', "#|#|#|#|#|#|#|#|#" },
    { '+', ".....|..#..|..#..|#####|..#..|..#.." },
    { '-', "....|....|....|####" },
    { '*', ".....|#.#.#|.###.|#####|.###.|#.#.#" },
    { '/', "....#|....#|...#.|..#..|.#...|#....|#...." },
    { '<', "...#|..#.|.#..|#...|.#..|..#.|...#" },
    { '>', "#...|.#..|..#.|...#|..#.|.#..|#..." },
    { 0xAA, ".##.|...#|.###|#..#|.###|....|####" },
    { 0xBA, ".##.|#..#|#..#|#..#|.##.|....|####" },
    // The dotless i under the accents of í, î, ï.
    { 1, "...|...|##.|.#.|.#.|.#.|###" },
};

// None means the art is drawn with nothing added above it.
enum Accent { None, Acute, Grave, Circumflex, Diaeresis, Tilde };

// A character that has no art of its own: it is drawn as the art of base with accent over it.
struct Composite {
    unsigned char c;
    unsigned char base;
    Accent accent;
};

// Searched in full by drawCharacter, so if a character appeared twice its last entry would win.
// Base 1 selects the dotless art, so the accent takes the place of the dot.
const Composite s_aComposites[] = {
    { 0xD1, 'N', Tilde },
    { 0xC1, 'A', Acute },
    { 0xC9, 'E', Acute },
    { 0xCD, 'I', Acute },
    { 0xD3, 'O', Acute },
    { 0xDA, 'U', Acute },
    { 0xF1, 'n', Tilde },
    { 0xE1, 'a', Acute },
    { 0xE9, 'e', Acute },
    { 0xED, 1, Acute },
    { 0xF3, 'o', Acute },
    { 0xFA, 'u', Acute },
    { 0xE4, 'a', Diaeresis },
    { 0xF6, 'o', Diaeresis },
    { 0xC4, 'A', Diaeresis },
    { 0xD6, 'O', Diaeresis },
    { 0xE0, 'a', Grave },
    { 0xE2, 'a', Circumflex },
    { 0xC0, 'A', Grave },
    { 0xC2, 'A', Circumflex },
    { 0xE8, 'e', Grave },
    { 0xEA, 'e', Circumflex },
    { 0xC8, 'E', Grave },
    { 0xCA, 'E', Circumflex },
    { 0xEE, 1, Circumflex },
    { 0xEF, 1, Diaeresis },
    { 0xCE, 'I', Circumflex },
    { 0xCF, 'I', Diaeresis },
    { 0xF4, 'o', Circumflex },
    { 0xD4, 'O', Circumflex },
    { 0xF9, 'u', Grave },
    { 0xFB, 'u', Circumflex },
    { 0xD9, 'U', Grave },
    { 0xDB, 'U', Circumflex },
};

// Linear search; nullptr when the character has no art.
const GlyphArt* findArt(unsigned char c)
{
    for (const GlyphArt& art : s_aArt) {
        if (art.c == c)
            return &art;
    }
    return nullptr;
}

// Width is the length of the first row, or of the whole string when it has no '|': "###|.#." gives
// 3 and "#|#" gives 1.
int artWidth(const GlyphArt& art)
{
    const char* pBar = strchr(art.pszRows, '|');
    return pBar ? static_cast<int>(pBar - art.pszRows) : static_cast<int>(strlen(art.pszRows));
}

// Grey and alpha byte pairs for the whole sheet, held inside the object; a zero alpha leaves a
// pixel fully transparent.
class Canvas {
public:
    // Starts all zero, so anything never plotted stays transparent.
    Canvas() { memset(m_abPixels, 0, sizeof(m_abPixels)); }

    void plot(int x, int y, unsigned char nAlpha)
    {
        // Points off the sheet are dropped without notice, so an accent at c - 2 near the left
        // edge cannot write outside the array.
        if (x < 0 || y < 0 || x >= SystemFontPicture::Width || y >= SystemFontPicture::Height)
            return;
        // Two bytes per pixel, row-major: x = 2, y = 1 gives offset 2 * (377 + 2) = 758.
        unsigned char* p = m_abPixels + 2 * (y * SystemFontPicture::Width + x);
        // The grey byte is always full white, so ink is set by alpha alone.
        p[0] = 255;
        // Alpha only ever rises, so a ':' pixel (alpha 1) plotted over ink cannot weaken it.
        if (nAlpha > p[1])
            p[1] = nAlpha;
    }

    // Draws the pattern with its first row at strip row nTopRow.
    void drawArt(const GlyphArt& art, int x, int yStrip, int nTopRow)
    {
        int nRow = 0;
        int nCol = 0;
        // Only '|' changes row; every other character, '.' included, uses up one column.
        for (const char* p = art.pszRows; *p; ++p) {
            if (*p == '|') {
                ++nRow;
                nCol = 0;
                continue;
            }
            if (*p == '#')
                plot(x + nCol, yStrip + nTopRow + nRow, 255);
            else if (*p == ':')
                plot(x + nCol, yStrip + nTopRow + nRow, 1);
            ++nCol;
        }
    }

    // Two accent rows starting at strip row nTopRow, centred over nWidth.
    void drawAccent(Accent accent, int x, int yStrip, int nTopRow, int nWidth)
    {
        // c is the centre column: width 5 gives x + 2 and width 3 gives x + 1.
        const int c = x + nWidth / 2;
        const int y0 = yStrip + nTopRow;
        const int y1 = y0 + 1;
        switch (accent) {
        // Top pixel to the right of centre and bottom pixel on it, so the stroke leans right;
        // Grave mirrors it.
        case Acute:
            plot(c + 1, y0, 255);
            plot(c, y1, 255);
            break;
        case Grave:
            plot(c - 1, y0, 255);
            plot(c, y1, 255);
            break;
        case Circumflex:
            plot(c, y0, 255);
            plot(c - 1, y1, 255);
            plot(c + 1, y1, 255);
            break;
        // Only the second accent row, two dots one column either side of centre.
        case Diaeresis:
            plot(c - 1, y1, 255);
            plot(c + 1, y1, 255);
            break;
        // For width 5 (c = x + 2): top row at x + 1, x + 2, x + 4 and bottom row at x, x + 2, x +
        // 3, all within the glyph's five columns.
        case Tilde:
            plot(c - 1, y0, 255);
            plot(c, y0, 255);
            plot(c + 2, y0, 255);
            plot(c - 2, y1, 255);
            plot(c, y1, 255);
            plot(c + 1, y1, 255);
            break;
        case None:
            break;
        }
    }

    const unsigned char* data() const { return m_abPixels; }

private:
    // 2 * 377 * 108 = 81,432 bytes, kept inside the heap-allocated Picture.
    unsigned char m_abPixels[2 * SystemFontPicture::Width * SystemFontPicture::Height];
};

// Draws one character at x of the strip; returns its width.
int drawCharacter(Canvas& canvas, unsigned char c, int x, int yStrip)
{
    ORN_TRACE();
    Accent accent = None;
    unsigned char base = c;
    // No break: the whole table is scanned and the last match sets base and accent.
    for (const Composite& comp : s_aComposites) {
        if (comp.c == c) {
            accent = comp.accent;
            base = comp.base;
        }
    }
    const GlyphArt* pArt = findArt(base);
    // The sheet rows and these tables must agree; a gap is a fatal error during start-up, not a
    // blank glyph.
    if (!pArt)
        ORN_THROW(Orn::FatalErrorException, "System font: a character of the sheet has no glyph art");
    // An accented glyph takes its base's width, so it fills the same cell.
    const int nWidth = artWidth(*pArt);
    // Pattern row 0 always goes on strip row CapTop, capitals and lower case alike; lower-case art
    // gets its lower x-height from its own blank leading rows.
    canvas.drawArt(*pArt, x, yStrip, CapTop);
    if (accent != None) {
        // Capitals carry their accent above the cap height, lower case above the x-height.
        const bool bCapital = base < 'a' && base != 1;
        canvas.drawAccent(accent, x, yStrip, bCapital ? 0 : CapTop, nWidth);
    }
    // The caller adds GlyphGap to this to place the next glyph.
    return nWidth;
}

// The drawn sheet and its PNG encoding, built together once.
struct Picture {
    Canvas canvas;
    // Filled by encodePng along with nPngSize, and never freed; the built-in resource reads these
    // bytes directly.
    unsigned char* pPng = nullptr;
    int nPngSize = 0;

    Picture()
    {
        ORN_TRACE();
        for (int r = 0; r < GlyphSheetRows; ++r) {
            // Strips are RowPitch (14) pixels apart: for r = 1 the markers are at y 14 and 27, and
            // the glyphs take rows 15 to 26 between them.
            const int yMarker = r * RowPitch;
            // Markers sit in column 0; glyphs start at FirstColumn 2, so a blank column separates
            // the two.
            canvas.plot(0, yMarker, 255);
            canvas.plot(0, yMarker + StripHeight + 1, 255);
            const int yStrip = yMarker + 1;
            int x = FirstColumn;
            // Each glyph is followed by GlyphGap blank columns: an 'A' of width 5 at x = 2 puts
            // the next glyph at x = 11.
            for (const char* p = getGlyphSheetRow(r); *p; ++p)
                x += drawCharacter(canvas, static_cast<unsigned char>(*p), x, yStrip) + GlyphGap;
        }
        // Made at every start and read back at once from memory: zlib's
        // fastest level (the best one took a few milliseconds of start-up).
        pPng = encodePng(canvas.data(), SystemFontPicture::Width, SystemFontPicture::Height, 2, &nPngSize, 1);
    }
};

// Initialising a function-local static runs once even with concurrent first calls, so only one
// Picture is ever built.
Picture& picture()
{
    // Built on first use and never freed: the built-in resource points here.
    static Picture* s_pPicture = new Picture();
    return *s_pPicture;
}

} // namespace

namespace SystemFontPicture {

// Each accessor builds the picture on first call; the pointers stay valid for the rest of the
// process.
const unsigned char* getPixels() { return picture().canvas.data(); }
const unsigned char* getPngData() { return picture().pPng; }
int getPngSize() { return picture().nPngSize; }

} // namespace SystemFontPicture
