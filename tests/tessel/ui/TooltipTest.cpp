// A screen's tooltips through the application's pointer moves and frame
// updates: the rest delay, following the pointer, staying on the screen,
// overlapping and disabled areas, styles, and the records a sprite keeps.
#include "WidgetTestSupport.h"

#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"

#include <climits>

using Orn::SmartPtr;

namespace {

const Color kPlain(0, 0, 200, 255);
const Color kTip(200, 200, 0, 255);
const Color kWide(0, 200, 0, 255);

} // namespace

class TooltipTest : public WidgetTest {
protected:
    TooltipTest()
    {
        addSolid("plain", 40, 10, kPlain);
        addSolid("tip", 100, 30, kTip);
        addSolid("wide", 900, 30, kWide);
        addSolid("box", 50, 40, Color(1, 1, 1, 255));
        setTheme(std::string("buttonimage normal plain\n"
                             "buttonstyle Tooltip\nbuttonimage normal tip\n"
                             "buttonstyle Wide\nbuttonimage normal wide\n")
            + widgetFontBlock("Theme::Button"));
        m_pMode = new CallbackMode();
        m_app.pushMode(m_pMode);
    }

    // A sprite of the mode with a tooltip following the pointer.
    SmartPtr<Sprite> addWithTooltip(int x, int y, const char* pszText)
    {
        SmartPtr<Sprite> pSprite(new Sprite(m_app.getImage("box"), x, y, 0));
        m_pMode->addSprite(pSprite);
        pSprite->setTooltip(pszText, tooltipFollowsPointer());
        return pSprite;
    }
    void move(int x, int y)
    {
        platform().m_nMouseX = x;
        platform().m_nMouseY = y;
        m_app.mouseMove(x, y, true);
    }
    // Frames of dt seconds.
    void frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            m_app.update(dt);
    }
    static Sprite* picture(const SmartPtr<Sprite>& pOwner) { return pOwner->getTooltip()->m_value->m_pSprite.get(); }
    // The shown picture's position, or "hidden".
    static std::string shown(const SmartPtr<Sprite>& pOwner)
    {
        Sprite* pPicture = picture(pOwner);
        if (!pPicture->isVisible())
            return "hidden";
        return std::to_string(pPicture->getX()) + "," + std::to_string(pPicture->getY());
    }

    CallbackMode* m_pMode = nullptr;
};

TEST_F(TooltipTest, ShowsAfterTheRestDelayFollowsThePointerAndGoesOnLeaving)
{
    SmartPtr<Sprite> pBox = addWithTooltip(100, 100, "Lamp");
    Sprite* pPicture = picture(pBox);
    EXPECT_EQ(INT_MAX, pPicture->getZOrder());
    EXPECT_TRUE(m_pMode->hasSprite(SmartPtr<Sprite>(pPicture)));
    EXPECT_EQ(kTip, pPicture->getImage()->getColorAt(1, 1)) << "the mode's style is the theme's \"Tooltip\"";
    EXPECT_EQ("Tooltip", std::string(m_pMode->getTooltipDefaultStyle().getBuffer()));

    move(120, 110);
    frames(1, 0.1f);
    frames(1, 0.1f);
    EXPECT_EQ("hidden", shown(pBox)) << "0.2 s of rest";
    frames(1, 0.1f);
    EXPECT_EQ("145,135", shown(pBox)) << "0.3 s: at the pointer plus (25, 25)";
    EXPECT_EQ(pBox->getTooltip(), m_pMode->getCurrentTooltip());

    move(140, 130);
    EXPECT_EQ("165,155", shown(pBox)) << "follows every move at once";
    move(200, 130);
    EXPECT_EQ("hidden", shown(pBox)) << "leaving the area hides it on that move";
    EXPECT_EQ(nullptr, m_pMode->getCurrentTooltip());
    frames(5, 0.1f);
    EXPECT_EQ("hidden", shown(pBox)) << "nothing under the pointer";

    // Back in: the delay again; each move restarts it.
    move(110, 110);
    frames(2, 0.1f);
    move(111, 110);
    frames(2, 0.1f);
    EXPECT_EQ("hidden", shown(pBox));
    frames(1, 0.1f);
    EXPECT_EQ("136,135", shown(pBox));

    // Another screen over it hides it; the tooltip stays current and comes
    // back with the next move once the screen is on top again.
    CallbackMode* pOver = new CallbackMode();
    m_app.pushMode(pOver);
    EXPECT_EQ("hidden", shown(pBox));
    pOver->endMode();
    EXPECT_EQ("hidden", shown(pBox));
    move(112, 110);
    EXPECT_EQ("137,135", shown(pBox));
}

