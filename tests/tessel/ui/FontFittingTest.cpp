// Fitting a theme font to a text: the largest size whose wrapped text fits,
// the strict comparisons, the fallbacks for fonts that cannot be resized,
// the wrapped text handed back, and each size built once per theme, with
// fonts that measure exactly (fakes/FakeSizedFont.h).
#include "WidgetTestSupport.h"
#include "fakes/FakeSizedFont.h"

#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/fonts/FontSizeCache.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// The same fonts without a size parameter.
class FixedFontFactory : public SizedFontFactory {
public:
    bool setIntParam(Orn::List<String>&, int, int) override { return false; }
    int getIntParam(const Orn::List<String>&, int) override { return -1; }
};

} // namespace

class FontFittingTest : public WidgetTest {
protected:
    FontFittingTest() : m_pFactory(new SizedFontFactory())
    {
        Theme::registerFontFactory("Sized", m_pFactory.get());
        setTheme("font Label\n{\n  class Sized label 20\n  textcolor 10 20 30\n  extralinespacing 2\n}\n");
        m_pFactory->m_builds.clear();
    }
    ~FontFittingTest() override { Theme::unregisterFontFactory("Sized"); }

    SmartPtr<SizedFontFactory> m_pFactory;
};

TEST_F(FontFittingTest, TheLargestSizeWhoseWrappedTextFitsComesBackAsANewFont)
{
    struct Case {
        const char* pszText;
        int nMaxWidth;
        int nMaxHeight;
        bool bLineLimit;
        int nSize; // 0: none fits
        const char* pszWrapped;
    };
    // Height with n lines at size s: s * n + 2 * (n - 1).
    const Case cases[] = {
        { "abc", 61, 21, false, 20, "abc" },       // fits at the base size
        { "abc", 60, 21, false, 19, "abc" },       // widest == max width does not fit
        { "abc", 61, 20, false, 19, "abc" },       // height == max height does not fit
        { "ab cd", 70, 41, false, 19, "ab \ncd" }, // two lines: 42 high at 20, 40 at 19
        { "ab cd", 70, 2, true, 20, "ab \ncd" },   // two lines where two are allowed
        { "ab cd", 70, 1, true, 13, "ab cd" },     // one line only from 13 on (65 < 70)
        { "a\nb", 30, 100, false, 20, "a\nb" },    // the text's own line feed is not doubled
        { "abcdefghij", 50, 100, false, 0, "" },   // 10 characters need size 4: nothing down to 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.pszText) + " in " + std::to_string(c.nMaxWidth) + " x " + std::to_string(c.nMaxHeight));
        String sWrapped("untouched");
        SmartPtr<Font> pFont = fitFontToText("Label", c.nMaxWidth, c.nMaxHeight, c.pszText, &sWrapped, c.bLineLimit);
        ASSERT_TRUE(pFont);
        EXPECT_EQ(Color(10, 20, 30, 255), pFont->getColor()) << "the theme font's settings";
        EXPECT_EQ(2, pFont->getLineSpacing());
        if (c.nSize == 0) {
            EXPECT_EQ(20, pFont->getSize()) << "a copy of the theme font";
            EXPECT_EQ("untouched", std::string(sWrapped.getBuffer()));
        } else {
            EXPECT_EQ(c.nSize, pFont->getSize());
            EXPECT_EQ(c.pszWrapped, std::string(sWrapped.getBuffer()));
        }
    }
    // Without a place for it, the wrapped text is not asked for.
    EXPECT_EQ(20, fitFontToText("Label", 61, 21, "abc", nullptr, false)->getSize());
}

// The theme font's lines overlap by 18 of their 20 pixels; a smaller size,
// fitted or given the settings in the theme, takes back no more than its
// own line, or its lines would run upwards.
TEST_F(FontFittingTest, ASmallerSizeTakesBackNoMoreThanItsOwnLine)
{
    setTheme("font Label\n{\n  class Sized label 20\n  extralinespacing -18\n}\n"
             "font Small\n{\n  class Sized small 8\n  copysettings Label\n}\n");
    EXPECT_EQ(-18, getThemeFont("Label")->getLineSpacing());
    EXPECT_EQ(-8, getThemeFont("Small")->getLineSpacing());
    SmartPtr<Font> pFont = fitFontToText("Label", 100, 50, "abcdefghijk", nullptr, false);
    EXPECT_EQ(9, pFont->getSize());
    EXPECT_EQ(-9, pFont->getLineSpacing());
    Rect box;
    box.set(0, 0, 400, 400, true);
    EXPECT_EQ(9, pFont->getTextRect(box, "a\nb\nc\nd\ne\nf").getHeight());
}

