// A whole ".theme" file on the real back end: PNG pictures from a folder,
// the built-in font sheet decoded by SDL_image, a glyph-sheet font block and
// a TrueType block with DejaVu Sans (fonts-dejavu-core).
#include "GlyphSheetPictures.h"
#include "PictureFiles.h"
#include "SDLImageEnv.h"
#include "ThrownMessage.h"

#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"
#include "tessel/ui/fonts/BitmapFont.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/theme/ThemeStyles.h"

#include <gtest/gtest.h>

#include <algorithm>

using Orn::SmartPtr;
using namespace PictureFiles;

namespace {

// Each command is used at least once. The buttonimage lines before "buttonstyle Wide" build the
// default button style and the later ones build Wide. Dialog is given no border, so the test
// expects one taken from the pictures. Tooltip's border comes from border_udlr. The two braced
// blocks define fonts through the factories registered by the fixture.
const char* const kFixture = "# The fixture theme: every kind of line the game's theme uses.\n"
                             "textprefix Fixture::\n"
                             "buttonimage normal button_up\n"
                             "buttonimage pushed button_down\n"
                             "buttonfont Caption\n"
                             "buttonstyle Wide\n"
                             "buttonimage normal button_up\n"
                             "buttonimage highlight button_down\n"
                             "buttoncap 4 5\n"
                             "resizebuttons true\n"
                             "tilecenter true\n"
                             "framestyle Dialog\n"
                             "frame top edge_h\n"
                             "frame bottom edge_h\n"
                             "frame left edge_v\n"
                             "frame right edge_v\n"
                             "frame ul corner fixed\n"
                             "frame ur corner\n"
                             "frame ll corner\n"
                             "frame lr corner\n"
                             "frame back back\n"
                             "decoration ur corner ignoresize\n"
                             "framestyle Tooltip\n"
                             "frame back back\n"
                             "border_udlr 2 2 3 3\n"
                             "defaultcursor arrow 1 1\n"
                             "cursor hand hand 6 2\n"
                             "longseparator edge_h\n"
                             "sliderimages edge_h edge_h corner\n"
                             "sliderstyle frontback edge_h\n"
                             "sliderrange 0 100\n"
                             "radiobuttonimages corner arrow\n"
                             "font Caption\n"
                             "{\n"
                             "  class BitmapFont glyphs\n"
                             "}\n"
                             "font Title\n"
                             "{\n"
                             "  class TrueType DejaVuSans.ttf 18 bold\n"
                             "  textcolor 250 240 200\n"
                             "  textalign hcenter\n"
                             "  drawshadow false\n"
                             "}\n";

std::vector<Color> solidPixels(int nWidth, int nHeight, Color c)
{
    // The width is cast to size_t before multiplying, so width × height is computed in size_t and
    // not in int.
    return std::vector<Color>(static_cast<size_t>(nWidth) * nHeight, c);
}

} // namespace

