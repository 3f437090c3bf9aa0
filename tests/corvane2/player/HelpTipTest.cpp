// The help tips with blinking arrows: the box beside the first arrow (or at
// its fixed place), the arrows blinking from the first frame without taking
// part in the bounce, releases in a click area (also mirrored 263 pixels
// away) passing through to the screen below and taking their arrow away,
// the help closing with its last arrow, its OK button, and records whose
// arrows and areas do not match.
#include "GameTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/HelpTipMode.h"
#include "corvane2/player/TipData.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The screen the help points into: it counts what reaches it.
class HelpedScreen : public GameMode {
public:
    bool onMouseDown(int, int, int) override
    {
        ++m_nPresses;
        return true;
    }
    bool onMouseUp(int, int x, int y) override
    {
        m_releases.push_back(Point(static_cast<float>(x), static_cast<float>(y)));
        return true;
    }
    bool onKeyDown(int, int) override
    {
        ++m_nKeys;
        return true;
    }
    void onCallback(int nId, void*) override
    {
        if (m_fnCallback)
            m_fnCallback(nId);
    }
    std::function<void(int)> m_fnCallback;
    int m_nPresses = 0;
    int m_nKeys = 0;
    std::vector<Point> m_releases;
};

const int kBoxWidth = 300;
const int kBoxHeight = 280;
const int kArrowWidth = 30;
const int kArrowHeight = 50;

class HelpTips : public GameTest {
protected:
    HelpTips()
    {
        addPicture("ui_help_bg", kBoxWidth, kBoxHeight);
        addPicture("popup_general_small", 220, 200);
        addPicture("ui_help_arrow_1", kArrowWidth, kArrowHeight);
        addPicture("ui_help_arrow_2", kArrowWidth, kArrowHeight);
        addButtonFaces("opt_btn_ok_", 60, 30);
        m_samples.m_names.insert("sfx_tip");
        addStrings("HELP_GetPipe Take the pipe from the shelf\n");
        g_pPM = &m_manager;
        g_pProfile = static_cast<CorvaneProfile*>(m_manager.createProfile("Anna"));
        app()->pushMode(m_pScreen);
    }

    // Arrows at the points, each with a 40 x 40 click area centred on it.
    static TipData* pointingAt(const std::vector<Point>& points, int nY = 300)
    {
        TipData* pData = new TipData();
        pData->m_nY = nY;
        for (const Point& p : points) {
            pData->m_lArrows.append(p);
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            pData->m_lClickAreas.append(Rect(x - 20, y - 20, x + 20, y + 20));
        }
        return pData;
    }
    HelpTipMode* help() { return top<HelpTipMode>(); }
    HelpTipMode* show(TipData* pData)
    {
        g_pProfile->m_pTipManager->showTip("HELP_GetPipe", pData);
        return help();
    }
    std::vector<std::string> arrowPictures()
    {
        std::vector<std::string> names;
        for (const Orn::SmartPtr<Sprite>& pArrow : help()->getArrowSprites())
            names.push_back(pArrow->getImage()->getName().getBuffer());
        return names;
    }

    CorvaneProfileManager m_manager;
    HelpedScreen* m_pScreen = new HelpedScreen();
};

} // namespace

