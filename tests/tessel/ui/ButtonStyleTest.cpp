// Button styles: faces per caption, state and width (resizing, tiled
// middles, the caps), captions from pictures, translations or the style's
// font, the disabled look, the face cache, text colours and offsets, and the
// styles' sounds.
#include "WidgetTestSupport.h"

#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;

namespace {

const char* const kFaceTheme = "buttonimage normal face\n"
                               "buttonstyle Big\n"
                               "buttonimage normal face\n"
                               "resizebuttons true\n"
                               "buttoncap 10\n"
                               "buttonstyle Tiled\n"
                               "buttonimage normal face\n"
                               "resizebuttons true\n"
                               "tilecenter true\n"
                               "buttoncap 10 10\n";

} // namespace

class ButtonStyleTest : public WidgetTest {
protected:
    ButtonStyleTest()
    {
        addSolid("face", 40, 12, Color(0, 0, 255, 255));
        // The caption of "Play" in this theme ("w.theme::" + the key).
        addSolid("w.theme::play", 57, 4, Color(255, 0, 0, 255), true);
    }
};

TEST_F(ButtonStyleTest, FacesAreBuiltPerWidthOnlyForResizingStyles)
{
    Theme& theme = setTheme(kFaceTheme);
    SmartPtr<Image> p80 = theme.getButtonImage("Play", 0, 80, nullptr);
    EXPECT_EQ(p80.get(), theme.getButtonImage("Play", 0, 120, "").get());
    EXPECT_EQ(57, p80->getWidth()) << "as wide as the caption";
    EXPECT_TRUE(m_app.isImageCached("w.theme::Btn::::Play_-1_0"));
    EXPECT_TRUE(m_app.isImageCached("Txt::w.theme::Btn::::Play_-1_0"));

    SmartPtr<Image> pBig80 = theme.getButtonImage("Play", 0, 80, "Big");
    SmartPtr<Image> pBig120 = theme.getButtonImage("Play", 0, 120, "Big");
    EXPECT_EQ(80, pBig80->getWidth());
    EXPECT_EQ(120, pBig120->getWidth());
    EXPECT_EQ(12, pBig120->getHeight());
    EXPECT_TRUE(m_app.isImageCached("w.theme::Btn::Big::Play_80_0"));
    EXPECT_EQ(pBig120.get(), theme.getButtonImage("Play", 0, 120, "Big").get());
    // The image cache compares names in lower case.
    EXPECT_EQ(pBig120.get(), theme.getButtonImage("PLAY", 0, 120, "big").get());

    // The natural width: the caption and the padding on each side; tiled,
    // whole middles of 20: 77 / 20 is 4 with the remainder, but 3 hold the
    // caption, so 3 x 20 + 20 of caps.
    EXPECT_EQ(97, theme.getButtonImage("Play", 0, -1, "big")->getWidth());
    EXPECT_EQ(80, theme.getButtonImage("Play", 0, -1, "tiled")->getWidth());

    EXPECT_EQ("Unknown button style 'Nope'",
        thrownMessage<Orn::FatalErrorException>([&] { theme.getButtonImage("Play", 0, -1, "Nope"); }));
}

TEST_F(ButtonStyleTest, ResizedFacesTileTheMiddleBetweenTheCaps)
{
    addTagged("strip", 'F', 10, 1);
    Theme& theme = setTheme("buttonimage normal strip\nresizebuttons true\nbuttoncap 3\n");
    SmartPtr<Image> pFace = theme.getButtonImage("", 0, 14, nullptr);
    std::string sRow;
    for (int x = 0; x < pFace->getWidth(); ++x)
        sRow += (x ? " " : "") + tagOf(pFace->getColorAt(x, 0));
    // Left cap, middles of 4 from x = 3 on, and the right cap taken one
    // column to the left, so the face's last column is cut off.
    EXPECT_EQ("F00 F10 F20 F30 F40 F50 F60 F30 F40 F50 F60 F60 F70 F80", sRow);
}

