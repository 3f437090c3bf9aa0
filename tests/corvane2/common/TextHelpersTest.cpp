// The screens' text helpers: TrueType sizes fitted to widths and boxes (with
// fonts that measure exactly, so every answer is worked out by hand), each
// size built once however often it is fitted, the floating score that rises
// and fades, and sprite groups that move, show and hide together.
#include "GameTestSupport.h"

#include "corvane2/common/CVTooltip.h"
#include "corvane2/common/FloatingScore.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Chooses which fitting function a row goes through.
enum Measure { WIDTH, HEIGHT, BOX };

// One fitting row: the text, the width, the height (unused for WIDTH), the largest size allowed
// and the size expected back.
struct FitCase {
    const char* pszName;
    Measure measure;
    const char* pszText;
    int nWidth;
    int nHeight;
    int nMaxSize;
    int nSize;
    // For BOX: the wrapped text handed out.
    const char* pszWrapped;
};

// Every character is as wide as the size, a line as high; no line spacing.
const FitCase kFitCases[] = {
    { "narrower up to 14, wider from 15", WIDTH, "abcdefghij", 145, 0, 40, 14, nullptr },
    { "exactly as wide at 20", WIDTH, "abcdefghij", 200, 0, 40, 20, nullptr },
    { "wider even at 6", WIDTH, "abcdefghij", 50, 0, 40, 5, nullptr },
    { "a maximum below 6", WIDTH, "abc", 500, 0, 4, 4, nullptr },
    { "a maximum of 0 still opens a face", WIDTH, "abc", 500, 0, 0, 1, nullptr },
    { "three lines from their line feeds", HEIGHT, "ab\ncd\nef", 100, 60, 40, 20, nullptr },
    { "a long word is one line however wide", HEIGHT, "abcdefghijklmnopqrst", 100, 30, 40, 30, nullptr },
    { "a long word must fit the box's width", BOX, "abcdefghijklmnopqrst", 100, 30, 23, 5, "abcdefghijklmnopqrst" },
    { "line feeds, the height deciding", BOX, "ab\ncd\nef", 100, 60, 40, 20, "ab\ncd\nef" },
    { "words wrapped at their spaces", BOX, "abcd efgh", 40, 20, 40, 8, "abcd \nefgh" },
    { "UTF-8 kept whole at its line feeds", BOX, "\xC3\x84\xC3\xA4\n\xC3\x96\xC3\xB6", 40, 100, 23, 10,
        "\xC3\x84\xC3\xA4\n\xC3\x96\xC3\xB6" },
    { "a box too small for size 6", BOX, "abc", 10, 10, 23, 5, "abc" },
};

// fit sends a row to the width, height or box fitting function; only the box function receives
// psWrapped.
class TextHelpers : public GameTest {
protected:
    Orn::SmartPtr<Font> fit(const FitCase& c, Orn::String* psWrapped)
    {
        // The box starts at the origin; only its width and height matter to the fitting.
        const Rect box(0, 0, c.nWidth, c.nHeight);
        switch (c.measure) {
        case WIDTH:
            return makeTrueTypeFontForWidth(c.pszText, c.nWidth, c.nMaxSize, "garamond.ttf");
        case HEIGHT:
            return makeTrueTypeFontForHeight(c.pszText, box, c.nMaxSize, "garamond.ttf");
        default:
            return makeTrueTypeFontForBox(c.pszText, box, c.nMaxSize, "garamond.ttf", psWrapped);
        }
    }
};

// A screen that shows a group over whichever item the pointer rests on:
// the frame and the item's own text, placed above the item.
class HoverScreen : public GameMode {
public:
    // Adds a 40×40 item at (x, 300), plus a frame and a label that are placed on the screen and in
    // a hidden group at offsets (−20, −40) and (−15, −35). The three vectors stay parallel by
    // index.
    void addItem(int x, const char* pszText)
    {
        Orn::SmartPtr<Image> pItem = createImage(40, 40, 1);
        m_items.push_back(addSprite(new Sprite(pItem, x, 300, 1)));
        Orn::SmartPtr<CVTooltip> pGroup(new CVTooltip());
        pGroup->addSprite(addSprite(new Sprite(createImage(80, 30, 1), 0, 0, 10)), Point(-20.0f, -40.0f));
        Orn::SmartPtr<Label> pLabel(new Label(pszText, 0, 0, 11));
        addSprite(pLabel.get());
        pGroup->addSprite(pLabel.get(), Point(-15.0f, -35.0f));
        pGroup->setVisible(false);
        m_groups.push_back(pGroup);
        m_labels.push_back(pLabel);
    }
    // On each move the group of the item under the pointer is moved onto that item and shown, and
    // every other group is hidden. Returns false.
    bool onMouseMove(int x, int y) override
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            const bool bOver = m_items[i]->getBounds().contains(x, y);
            if (bOver)
                m_groups[i]->moveTo(m_items[i]->getPosition());
            m_groups[i]->setVisible(bOver);
        }
        return false;
    }
    // Label texts of the visible groups, in item order.
    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (size_t i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i]->isVisible())
                texts.push_back(m_labels[i]->getText().getBuffer());
        }
        return texts;
    }

    std::vector<Orn::SmartPtr<Sprite>> m_items;
    std::vector<Orn::SmartPtr<CVTooltip>> m_groups;
    std::vector<Orn::SmartPtr<Label>> m_labels;
};

} // namespace