TEST_F(TooltipTest, StaysOnTheScreen)
{
    struct Case {
        int nMouseX, nMouseY;
        Point fixed;
        const char* pszStyle;
        const char* pszExpected;
    };
    const Case cases[] = {
        { 790, 590, tooltipFollowsPointer(), "", "700,570" },   // 100 x 30 in the corner
        { 10, 10, Point(-50.0f, 10.0f), "", "0,10" },           // fixed left of the screen
        { 10, 10, Point(300.0f, 590.0f), "", "300,570" },       // fixed below it
        { 10, 10, tooltipFollowsPointer(), "Wide", "-100,35" }, // wider than the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpected);
        SmartPtr<Sprite> pArea(new Sprite(m_app.getImage("box"), 0, 0, 0));
        pArea->setScale(20.0f, 20.0f);
        m_pMode->addSprite(pArea);
        pArea->setTooltip("Everywhere", c.fixed);
        if (*c.pszStyle)
            pArea->setTooltipStyle(c.pszStyle);
        move(c.nMouseX, c.nMouseY);
        frames(1, 0.3f);
        EXPECT_EQ(c.pszExpected, shown(pArea));
        m_pMode->removeSprite(pArea);
    }
}

TEST_F(TooltipTest, OverlapsDisabledAreasAndSwitching)
{
    SmartPtr<Sprite> pFirst = addWithTooltip(100, 100, "First");
    SmartPtr<Sprite> pSecond = addWithTooltip(130, 100, "Second");
    SmartPtr<Sprite> pThird = addWithTooltip(300, 100, "Third");

    // The overlap of the first two: the first added wins.
    move(140, 110);
    frames(1, 0.3f);
    EXPECT_EQ("165,135", shown(pFirst));
    EXPECT_EQ("hidden", shown(pSecond));
    // Still inside the first: it stays; past its right edge the second is
    // shown on that move, with no delay.
    move(149, 110);
    EXPECT_EQ("174,135", shown(pFirst));
    move(150, 110);
    EXPECT_EQ("hidden", shown(pFirst));
    EXPECT_EQ("175,135", shown(pSecond));

    // A hidden sprite's tooltip is disabled: never picked up...
    pThird->setVisible(false);
    move(310, 110);
    frames(1, 0.3f);
    EXPECT_EQ("hidden", shown(pThird));
    // ...but one that is current keeps following while the pointer stays.
    pThird->setVisible(true);
    move(311, 110);
    frames(1, 0.3f);
    ASSERT_EQ("336,135", shown(pThird));
    m_pMode->setTooltipEnabled(pThird->getTooltip(), false);
    move(312, 111);
    EXPECT_EQ("337,136", shown(pThird));

    // The area follows the sprite.
    pThird->setPositionI(500, 100);
    move(312, 112);
    EXPECT_EQ("hidden", shown(pThird));
}

