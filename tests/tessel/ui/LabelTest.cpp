// Labels: the picture's size from the text, the padding, the line count and
// the widths; backgrounds and frames; masks; fonts changed on copies; and one
// render per change, made when the label is drawn or measured, the waiting
// labels rendered in the order they asked; a label still waiting for its
// picture grows with the rest of its screen.
#include "WidgetTestSupport.h"
#include "fakes/FakeImageEnv.h"

#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

#include <functional>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// Counts its renders.
class CountingLabel : public Label {
public:
    explicit CountingLabel(const char* pszText) : Label(pszText) {}
    void updateAppearance() override
    {
        ++m_nRenders;
        Label::updateAppearance();
    }
    int m_nRenders = 0;
};

// Writes its text into a shared record at each render, then does what the
// test asks of that render.
class RecordingLabel : public Label {
public:
    RecordingLabel(const char* pszText, std::vector<std::string>* pRendered) : Label(pszText), m_pRendered(pRendered) {}
    void updateAppearance() override
    {
        m_pRendered->push_back(getText().getBuffer());
        Label::updateAppearance();
        if (m_fnOnRender)
            m_fnOnRender();
    }
    std::vector<std::string>* m_pRendered;
    std::function<void()> m_fnOnRender;
};

// The box of the pixels with alpha above 0 (empty when there are none).
Rect inkBox(Image* pImage)
{
    Rect box;
    bool bAny = false;
    for (int y = 0; y < pImage->getHeight(); ++y) {
        for (int x = 0; x < pImage->getWidth(); ++x) {
            if (pImage->getColorAt(x, y).a == 0)
                continue;
            Rect pixel(x, y, x + 1, y + 1);
            box = bAny ? box.getUnion(pixel) : pixel;
            bAny = true;
        }
    }
    return box;
}

} // namespace

class LabelTest : public WidgetTest {
protected:
    LabelTest()
    {
        // Fonts 12 and 20 high (a sheet's font is 5 pixels higher than its
        // glyph strips).
        for (int nHeight : { 12, 20 }) {
            GlyphSheetLayout layout;
            layout.nStripHeight = nHeight - 5;
            GlyphSheetPicture sheet = drawGlyphSheet(layout);
            m_factory.addPicture("glyphs" + std::to_string(nHeight), sheet.m_nWidth, sheet.m_nHeight, true,
                sheet.m_pixels);
        }
        setTheme("font Theme::Default\n{\n  class SimpleFont glyphs12\n  drawshadow false\n}\n"
                 "font Tall\n{\n  class SimpleFont glyphs20\n  drawshadow false\n}\n");
        m_pFont = m_app.getTheme()->getFont("Theme::Default");
    }
    int width(const char* pszText) { return m_pFont->getTextWidth(pszText); }

    SmartPtr<Font> m_pFont;
};

TEST_F(LabelTest, ThePictureIsTheTextWithTheAutomaticPadding)
{
    ASSERT_EQ(12, m_pFont->getHeight());
    SmartPtr<Label> pLabel(new Label("ABC", 30, 40, 2));
    EXPECT_EQ(2, pLabel->getPadding()) << "a sixth of 12";
    EXPECT_EQ(width("ABC") + 4, pLabel->getWidth());
    EXPECT_EQ(16, pLabel->getHeight());
    SmartPtr<Image> pPicture = pLabel->getImage();
    ASSERT_TRUE(pPicture);
    EXPECT_TRUE(pPicture->hasAlpha());
    // The text starts at the padding; the padding stays transparent.
    const Rect ink = inkBox(pPicture.get());
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_EQ(ink, ink.intersect(Rect(2, 2, 2 + width("ABC"), 14))) << ink.toString().getBuffer();
    EXPECT_EQ(2, ink.getLeft());
    EXPECT_EQ(30, pLabel->getX());
    EXPECT_EQ(2, pLabel->getZOrder());
    EXPECT_FALSE(pLabel->isEnabled());
    EXPECT_FALSE(pLabel->isFocusable());
    EXPECT_EQ(SpriteHitDataRect, pLabel->getHitTestMode());

    // An empty text is one empty line.
    pLabel->setText(nullptr);
    EXPECT_EQ(4, pLabel->getWidth());
    EXPECT_EQ(16, pLabel->getHeight());
    // A padding of its own, and back to automatic.
    pLabel->setPadding(0);
    EXPECT_EQ(12, pLabel->getHeight());
    pLabel->setPadding(-1);
    EXPECT_EQ(16, pLabel->getHeight());
    // A fixed width replaces the measure.
    pLabel->setText("AB");
    pLabel->setWidth(50, false);
    EXPECT_EQ(54, pLabel->getWidth());
    pLabel->setOpaque(true);
    pLabel->setText("ABC");
    EXPECT_FALSE(pLabel->getImage().isNull());
    pLabel->refreshAppearance();
    EXPECT_FALSE(pLabel->getImage()->hasAlpha());
}