// Each test gets a fresh environment: font factories registered by class name, one picture per
// name the fixture theme uses, served from a folder, plus the system DejaVu folder so
// "DejaVuSans.ttf" resolves.
class ThemeFileTest : public ::testing::Test {
protected:
    ThemeFileTest()
    {
        // What start-up and the SDL platform register.
        m_env.m_app.registerBuiltinResources();
        // These names are what a font block's "class" line selects, as in "class BitmapFont
        // glyphs" and "class TrueType ...".
        Theme::registerFontFactory("BitmapFont", new BitmapFontFactory());
        Theme::registerFontFactory("SimpleFont", new SimpleFontFactory());
        Theme::registerFontFactory("TrueType", new SDLTTFFactory());
        // The sizes matter to the assertions: button_up is 40 wide, corner (the slider thumb) is 5
        // wide, arrow is 8 wide and edge_h is 16 wide. corner.png is written with alpha, which
        // Dialog's bHasAlpha reflects.
        m_env.write("button_up.png", pngOf(40, 12, solidPixels(40, 12, Color(0, 90, 0, 255)), true));
        m_env.write("button_down.png", pngOf(40, 12, solidPixels(40, 12, Color(0, 60, 0, 200)), true));
        m_env.write("edge_h.png", pngOf(16, 4, solidPixels(16, 4, Color(80, 80, 80, 255)), false));
        m_env.write("edge_v.png", pngOf(3, 16, solidPixels(3, 16, Color(80, 80, 80, 255)), false));
        m_env.write("corner.png", pngOf(5, 5, solidPixels(5, 5, Color(200, 0, 0, 255)), true));
        m_env.write("back.png", pngOf(8, 8, solidPixels(8, 8, Color(10, 10, 30, 255)), false));
        m_env.write("arrow.png", pngOf(8, 8, solidPixels(8, 8, Color(255, 255, 255, 255)), true));
        m_env.write("hand.png", pngOf(10, 10, solidPixels(10, 10, Color(255, 200, 150, 255)), true));
        // The glyph sheet built with the default layout is the picture behind the Caption font's
        // "glyphs".
        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        m_env.write("glyphs.png", pngOf(sheet.m_nWidth, sheet.m_nHeight, sheet.m_pixels, true));
        m_env.write("fixture.theme", kFixture);
        // false serves the written files from a folder rather than an archive.
        m_env.serve(false);
        // Added after serve() so the theme's TrueType block can find DejaVuSans.ttf by bare name.
        m_env.m_app.addResourceFolder("/usr/share/fonts/truetype/dejavu", false);
    }
    // Only the TrueType factory is unregistered. BitmapFont and SimpleFont registrations stay in
    // place for later tests.
    ~ThemeFileTest() override { Theme::unregisterFontFactory("TrueType"); }

    SDLImageEnv m_env;
};

TEST_F(ThemeFileTest, FixtureThemeLoadsEveryKindOfLine)
{
    SmartPtr<Theme> pTheme(new Theme());
    pTheme->load("fixture.theme");

    EXPECT_STREQ("Fixture::", pTheme->getTextPrefix().getBuffer());
    // nullptr asks for the default style, the one built before any buttonstyle line.
    ButtonStyle* pDefault = pTheme->getButtonStyle(nullptr);
    EXPECT_EQ(40, pDefault->pImage[1]->getWidth());
    EXPECT_STREQ("Caption", pDefault->sFont[3].getBuffer());
    // Declared as "Wide" but looked up as "wide", as "Tooltip" is looked up as "tooltip" below:
    // the lookups are expected to ignore case.
    ButtonStyle* pWide = pTheme->getButtonStyle("wide");
    EXPECT_TRUE(pWide->bResize && pWide->bTileCenter);
    EXPECT_EQ(5, pWide->nCapRight);

    FrameStyle* pDialog = pTheme->getFrameStyle("Dialog");
    // Dialog has no border_udlr line; the 3 and 4 match edge_v's width of 3 and edge_h's height of
    // 4.
    EXPECT_EQ("(3, 4 - 3, 4)", std::string(pDialog->rBorder.toString().getBuffer()));
    EXPECT_TRUE(pDialog->bFrameFixed[Theme::getFramePartIndex("ul")]);
    EXPECT_TRUE(pDialog->bHasAlpha);
    // The "decoration ur corner ignoresize" line adds exactly one decoration to the ur part.
    EXPECT_EQ(1, pDialog->lDecorations[Theme::getFramePartIndex("ur")].size());
    FrameStyle* pTooltip = pTheme->getFrameStyle("tooltip");
    EXPECT_EQ(2, pTooltip->rBorder.getTop());
    EXPECT_EQ(3, pTooltip->rBorder.getRight());

    EXPECT_EQ(1, pTheme->getDefaultCursor()->getHotSpotX());
    EXPECT_EQ(6, pTheme->getCursor("hand")->getHotSpotX());
    EXPECT_EQ(2, pTheme->getCursor("hand")->getHotSpotY());
    EXPECT_EQ(16, pTheme->getLongSeparator()->getWidth());
    SmartPtr<Image> p1, p2, pThumb;
    // The thumb is the third image, "corner", hence a width of 5.
    pTheme->getSliderImages(&p1, &p2, &pThumb);
    EXPECT_EQ(5, pThumb->getWidth());
    // "sliderstyle frontback" is expected to map to style 1.
    EXPECT_EQ(1, pTheme->getSliderStyle());
    pTheme->getRadioButtonImages(&p1, &p2);
    EXPECT_EQ(8, p2->getWidth());

    SmartPtr<Font> pCaption = pTheme->getFont("Caption");
    ASSERT_TRUE(pCaption.dynamicCast<BitmapFont>());
    EXPECT_EQ(13, pCaption->getHeight());
    // A glyph outside ASCII must be on the sheet.
    EXPECT_TRUE(pCaption->hasGlyph('\xDA'));

    SmartPtr<SDLTrueTypeFont> pTitle = pTheme->getFont("Title").dynamicCast<SDLTrueTypeFont>();
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(18, pTitle->getSize());
    EXPECT_EQ(Color(250, 240, 200, 255), pTitle->getColor());
    EXPECT_EQ(Font::ALIGN_HCENTER, pTitle->getAlignment());
    EXPECT_FALSE(pTitle->hasShadow());
    // The theme's copy draws accented text into a picture.
    SmartPtr<Image> pTarget(new SDLImage(200, 40, true, true));
    Rect box(0, 0, 200, 40);
    // The bytes are UTF-8 for "Résumé", so each accented letter is two bytes.
    pTitle->drawText(pTarget, box, "R\xC3\xA9sum\xC3\xA9");
    int nInked = 0;
    // A pixel counts as inked when its alpha is above 128; more than 50 means real glyphs were
    // drawn.
    for (const Color& c : storedPixels(pTarget.get()))
        nInked += c.a > 128 ? 1 : 0;
    EXPECT_GT(nInked, 50);
    // After drawing, the box is expected to end past x = 100, as text centred in a 200-pixel box
    // would.
    EXPECT_GT(box.getRight(), 100) << "centred in 200 pixels";

    // The built-in system font came from the PNG of the built-in resources.
    SmartPtr<Font> pSystem = pTheme->getFont("System::DefaultFont");
    EXPECT_EQ(17, pSystem->getHeight());
    EXPECT_TRUE(pSystem->hasGlyph('\xBF'));
}