TEST_F(TooltipTest, TextStylesAndRecords)
{
    SmartPtr<Sprite> pBox = addWithTooltip(100, 100, "Lamp");
    TooltipHandle hTooltip = pBox->getTooltip();
    ASSERT_NE(nullptr, hTooltip);

    // A second setTooltip changes the same record: text, then position.
    pBox->setTooltip("Oil lamp", Point(10.0f, 20.0f));
    EXPECT_EQ(hTooltip, pBox->getTooltip());
    EXPECT_EQ(1, m_pMode->getTooltips().size());
    EXPECT_EQ("Oil lamp", std::string(hTooltip->m_value->m_sText.getBuffer()));
    EXPECT_TRUE(hTooltip->m_value->m_bFixed);
    pBox->setTooltip("Oil lamp", tooltipFollowsPointer());
    EXPECT_FALSE(hTooltip->m_value->m_bFixed);
    // The mode's own setter never clears the flag.
    m_pMode->setTooltipFixed(hTooltip, true);
    m_pMode->setTooltipPosition(hTooltip, tooltipFollowsPointer());
    EXPECT_TRUE(hTooltip->m_value->m_bFixed);
    m_pMode->setTooltipFixed(hTooltip, false);

    // Styles: the record's own, and back to the mode's with an empty one;
    // the picture keeps its visibility across renders.
    Sprite* pPicture = picture(pBox);
    pBox->setTooltipStyle("Wide");
    EXPECT_EQ(900, pPicture->getImage()->getWidth());
    EXPECT_FALSE(pPicture->isVisible());
    pBox->setTooltipStyle("");
    EXPECT_EQ(100, pPicture->getImage()->getWidth());
    m_pMode->setTooltipDefaultStyle("");
    m_pMode->setTooltipText(hTooltip, "Lamp");
    EXPECT_EQ(kPlain, pPicture->getImage()->getColorAt(1, 1)) << "the theme's unnamed style";

    // Removing the current tooltip: none is current, and the next one
    // waits for the delay.
    move(110, 110);
    frames(1, 0.3f);
    ASSERT_EQ(hTooltip, m_pMode->getCurrentTooltip());
    SmartPtr<Sprite> pKept(pPicture);
    pBox->removeTooltip();
    EXPECT_EQ(nullptr, pBox->getTooltip());
    EXPECT_EQ(nullptr, m_pMode->getCurrentTooltip());
    EXPECT_FALSE(m_pMode->hasSprite(pKept));
    pBox->setTooltip("Again", tooltipFollowsPointer());
    move(111, 110);
    EXPECT_EQ("hidden", shown(pBox));
    frames(1, 0.3f);
    EXPECT_EQ("136,135", shown(pBox));

    // A sprite leaving its screen takes its tooltip along.
    m_pMode->removeSprite(pBox);
    EXPECT_EQ(nullptr, pBox->getTooltip());
    EXPECT_TRUE(m_pMode->getTooltips().isEmpty());
    EXPECT_EQ(nullptr, m_pMode->getCurrentTooltip());

    // A new delay restarts the countdown; the tooltip operations need a
    // screen.
    m_pMode->setTooltipDelay(1.0f);
    SmartPtr<Sprite> pLate = addWithTooltip(100, 100, "Late");
    move(110, 110);
    frames(9, 0.1f);
    EXPECT_EQ("hidden", shown(pLate));
    frames(2, 0.1f);
    EXPECT_EQ("135,135", shown(pLate));
    SmartPtr<Sprite> pLoose(new Sprite(m_app.getImage("box"), 0, 0, 0));
    EXPECT_THROW(pLoose->setTooltip("x", tooltipFollowsPointer()), Orn::AssertFailException);
    pLoose->removeTooltip();
}

TEST_F(TooltipTest, ClosingOrDeletingTheScreenLetsTheRecordsGo)
{
    SmartPtr<Sprite> pBox = addWithTooltip(100, 100, "Lamp");
    SmartPtr<Sprite> pPicture(picture(pBox));
    // The screen lets all its sprites go at once: they forget it and their
    // records; the records themselves go with the screen.
    m_pMode->endMode();
    EXPECT_EQ(nullptr, pBox->getHolder());
    EXPECT_EQ(nullptr, pBox->getTooltip());
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(nullptr, pPicture->getHolder());
}