TEST_F(ButtonStyleTest, CaptionsComeFromPicturesTranslationsOrTheFont)
{
    addSolid("w.theme::jouer", 6, 2, Color(0, 255, 0, 255), true);
    addSolid("star", 5, 2, Color(255, 255, 0, 255), true);
    Theme& theme = setTheme(std::string(kFaceTheme) + widgetFontBlock("Theme::Button"));
    // The picture named by the prefix and the key.
    EXPECT_EQ(Color(255, 0, 0, 255), theme.getButtonImage("Play", 0, -1, nullptr)->getColorAt(20, 6));
    // A picture named like the text.
    SmartPtr<Image> pStar = theme.getButtonImage("Star", 0, -1, nullptr);
    EXPECT_EQ(40, pStar->getWidth());
    EXPECT_EQ(Color(255, 255, 0, 255), pStar->getColorAt(20, 6));
    EXPECT_EQ(Color(0, 0, 255, 255), pStar->getColorAt(17, 6));

    // Text drawn in "Theme::Button", twice the font's height, centred.
    SmartPtr<Font> pFont = theme.getFont("Theme::Button");
    const int nTextWidth = pFont->getTextWidth("AB AB AB AB AB AB AB");
    ASSERT_GT(nTextWidth, 40);
    SmartPtr<Image> pText = theme.getButtonImage("AB AB AB AB AB AB AB", 0, -1, nullptr);
    EXPECT_EQ(nTextWidth, pText->getWidth()) << "the face grows to the caption";
    SmartPtr<Image> pCaption = m_app.getImage("Txt::w.theme::Btn::::AB AB AB AB AB AB AB_-1_0");
    EXPECT_EQ(2 * pFont->getHeight(), pCaption->getHeight());
    EXPECT_EQ(nTextWidth / 2, pCaption->getHotSpotX());
    int nInked = 0;
    for (int x = 0; x < pText->getWidth(); ++x)
        for (int y = 0; y < 12; ++y)
            nInked += pText->getColorAt(x, y) != Color(0, 0, 255, 255) && pText->getColorAt(x, y).a > 0 ? 1 : 0;
    EXPECT_GT(nInked, 20);

    // With a translation the picture of the translation is looked for, and
    // text is shown translated.
    ::addText(m_pTexts, "strings.txt", "PLAY Jouer\nGREET AB AB AB AB AB AB AB\n");
    m_app.loadStringTable("strings.txt");
    EXPECT_EQ(Color(0, 255, 0, 255), theme.getButtonImage("Play", 1, -1, nullptr)->getColorAt(23, 9));
    SmartPtr<Image> pGreet = theme.getButtonImage("greet", 0, -1, nullptr);
    ASSERT_EQ(pText->getWidth(), pGreet->getWidth());
    for (int x = 0; x < pText->getWidth(); ++x)
        for (int y = 0; y < 12; ++y)
            ASSERT_EQ(pText->getColorAt(x, y), pGreet->getColorAt(x, y)) << x << "," << y;
}

TEST_F(ButtonStyleTest, VerbatimCaptionsAreNeverLookedUp)
{
    addSolid("star", 5, 2, Color(255, 255, 0, 255), true);
    Theme& theme = setTheme(std::string(kFaceTheme) + widgetFontBlock("Theme::Button"));
    ::addText(m_pTexts, "strings.txt", "GREET AB AB AB AB AB AB AB\n");
    m_app.loadStringTable("strings.txt");
    SmartPtr<Font> pFont = theme.getFont("Theme::Button");

    // Looked up, "Star" is the picture and "greet" its long translation;
    // verbatim, both are their own letters drawn in the font, and the looked-
    // up faces cached before do not stand in for them.
    ASSERT_EQ(Color(255, 255, 0, 255), theme.getButtonImage("Star", 0, -1, nullptr)->getColorAt(20, 6));
    ASSERT_GT(theme.getButtonImage("greet", 0, -1, nullptr)->getWidth(), 40);
    SmartPtr<Image> pStar = theme.getButtonImage("Star", 0, -1, nullptr, true);
    for (int x = 0; x < pStar->getWidth(); ++x)
        for (int y = 0; y < pStar->getHeight(); ++y)
            ASSERT_NE(Color(255, 255, 0, 255), pStar->getColorAt(x, y)) << x << "," << y;
    EXPECT_EQ(pFont->getTextWidth("Star"), m_app.getImage("Txt::w.theme::BtnV::::Star_-1_0")->getWidth());
    EXPECT_EQ(40, theme.getButtonImage("greet", 0, -1, nullptr, true)->getWidth());
    EXPECT_EQ(pFont->getTextWidth("greet"), m_app.getImage("Txt::w.theme::BtnV::::greet_-1_0")->getWidth());

    // A button asks for verbatim faces through its flag.
    SmartPtr<Button> pButton(new Button("greet", 1));
    pButton->setFlags(ButtonFlagVerbatimCaption);
    pButton->updateAppearance();
    EXPECT_EQ(40, pButton->getWidth());
}