TEST_F(LabelTest, LinesWrapAtTheFixedOrMaximumWidth)
{
    const char* pszText = "AB AB AB";
    const int nLine = width("AB AB");
    SmartPtr<Label> pLabel(new Label(pszText, 0, 0, 0, nLine, true));
    EXPECT_TRUE(pLabel->isEnabled());
    ASSERT_EQ(2, m_pFont->wrapLines(pszText, nLine).size());
    // The box is one line and the padding high (16); the picture adds the
    // padding again, and the second line is cut off.
    EXPECT_EQ(nLine + 4, pLabel->getWidth());
    EXPECT_EQ(20, pLabel->getHeight());
    pLabel->wrapText();
    EXPECT_EQ(2, pLabel->getLineCount());
    EXPECT_EQ(28, pLabel->getHeight());

    // setWidth with wrapping counts the lines first.
    const int nNarrow = width("AB ");
    pLabel->setWidth(nNarrow, true);
    EXPECT_EQ(3, pLabel->getLineCount());
    EXPECT_EQ(40, pLabel->getHeight());
    EXPECT_EQ(nNarrow + 4, pLabel->getWidth());
    pLabel->setWidth(0, true);
    EXPECT_EQ(1, pLabel->getLineCount());

    // A maximum width narrower than the text wraps it there; the height is
    // still the line count's.
    SmartPtr<Label> pCapped(new Label(pszText));
    pCapped->setMaxWidth(nNarrow);
    EXPECT_EQ(nNarrow + 4, pCapped->getWidth());
    EXPECT_EQ(20, pCapped->getHeight());
    pCapped->wrapText();
    EXPECT_EQ(3, pCapped->getLineCount());
    // The public field takes effect with the next render.
    pCapped->m_nMaxWidth = 0;
    pCapped->setLineCount(1);
    EXPECT_EQ(width(pszText) + 4, pCapped->getWidth());
}

TEST_F(LabelTest, BackgroundsGiveTheirSizeAndCentreOneLine)
{
    addSolid("panel", 60, 40, Color(0, 0, 90, 255), true);
    addSolid("strip", 60, 8, Color(0, 0, 90, 255), true);
    SmartPtr<Label> pLabel(new Label("AB", 0, 0, 0, m_app.getImage("panel"), false));
    pLabel->setFontByName("Tall");
    EXPECT_EQ(10, pLabel->getPadding()) << "(40 - 20) / 2";
    EXPECT_EQ(60, pLabel->getWidth());
    EXPECT_EQ(40, pLabel->getHeight());
    SmartPtr<Image> pPicture = pLabel->getImage();
    EXPECT_EQ(Color(0, 0, 90, 255), pPicture->getColorAt(0, 0));
    EXPECT_NE(Color(0, 0, 90, 255), pPicture->getColorAt(11, 20)) << "text from (10, 10)";
    EXPECT_EQ(Color(0, 0, 90, 255), pPicture->getColorAt(11, 9));
    // The background itself is not drawn into.
    EXPECT_EQ(Color(0, 0, 90, 255), m_app.getImage("panel")->getColorAt(11, 20));

    pLabel->setBackgroundImage(m_app.getImage("strip"));
    EXPECT_EQ(0, pLabel->getPadding()) << "lower than the font";
    EXPECT_EQ(8, pLabel->getHeight());

    // A frame of the theme as background, with its own hot spot.
    addSolid("k", 4, 4, Color(0, 50, 0, 255));
    setTheme("framestyle Box\nframe back k\nframe ul k\nframe ur k\nframe ll k\nframe lr k\n"
             "frame top k\nframe bottom k\nframe left k\nframe right k\n");
    pLabel->setBackgroundFrame(40, 20, "Box", 20, 10);
    EXPECT_EQ(40, pLabel->getWidth());
    EXPECT_EQ(20, pLabel->getImage()->getHotSpotX());
    EXPECT_EQ(0, m_app.getImage("Frm::Box::40x20")->getHotSpotX()) << "the cached frame keeps its hot spot";
}

