// Mode transitions through the application's update walk: the fade through
// black in 30 + 30 frames at 60 frames per second (15 + 15 at 10), the
// silent switch at black, and the order in which the screens are entered,
// activated, deactivated and closed, for a pushed screen and for a screen
// closing itself.
#include "ThrownMessage.h"
#include "WidgetTestSupport.h"

#include "tessel/core/app/TrnFadeToBlack.h"
#include "tessel/graphics/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// The events and the frame number (the count of updates run so far) are
// shared with the fixture: the application deletes the modes after the
// fixture's own members are gone.
struct Stage {
    std::vector<std::string> m_events;
    int m_nFrame = 0;
};

class StageMode : public GameMode {
public:
    StageMode(const char* pszName, std::shared_ptr<Stage> pStage) : m_sName(pszName), m_pStage(pStage) {}
    ~StageMode() override { note("deleted"); }
    void onEnter() override { note("enter"); }
    void onActivate() override { note("activate"); }
    void onDeactivate(GameMode*) override { note("deactivate"); }
    void onClose() override
    {
        note("close");
        GameMode::onClose();
    }
    void onClosed() override { note("closed"); }
    void onUpdate(float) override { ++m_nUpdates; }

    void note(const char* pszEvent)
    {
        m_pStage->m_events.push_back(m_sName + "." + pszEvent + "@" + std::to_string(m_pStage->m_nFrame));
    }

    std::string m_sName;
    std::shared_ptr<Stage> m_pStage;
    int m_nUpdates = 0;
};

// A fade that reports its own deletion.
class CountedFade : public TrnFadeToBlack {
public:
    explicit CountedFade(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CountedFade() override { ++*m_pnDeleted; }
    int* m_pnDeleted;
};

} // namespace

class ModeTransitionTest : public WidgetTest {
protected:
    StageMode* stage(const char* pszName) { return new StageMode(pszName, m_pStage); }
    // Frames of dt seconds until the stack holds no transition, at most
    // nLimit; the number run.
    int runTransition(float dt, int nLimit = 200)
    {
        TrnFadeToBlack* pShown = dynamic_cast<TrnFadeToBlack*>(m_app.getTopMode());
        int n = 0;
        while (n < nLimit && dynamic_cast<ModeTransition*>(m_app.getTopMode())) {
            ++m_nFrame;
            m_app.update(dt);
            ++n;
            // The follow-up's arrival.
            TrnFadeToBlack* pTop = dynamic_cast<TrnFadeToBlack*>(m_app.getTopMode());
            if (pTop && pTop != pShown)
                m_events.push_back(
                    "fade." + std::string(pTop->isFadeOut() ? "out" : "in") + "@" + std::to_string(m_nFrame));
            pShown = pTop;
        }
        return n;
    }
    // The events of the frames since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> events;
        events.swap(m_events);
        return events;
    }

    std::shared_ptr<Stage> m_pStage = std::make_shared<Stage>();
    std::vector<std::string>& m_events = m_pStage->m_events;
    int& m_nFrame = m_pStage->m_nFrame;
};