TEST_F(TextHelpers, TrueTypeSizesFillTheirWidthOrBox)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.pszName);
        // Seeded with "untouched", so a box fit that never writes its wrapped text fails the
        // comparison below.
        Orn::String sWrapped("untouched");
        Orn::SmartPtr<Font> pFont = fit(c, &sWrapped);
        EXPECT_EQ(pFont->getSize(), c.nSize);
        EXPECT_FALSE(pFont->hasShadow());
        EXPECT_EQ(pFont->getOriginArgs().get(0), Orn::String("garamond.ttf"));
        if (c.pszWrapped) {
            EXPECT_EQ(std::string(sWrapped.getBuffer()), c.pszWrapped);
            // The lines handed out fit the box at the size handed out,
            // unless the box is too small even for that.
            if (c.nSize >= 6) {
                // Counts the wrapped lines; with "ab\ncd\nef" at 20, each line is 40 wide and the
                // three stack exactly to the height of 60.
                int nLines = 0;
                std::stringstream lines(sWrapped.getBuffer());
                for (std::string sLine; std::getline(lines, sLine); ++nLines)
                    EXPECT_LE(pFont->getTextWidth(sLine.c_str()), c.nWidth) << sLine;
                EXPECT_LE(nLines * pFont->getHeight(), c.nHeight);
            }
        }
    }
    // A private copy each time: changing one leaves the next alone.
    Orn::SmartPtr<Font> pFirst = makeTrueTypeFontForWidth("abc", 100, 20, "garamond.ttf");
    // Red is set on the first font only; the second still having green at 255 shows the two are
    // separate objects.
    pFirst->setColor(Color(255, 0, 0, 255));
    Orn::SmartPtr<Font> pSecond = makeTrueTypeFontForWidth("abc", 100, 20, "garamond.ttf");
    EXPECT_NE(pFirst.get(), pSecond.get());
    EXPECT_EQ(pSecond->getColor().g, 255) << "white, as made";
}

TEST_F(TextHelpers, FittingATextAgainOpensNoFace)
{
    Orn::String sWrapped;
    makeTrueTypeFontForBox("A tip that fills its box", Rect(0, 0, 255, 230), 23, "garamond.ttf", &sWrapped);
    // builds() comes from the fixture's TrueType counter, so a nonzero count shows the first fit
    // built at least one size.
    const int nFirst = m_pTrueType->builds();
    EXPECT_GT(nFirst, 0);
    for (int i = 0; i < 3; ++i)
        makeTrueTypeFontForBox("A tip that fills its box", Rect(0, 0, 255, 230), 23, "garamond.ttf", &sWrapped);
    EXPECT_EQ(m_pTrueType->builds(), nFirst);
    // m_builds maps each size to how often it was built; three more identical fits must leave
    // every count at 1.
    for (const auto& entry : m_pTrueType->m_builds)
        EXPECT_EQ(entry.second, 1) << "size " << entry.first;
    // Another font file is another face.
    makeTrueTypeFontForWidth("abc", 60, 23, "oldstyle.TTF");
    EXPECT_GT(m_pTrueType->builds(), nFirst);
}

TEST_F(TextHelpers, AFloatingScoreRisesAndFades)
{
    BackScreen* pScreen = new BackScreen();
    app()->pushMode(pScreen);
    // The last argument becomes the sprite's z-order; the sprite starts at y 275, 25 above the y
    // passed in.
    showFloatingScore(pScreen, "-3:00", 400, 300, 50);
    ASSERT_EQ(pScreen->getParticles().size(), 1);
    Orn::SmartPtr<Particle> pParticle = pScreen->getParticles().getFirst();
    Orn::SmartPtr<Sprite> pSprite = pParticle->getSprite();
    EXPECT_EQ(pSprite->getZOrder(), 50);
    EXPECT_EQ(pSprite->getPosition().y, 275.0f);
    EXPECT_EQ(pSprite->getPosition().x, 400.0f);
    Orn::SmartPtr<Image> pImage = pSprite->getImage();
    EXPECT_EQ(pImage->getHotSpotX(), pImage->getWidth() / 2) << "centred";

    // After 0.5 s it has risen about 15 and still has full alpha.
    runFor(500);
    const float fYHalf = pSprite->getPosition().y;
    EXPECT_NEAR(fYHalf, 275.0f - 15.0f, 1.0f);
    EXPECT_EQ(pSprite->getAlpha(), 1.0f) << "no fade before 0.75 s";
    runFor(750);
    EXPECT_LT(pSprite->getPosition().y, fYHalf);
    EXPECT_LT(pSprite->getAlpha(), 1.0f);
    EXPECT_GT(pSprite->getAlpha(), 0.0f);
    // Drops the test's own reference, so the screen's particle list is the only holder when the
    // particle expires.
    pParticle = nullptr;
    // 500 + 750 + 900 ms is past the particle's life, so both the particle and its sprite must be
    // gone.
    runFor(900);
    EXPECT_TRUE(pScreen->getParticles().isEmpty()) << "gone after its 2 seconds";
    EXPECT_FALSE(pScreen->hasSprite(pSprite));
}