TEST_F(LabelTest, MasksAndFontCopies)
{
    SmartPtr<Label> pLabel(new Label("h\xC3\xA9ll\xC3\xB6"));
    pLabel->setMask("*");
    EXPECT_EQ("*****", std::string(pLabel->getDisplayText().getBuffer()));
    pLabel->setText("h\xC3\xA9ll\xC3\xB6!");
    EXPECT_EQ(width("******") + 4, pLabel->getWidth());
    EXPECT_EQ("h\xC3\xA9ll\xC3\xB6!", std::string(pLabel->getText().getBuffer()));

    // The font setters change a copy: the theme's font and a font shared
    // with another label stay as they were.
    SmartPtr<Font> pShared = m_app.getTheme()->getFont("Tall");
    SmartPtr<Label> pOther(new Label("AB"));
    pLabel->setFont(pShared);
    pOther->setFont(pShared);
    pLabel->setAlignment(Font::ALIGN_RIGHT);
    pLabel->setTextColor(Color(1, 2, 3, 255));
    pLabel->setShadowColor(Color(4, 5, 6, 255));
    EXPECT_EQ(Font::ALIGN_RIGHT, pLabel->getFont()->getAlignment());
    EXPECT_TRUE(pLabel->getFont()->hasShadow());
    EXPECT_EQ(Font::ALIGN_LEFT, pShared->getAlignment());
    EXPECT_EQ(pShared.get(), pOther->getFont().get());
    EXPECT_EQ(Color(255, 255, 255, 255), pShared->getColor());
    EXPECT_EQ(Font::ALIGN_LEFT, m_app.getTheme()->getFont("Tall")->getAlignment());
}

TEST_F(LabelTest, AMissingDefaultFontFallsBackToTheSystemFont)
{
    setTheme("textprefix X::\n");
    SmartPtr<Label> pLabel(new Label("AB"));
    EXPECT_EQ(17, pLabel->getFont()->getHeight());
    EXPECT_EQ(std::vector<std::string> { "[font] Theme::Default" }, m_app.m_missing);
}

TEST_F(LabelTest, ChangesInARowRenderOnceWhenDrawnOrMeasured)
{
    CallbackMode* pMode = new CallbackMode();
    m_app.pushMode(pMode);
    SmartPtr<CountingLabel> pLabel(new CountingLabel("AB"));
    pMode->addSprite(pLabel);
    EXPECT_EQ(0, pLabel->m_nRenders) << "nothing before it is drawn or measured";
    int nPrevious = 0, nNext = 0;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(1, pLabel->m_nRenders);
    FakeVideoDriver* pVideo = m_app.fakeVideo();
    ASSERT_EQ(1u, pVideo->m_drawn.size());
    EXPECT_EQ(pLabel->getImage().get(), pVideo->m_drawn[0].pImage);

    // Text, font and width in a row: one render, before the frame is drawn.
    pLabel->setText("ABAB");
    pLabel->setFontByName("Tall");
    pLabel->setWidth(100, true);
    pLabel->setTextColor(Color(9, 9, 9, 255));
    EXPECT_EQ(1, pLabel->m_nRenders);
    EXPECT_TRUE(pLabel->isAppearancePending());
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(2, pLabel->m_nRenders);
    EXPECT_EQ(pLabel->getImage().get(), pVideo->m_drawn[0].pImage);
    EXPECT_EQ(106, pVideo->m_drawn[0].nPhysWidth) << "padding 20 / 6";
    EXPECT_EQ(0, m_app.getPendingAppearanceCount());

    // The same text again is no change; a measure renders at once, and the
    // frame then has nothing left to do.
    pLabel->setText("ABAB");
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(2, pLabel->m_nRenders);
    pLabel->setPadding(0);
    EXPECT_EQ(100, pLabel->getWidth());
    EXPECT_EQ(3, pLabel->m_nRenders);
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(3, pLabel->m_nRenders);

    // A label that goes away while waiting withdraws.
    {
        SmartPtr<CountingLabel> pGone(new CountingLabel("AB"));
        EXPECT_EQ(1, m_app.getPendingAppearanceCount());
    }
    EXPECT_EQ(0, m_app.getPendingAppearanceCount());
}