TEST_F(ModeTransitionTest, APushedScreenIsEnteredAtBlackAndActivatedWhenTheFadeEnds)
{
    StageMode* pMenu = stage("menu");
    m_app.pushMode(pMenu);
    take();
    StageMode* pMap = stage("map");
    TrnFadeToBlack* pFade = new TrnFadeToBlack();
    m_app.pushModeWithTransition(pMap, pFade);
    EXPECT_EQ(std::vector<std::string>({ "menu.deactivate@0" }), take());
    EXPECT_EQ(pFade, m_app.getTopMode());
    EXPECT_TRUE(pFade->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(1, m_app.getLowestDrawnMode()) << "the screen below is drawn under the black";
    // The black sprite covers the screen: 80 x 60 scaled by 10, from clear.
    SmartPtr<Sprite> pBlack = pFade->getBlackSprite();
    ASSERT_TRUE(pBlack);
    EXPECT_EQ(80, pBlack->getImage()->getWidth());
    EXPECT_EQ(60, pBlack->getImage()->getHeight());
    EXPECT_EQ(Color(0, 0, 0, 255), pBlack->getImage()->getColorAt(5, 5));
    EXPECT_EQ(10.0f, pBlack->getScaleX());
    EXPECT_EQ(10.0f, pBlack->getScaleY());
    EXPECT_EQ(0.0f, pBlack->getAlpha());

    ++m_nFrame;
    m_app.update(1.0f / 60);
    EXPECT_FLOAT_EQ(2.0f / 60, pBlack->getAlpha());
    runTransition(1.0f / 60);
    EXPECT_EQ(std::vector<std::string>({
                  "map.enter@30",      // the silent switch: entered, not activated
                  "map.deactivate@30", // the follow-up's push
                  "fade.in@30",
                  "map.activate@60", // only when the black has cleared
              }),
        take());
    EXPECT_EQ(pMap, m_app.getTopMode());
    EXPECT_EQ(2, m_app.getModeCount());
    EXPECT_EQ(0, pMenu->m_nUpdates) << "the screen below is not updated under a transition";
    EXPECT_EQ(0, pMap->m_nUpdates);
    // Both halves are deleted by the next outermost frame.
    EXPECT_EQ(2, m_app.getClosedModeCount());
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(0, m_app.getClosedModeCount());
}

TEST_F(ModeTransitionTest, AScreenClosingItselfClosesAtBlackAndTheOneBelowIsActivatedAtTheEnd)
{
    StageMode* pMap = stage("map");
    StageMode* pCases = stage("cases");
    m_app.pushMode(pMap);
    m_app.pushMode(pCases);
    int nDeleted = 0;
    pCases->setCloseTransition(new CountedFade(&nDeleted));
    take();

    pCases->endMode();
    EXPECT_EQ(std::vector<std::string>({ "cases.deactivate@0" }), take());
    EXPECT_EQ(3, m_app.getModeCount()) << "the screen stays under its transition";
    EXPECT_EQ(pCases, m_app.getMode(1));
    EXPECT_EQ(nullptr, pCases->getCloseTransition());

    EXPECT_EQ(60, runTransition(1.0f / 60));
    EXPECT_EQ(std::vector<std::string>({
                  "cases.close@30",
                  "cases.closed@30",
                  "map.deactivate@30",
                  "fade.in@30",
                  "map.activate@60",
              }),
        take());
    EXPECT_EQ(pMap, m_app.getTopMode());
    EXPECT_EQ(0, pMap->m_nUpdates);
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(std::vector<std::string>({ "cases.deleted@60" }), take());
    EXPECT_EQ(1, nDeleted) << "the first half; the follow-up is a plain fade";
}

TEST_F(ModeTransitionTest, StartTransitionClosesTheCallerAndSlowFramesStepAThirtiethAtMost)
{
    StageMode* pMap = stage("map");
    StageMode* pCases = stage("cases");
    m_app.pushMode(pMap);
    m_app.pushMode(pCases);
    take();
    pCases->startTransition(new TrnFadeToBlack());
    // 10 frames per second: each step is capped at 1/30 s, 15 frames a half.
    EXPECT_EQ(30, runTransition(0.1f));
    EXPECT_EQ(std::vector<std::string>({ "cases.deactivate@0", "cases.close@15", "cases.closed@15", "map.deactivate@15",
                  "fade.in@15", "map.activate@30" }),
        take());
}

TEST_F(ModeTransitionTest, WithoutActivateAfterFadeTheRevealedScreenIsActivatedAtTheSwitch)
{
    StageMode* pMenu = stage("menu");
    m_app.pushMode(pMenu);
    take();
    StageMode* pMap = stage("map");
    TrnFadeToBlack* pFade = new TrnFadeToBlack();
    pFade->setActivateAfterFade(false);
    m_app.pushModeWithTransition(pMap, pFade);
    EXPECT_EQ(60, runTransition(1.0f / 60));
    EXPECT_EQ(std::vector<std::string>(
                  { "menu.deactivate@0", "menu.deactivate@30", "map.enter@30", "map.activate@30", "fade.in@30" }),
        take())
        << "the target is pushed as any screen is; the follow-up comes and goes silently";
    EXPECT_EQ(pMap, m_app.getTopMode());
}

TEST_F(ModeTransitionTest, NullTransitionsAndReplacedCloseTransitions)
{
    StageMode* pMenu = stage("menu");
    m_app.pushMode(pMenu);
    StageMode never("never", m_pStage);
    EXPECT_EQ("Assertion failed : pTransition",
        thrownMessage<Orn::AssertFailException>([&] { m_app.pushModeWithTransition(&never, nullptr); }));
    EXPECT_EQ("Assertion failed : pTransition",
        thrownMessage<Orn::AssertFailException>([&] { pMenu->startTransition(nullptr); }));
    EXPECT_EQ(1, m_app.getModeCount());

    int nDeleted = 0;
    pMenu->setCloseTransition(new CountedFade(&nDeleted));
    pMenu->setCloseTransition(new CountedFade(&nDeleted));
    EXPECT_EQ(1, nDeleted) << "a replaced transition is deleted";
    pMenu->setCloseTransition(nullptr);
    EXPECT_EQ(2, nDeleted);
    pMenu->setCloseTransition(new CountedFade(&nDeleted));
    m_app.pushMode(stage("over"));
    EXPECT_THROW(pMenu->endMode(), Orn::FatalErrorException) << "only the top screen closes itself";
    EXPECT_NE(nullptr, pMenu->getCloseTransition());
}

// A transition owns the screen it is to push until the switch: a
// transition ended before the screen went black (the screen below closing
// everything above it) takes that screen along, never entered.
TEST_F(ModeTransitionTest, AScreenNotYetPushedGoesWithItsTransition)
{
    StageMode* pMenu = stage("menu");
    m_app.pushMode(pMenu);
    m_app.pushModeWithTransition(stage("map"), new TrnFadeToBlack());
    for (int i = 0; i < 10; ++i)
        m_app.update(1.0f / 60);
    take();
    pMenu->closeModesAbove();
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(std::vector<std::string>({ "menu.activate@0", "map.deleted@0" }), take());
    EXPECT_EQ(pMenu, m_app.getTopMode());
}

// Screens pushed behind two transitions in one frame are both switched in
// at the one black screen; a transition asked for while an earlier one
// fades back in takes over from it. No fade is left on the stack.
TEST_F(ModeTransitionTest, TwoTransitionsInOneFrameShareOneBlackAndNoneIsStranded)
{
    StageMode* pMenu = stage("menu");
    m_app.pushMode(pMenu);
    take();
    StageMode* pMap = stage("map");
    StageMode* pCases = stage("cases");
    int nDeleted = 0;
    m_app.pushModeWithTransition(pMap, new CountedFade(&nDeleted));
    m_app.pushModeWithTransition(pCases, new CountedFade(&nDeleted));
    EXPECT_EQ(60, runTransition(1.0f / 60));
    EXPECT_EQ(std::vector<std::string>({
                  "menu.deactivate@0",
                  "map.enter@30",
                  "cases.enter@30",
                  "cases.deactivate@30",
                  "fade.in@30",
                  "cases.activate@60",
              }),
        take());
    ASSERT_EQ(3, m_app.getModeCount());
    EXPECT_EQ(pCases, m_app.getMode(0));
    EXPECT_EQ(pMap, m_app.getMode(1));
    EXPECT_EQ(1, nDeleted) << "the joined fade, at the switch";
    int nPrevious = m_app.getTicks(), nNext = nPrevious;
    m_app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(2, nDeleted) << "the first, with the frame's closed screens";
    take();

    // Asked for while the fade clears: the clearing fade gives way.
    StageMode* pPage = stage("page");
    m_app.pushModeWithTransition(stage("notes"), new TrnFadeToBlack());
    for (int i = 0; i < 31; ++i) {
        ++m_nFrame;
        m_app.update(1.0f / 60);
    }
    TrnFadeToBlack* pClearing = dynamic_cast<TrnFadeToBlack*>(m_app.getTopMode());
    ASSERT_TRUE(pClearing && !pClearing->isFadeOut());
    take();
    m_app.pushModeWithTransition(pPage, new TrnFadeToBlack());
    EXPECT_EQ(60, runTransition(1.0f / 60));
    EXPECT_EQ(pPage, m_app.getTopMode());
    for (int i = 0; i < m_app.getModeCount(); ++i)
        EXPECT_FALSE(dynamic_cast<ModeTransition*>(m_app.getMode(i))) << i;
    EXPECT_EQ(5, m_app.getModeCount());
}
