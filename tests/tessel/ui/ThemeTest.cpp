// The theme: its built-in font and frame, fonts by name with language
// variants and private copies, the font factory registry, cursors and
// placeholder looks, and the ".theme" reader word by word with its errors.
#include "GameAppTestSupport.h"
#include "GlyphSheetPictures.h"
#include "TextResources.h"
#include "ThrownMessage.h"
#include "ToVector.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakeSoundLoaders.h"

#include "orn2/Exception.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/ui/fonts/BitmapFont.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/theme/ThemeStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// Records each missing-resource report in the order it arrives, so tests can compare the exact
// texts the theme sends, such as "[font] title" or "[cursor] arrow".
class ThemeApp : public GameApp {
public:
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }
    std::vector<std::string> m_missing;
};

// Fonts that only remember the arguments they were made from.
class ArgsFont : public SimpleFont {
public:
    // Keeps the words the font was made from; tests read them back to tell which factory, and
    // which arguments, produced a font.
    explicit ArgsFont(const Orn::List<Orn::String>& lArgs) : m_lArgs(lArgs) {}
    // Builds a fresh ArgsFont with the same words and then calls copyFrom, so the copy carries the
    // settings held in the base font (colour, shadow, alignment) as well as the words, which only
    // this class knows.
    Orn::SmartPtr<Font> clone() override
    {
        Orn::SmartPtr<ArgsFont> p(new ArgsFont(m_lArgs));
        p->copyFrom(*this);
        return p;
    }
    Orn::List<Orn::String> m_lArgs;
};

// Makes ArgsFonts whose first word is the factory's tag; registering two factories with different
// tags shows which one a class name resolves to.
class ArgsFactory : public FontFactory {
public:
    explicit ArgsFactory(const char* pszTag) : m_sTag(pszTag) {}
    SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override
    {
        // lArgs is const, so the tag goes in front of a copy: ("x", "12") with tag "second"
        // becomes ("second", "x", "12").
        Orn::List<Orn::String> l(lArgs);
        l.prepend(m_sTag.c_str());
        return new ArgsFont(l);
    }
    std::string m_sTag;
};

} // namespace