TEST_F(FontFittingTest, EachSizeIsBuiltOncePerThemeAndTheResultsAreNotShared)
{
    // 19 fits "ab cd" in 70 x 41: sizes 20 and 19 are tried.
    SmartPtr<Font> pFirst = fitFontToText("Label", 70, 41, "ab cd", nullptr, false);
    EXPECT_EQ(19, pFirst->getSize());
    EXPECT_EQ(2, m_pFactory->builds());
    SmartPtr<Font> pSecond = fitFontToText("Label", 70, 41, "ab cd", nullptr, false);
    EXPECT_EQ(2, m_pFactory->builds()) << "the same fit builds nothing";
    EXPECT_NE(pFirst.get(), pSecond.get());
    pFirst->setColor(Color(1, 2, 3, 255));
    EXPECT_EQ(Color(10, 20, 30, 255), pSecond->getColor());

    // A longer text goes further down: only the new sizes are built.
    EXPECT_EQ(9, fitFontToText("Label", 100, 50, "abcdefghijk", nullptr, false)->getSize());
    EXPECT_EQ(12, m_pFactory->builds());
    for (const auto& entry : m_pFactory->m_builds)
        EXPECT_EQ(1, entry.second) << "size " << entry.first;
    EXPECT_EQ(12, m_app.getTheme()->getFontSizeCache().getBuildCount());

    // A new theme starts a new cache.
    setTheme("font Label\n{\n  class Sized label 20\n  extralinespacing 2\n}\n");
    fitFontToText("Label", 70, 41, "ab cd", nullptr, false);
    EXPECT_EQ(2, m_pFactory->m_builds[19]);
}

TEST_F(FontFittingTest, FontsThatCannotBeResizedComeBackAsTheyAre)
{
    String sWrapped("untouched");
    // A factory without a size parameter: a copy at once.
    Theme::registerFontFactory("Fixed", new FixedFontFactory());
    setTheme("font Fixed\n{\n  class Fixed fixed 30\n  textcolor 1 2 3\n}\n"
             "font Small\n{\n  class Sized small 5\n}\n"
        + std::string(widgetFontBlock("Sheet")));
    m_pFactory->m_builds.clear();
    SmartPtr<Font> pFixed = fitFontToText("Fixed", 1, 1, "a long text", &sWrapped, false);
    EXPECT_EQ(30, pFixed->getSize());
    EXPECT_EQ(Color(1, 2, 3, 255), pFixed->getColor());
    Theme::unregisterFontFactory("Fixed");
    // A base size of 5 or less tries nothing.
    EXPECT_EQ(5, fitFontToText("Small", 1000, 1000, "a", &sWrapped, false)->getSize());
    EXPECT_EQ(0, m_pFactory->builds());
    EXPECT_EQ("untouched", std::string(sWrapped.getBuffer()));

    // A glyph-sheet font (its factory records no origin): a copy of itself.
    const String sDefault = m_app.getTheme()->getFont("System::DefaultFont")->getName();
    const String sSheet = m_app.getTheme()->getFont("Sheet")->getName();
    ASSERT_NE(sDefault, sSheet);
    EXPECT_EQ(sSheet, fitFontToText("Sheet", 1, 1, "a long text", &sWrapped, false)->getName());
    // Any other font the theme holds without a factory: the default font.
    m_app.getTheme()->setFont("Bare", new SizedFont(30));
    EXPECT_EQ(sDefault, fitFontToText("Bare", 1000, 1000, "a", &sWrapped, false)->getName());
    EXPECT_EQ("untouched", std::string(sWrapped.getBuffer()));
}

TEST_F(FontFittingTest, ThemeFontsAndShortcutsReachTheApplication)
{
    EXPECT_EQ(20, getThemeFont("Label")->getSize());
    EXPECT_NE(getThemeFont("Label").get(), getThemeFont("Label").get()) << "private copies";

    addSolid("pic", 4, 3, Color(1, 2, 3, 255));
    ::addText(m_pTexts, "t.txt", "GREETING Hello\n");
    m_app.loadStringTable("t.txt");
    CallbackMode mode;
    MethodShortcuts& shortcuts = mode;
    EXPECT_EQ(&m_app, shortcuts.getApp());
    EXPECT_EQ(m_app.getImage("pic").get(), shortcuts.getImage("pic").get());
    EXPECT_STREQ("Hello", shortcuts.getString("greeting"));
    EXPECT_STREQ("NOKEY", shortcuts.getString("NOKEY"));
    SmartPtr<Image> pBlack = shortcuts.createImage(7, 5, 0);
    EXPECT_EQ(7, pBlack->getWidth());
    EXPECT_EQ(Color(0, 0, 0, 255), pBlack->getColorAt(3, 3));
    EXPECT_TRUE(shortcuts.createImage(2, 2, 1)->hasAlpha());
    EXPECT_EQ(m_app.getTheme()->getDefaultCursor().get(), shortcuts.getCursor("").get());
}