TEST_F(HelpTips, TheBoxStandsBesideTheFirstArrowTowardsTheMiddle)
{
    const struct {
        int nArrowX;
        int nBoxX;
    } cases[] = {
        { 401, 401 - kBoxWidth / 2 - 50 },
        { 400, 400 + kBoxWidth / 2 + 50 },
        { 100, 100 + kBoxWidth / 2 + 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nArrowX);
        HelpTipMode* pHelp =
            show(pointingAt({ Point(static_cast<float>(c.nArrowX), 200.0f), Point(700.0f, 500.0f) }, 320));
        ASSERT_TRUE(pHelp);
        EXPECT_EQ(pHelp->getTipData()->m_nX, c.nBoxX) << "the record holds the box centre";
        EXPECT_EQ(pHelp->getTipData()->m_nY, 320);
        // The text box of 270 x 250, 14 pixels above the middle, once it
        // has bounced in with the box (within a pixel: the settled bounce
        // leaves the scale a hair off 1).
        EXPECT_EQ(labelsOf(pHelp).size(), 1u);
        runFor(1000);
        for (Orn::SmartPtr<Sprite>& pSprite : pHelp->getSprites()) {
            if (pSprite.dynamicCast<Label>()) {
                EXPECT_NEAR(pSprite->getBounds().getLeft(), c.nBoxX - 135, 1);
                EXPECT_NEAR(pSprite->getBounds().getTop(), 320 - 125 - 14, 1);
            }
        }
        pHelp->onCallback(TipMode::CB_OK, nullptr);
        frame();
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }

    // A fixed help stands at its own centre, in the small box when asked.
    TipData* pFixed = pointingAt({ Point(600.0f, 100.0f) }, 250);
    pFixed->m_nX = 300;
    pFixed->m_bFixedPosition = true;
    pFixed->m_bSmallBox = true;
    pFixed->m_bOkButton = true;
    HelpTipMode* pHelp = show(pFixed);
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(pHelp->getTipData()->m_nX, 300);
    std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(pHelp);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getX(), 300 - 72);
    EXPECT_EQ(buttons[0]->getY(), 250 + 82);
    runFor(1000);
    for (Orn::SmartPtr<Sprite>& pSprite : pHelp->getSprites()) {
        if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>()) {
            EXPECT_NEAR(pSprite->getBounds().getLeft(), 300 - 100, 1);
            EXPECT_NEAR(pSprite->getBounds().getTop(), 250 - 95, 1) << "the small box's text is not raised";
            // The text itself fills the 200 x 190 box centred in the
            // picture: the label adds no padding that would push it right.
            EXPECT_EQ(pLabel->getPadding(), 0);
            EXPECT_LE(pLabel->getWidth(), 200);
        }
    }
}

TEST_F(HelpTips, TheArrowsStandOnTheirPointsWithoutBouncingAndBlinkFromTheFirstFrame)
{
    HelpTipMode* pHelp = show(pointingAt({ Point(250.5f, 220.9f), Point(650.0f, 420.0f) }));
    ASSERT_TRUE(pHelp);
    ASSERT_EQ(pHelp->getArrowSprites().size(), 2);
    const std::vector<std::string> before = arrowPictures();
    for (int i = 0; i < 2; ++i) {
        Orn::SmartPtr<Sprite> pArrow = pHelp->getArrowSprites().get(i);
        EXPECT_EQ(before[i], "ui_help_arrow_" + std::to_string(pHelp->getArrowImages().get(i)));
        // The arrow's tip (bottom centre) on the point, coordinates truncated.
        EXPECT_EQ(pArrow->getImage()->getHotSpotX(), kArrowWidth / 2);
        EXPECT_EQ(pArrow->getImage()->getHotSpotY(), kArrowHeight - 1);
        EXPECT_EQ(pArrow->getScaleX(), 1.0f) << "no bounce";
    }
    EXPECT_EQ(pHelp->getArrowSprites().get(0)->getX(), 250);
    EXPECT_EQ(pHelp->getArrowSprites().get(0)->getY(), 220);
    bool bBoxBounces = false;
    for (Orn::SmartPtr<Sprite>& pSprite : pHelp->getSprites())
        bBoxBounces = bBoxBounces || pSprite->getScaleX() < 0.5f;
    EXPECT_TRUE(bBoxBounces) << "the box starts small";
    EXPECT_TRUE(m_pLog->has("audio.playSample(sfx_tip,0,-1)"));

    // Each arrow shows its other picture from the first frame on, and
    // changes back half a second later.
    frame();
    const std::vector<std::string> first = arrowPictures();
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(first[i], before[i]);
    runFor(400);
    EXPECT_EQ(arrowPictures(), first);
    runFor(150);
    EXPECT_EQ(arrowPictures(), before);
}

TEST_F(HelpTips, AReleaseInAClickAreaPassesThroughAndTakesItsArrowAway)
{
    // The areas of the two arrows overlap at (300, 300): a click there
    // belongs to the first.
    TipData* pData = pointingAt({ Point(290.0f, 290.0f), Point(310.0f, 310.0f), Point(600.0f, 100.0f) });
    HelpTipMode* pHelp = show(pData);
    ASSERT_TRUE(pHelp);

    click(100, 500);
    EXPECT_EQ(m_pScreen->m_nPresses, 0);
    EXPECT_TRUE(m_pScreen->m_releases.empty()) << "a release beside the areas is taken";
    EXPECT_EQ(pHelp->getArrowSprites().size(), 3);

    click(300, 300);
    EXPECT_EQ(m_pScreen->m_nPresses, 1) << "the press passes through too";
    ASSERT_EQ(m_pScreen->m_releases.size(), 1u);
    EXPECT_EQ(m_pScreen->m_releases[0].x, 300.0f);
    ASSERT_EQ(pHelp->getArrowSprites().size(), 2);
    EXPECT_EQ(pHelp->getArrowSprites().get(0)->getX(), 310) << "only the first area hit went";
    EXPECT_EQ(pHelp->getTipData()->m_lClickAreas.size(), 2);
    EXPECT_EQ(pHelp->getArrowImages().size(), 2);

    // Keys stay with the help and do not close it.
    key(KeyEscape);
    EXPECT_EQ(m_pScreen->m_nKeys, 0);
    EXPECT_EQ(help(), pHelp);

    click(600, 100);
    click(310, 310);
    EXPECT_EQ(m_pScreen->m_releases.size(), 3u);
    EXPECT_EQ(help(), pHelp);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen) << "the next update closes the help";
}