TEST_F(ThemeFileTest, UnknownCommandGivesTheThemesError)
{
    // The first two lines are valid, so the failure can only come from "sparkle" on the third.
    m_env.write("broken.theme", "framestyle a\nframe top edge_h\nsparkle all\n");
    m_env.serve(false);
    SmartPtr<Theme> pTheme(new Theme());
    EXPECT_EQ("Theme::load : Unknown command sparkle",
        thrownMessage<Orn::BadStateException>([&] { pTheme->load("broken.theme"); }));
}

// A TrueType size that is no point size ("0", "-5", "abc", or one no face
// is drawn at) is refused; the trace names the theme line.
TEST_F(ThemeFileTest, TrueTypeSizesThatAreNoPointSizeAreRefused)
{
    // "0" and "-5" are below the range, "abc" is no number, and "1001" is one above the maximum of
    // 1000.
    for (const char* pszSize : { "0", "-5", "abc", "1001" }) {
        const std::string sLine = std::string("class TrueType DejaVuSans.ttf ") + pszSize;
        // The "class" line is the third line of the file ("font Title", "{", then sLine), which
        // the note below names.
        m_env.write("sizes.theme", "font Title\n{\n" + sLine + "\n}\n");
        SmartPtr<Theme> pTheme(new Theme());
        auto fnLoad = [&] { pTheme->load("sizes.theme"); };
        EXPECT_EQ("TrueType font size '" + std::string(pszSize) + "' is not a point size from 1 to 1000",
            thrownMessage<Orn::FatalErrorException>(fnLoad));
        // thrownNotes runs the load a second time to collect the call-trace notes.
        const std::vector<std::string> notes = thrownNotes(fnLoad);
        EXPECT_NE(notes.end(), std::find(notes.begin(), notes.end(), "sizes.theme line 3: " + sLine)) << pszSize;
    }
    // 1000 is the top of the range and must load. The indented line also shows that leading spaces
    // are accepted.
    m_env.write("sizes.theme", "font Title\n{\n  class TrueType DejaVuSans.ttf 1000\n}\n");
    SmartPtr<Theme> pTheme(new Theme());
    pTheme->load("sizes.theme");
    EXPECT_EQ(1000, pTheme->getFont("Title")->getSize());
}