// A started application (so it has its default theme and soundtrack) over
// in-memory pictures, sounds and texts.
class ThemeTest : public ::testing::Test {
protected:
    // Hands the fake drivers, picture factory and sound loaders to the platform before init, which
    // starts the application with its default theme and soundtrack; the text provider is added
    // afterwards and from then on belongs to the application.
    ThemeTest()
    {
        FakePlatform* pPlatform = new FakePlatform(m_pLog);
        pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        pPlatform->m_pImageFactory = &m_factory;
        pPlatform->getFakeAudioDriver()->m_pSampleLoader = &m_samples;
        pPlatform->getFakeAudioDriver()->m_pMusicLoader = &m_music;
        m_app.setPlatform(pPlatform);
        m_app.setDefaultConfig();
        // An 800 by 600 screen.
        m_app.init(800, 600, 0, noIcon());
        m_pTexts = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(m_pTexts, false);
        // Each picture's pixel count is width times height: 6 x 4 = 24 here, 3 x 20 = 60 for
        // "side" and 20 x 2 = 40 for "edge"; those sizes turn up again as frame borders in the
        // frame test.
        for (const char* pszName : { "a", "b", "c", "wide", "tall", "arrow", "hand" })
            m_factory.addPicture(pszName, 6, 4, true, std::vector<Color>(24, Color(1, 2, 3, 255)));
        m_factory.addPicture("side", 3, 20, false, std::vector<Color>(60, Color(4, 5, 6, 255)));
        m_factory.addPicture("edge", 20, 2, false, std::vector<Color>(40, Color(4, 5, 6, 255)));
        // "sheet" is the glyph picture the SimpleFont and BitmapFont classes are given as their
        // argument.
        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        m_factory.addPicture("sheet", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        // The sound names that "buttonsound" lines may refer to.
        m_samples.m_names = { "click", "hover" };
    }
    // The font factory registry is static on Theme and outlives the fixture; removing "Args" keeps
    // one test's registration out of the next, and removing a name that was never registered does
    // nothing.
    ~ThemeTest() override { Theme::unregisterFontFactory("Args"); }

    // A theme loaded from the text, named "t.theme".
    SmartPtr<Theme> load(const std::string& sText)
    {
        ::addText(m_pTexts, "t.theme", sText);
        // A fresh Theme each call, so nothing carries over from the application's theme or an
        // earlier load.
        SmartPtr<Theme> pTheme(new Theme());
        pTheme->load("t.theme");
        return pTheme;
    }
    // What loading the text throws (its message), "" when it loads.
    template <class E = Orn::Exception> std::string loadError(const std::string& sText)
    {
        return thrownMessage<E>([&] { load(sText); });
    }

    TempLog m_log;
    // Shared with the fake platform and drivers, which write their driver calls here; the last
    // test clears it and then looks for the cursor call.
    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    // Declared before m_app, so these fakes are built before the application gets pointers to them
    // and destroyed after it, since members are destroyed in reverse order.
    FakeImageFactory m_factory;
    FakeSampleLoader m_samples;
    FakeMusicLoader m_music;
    ThemeApp m_app;
    // Owned by the application.
    Orn::MemoryResourceProvider* m_pTexts = nullptr;
};

TEST_F(ThemeTest, StartUpMakesADefaultThemeWithTheBuiltIns)
{
    SmartPtr<Theme> pTheme = m_app.getTheme();
    ASSERT_TRUE(pTheme);
    // Frame style names match in any case ("SYSTEM::" and "System::" give the same style), while
    // font names are case-sensitive, as the next test shows.
    SmartPtr<Font> pFont = pTheme->getFont("System::DefaultFont");
    ASSERT_TRUE(pFont.dynamicCast<SimpleFont>());
    EXPECT_EQ(17, pFont->getHeight());
    EXPECT_STREQ("tessel::systemfont", pFont->getName().getBuffer());
    EXPECT_TRUE(pTheme->hasFrameStyle("SYSTEM::DefaultFrame"));
    FrameStyle* pFrame = pTheme->getFrameStyle("System::DefaultFrame");
    // Five pixels on each side of the default frame; its back part is 100 wide, its upper-left
    // corner 5 high and its "down" part grey.
    EXPECT_EQ("(5, 5 - 5, 5)", std::string(pFrame->rBorder.toString().getBuffer()));
    EXPECT_EQ(100, pFrame->lFramePart[Theme::getFramePartIndex("back")]->getWidth());
    EXPECT_EQ(5, pFrame->lFramePart[Theme::getFramePartIndex("UL")]->getHeight());
    EXPECT_EQ(Color(128, 128, 128, 255), pFrame->lFramePart[Theme::getFramePartIndex("down")]->getColorAt(3, 3));
    EXPECT_TRUE(pFrame->bHasBorderParts);
    EXPECT_FALSE(pFrame->bHasAlpha);
    // The default theme defines no button style, not even the unnamed one.
    EXPECT_FALSE(pTheme->hasButtonStyle(""));
    EXPECT_TRUE(pTheme->getDefaultCursor().isNull());
    // The two glyph-sheet classes are registered, in any case.
    EXPECT_TRUE(Theme::createFont("bitmapfont", Orn::List<Orn::String>("sheet")).dynamicCast<BitmapFont>());
    EXPECT_TRUE(Theme::createFont("SIMPLEFONT", Orn::List<Orn::String>("sheet")).dynamicCast<SimpleFont>());
}

TEST_F(ThemeTest, FontsAreLookedUpByNameAndLanguageAndHandedOutAsCopies)
{
    // A new Theme, not the application's, so only the two fonts set here exist in it.
    SmartPtr<Theme> pTheme(new Theme());
    SmartPtr<Font> pTitle(new ArgsFont(Orn::List<Orn::String>("Title")));
    SmartPtr<Font> pGerman(new ArgsFont(Orn::List<Orn::String>("Title_de")));
    pTheme->setFont("Title", pTitle);
    pTheme->setFont("Title_de", pGerman);
    auto argsOf = [](const SmartPtr<Font>& p) { return toVector(p.dynamicCast<ArgsFont>()->m_lArgs); };

    EXPECT_EQ(std::vector<std::string> { "Title" }, argsOf(pTheme->getFont("Title")));
    // With the suffix set, "Title" is looked up as "Title_de" first, so the German font's words
    // come back; hasFont still answers for the plain name.
    pTheme->setLanguageSuffix("_de");
    EXPECT_EQ(std::vector<std::string> { "Title_de" }, argsOf(pTheme->getFont("Title")));
    EXPECT_TRUE(pTheme->hasFont("Title"));

    SmartPtr<Font> pOne = pTheme->getFont("Title");
    SmartPtr<Font> pTwo = pTheme->getFont("Title");
    // Every getFont returns a new copy: the two calls differ from each other and from the stored
    // font, and changing one copy's colour leaves the others at the default white.
    EXPECT_NE(pOne.get(), pTwo.get());
    EXPECT_NE(pGerman.get(), pOne.get());
    pOne->setColor(Color(9, 9, 9, 255));
    EXPECT_EQ(Color(255, 255, 255, 255), pTwo->getColor());
    EXPECT_EQ(Color(255, 255, 255, 255), pGerman->getColor());

    // Unknown names (font names are case-sensitive) are reported and give
    // the system font.
    SmartPtr<Font> pFallback = pTheme->getFont("title");
    EXPECT_TRUE(pFallback.dynamicCast<SimpleFont>());
    EXPECT_FALSE(pFallback.dynamicCast<ArgsFont>());
    // The report is "[font] " followed by the name as it was asked.
    EXPECT_EQ(std::vector<std::string> { "[font] title" }, m_app.m_missing);
    EXPECT_FALSE(pTheme->hasFont("title"));
}

TEST_F(ThemeTest, FontClassesAreFoundInAnyCaseAndReplacedByLaterOnes)
{
    // Registering under "ARGS" replaces the factory registered as "Args", because class names are
    // compared without case; "args" then reaches the second factory.
    Theme::registerFontFactory("Args", new ArgsFactory("first"));
    Theme::registerFontFactory("ARGS", new ArgsFactory("second"));
    SmartPtr<Font> pFont = Theme::createFont("args", Orn::List<Orn::String>("x", "12"));
    EXPECT_EQ((std::vector<std::string> { "second", "x", "12" }), toVector(pFont.dynamicCast<ArgsFont>()->m_lArgs));
    // Unregistering ignores case as well, so "aRgS" removes the factory; afterwards the error
    // names the class lower-cased, 'args' for "Args".
    Theme::unregisterFontFactory("aRgS");
    Theme::unregisterFontFactory("never registered");
    EXPECT_EQ("Can't find factory for font class 'args'",
        thrownMessage<Orn::FatalErrorException>([] { Theme::createFont("Args", Orn::List<Orn::String>()); }));
}

TEST_F(ThemeTest, LooksTheFileLeftOutArePlaceholdersMadeOnce)
{
    SmartPtr<Theme> pTheme(new Theme());
    // The placeholder separator is 10 wide and serves as both separators; asking again gives the
    // same image, so it is made only once.
    SmartPtr<Image> pLong = pTheme->getLongSeparator();
    EXPECT_EQ(10, pLong->getWidth());
    EXPECT_EQ(pLong.get(), pTheme->getShortSeparator().get());
    EXPECT_EQ(pLong.get(), pTheme->getLongSeparator().get());
    // Placeholder slider images are 100 wide and 25 high with a 25-wide thumb; the radio button
    // images are 25 and 35 wide.
    SmartPtr<Image> p1, p2, pThumb;
    pTheme->getSliderImages(&p1, &p2, &pThumb);
    EXPECT_EQ(100, p1->getWidth());
    EXPECT_EQ(25, p2->getHeight());
    EXPECT_EQ(25, pThumb->getWidth());
    pTheme->getRadioButtonImages(&p1, &p2);
    EXPECT_EQ(25, p1->getWidth());
    EXPECT_EQ(35, p2->getWidth());
    int nMin = 0, nMax = 0;
    // With no range read the call answers false and sets both ends to -1.
    EXPECT_FALSE(pTheme->getSliderRange(&nMin, &nMax));
    EXPECT_EQ(-1, nMin);
    EXPECT_EQ(-1, nMax);
    float x = 0, y = 0;
    pTheme->getSliderScale(&x, &y);
    EXPECT_EQ(1.0f, x);
    EXPECT_EQ(1.0f, y);
    // A missing cursor gives a null image and is reported as "[cursor] arrow".
    EXPECT_TRUE(pTheme->getCursor("arrow").isNull());
    EXPECT_EQ(std::vector<std::string> { "[cursor] arrow" }, m_app.m_missing);

    // With only a long separator in the file the short one takes the same image, 6 wide like the
    // "wide" picture.
    SmartPtr<Theme> pOnlyLong = load("longseparator wide\n");
    EXPECT_EQ(pOnlyLong->getLongSeparator().get(), pOnlyLong->getShortSeparator().get());
    EXPECT_EQ(6, pOnlyLong->getShortSeparator()->getWidth());
}

TEST_F(ThemeTest, ButtonWordsFillTheCurrentStyle)
{
    // Button lines before any "buttonstyle" fill the unnamed default style; style names, state
    // words ("PUSHED", "Clicked") and sound names are matched lower-cased.
    SmartPtr<Theme> pTheme = load("# the unnamed default style first\n"
                                  "ButtonImage Normal a\n"
                                  "buttonfont Title\n"
                                  "buttonstyle Big\n"
                                  "buttonimage PUSHED b\n"
                                  "buttontextoffset highlight 4 5\n"
                                  "buttonsound Clicked click\n"
                                  "buttonsound clicked hover\n"
                                  "buttonfont pushed Title Extra\n"
                                  "buttoncap 8\n"
                                  "resizebuttons no\n"
                                  "tilecenter yes\n"
                                  "buttonstyle Small\n"
                                  "buttoncap 3 4\n"
                                  "resizebuttons FALSE\n"
                                  "tilecenter TRUE\n"
                                  "buttonstyle big\n"
                                  "buttonimage disabled c\n");
    // nullptr and "" both name the unnamed default style.
    ButtonStyle* pDefault = pTheme->getButtonStyle(nullptr);
    EXPECT_EQ(pDefault, pTheme->getButtonStyle(""));
    EXPECT_STREQ("a", pDefault->pImage[0]->getName().getBuffer());
    // A "buttonfont" line holding only a font name sets the font of every state.
    for (const Orn::String& sFont : pDefault->sFont)
        EXPECT_STREQ("Title", sFont.getBuffer());

    ButtonStyle* pBig = pTheme->getButtonStyle("BIG");
    EXPECT_TRUE(pTheme->hasButtonStyle("Big"));
    // State words index the arrays: normal 0, pushed 1, highlight 2, disabled 3, as the lines
    // above fill them.
    EXPECT_STREQ("b", pBig->pImage[1]->getName().getBuffer());
    // A second "buttonstyle big" goes on with the same style.
    EXPECT_STREQ("c", pBig->pImage[3]->getName().getBuffer());
    // "buttontextoffset highlight 4 5" sets x 4 and y 5 of state 2.
    EXPECT_EQ(4, pBig->nTextOffsetX[2]);
    EXPECT_EQ(5, pBig->nTextOffsetY[2]);
    EXPECT_EQ(3, pBig->nTextOffsetX[1]);
    // Two "buttonsound" lines for "clicked" give two sounds; the second adds to the first rather
    // than replacing it.
    EXPECT_EQ(2, pBig->hSounds.get("clicked").size());
    EXPECT_TRUE(pBig->hHasSound.get("clicked"));
    EXPECT_FALSE(pBig->hHasSound.get("highlighted"));
    // "buttonfont pushed Title Extra" sets only state 1 and takes only its first font word; a new
    // style does not inherit the default style's fonts, so state 0 stays empty.
    EXPECT_STREQ("", pBig->sFont[0].getBuffer());
    EXPECT_STREQ("Title", pBig->sFont[1].getBuffer());
    // One number gives both caps 8; two numbers give left 3 and right 4, as in Small.
    EXPECT_EQ(8, pBig->nCapLeft);
    EXPECT_EQ(8, pBig->nCapRight);
    EXPECT_TRUE(pBig->bResize) << "only \"false\" turns resizing off";
    EXPECT_FALSE(pBig->bTileCenter) << "only \"true\" turns tiling on";
    // No line sets padding, so Big keeps 20.
    EXPECT_EQ(20, pBig->nPadding);

    ButtonStyle* pSmall = pTheme->getButtonStyle("small");
    EXPECT_EQ(3, pSmall->nCapLeft);
    EXPECT_EQ(4, pSmall->nCapRight);
    EXPECT_FALSE(pSmall->bResize);
    EXPECT_TRUE(pSmall->bTileCenter);
    // An unknown style throws, naming the key lower-cased.
    EXPECT_EQ("Hash key not found : \"none\"", thrownMessage([&] { pTheme->getButtonStyle("None"); }));
}

TEST_F(ThemeTest, FrameWordsFillTheCurrentStyleAndBordersFollowTheSides)
{
    SmartPtr<Theme> pTheme = load("framestyle Panel\n"
                                  "Frame TOP edge\n"
                                  "frame top wide fixed\n"
                                  "frame left side Fixed\n"
                                  "frame right side\n"
                                  "frame Down edge\n"
                                  "frame back tall\n"
                                  "frame ul a\nframe ur a\nframe ll a\nframe lr a\n"
                                  "decoration ul arrow IgnoreSize\n"
                                  "decoration ul hand\n"
                                  "framestyle Custom\n"
                                  "frame back edge\n"
                                  "border_udlr 1 2 3 4\n"
                                  "framestyle Twice\n"
                                  "frame top edge\n"
                                  "framestyle twice\n");
    FrameStyle* pPanel = pTheme->getFrameStyle("panel");
    const int nTop = Theme::getFramePartIndex("top");
    // Each "frame" line for a part adds a variant and makes the last one current: "edge" and then
    // "wide" for top.
    EXPECT_STREQ("wide", pPanel->lFramePart[nTop]->getName().getBuffer());
    ASSERT_EQ(2, pPanel->lFrameVariants[nTop].size());
    EXPECT_STREQ("edge", pPanel->lFrameVariants[nTop][0]->getName().getBuffer());
    // "fixed" is read in any case ("Fixed" for left); the right side has no such word.
    EXPECT_TRUE(pPanel->bFrameFixed[nTop]);
    EXPECT_TRUE(pPanel->bFrameFixed[Theme::getFramePartIndex("left")]);
    EXPECT_FALSE(pPanel->bFrameFixed[Theme::getFramePartIndex("right")]);
    EXPECT_TRUE(pPanel->bHasAlpha);
    const Orn::List<Decoration*>& lDecorations = pPanel->lDecorations[Theme::getFramePartIndex("ul")];
    // Decorations on one corner add up in order; only the first carries IgnoreSize.
    ASSERT_EQ(2, lDecorations.size());
    EXPECT_TRUE(lDecorations[0]->bIgnoreSize);
    EXPECT_FALSE(lDecorations[1]->bIgnoreSize);
    // top: the height of the top image; left and right: the side widths.
    EXPECT_EQ("(3, 4 - 3, 2)", std::string(pPanel->rBorder.toString().getBuffer()));

    FrameStyle* pCustom = pTheme->getFrameStyle("custom");
    // border_udlr takes up, down, left, right: 1 2 3 4 become top 1, bottom 2, left 3, right 4,
    // and the style is marked as having a custom border.
    EXPECT_TRUE(pCustom->bCustomBorder);
    EXPECT_EQ(1, pCustom->rBorder.getTop());
    EXPECT_EQ(2, pCustom->rBorder.getBottom());
    EXPECT_EQ(3, pCustom->rBorder.getLeft());
    EXPECT_EQ(4, pCustom->rBorder.getRight());
    // A second "framestyle twice" starts afresh.
    EXPECT_TRUE(pTheme->getFrameStyle("twice")->lFramePart[nTop].isNull());
    // An unknown frame style fails an assertion, and its note carries the key lower-cased ("none"
    // for "None").
    EXPECT_EQ("Assertion failed : m_hFrmStyle.hasKey(sKey)", thrownMessage([&] { pTheme->getFrameStyle("none"); }));
    EXPECT_EQ(std::vector<std::string> { "none" }, thrownNotes([&] { pTheme->getFrameStyle("None"); }));
}

TEST_F(ThemeTest, CursorWordsSetHotSpotsOnlyWithBothNumbers)
{
    // "cursor Drag arrow 3" has one number and "defaultcursor c 3 4 5" has three, so neither sets
    // a hot spot; only "point", with exactly 2 and 1, does.
    SmartPtr<Theme> pTheme = load("cursor Drag arrow 3\n"
                                  "cursor point hand 2 1\n"
                                  "defaultcursor c 3 4 5\n");
    EXPECT_EQ(0, pTheme->getCursor("drag")->getHotSpotX());
    EXPECT_EQ(2, pTheme->getCursor("point")->getHotSpotX());
    EXPECT_EQ(1, pTheme->getCursor("point")->getHotSpotY());
    EXPECT_EQ(0, pTheme->getDefaultCursor()->getHotSpotY());
    // Stored lower-cased, looked up as asked: "Drag" gives the default.
    EXPECT_EQ(pTheme->getDefaultCursor().get(), pTheme->getCursor("Drag").get());
    // The missed "Drag" lookup is reported with the name as asked.
    EXPECT_EQ(std::vector<std::string> { "[cursor] Drag" }, m_app.m_missing);

    SmartPtr<Theme> pWithHotSpot = load("defaultcursor c 3 4\n");
    EXPECT_EQ(3, pWithHotSpot->getDefaultCursor()->getHotSpotX());
    EXPECT_EQ(4, pWithHotSpot->getDefaultCursor()->getHotSpotY());
    // setThemeObject puts this already loaded theme in place as the application's.
    m_app.setThemeObject(pWithHotSpot);
    EXPECT_EQ(pWithHotSpot.get(), m_app.getTheme().get());
}

TEST_F(ThemeTest, WidgetLookAndImageWords)
{
    // Slider, radio button, text prefix and image lines; the double space before "bottom-1" shows
    // that extra spaces between words are accepted.
    SmartPtr<Theme> pTheme = load("sliderimages a b c\n"
                                  "sliderstyle FrontBack Bar.png\n"
                                  "sliderrange 2 40\n"
                                  "sliderscale 0.5 2\n"
                                  "radiobuttonimages wide tall\n"
                                  "textprefix Caption::\n"
                                  "imagecopy a Copy\n"
                                  "imageinspos tall center  bottom-1\n");
    SmartPtr<Image> p1, p2, pThumb;
    pTheme->getSliderImages(&p1, &p2, &pThumb);
    EXPECT_STREQ("c", pThumb->getName().getBuffer());
    // "FrontBack" gives style 1 and keeps its image name as written; "emptyfull" gives 0, as the
    // last line checks.
    EXPECT_EQ(1, pTheme->getSliderStyle());
    EXPECT_STREQ("Bar.png", pTheme->getSliderStyleImage().getBuffer());
    int nMin = 0, nMax = 0;
    EXPECT_TRUE(pTheme->getSliderRange(&nMin, &nMax));
    EXPECT_EQ(40, nMax);
    float x = 0, y = 0;
    pTheme->getSliderScale(&x, &y);
    EXPECT_EQ(0.5f, x);
    EXPECT_EQ(2.0f, y);
    pTheme->getRadioButtonImages(&p1, &p2);
    EXPECT_STREQ("tall", p2->getName().getBuffer());
    EXPECT_STREQ("Caption::", pTheme->getTextPrefix().getBuffer());
    EXPECT_STREQ("t.theme", pTheme->getName().getBuffer());
    // "imagecopy a Copy" makes a second image with a's pixels, found here as "copy".
    SmartPtr<Image> pCopy = m_app.getImage("copy");
    EXPECT_NE(m_app.getImage("a").get(), pCopy.get());
    EXPECT_EQ(Color(1, 2, 3, 255), pCopy->getColorAt(5, 3));
    // "imageinspos tall center bottom-1" on the 6 x 4 picture: center gives x = 6 / 2 = 3, and
    // bottom-1 gives y = 4 - 1 = 3.
    EXPECT_EQ(3, m_app.getImage("tall")->getHotSpotX());
    EXPECT_EQ(3, m_app.getImage("tall")->getHotSpotY());
    // A new load starts the slider settings afresh.
    EXPECT_EQ(0, load("sliderstyle emptyfull\n")->getSliderStyle());
}

TEST_F(ThemeTest, FontBlocksBuildFontsThroughTheirFactories)
{
    Theme::registerFontFactory("Args", new ArgsFactory("args"));
    // Words after "{" on its line are ignored; "class Args Serif 14 Bold" hands "Serif 14 Bold" to
    // the Args factory, which puts its tag "args" in front.
    SmartPtr<Theme> pTheme = load("font Title\n"
                                  "{ these words are ignored\n"
                                  "  class Args Serif 14 Bold\n"
                                  "  textcolor 10 20 30\n"
                                  "  shadowcolor 1 2 3\n"
                                  "  shadowoffset 2\n"
                                  "  textalign justify top\n"
                                  "  extralinespacing 4\n"
                                  "  drawshadow TRUE\n"
                                  "}\n"
                                  "font Small\n"
                                  "{\n"
                                  "  copy Title\n"
                                  "  textalign top justify\n"
                                  "  drawshadow yes\n"
                                  "}\n"
                                  "font Plain\n"
                                  "{\n"
                                  "  class SimpleFont sheet\n"
                                  "  copysettings Title\n"
                                  "  TextAlign middle left\n"
                                  "}\n");
    SmartPtr<Font> pTitle = pTheme->getFont("Title");
    EXPECT_EQ((std::vector<std::string> { "args", "Serif", "14", "Bold" }),
        toVector(pTitle.dynamicCast<ArgsFont>()->m_lArgs));
    // Three colour numbers give an opaque colour, alpha 255.
    EXPECT_EQ(Color(10, 20, 30, 255), pTitle->getColor());
    EXPECT_EQ(Color(1, 2, 3, 255), pTitle->getShadowColor());
    EXPECT_EQ(2, pTitle->getShadowOffset());
    // "textalign justify top" gives 15, while the same words the other way round in Small give 7,
    // so word order counts.
    EXPECT_EQ(15, pTitle->getAlignment());
    EXPECT_EQ(4, pTitle->getLineSpacing());
    EXPECT_TRUE(pTitle->hasShadow());

    SmartPtr<Font> pSmall = pTheme->getFont("Small");
    EXPECT_TRUE(pSmall.dynamicCast<ArgsFont>());
    EXPECT_EQ(7, pSmall->getAlignment());
    // "copy Title" clones the font with its settings, and then "drawshadow yes" turns the shadow
    // off: only "true", in any case, turns it on.
    EXPECT_FALSE(pSmall->hasShadow());
    EXPECT_EQ(Color(10, 20, 30, 255), pSmall->getColor());
    EXPECT_EQ(Color(10, 20, 30, 255), pTheme->getFont("Title")->getColor()) << "copies do not write back";

    SmartPtr<Font> pPlain = pTheme->getFont("Plain");
    // "copysettings Title" puts Title's settings on a font of another class: Plain stays a
    // SimpleFont but takes Title's colour.
    EXPECT_TRUE(pPlain.dynamicCast<SimpleFont>());
    EXPECT_EQ(Color(10, 20, 30, 255), pPlain->getColor());
    EXPECT_EQ(37, pPlain->getAlignment());
}

TEST_F(ThemeTest, SoundtrackWordReadsTheScriptThere)
{
    ::addText(m_pTexts, "music.txt", "Context harbour\nBackgroundMusic none\n");
    // The soundtrackscript line reads the named text into the application's soundtrack manager,
    // where the context "harbour" then exists.
    load("soundtrackscript music.txt\n");
    EXPECT_TRUE(m_app.getSoundtrackManager()->hasContext("harbour"));
}

TEST_F(ThemeTest, BadLinesEndTheLoadWithTheirError)
{
    // An unknown word throws BadStateException naming it lower-cased; the note gives the file, the
    // line counted from 1, and the line as written.
    EXPECT_EQ("Theme::load : Unknown command blink", loadError<Orn::BadStateException>("framestyle a\nBlink x\n"));
    EXPECT_EQ(std::vector<std::string> { "t.theme line 2: Blink x" },
        thrownNotes([&] { load("framestyle a\nBlink x\n"); }));
    EXPECT_EQ("Theme::loadFontSpec : Unknown command glow",
        loadError<Orn::BadStateException>("font F\n{\nclass SimpleFont sheet\nGlow\n}\n"));
    EXPECT_EQ("Unknown slider style 'Wavy'", loadError<Orn::FatalErrorException>("sliderstyle Wavy\n"));
    // Part and state words are hash keys, and "middle" and "pressed" are not among them.
    EXPECT_EQ("Hash key not found : \"middle\"", loadError("frame middle a\n"));
    EXPECT_EQ("Hash key not found : \"pressed\"", loadError("buttonimage pressed a\n"));
    // Too few words read past the word list: "buttonimage normal" has 2 words and index 2 is asked
    // for; "border_udlr 1 2 3" has 4 and index 4 is asked for.
    EXPECT_EQ("List index out of range : 2 (have 2)", loadError("buttonimage normal\n"));
    EXPECT_EQ("List index out of range : 4 (have 4)", loadError("border_udlr 1 2 3\n"));
    EXPECT_EQ("Can't find factory for font class 'nosuch'", loadError("font F\n{\nclass NoSuch 1\n}\n"));
    // A font block must end with "}" and must start with "class" or "copy" before any setting,
    // even before an immediate "}".
    EXPECT_EQ("Theme::loadFontSpec : the block of font 'F' in t.theme has no closing '}'",
        loadError<Orn::FatalErrorException>("font F\n{\nclass SimpleFont sheet\n"));
    EXPECT_EQ("Theme::loadFontSpec : 'textcolor' before the font exists (a font block starts with \"class\" or "
              "\"copy\")",
        loadError<Orn::FatalErrorException>("font F\n{\ntextcolor 1 2 3\n}\n"));
    EXPECT_EQ("Theme::loadFontSpec : '}' before the font exists (a font block starts with \"class\" or \"copy\")",
        loadError<Orn::FatalErrorException>("font F\n{\n}\n"));

    // What was read before the error stays in the theme.
    ::addText(m_pTexts, "t.theme", "framestyle Kept\nframe top edge\nblink\n");
    SmartPtr<Theme> pTheme(new Theme());
    EXPECT_NE("", thrownMessage([&] { pTheme->load("t.theme"); }));
    EXPECT_TRUE(pTheme->hasFrameStyle("kept"));
}

// Numbers of a theme are sizes and offsets of pictures and text: one far
// beyond any screen is refused naming its line, before it can overflow the
// sums made of it.
TEST_F(ThemeTest, NumbersBeyondAnyScreenAreRefusedNamingTheirLine)
{
    const char* const kFont = "font F\n{\nclass SimpleFont sheet\n";
    const struct {
        std::string sText;
        const char* pszNumber;
        int nLine;
    } cases[] = {
        { "framestyle a\nborder_udlr 2000000000 1 1 1\n", "2000000000", 2 },
        { "framestyle a\nborder_udlr 1 1 1 -10001\n", "-10001", 2 },
        { std::string(kFont) + "extralinespacing 2147483647\n}\n", "2147483647", 4 },
        { std::string(kFont) + "shadowoffset -99999999999\n}\n", "-99999999999", 4 },
        { "buttoncap 99999999999\n", "99999999999", 1 },
        { "buttontextoffset normal 1 20000\n", "20000", 1 },
        { "sliderrange 0 2147483647\n", "2147483647", 1 },
        { "defaultcursor a 2147483647 0\n", "2147483647", 1 },
    };
    // Each case must fail naming the number as written, the range -10000 to 10000, and the file
    // with its line.
    for (const auto& c : cases) {
        EXPECT_EQ("Number " + std::string(c.pszNumber) + " out of range (-10000 to 10000) in t.theme line "
                + std::to_string(c.nLine),
            loadError<Orn::FatalErrorException>(c.sText))
            << c.sText;
    }
    // The ends of the range are numbers like any other.
    SmartPtr<Theme> pTheme =
        load("framestyle a\nborder_udlr 10000 -10000 0 0\n" + std::string(kFont) + "extralinespacing 10000\n}\n");
    // Both ends, 10000 and -10000, are accepted.
    EXPECT_EQ(10000, pTheme->getFrameStyle("a")->rBorder.getTop());
    EXPECT_EQ(-10000, pTheme->getFrameStyle("a")->rBorder.getBottom());
    EXPECT_EQ(10000, pTheme->getFont("F")->getLineSpacing());
}

// Lines may overlap by a whole line at most: a spacing that takes back more
// would draw each line above the one before it, and a block of six lines
// would come out hundreds of pixels high.
TEST_F(ThemeTest, ALineSpacingThatTakesBackMoreThanALineIsRefusedNamingItsLine)
{
    const std::string sFont = "font F\n{\nclass SimpleFont sheet\n";
    // The height of the sheet font with no settings is the limit for a negative spacing.
    const int nHeight = load(sFont + "}\n")->getFont("F")->getHeight();
    ASSERT_GT(nHeight, 0);
    // -1000 and one pixel more than the height are refused; exactly minus the height is accepted
    // below.
    for (int nSpacing : { -1000, -nHeight - 1 }) {
        EXPECT_EQ("Extra line spacing " + std::to_string(nSpacing) + " takes back more than a line ("
                + std::to_string(nHeight) + " pixels) in t.theme line 4",
            loadError<Orn::FatalErrorException>(sFont + "extralinespacing " + std::to_string(nSpacing) + "\n}\n"));
    }
    SmartPtr<Font> pFont = load(sFont + "extralinespacing " + std::to_string(-nHeight) + "\n}\n")->getFont("F");
    EXPECT_EQ(-nHeight, pFont->getLineSpacing());
    // Six lines then stand on one another: one line high.
    Rect box;
    box.set(0, 0, 400, 400, true);
    // At a spacing of minus the height each new line starts where the last one did, so six lines
    // are nHeight high in all.
    EXPECT_EQ(nHeight, pFont->getTextRect(box, "a\nb\nc\nd\ne\nf").getHeight());
}

TEST_F(ThemeTest, SetThemeLoadsTheFileAndGivesTheDriverItsCursor)
{
    ::addText(m_pTexts, "game.theme", "defaultcursor arrow 1 2\n");
    // Clearing the call log first means the check below sees only calls made by setTheme.
    m_pLog->clear();
    m_app.setTheme("game.theme");
    ASSERT_TRUE(m_app.getTheme());
    // The theme is named after its file, and the hot spot x of 1 comes from its line.
    EXPECT_STREQ("game.theme", m_app.getTheme()->getName().getBuffer());
    EXPECT_EQ(1, m_app.getTheme()->getDefaultCursor()->getHotSpotX());
    EXPECT_TRUE(m_pLog->has("video.setCursorImage(image)"));
}