TEST_F(LabelTest, WaitingLabelsRenderOnceEachInTheOrderTheyAsked)
{
    std::vector<std::string> rendered;
    std::vector<SmartPtr<RecordingLabel>> labels;
    for (const char* pszText : { "A", "B", "C", "D", "E", "F" })
        labels.push_back(new RecordingLabel(pszText, &rendered));
    // B is measured (rendered at once, out of the middle of the queue), D
    // goes while waiting, A changes again in its place, and B, changed after
    // its render, waits again behind the rest.
    labels[1]->getWidth();
    labels[3].release();
    labels[0]->setText("AA");
    labels[1]->setText("BB");
    EXPECT_EQ(5, m_app.getPendingAppearanceCount());
    // C's render drops E, which still waits, and changes A, which waited
    // before it and so waits again, last.
    labels[2]->m_fnOnRender = [&labels] {
        labels[4].release();
        labels[0]->setText("AAA");
    };
    m_app.updatePendingAppearances();
    EXPECT_EQ((std::vector<std::string> { "B", "AA", "C", "F", "BB", "AAA" }), rendered);
    EXPECT_EQ(0, m_app.getPendingAppearanceCount());
    for (const SmartPtr<RecordingLabel>& pLabel : labels)
        EXPECT_TRUE(pLabel.isNull() || !pLabel->isAppearancePending());
    m_app.updatePendingAppearances();
    EXPECT_EQ(6u, rendered.size());
}

TEST(LabelOutlivingItsApplication, NoLongerWaitsInAnyApplication)
{
    SmartPtr<Label> pLabel;
    {
        FakeImageEnv env;
        env.m_pApp->setThemeObject(new Theme());
        pLabel = new Label("AB");
        EXPECT_TRUE(pLabel->isAppearancePending());
    }
    EXPECT_FALSE(pLabel->isAppearancePending());
    // Going later, under another application, it withdraws from no queue.
    FakeImageEnv next;
    next.m_pApp->setThemeObject(new Theme());
    SmartPtr<Label> pOther(new Label("CD"));
    pLabel.release();
    EXPECT_EQ(1, next.m_pApp->getPendingAppearanceCount());
}

TEST_F(LabelTest, AChangeShowsTheLabelAndAHideAfterItHolds)
{
    SmartPtr<Label> pLabel(new Label("AB"));
    pLabel->refreshAppearance();
    // Changed, then hidden: the render at drawing time keeps it hidden.
    pLabel->setText("ABC");
    pLabel->setVisible(false);
    m_app.updatePendingAppearances();
    EXPECT_FALSE(pLabel->isVisible());
    EXPECT_EQ(width("ABC") + 4, pLabel->getImage()->getWidth());
    // Hidden, then changed: shown, as every new picture is.
    pLabel->setText("A");
    EXPECT_TRUE(pLabel->isVisible());
    m_app.updatePendingAppearances();
    EXPECT_TRUE(pLabel->isVisible());
    EXPECT_EQ(width("A") + 4, pLabel->getWidth());
}

// A card and its text, the text's picture not made yet, grow in together
// about the card's centre: the text is never drawn at a size of its own.
TEST_F(LabelTest, ALabelWaitingForItsPictureGrowsWithItsScreen)
{
    CallbackMode* pMode = new CallbackMode();
    m_app.pushMode(pMode);
    SmartPtr<Sprite> pCard(new Sprite(FakeImageEnv::solid(200, 100, Color(9, 9, 9, 255)), 300, 250, 0));
    pMode->addSprite(pCard);
    SmartPtr<Label> pText(new Label("ABAB", 320, 270, 1));
    pMode->addSprite(pText);
    ASSERT_TRUE(pText->isAppearancePending());

    growBounceAllSprites(pMode, Point(400.0f, 300.0f), 0.5f, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(1, pText->getControllerCount());
    EXPECT_FLOAT_EQ(0.5f, pText->getScaleX());
    const Rect full(320, 270, 320 + width("ABAB") + 4, 270 + 12 + 4);
    EXPECT_EQ(Rect(400 - (400 - full.getLeft()) / 2, 300 - (300 - full.getTop()) / 2, 400 - (400 - full.getRight()) / 2,
                  300 - (300 - full.getBottom()) / 2),
        pText->getBounds())
        << "half its size, half as far from the centre";
    int nPrevious = 0, nNext = 0;
    for (int i = 0; i < 40 && pCard->getControllerCount() > 0; ++i) {
        m_app.frame(&nPrevious, &nNext, false);
        ASSERT_FLOAT_EQ(pCard->getScaleX(), pText->getScaleX()) << "frame " << i;
    }
    EXPECT_EQ(full, pText->getBounds()) << "back where it was set";
}