TEST_F(ButtonStyleTest, StatesMoveAndFadeTheCaption)
{
    addSolid("dot", 2, 2, Color(255, 0, 0, 200), true);
    addSolid("w.theme::solid", 2, 2, Color(255, 0, 0, 255), false);
    Theme& theme = setTheme(kFaceTheme);
    // Centred: the hot spot (1, 1) on (20, 6).
    SmartPtr<Image> pNormal = theme.getButtonImage("dot", 0, -1, nullptr);
    EXPECT_EQ(Color(200, 0, 55, 255), pNormal->getColorAt(19, 5));
    EXPECT_EQ(Color(0, 0, 255, 255), pNormal->getColorAt(21, 5));
    // A state without a face of its own shows the normal face; pushed
    // captions sit 3 right and 3 down.
    SmartPtr<Image> pPushed = theme.getButtonImage("dot", 1, -1, nullptr);
    EXPECT_EQ(Color(0, 0, 255, 255), pPushed->getColorAt(19, 5));
    EXPECT_EQ(Color(200, 0, 55, 255), pPushed->getColorAt(22, 8));

    // Disabled: half the caption's alpha, on the face's own copy.
    SmartPtr<Image> pDisabled = theme.getButtonImage("dot", 3, -1, nullptr);
    EXPECT_EQ(Color(100, 0, 155, 255), pDisabled->getColorAt(20, 6));
    EXPECT_EQ(200, m_app.getImage("Txt::w.theme::Btn::::dot_-1_3")->getColorAt(0, 0).a);
    EXPECT_EQ(200, m_app.getImage("dot")->getColorAt(0, 0).a);
    // A caption without alpha is faded as a whole.
    EXPECT_EQ(Color(128, 0, 127, 255), theme.getButtonImage("Solid", 3, -1, nullptr)->getColorAt(20, 6));

    // Offsets per state, or for all four with state 4; others change nothing.
    theme.setButtonTextOffset(-5, 2, 4, "big");
    theme.setButtonTextOffset(9, 9, 5, "big");
    ButtonStyle* pBig = theme.getButtonStyle("Big");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(-5, pBig->nTextOffsetX[i]);
        EXPECT_EQ(2, pBig->nTextOffsetY[i]);
    }
    theme.setButtonTextOffset(1, 1, 2, "big");
    EXPECT_EQ(1, pBig->nTextOffsetX[2]);
    EXPECT_EQ(-5, pBig->nTextOffsetX[1]);
}

TEST_F(ButtonStyleTest, TextColoursApplyToRenderedCaptions)
{
    Theme& theme = setTheme(std::string(kFaceTheme) + widgetFontBlock("Theme::Button"));
    theme.setButtonTextColor(Color(10, 20, 30, 255), 2, nullptr);
    ButtonStyle* pStyle = theme.getButtonStyle(nullptr);
    EXPECT_TRUE(pStyle->bUseTextColor[2]);
    EXPECT_FALSE(pStyle->bUseTextColor[0]);
    theme.setButtonTextColor(Color(1, 1, 1, 255), 7, nullptr);
    EXPECT_FALSE(pStyle->bUseTextColor[0]);
    SmartPtr<Image> pPlain = theme.getButtonImage("AB", 0, -1, nullptr);
    SmartPtr<Image> pColoured = theme.getButtonImage("AB", 2, -1, nullptr);
    int nSameInk = 0, nOtherColour = 0;
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 12; ++y) {
            const bool bInk = pPlain->getColorAt(x, y) != Color(0, 0, 255, 255);
            EXPECT_EQ(bInk, pColoured->getColorAt(x, y) != Color(0, 0, 255, 255)) << x << "," << y;
            nSameInk += bInk ? 1 : 0;
            nOtherColour += bInk && pPlain->getColorAt(x, y) != pColoured->getColorAt(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(nSameInk, 0);
    EXPECT_EQ(nSameInk, nOtherColour);
    theme.setButtonTextColor(Color(1, 1, 1, 255), 4, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Color(1, 1, 1, 255), pStyle->cTextColor[i]);
}

TEST_F(ButtonStyleTest, StylesWithoutFacesCannotBeBuilt)
{
    Theme& theme = setTheme("buttonstyle Bare\nbuttoncap 1\n"
                            "buttonstyle Wide\nbuttonimage normal face\nresizebuttons true\nbuttoncap 20\n");
    EXPECT_EQ("Button style 'Bare' of w.theme has no face image (\"buttonimage normal\")",
        thrownMessage<Orn::FatalErrorException>([&] { theme.getButtonImage("x", 2, -1, "Bare"); }));
    // Caps as wide as the face leave no middle to repeat.
    EXPECT_EQ("Assertion failed : nMid > 0", thrownMessage([&] { theme.getButtonImage("x", 0, 90, "Wide"); }));
}

TEST_F(ButtonStyleTest, SoundsComeFromTheStyleOrTheUnnamedDefault)
{
    m_samples.m_names = { "click", "hover", "own" };
    Theme& theme = setTheme("buttonsound Clicked click\n"
                            "buttonsound highlighted hover\n"
                            "buttonstyle Quiet\n"
                            "buttonstyle Own\n"
                            "buttonsound clicked own\n");
    m_pLog->clear();
    theme.playClickSound("quiet");
    theme.playClickSound("OWN");
    theme.playHighlightSound("own");
    theme.playHighlightSound(nullptr);
    EXPECT_EQ((std::vector<std::string> { "click", "own", "hover", "hover" }), played());
    EXPECT_TRUE(m_pLog->has("audio.playSample(click,0,-1)")) << "once, on any channel";

    // Without sounds anywhere nothing plays.
    Theme& silent = setTheme("buttonstyle Quiet\n");
    m_pLog->clear();
    silent.playClickSound("quiet");
    silent.playHighlightSound(nullptr);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ("Hash key not found : \"none\"", thrownMessage([&] { silent.playClickSound("None"); }));
}
