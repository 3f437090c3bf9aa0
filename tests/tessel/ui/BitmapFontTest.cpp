// Glyph sheets and the glyph-sheet fonts: parsing well-formed and broken
// sheets (the built-in one among them), measuring byte by byte, drawing the
// sheet's pixels, tinted and shadowed glyphs, the bounded colour tables,
// clones and the two factories.
#include "GlyphSheetPictures.h"
#include "PixelColors.h"
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"

#include "orn2/Exception.h"
#include "tessel/core/resources/SystemFontPicture.h"
#include "tessel/ui/fonts/BitmapFont.h"
#include "tessel/ui/fonts/GlyphSheet.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/fonts/SimpleFontCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Orn::SmartPtr;

namespace {

// Colour without alpha, so the drawing checks compare only the colour channels; alpha is checked
// on its own where it matters.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// gtest finds this PrintTo by argument-dependent lookup and uses it to print an Rgb in failure
// messages instead of its raw bytes.
void PrintTo(const Rgb& c, std::ostream* pOut) { *pOut << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb rgbAt(Image* pImage, int x, int y)
{
    Color c = pImage->getColorAt(x, y);
    return Rgb { c.r, c.g, c.b };
}

} // namespace

// Each test gets a fresh FakeImageEnv, so pictures registered by sheet() and the factory's
// creation count start anew in every test.
class BitmapFontTest : public ::testing::Test {
protected:
    // Registers the sheet under the name and returns the picture as the
    // application's image cache gives it.
    SmartPtr<Image> sheet(const std::string& sName, const GlyphSheetLayout& layout = GlyphSheetLayout())
    {
        GlyphSheetPicture picture = drawGlyphSheet(layout);
        m_env.m_factory.addPicture(sName, picture.m_nWidth, picture.m_nHeight, true, picture.m_pixels);
        return m_env.m_pApp->getImage(sName.c_str());
    }
    SmartPtr<ImagePtrArrayWrapper> parse(const SmartPtr<Image>& pSheet)
    {
        // Writes the sheet's spacing, space width and height into the three fields below; they
        // stay 0 until this runs.
        return parseGlyphSheet(pSheet, &m_nSpacing, &m_nSpaceWidth, &m_nHeight);
    }
    // The default 60 x 20 matches the loops that compare whole targets pixel by pixel.
    SmartPtr<FakeImage> target(int w = 60, int h = 20) { return FakeImageEnv::solid(w, h, kClear); }