TEST_F(HelpTips, AButtonUnderTheArrowClicksOnTheFirstClick)
{
    // The hint pipe of a scene, with the help pointing at it.
    int nClicks = 0;
    Orn::SmartPtr<CustomButton> pPipe(
        new CustomButton(7, "opt_btn_ok_normal", "opt_btn_ok_pressed", "opt_btn_ok_high", "opt_btn_ok_normal"));
    pPipe->setPositionI(10, 500);
    m_pScreen->addControl(pPipe);
    m_pScreen->m_fnCallback = [&](int nId) { nClicks += nId == 7 ? 1 : 0; };
    TipData* pData = pointingAt({ Point(40.0f, 515.0f) });
    pData->m_bOkButton = true;
    HelpTipMode* pHelp = show(pData);
    ASSERT_TRUE(pHelp);

    click(40, 515);
    EXPECT_EQ(nClicks, 1);
    EXPECT_TRUE(pHelp->getArrowSprites().isEmpty());
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen) << "the help went with its arrow";
}

TEST_F(HelpTips, MirroredAreasAlsoCountOnTheOtherHalfOfTheScreen)
{
    const struct {
        int nTop;
        int nClickY;
        bool bHit;
    } cases[] = {
        { 300, 300 + 263 + 5, true }, // a top of exactly 300 looks lower
        { 300, 300 - 263 + 5, false },
        { 301, 301 - 263 + 5, true }, // one below 300 looks higher
        { 301, 301 + 263 + 5, false },
        { 100, 100 + 263 + 5, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nTop) + " " + std::to_string(c.nClickY));
        TipData* pData = new TipData();
        pData->m_nX = 400;
        pData->m_nY = 300;
        pData->m_bFixedPosition = true;
        pData->m_bMirrorAreas = true;
        pData->m_bOkButton = true;
        pData->m_lArrows.append(Point(50.0f, static_cast<float>(c.nTop)));
        pData->m_lClickAreas.append(Rect(40, c.nTop, 60, c.nTop + 10));
        HelpTipMode* pHelp = show(pData);
        ASSERT_TRUE(pHelp);
        EXPECT_EQ(pHelp->onMouseUp(1, 50, c.nClickY), !c.bHit) << "passed on when hit";
        EXPECT_EQ(pHelp->getArrowSprites().size(), c.bHit ? 0 : 1);
        frame();
        if (!c.bHit)
            pHelp->onCallback(TipMode::CB_OK, nullptr);
        frame();
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }
}

TEST_F(HelpTips, ArrowsAndAreasThatDoNotMatch)
{
    // No arrow and no fixed place: the box looks for the first arrow.
    TipData* pEmpty = new TipData();
    EXPECT_EQ(thrownMessage([&] { show(pEmpty); }), "List index out of range : 0 (have 0)");
    app()->getTopMode()->setState(GameMode::MS_ON_STACK);
    app()->getTopMode()->endMode();

    // No arrow at a fixed place: the help closes at its first update.
    TipData* pFixed = new TipData();
    pFixed->m_nX = 400;
    pFixed->m_nY = 300;
    pFixed->m_bFixedPosition = true;
    ASSERT_TRUE(show(pFixed));
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    // An area without its arrow: the list's error, and nothing is taken.
    TipData* pExtra = pointingAt({ Point(200.0f, 200.0f) });
    pExtra->m_lClickAreas.append(Rect(500, 500, 520, 520));
    HelpTipMode* pHelp = show(pExtra);
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(thrownMessage([&] { pHelp->onMouseUp(1, 510, 510); }), "List index out of range : 1 (have 1)");
    EXPECT_EQ(pHelp->getTipData()->m_lClickAreas.size(), 2);
    EXPECT_EQ(pHelp->getArrowSprites().size(), 1);
}