TEST_F(TextHelpers, TooltipGroupsMoveShowAndHideTogether)
{
    HoverScreen* pScreen = new HoverScreen();
    app()->pushMode(pScreen);
    pScreen->addItem(100, "Pocket watch");
    pScreen->addItem(300, "Letter");
    pScreen->addItem(500, "Key");
    EXPECT_TRUE(pScreen->shownTexts().empty());
    // Pointing at each item's centre in turn must show only that item's text, with its label at
    // the item's position plus (−15, −35) and its frame 40 above.
    for (int i = 0; i < 3; ++i) {
        const Rect r = pScreen->m_items[i]->getBounds();
        m_pPlatform->queueEvent([this, r] { app()->mouseMove(r.getCenterX(), r.getCenterY(), true); });
        frame();
        EXPECT_EQ(pScreen->shownTexts(),
            std::vector<std::string> { i == 0 ? "Pocket watch"
                    : i == 1                  ? "Letter"
                                              : "Key" });
        const Point at = pScreen->m_items[i]->getPosition();
        EXPECT_EQ(pScreen->m_labels[i]->getPosition().x, at.x - 15.0f);
        EXPECT_EQ(pScreen->m_labels[i]->getPosition().y, at.y - 35.0f);
        EXPECT_EQ(pScreen->m_groups[i]->getSprites().get(0)->getPosition().y, at.y - 40.0f);
    }
    // A point clear of all three items hides every group.
    m_pPlatform->queueEvent([this] { app()->mouseMove(700, 50, true); });
    frame();
    EXPECT_TRUE(pScreen->shownTexts().empty());
    // A group with no sprites does not count as visible.
    EXPECT_FALSE(CVTooltip().isVisible()) << "an empty group";
}

TEST_F(TextHelpers, AFadingGroupCountsAsShownOnlyOnceFullyFadedIn)
{
    BackScreen* pScreen = new BackScreen();
    app()->pushMode(pScreen);
    Orn::SmartPtr<CVTooltipFade> pGroup(new CVTooltipFade());
    EXPECT_FALSE(pGroup->isVisible());
    Orn::SmartPtr<Sprite> pBack = pScreen->addSprite(new Sprite(pScreen->createImage(50, 20, 1), 0, 0, 12));
    Orn::SmartPtr<Sprite> pLetter = pScreen->addSprite(new Sprite(pScreen->createImage(10, 10, 1), 0, 0, 13));
    pGroup->addSprite(pBack, Point(-25.0f, -20.0f));
    pGroup->addSprite(pLetter, Point(5.0f, -15.0f));
    // Group position plus offset: 500 + 5 puts the letter at x 505.
    pGroup->moveTo(Point(500.0f, 50.0f));
    EXPECT_EQ(pLetter->getPosition().x, 505.0f);
    // Both sprites start transparent, so showing the group starts a fade-in from zero.
    pBack->setAlpha(0.0f);
    pLetter->setAlpha(0.0f);
    pGroup->setVisible(true);
    // At 250 ms the fade has begun but isVisible stays false; by 550 ms it is true and alpha has
    // reached 1.
    runFor(250);
    EXPECT_FALSE(pGroup->isVisible()) << "half way in";
    EXPECT_GT(pBack->getAlpha(), 0.0f);
    runFor(300);
    EXPECT_TRUE(pGroup->isVisible());
    EXPECT_EQ(pLetter->getAlpha(), 1.0f);
    // Hiding makes isVisible false at once, and after 600 ms the alpha is back to 0, while the
    // sprite itself still counts as visible.
    pGroup->setVisible(false);
    runFor(100);
    EXPECT_FALSE(pGroup->isVisible()) << "fading out";
    runFor(500);
    EXPECT_EQ(pBack->getAlpha(), 0.0f);
    EXPECT_TRUE(pBack->isVisible()) << "still visible in the sprite sense";
}