    FakeImageEnv m_env;
    // Out values of parse(), read by the tests right after the call.
    int m_nSpacing = 0;
    int m_nSpaceWidth = 0;
    int m_nHeight = 0;
};

TEST_F(BitmapFontTest, SheetGivesEveryCharacterOfEveryRow)
{
    SmartPtr<ImagePtrArrayWrapper> pTable = parse(sheet("sheet"));
    EXPECT_EQ(1, m_nSpacing);
    // The space width is the mean of all gaps between glyphs (truncated).
    int nGapSum = 0, nGaps = 0;
    // k starts at 1 because a gap lies between glyph k-1 and glyph k: a row of n glyphs gives n-1
    // gaps, and nGaps grows in the loop's step.
    for (int r = 0; r < GlyphSheetRows; ++r) {
        for (int k = 1; getGlyphSheetRow(r)[k]; ++k, ++nGaps)
            nGapSum += GlyphSheetLayout::gapAfter(k - 1);
    }
    // Integer division, so a mean of 3.8 is expected as 3.
    EXPECT_EQ(nGapSum / nGaps, m_nSpaceWidth);
    // The glyph height of 8 checked below, plus 5.
    EXPECT_EQ(8 + 5, m_nHeight);
    int nGlyphs = 0;
    for (int r = 0; r < GlyphSheetRows; ++r) {
        for (const char* p = getGlyphSheetRow(r); *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            Image* pGlyph = pTable->getGlyph(c);
            ASSERT_TRUE(pGlyph) << "row " << r << " byte " << int(c);
            EXPECT_EQ(GlyphSheetLayout::glyphWidth(c), pGlyph->getWidth()) << int(c);
            EXPECT_EQ(8, pGlyph->getHeight());
            EXPECT_EQ(0, pGlyph->getHotSpotX());
            // A hot spot of 2 is why, in the drawing tests, a pen at y 3 puts the first ink on row
            // 5.
            EXPECT_EQ(2, pGlyph->getHotSpotY());
            // The glyphs show the sheet's pixels without copying them.
            EXPECT_TRUE(pGlyph->isShared());
        }
    }
    // Every byte value is tried, so a glyph for a character outside the rows would also be
    // counted.
    for (int c = 0; c < 256; ++c)
        nGlyphs += pTable->getGlyph(static_cast<unsigned char>(c)) ? 1 : 0;
    // 136 characters, the A of each row counted once.
    EXPECT_EQ(136 - 6, nGlyphs);
    // The space has no glyph; its advance comes from the space width alone.
    EXPECT_FALSE(pTable->getGlyph(' '));
    // The table's A is the reference glyph of the last row.
    Color a = pTable->getGlyph('A')->getColorAt(0, 7);
    EXPECT_EQ(GlyphSheetLayout::glyphColor(6, 'A').g, a.g);
}

TEST_F(BitmapFontTest, BrokenSheetsFailWithTheSheetsName)
{
    struct Case {
        const char* pszWhy;
        GlyphSheetLayout layout;
        const char* pszMessage;
    };
    // Each case starts from the default layout and changes one thing.
    std::vector<Case> cases(4);
    cases[0] = { "six rows", GlyphSheetLayout(), "upper marker of row 6 not found" };
    // With six rows drawn the parser still looks for a seventh, so the failure names row 6.
    cases[0].layout.nRows = 6;
    cases[1] = { "no markers", GlyphSheetLayout(), "upper marker of row 0 not found" };
    cases[1].layout.nRows = 0;
    cases[2] = { "no lower marker", GlyphSheetLayout(), "lower marker of row 6 not found" };
    cases[2].layout.bNoLastLowerMarker = true;
    cases[3] = { "empty rows", GlyphSheetLayout(), "has no 'A' glyph" };
    // Every row empty: markers are found, but no glyph at all is cut.
    for (bool& bEmpty : cases[3].layout.abEmpty)
        bEmpty = true;
    int i = 0;
    for (const Case& c : cases) {
        GlyphSheetPicture picture = drawGlyphSheet(c.layout);
        std::string sName = "broken" + std::to_string(i++);
        // A sheet without rows has no height; four clear rows give the parser an image to scan, so
        // it fails on the marker and not on an empty picture.
        if (picture.m_nHeight == 0) {
            picture.m_nHeight = 4;
            picture.m_pixels.assign(static_cast<size_t>(picture.m_nWidth) * 4, kClear);
        }
        // Built directly rather than through sheet(), so its name is set by hand: the message must
        // start with it.
        SmartPtr<Image> pSheet(new FakeImage(picture.m_nWidth, picture.m_nHeight, true, picture.m_pixels));
        pSheet->setName(sName.c_str());
        std::string sFailure = thrownMessage<Orn::FatalErrorException>([&] { parse(pSheet); });
        // Position 0 means the message begins with the sheet's name.
        EXPECT_EQ(0u, sFailure.find("Glyph sheet '" + sName + "'")) << c.pszWhy;
        EXPECT_NE(std::string::npos, sFailure.find(c.pszMessage)) << c.pszWhy << ": " << sFailure;
    }
}

TEST_F(BitmapFontTest, ShortAndEmptyRowsLeaveTheirMissingCharactersBlank)
{
    GlyphSheetLayout layout;
    // Row 3 keeps only its first five glyphs, its A at index 0 among them.
    layout.anGlyphs[3] = 5;
    layout.abEmpty[4] = true;
    SmartPtr<ImagePtrArrayWrapper> pTable = parse(sheet("short", layout));
    const char* pszRow3 = getGlyphSheetRow(3);
    // Indices 1 to 4 still have glyphs; from index 5 on the table holds nothing.
    for (int k = 1; pszRow3[k]; ++k)
        EXPECT_EQ(k < 5, pTable->getGlyph(static_cast<unsigned char>(pszRow3[k])) != nullptr) << k;
    for (const char* p = getGlyphSheetRow(4) + 1; *p; ++p)
        EXPECT_FALSE(pTable->getGlyph(static_cast<unsigned char>(*p))) << *p;
    EXPECT_TRUE(pTable->getGlyph('+'));
}

TEST_F(BitmapFontTest, BuiltInSystemFontSheetReadsLikeAnyOther)
{
    std::vector<Color> pixels;
    const unsigned char* p = SystemFontPicture::getPixels();
    // Two bytes per pixel: a grey level used for red, green and blue, then alpha.
    for (int i = 0; i < SystemFontPicture::Width * SystemFontPicture::Height; ++i)
        pixels.push_back(Color(p[2 * i], p[2 * i], p[2 * i], p[2 * i + 1]));
    m_env.m_factory.addPicture("tessel::systemfont", SystemFontPicture::Width, SystemFontPicture::Height, true, pixels);
    SimpleFont font;
    // Registered in lower case and asked for in mixed case: the image cache compares names in
    // lower case.
    font.loadGlyphs(m_env.m_pApp->getImage("Tessel::SystemFont"));
    for (int r = 0; r < GlyphSheetRows; ++r)
        for (const char* q = getGlyphSheetRow(r); *q; ++q)
            EXPECT_TRUE(font.hasGlyph(*q)) << "row " << r << " byte " << int(static_cast<unsigned char>(*q));
    EXPECT_FALSE(font.hasGlyph(' '));
    EXPECT_EQ(12 + 5, font.getHeight());
    EXPECT_EQ(font.getHeight(), font.getSize());
    EXPECT_GT(font.getSpaceWidth(), 0);
}

TEST_F(BitmapFontTest, MeasuringAddsGlyphsSpacingAndSpaceWidths)
{
    BitmapFont font;
    font.loadGlyphs(sheet("measure"));
    const int s = font.getSpaceWidth();
    // Each glyph advances by its width plus the sheet's spacing of 1.
    const int a = GlyphSheetLayout::glyphWidth('A') + 1;
    const int b = GlyphSheetLayout::glyphWidth('B') + 1;
    const int c = GlyphSheetLayout::glyphWidth('C') + 1;
    const int d = GlyphSheetLayout::glyphWidth('D') + 1;
    const int e = GlyphSheetLayout::glyphWidth('E') + 1;
    struct Case {
        const char* pszText;
        int nWidth;
    } cases[] = {
        { "", 0 },
        { "AB", a + b },
        { "   ", 3 * s },
        { "ABCDE\nAB\nABC", a + b + c + d + e },
        { "AB\r\nABCDE", a + b + c + d + e },
        { "AB\r\n", a + b },
        // A UTF-8 lead byte without glyph advances like a space.
        { "A\xC3\xA9", a + 2 * s },
        { "\xC1", GlyphSheetLayout::glyphWidth(0xC1) + 1 },
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.nWidth, font.getTextWidth(k.pszText)) << "\"" << k.pszText << "\"";
    EXPECT_TRUE(font.hasGlyph('\xC1'));
    // 0x80 has no glyph, unlike 0xC1, which has one on the sheet.
    EXPECT_FALSE(font.hasGlyph('\x80'));
    font.setSpacing(3);
    font.setSpaceWidth(7);
    // A glyph advances by its width plus the new spacing of 3 (a + 2, as a already holds 1), while
    // the space adds its width of 7 with no spacing: wA + 3 + 7 + wB + 3.
    EXPECT_EQ(a + 2 + 7 + b + 2, font.getTextWidth("A B"));
}

TEST_F(BitmapFontTest, BitmapFontDrawsTheSheetsPixelsWhateverItsColour)
{
    BitmapFont font;
    font.loadGlyphs(sheet("pixels"));
    SmartPtr<FakeImage> pPlain = target();
    // Pen at (4, 3): A's ink starts at row 5, and row 4 above it stays clear.
    font.renderText(pPlain, 4, 3, "AB");
    // Each glyph's top-left corner lands on the pen; its ink starts at the
    // ascent below it.
    const Color inkA = GlyphSheetLayout::glyphColor(6, 'A');
    const Color inkB = GlyphSheetLayout::glyphColor(0, 'B');
    EXPECT_EQ((Rgb { inkA.r, inkA.g, inkA.b }), rgbAt(pPlain.get(), 4, 5));
    EXPECT_EQ(0, pPlain->getColorAt(4, 4).a);
    // B begins after A's width and the spacing of 1.
    const int xB = 4 + GlyphSheetLayout::glyphWidth('A') + 1;
    EXPECT_EQ((Rgb { inkB.r, inkB.g, inkB.b }), rgbAt(pPlain.get(), xB, 10));

    // Colour, shadow colour and shadow offset are set, yet the loop below expects every pixel to
    // equal the plain drawing.
    SmartPtr<FakeImage> pStyled = target();
    font.setColor(Color(255, 0, 0, 255));
    font.setShadowColor(Color(0, 0, 255, 255));
    font.setShadowOffset(2);
    font.renderText(pStyled, 4, 3, "AB");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(pPlain->getColorAt(x, y), pStyled->getColorAt(x, y)) << x << "," << y;

    // The bounds still count the shadow.
    Rect box(0, 0, 60, 20);
    // drawText changes the box; its right edge is the text width plus the shadow offset of 2,
    // though no shadow is drawn.
    font.drawText(pStyled, box, "AB");
    EXPECT_EQ(font.getTextWidth("AB") + 2, box.getRight());
}

TEST_F(BitmapFontTest, SimpleFontTintsGlyphsAndDrawsTheirShadow)
{
    SimpleFont font;
    font.loadGlyphs(sheet("tinted"));
    font.setColor(Color(255, 0, 0, 255));
    // Alpha 128 is given, yet the shadow pixels below are expected fully opaque.
    font.setShadowColor(Color(0, 0, 255, 128));
    font.setShadowOffset(1);
    SmartPtr<FakeImage> pTarget = target();
    font.renderText(pTarget, 4, 3, "A");
    const int w = GlyphSheetLayout::glyphWidth('A');
    // Glyph ink: rows 5..10 of columns 4..4+w-1, in the text colour.
    EXPECT_EQ((Rgb { 255, 0, 0 }), rgbAt(pTarget.get(), 4, 5));
    EXPECT_EQ(255, pTarget->getColorAt(4, 5).a);
    // The shadow, one pixel down and right, shows past the glyph's edges;
    // the colour's own alpha is dropped.
    EXPECT_EQ((Rgb { 0, 0, 255 }), rgbAt(pTarget.get(), 4 + w, 6));
    EXPECT_EQ(255, pTarget->getColorAt(4 + w, 6).a);
    // Row 11 lies one below the glyph's last ink row 10.
    EXPECT_EQ((Rgb { 0, 0, 255 }), rgbAt(pTarget.get(), 5, 11));
    EXPECT_EQ(0, pTarget->getColorAt(4, 4).a);

    SmartPtr<FakeImage> pNoShadow = target();
    // With the shadow off, the pixel right of the glyph stays clear.
    font.setShadow(false);
    font.renderText(pNoShadow, 4, 3, "A");
    EXPECT_EQ(0, pNoShadow->getColorAt(4 + w, 6).a);
}

TEST_F(BitmapFontTest, SimpleFontBuildsOneTintedTablePerColourAndKeepsOnlyRecentOnes)
{
    SimpleFont font;
    font.loadGlyphs(sheet("colours"));
    font.setShadow(false);
    SmartPtr<SimpleFontCore> pCore = font.getCore();
    SmartPtr<FakeImage> pTarget = target();
    font.setColor(Color(10, 0, 0, 255));
    font.renderText(pTarget, 0, 0, "AB");
    font.setColor(Color(20, 0, 0, 255));
    font.renderText(pTarget, 0, 0, "AB");
    // One table for each of the two colours used so far.
    EXPECT_EQ(2, pCore->getColourTableCount());
    // m_nCreated counts the images the fake factory made; an unchanged count means no glyphs were
    // tinted anew.
    const int nCreated = m_env.m_factory.m_nCreated;
    font.setColor(Color(10, 0, 0, 255));
    font.renderText(pTarget, 0, 0, "AB");
    EXPECT_EQ(nCreated, m_env.m_factory.m_nCreated) << "the first colour's table is reused";

    // A label cycling through colours: the tables stay bounded, and the
    // least recently used colour is the one rebuilt.
    for (int i = 0; i < 40; ++i) {
        // Forty colours, red 100 to 139, more than the table limit holds.
        font.setColor(Color(static_cast<std::uint8_t>(100 + i), 0, 0, 255));
        font.renderText(pTarget, 0, 0, "A");
    }
    EXPECT_EQ(SimpleFontCore::MaxColourTables, pCore->getColourTableCount());
    int nBefore = m_env.m_factory.m_nCreated;
    // 139 was the last colour drawn, so its table is still there and nothing is created.
    font.setColor(Color(139, 0, 0, 255));
    font.renderText(pTarget, 0, 0, "A");
    EXPECT_EQ(nBefore, m_env.m_factory.m_nCreated);
    // Red 10 was used longest ago, so its table was dropped and drawing rebuilds it.
    font.setColor(Color(10, 0, 0, 255));
    font.renderText(pTarget, 0, 0, "A");
    EXPECT_LT(nBefore, m_env.m_factory.m_nCreated);
}

TEST_F(BitmapFontTest, ClonesShareGlyphsButNotSettings)
{
    SmartPtr<SimpleFont> pSimple(new SimpleFont());
    pSimple->loadGlyphs(sheet("shared"));
    pSimple->setSpacing(4);
    pSimple->setAlignment(Font::ALIGN_HCENTER);
    SmartPtr<Font> pCopy = pSimple->clone();
    SmartPtr<SimpleFont> pSimpleCopy = pCopy.dynamicCast<SimpleFont>();
    ASSERT_TRUE(pSimpleCopy);
    // Both fonts point at one core, so the tinted tables are shared as well.
    EXPECT_EQ(pSimple->getCore().get(), pSimpleCopy->getCore().get());
    EXPECT_EQ(4, pSimpleCopy->getSpacing());
    EXPECT_EQ(Font::ALIGN_HCENTER, pSimpleCopy->getAlignment());
    EXPECT_STREQ("shared", pSimpleCopy->getName().getBuffer());
    pSimpleCopy->setColor(Color(1, 2, 3, 255));
    // The original keeps its default white after the copy's colour changes.
    EXPECT_EQ(Color(255, 255, 255, 255), pSimple->getColor());

    SmartPtr<BitmapFont> pBitmap(new BitmapFont());
    pBitmap->loadGlyphs(sheet("shared2"));
    SmartPtr<BitmapFont> pBitmapCopy = pBitmap->clone().dynamicCast<BitmapFont>();
    ASSERT_TRUE(pBitmapCopy);
    // The same glyph table object, not an equal copy.
    EXPECT_EQ(pBitmap->getGlyphs(), pBitmapCopy->getGlyphs());
    EXPECT_EQ(pBitmap->getHeight(), pBitmapCopy->getHeight());
    EXPECT_STREQ("shared2", pBitmapCopy->getName().getBuffer());
}

TEST_F(BitmapFontTest, FactoriesLoadTheNamedSheetWithoutAnOrigin)
{
    // Only registers the picture; the factories look it up by name.
    sheet("factory");
    SimpleFontFactory simple;
    BitmapFontFactory bitmap;
    SmartPtr<Font> pSimple = simple.create(Orn::List<Orn::String>("factory"));
    SmartPtr<Font> pBitmap = bitmap.create(Orn::List<Orn::String>("factory"));
    EXPECT_TRUE(pSimple.dynamicCast<SimpleFont>());
    EXPECT_TRUE(pBitmap.dynamicCast<BitmapFont>());
    // The same 8 + 5 as the parsed default sheet.
    EXPECT_EQ(13, pSimple->getHeight());
    EXPECT_TRUE(pSimple->getOriginFactory().isNull());
    EXPECT_TRUE(pBitmap->getOriginArgs().isEmpty());
    // Index 0 holds the sheet's name, and getIntParam gives -1 for it.
    EXPECT_EQ(-1, simple.getIntParam(Orn::List<Orn::String>("factory"), 0));

    // An empty argument list fails on the missing sheet name.
    EXPECT_EQ("List index out of range : 0 (have 0)", thrownMessage([&] { simple.create(Orn::List<Orn::String>()); }));
    // A missing picture fails with a message that begins with the image's name.
    EXPECT_EQ(0u, thrownMessage<Orn::FatalErrorException>([&] {
        bitmap.create(Orn::List<Orn::String>("nosuch"));
    }).find("[image] nosuch"));
}
