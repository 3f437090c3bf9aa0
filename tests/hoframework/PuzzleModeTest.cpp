// The puzzle life cycle, headless through real frames and synthetic input on
// the fake clock: a one-click puzzle solved with its end foregrounds (on a
// timer or waiting for a click), the end presentation, the win delay and
// leaving with its result; Skip, Solve later (suspended and resumed through
// the registry) and Hint; keys and presses during the win delay; scatter.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One target at (100, 100). Once it is solved, the end foregrounds appear 0.5 s later, and the
// puzzle leaves 1 s after the win.
const char* const kTimedScript = "Background bg\n"
                                 "ForegroundUntilEnd until\n"
                                 "EndForeground endfg\n"
                                 "EndForegroundsTime 0.5\n"
                                 "SfxWin win_fanfare\n"
                                 "SfxEndForeground reveal\n"
                                 "TimeToEnd 1\n"
                                 "Target target 100 100\n";

// Each test drives one PuzzleEnv, which records customiser and owner calls in m_calls and sounds
// in played(), all on a fake clock that runFor and advance move forward.
class PuzzleModeTest : public ::testing::Test {
protected:
    GameApp* app() { return m_env.app(); }
    GameMode* top() { return app()->getTopMode(); }
    // The point (120, 120) lies inside the target picture placed at (100, 100); the scatter tests
    // show that picture is 40 by 40, so it covers 100 to 140 on both axes.
    void clickTarget() { m_env.click(120, 120); }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(PuzzleModeTest, SolvingShowsTheEndForegroundsOnTheirTimerWinsAndLeavesAfterTheDelay)
{
    ClickPuzzle* pPuzzle = m_env.makePuzzle(kTimedScript);
    app()->pushMode(pPuzzle);
    // Pushing the puzzle shows its tip before activating it, and nothing more happens until input
    // arrives.
    EXPECT_EQ(m_env.m_calls, (CallList { "showTip", "onActivate" }));
    RecordingCustomizer* pCustomizer = m_env.m_pCustomizer;
    ASSERT_TRUE(pCustomizer->getSolveLaterButton());
    ASSERT_TRUE(pCustomizer->getSkipButton());
    EXPECT_FALSE(pCustomizer->getHintButton()) << "the customiser decides when the hint shows";
    EXPECT_TRUE(pPuzzle->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    m_env.m_calls.clear();
    // Calls and log are cleared so that the expectations below see only what the solve causes.
    m_env.m_env.m_env.m_pLog->clear();

    // One click solves it: the end presentation and the win follow at
    // once; the end foregrounds wait for their timer.
    clickTarget();
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseDown", "onMouseUp", "startEndPresentation", "onWin" }));
    EXPECT_FALSE(pCustomizer->getSolveLaterButton());
    EXPECT_FALSE(pCustomizer->getSkipButton());
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "win_fanfare" }));
    EXPECT_TRUE(pPuzzle->hasSprite(pPuzzle->m_lUntilEndForegrounds[0]));
    EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0]));

    // At 400 ms the end foregrounds are still hidden, because their 0.5 s timer has not run out;
    // by 600 ms in all it has.
    m_env.runFor(400);
    EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0]));
    m_env.runFor(200);
    EXPECT_TRUE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0])) << "after 0.5 s, during the win delay";
    EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lUntilEndForegrounds[0]));
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "win_fanfare", "reveal" }));
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle));

    // The owner hears the result only when the puzzle leaves, 1 s after
    // the win.
    m_env.runFor(300);
    // At 900 ms after the win the puzzle is still on top; the 1 s TimeToEnd has not passed, so no
    // callback has been added to the four calls.
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle));
    EXPECT_EQ(m_env.m_calls.size(), 4u);
    // At 1050 ms the delay is over: the puzzle reports 501 to its customiser and owner and gives
    // the top back to the owner.
    m_env.runFor(150);
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(m_env.m_calls,
        (CallList { "onMouseDown", "onMouseUp", "startEndPresentation", "onWin", "onCallback(501)",
            "owner(501, puzzle)" }));
}

TEST_F(PuzzleModeTest, WaitClickHoldsEverythingUntilAReleaseAndTimeToEndNotAboveZeroLeavesAtOnce)
{
    // The same must hold for a TimeToEnd of zero and for a negative one; each pass starts a fresh
    // puzzle.
    for (const char* pszTimeToEnd : { "0", "-1" }) {
        SCOPED_TRACE(pszTimeToEnd);
        ClickPuzzle* pPuzzle = m_env.startPuzzle(std::string("ForegroundUntilEnd until\nEndForeground endfg\n"
                                                             "EndForegroundWaitClick true\nTimeToEnd ")
            + pszTimeToEnd + "\nTarget target 100 100\n");
        clickTarget();
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
        EXPECT_EQ(m_env.m_calls, (CallList { "onMouseDown", "onMouseUp" })) << "solved, nothing more yet";
        // Two seconds on the clock change nothing. While a click is awaited, no timer shows the
        // end foregrounds or finishes the puzzle, and Skip stays available.
        m_env.runFor(2000);
        EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0]));
        EXPECT_FALSE(pPuzzle->isFinished());
        EXPECT_TRUE(m_env.m_pCustomizer->getSkipButton());

        // The next release shows the end foregrounds and runs the rest; the
        // puzzle leaves inside the callback that ends the presentation (and
        // is gone at the end of the frame). The release still reaches the
        // customiser, and the puzzle's second report of the solve is
        // ignored.
        m_env.m_calls.clear();
        // This records, at the moment each callback runs, which sprites are shown and whether the
        // puzzle is already closed. That is how the test proves the order inside the single
        // release.
        std::vector<std::string> seen;
        m_env.m_pCustomizer->m_fnOnCall = [&](const std::string& sCall) {
            if (sCall == "startEndPresentation") {
                seen.push_back(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0]) ? "end shown" : "end hidden");
                seen.push_back(pPuzzle->hasSprite(pPuzzle->m_lUntilEndForegrounds[0]) ? "until shown" : "until gone");
            }
        };
        m_env.m_pOwner->m_fnOnCallback = [&](int) {
            seen.push_back(pPuzzle->getState() == GameMode::MS_CLOSED ? "closed" : "open");
        };
        clickTarget();
        // Clearing the owner callback drops the lambda that captures this iteration's locals by
        // reference before they go out of scope.
        m_env.m_pOwner->m_fnOnCallback = nullptr;
        EXPECT_EQ(m_env.m_calls,
            (CallList { "onMouseDown", "startEndPresentation", "onWin", "onCallback(501)", "owner(501, puzzle)",
                "onMouseUp" }));
        EXPECT_EQ(seen, (std::vector<std::string> { "end shown", "until gone", "closed" }));
        EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    }
}

TEST_F(PuzzleModeTest, EndForegroundsFadeInWhenAsked)
{
    // No EndForegroundsTime is given, so the end foreground is added at the solve and fades in
    // from there.
    ClickPuzzle* pPuzzle = m_env.startPuzzle("EndForeground endfg\nEndForegroundFadeIn yes\nTimeToEnd 5\n"
                                             "Target target 100 100\n");
    clickTarget();
    Orn::SmartPtr<Sprite> pEnd = pPuzzle->m_lEndForegrounds[0];
    ASSERT_TRUE(pPuzzle->hasSprite(pEnd)) << "EndForegroundsTime 0 shows them at once";
    // Alpha is below 0.3 at first, between 0.5 and 0.9 after 500 ms, and exactly 1 by 1100 ms. The
    // fade is partway through at half a second and complete by 1.1 s.
    EXPECT_LT(pEnd->getAlpha(), 0.3f);
    m_env.runFor(500);
    EXPECT_GT(pEnd->getAlpha(), 0.5f);
    EXPECT_LT(pEnd->getAlpha(), 0.9f);
    m_env.runFor(600);
    EXPECT_FLOAT_EQ(pEnd->getAlpha(), 1.0f);
}

TEST_F(PuzzleModeTest, SkipRunsTheEndWithoutEndForegroundsAndReportsWhenLeaving)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("ForegroundUntilEnd until\nEndForeground endfg\nTimeToEnd 0.5\n"
                                             "Target target 100 100\n");
    Orn::SmartPtr<Button> pSkip = m_env.m_pCustomizer->getSkipButton();
    ASSERT_TRUE(pSkip->isEnabled()) << "two skips left";
    m_env.clickButton(pSkip);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SKIP);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(m_env.m_calls, (CallList { "startEndPresentation", "onWin" }));
    // With TimeToEnd 0.5, the puzzle is still there after 400 ms. By 600 ms it has reported 503
    // (the skip) and left, and the end foreground was never shown.
    m_env.runFor(400);
    EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0])) << "never shown";
    EXPECT_TRUE(pPuzzle->hasSprite(pPuzzle->m_lUntilEndForegrounds[0]));
    EXPECT_EQ(m_env.m_calls.size(), 2u);
    m_env.runFor(200);
    EXPECT_EQ(m_env.m_calls,
        (CallList { "startEndPresentation", "onWin", "onCallback(503)", "onSkip", "owner(503, puzzle)" }));
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleModeTest, AGamesOwnPresentationRunsOnceAndIsNotTurnedIntoASkip)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("TimeToEnd 0\nTarget target 100 100\n");
    RecordingCustomizer* pCustomizer = m_env.m_pCustomizer;
    // The customiser holds the presentation, so startEndPresentation does not lead on to onWin
    // until finishPresentation is called.
    pCustomizer->m_bHoldPresentation = true;
    clickTarget();
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseDown", "onMouseUp", "startEndPresentation" }));
    EXPECT_FALSE(pPuzzle->isFinished());

    // Skip pressed, and the solve reported again, while the game's
    // presentation plays: both ignored.
    m_env.clickButton(pCustomizer->getSkipButton());
    clickTarget();
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_EQ(m_env.m_calls,
        (CallList { "onMouseDown", "onMouseUp", "startEndPresentation", "onMouseDown", "onMouseUp" }))
        << "only the second click's press and release";

    // Its end, reported twice, wins once.
    m_env.m_calls.clear();
    pCustomizer->finishPresentation();
    // The second finishPresentation must add nothing; the calls show exactly one win and one
    // callback.
    pCustomizer->finishPresentation();
    EXPECT_EQ(m_env.m_calls, (CallList { "onWin", "onCallback(501)", "owner(501, puzzle)" }));
    // One more frame lets the closed puzzle be removed from the mode stack before the fixture
    // ends.
    m_env.runFor(1);
}

TEST_F(PuzzleModeTest, SolveLaterIsIgnoredOnceSolvedSoAPuzzleWaitingForItsClickStillFinishes)
{
    // Solved, waiting for the click that ends it: Solve later would file a
    // solved puzzle that never finishes after it is taken up again.
    ClickPuzzle* pPuzzle = m_env.startPuzzle("EndForegroundWaitClick true\nTimeToEnd 0\nTarget target 100 100\n");
    clickTarget();
    ASSERT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    ASSERT_TRUE(m_env.m_pCustomizer->getSolveLaterButton());
    m_env.m_calls.clear();
    m_env.clickButton(m_env.m_pCustomizer->getSolveLaterButton());
    EXPECT_EQ(m_env.m_calls, (CallList {})) << "neither the customiser nor the owner hears of it";
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    // The puzzle is not filed under its name in the owner's registry, so it cannot be resumed
    // later in a solved state.
    EXPECT_FALSE(m_env.m_pOwner->m_manager.isSuspended("puzzle"));
    ASSERT_EQ(top(), static_cast<GameMode*>(pPuzzle));

    // The click it waits for ends it as solved (and it is gone by the end
    // of that frame).
    clickTarget();
    EXPECT_NE(std::find(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), m_env.m_calls.end());
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleModeTest, HintGoesThroughTheCustomiserToTheOwner)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("Target target 100 100\n");
    m_env.m_pCustomizer->setHintButton(true);
    m_env.clickButton(m_env.m_pCustomizer->getHintButton());
    EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(504)", "owner(504, puzzle)" }));
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle));
}

namespace {

// Statics are used because the registry takes a plain function pointer. They carry the test's
// environment into the factory and count how often it builds a puzzle.
PuzzleEnv* s_pLaterEnv = nullptr;
int s_nLaterCreated = 0;

SuspendableMode* createLaterPuzzle(const char* pszType, const Orn::List<Orn::String>& lArgs)
{
    ++s_nLaterCreated;
    ClickPuzzle* pPuzzle = new ClickPuzzle(pszType, lArgs);
    // A fresh recording customiser is wired to the new puzzle and stored in the environment. This
    // lets the test's button clicks and call list follow this puzzle.
    s_pLaterEnv->m_pCustomizer = new RecordingCustomizer(s_pLaterEnv->m_pOwner, pPuzzle, &s_pLaterEnv->m_calls);
    pPuzzle->setCustomizer(s_pLaterEnv->m_pCustomizer);
    s_pLaterEnv->m_pOwner->m_pLastPuzzle = pPuzzle;
    return pPuzzle;
}

} // namespace

TEST_F(PuzzleModeTest, SolveLaterSuspendsThePuzzleAndTheRegistryResumesItWithItsState)
{
    s_pLaterEnv = &m_env;
    s_nLaterCreated = 0;
    m_env.addText("later.txt", "TimeToEnd 0\nTarget target 100 100\n");
    Orn::List<Orn::String> lArgs(Orn::String("later.txt"));
    SuspendableModeManager& manager = m_env.m_pOwner->m_manager;
    manager.registerFactory("ClickLater", &createLaterPuzzle);
    // Starting through the manager is what allows Solve later to suspend the puzzle under the name
    // ClickLater::drawer and startMode to find it again.
    ClickPuzzle* pPuzzle = dynamic_cast<ClickPuzzle*>(manager.startMode("clicklater", "ClickLater::drawer", lArgs));
    ASSERT_TRUE(pPuzzle);
    EXPECT_EQ(pPuzzle->getBaseName(), "ClickLater");
    // Both clicks at x = 600 fall outside the target's 100 to 140 span, so they count as misses.
    // The count of 2 is then checked again after the resume.
    m_env.click(600, 100);
    m_env.click(600, 120);
    EXPECT_EQ(pPuzzle->m_nMisses, 2);
    m_env.m_calls.clear();

    m_env.clickButton(m_env.m_pCustomizer->getSolveLaterButton());
    EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(502)", "owner(502, puzzle)" }));
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVE_LATER);
    EXPECT_EQ(pPuzzle->getState(), GameMode::MS_SUSPENDED);
    EXPECT_TRUE(manager.isSuspended("ClickLater::drawer"));
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    // The frame is run so that the suspension completes before the puzzle is asked for again.
    m_env.runFor(100);

    // Taken up again by name: the same puzzle, not entered again, with its
    // state and its buttons.
    m_env.m_calls.clear();
    // Asking again by the same name returns the suspended object itself. The factory count stays
    // at 1, and only onActivate is called.
    EXPECT_EQ(manager.startMode("clicklater", "ClickLater::drawer", lArgs), static_cast<SuspendableMode*>(pPuzzle));
    EXPECT_EQ(s_nLaterCreated, 1);
    EXPECT_EQ(m_env.m_calls, (CallList { "onActivate" }));
    EXPECT_EQ(pPuzzle->m_nMisses, 2);
    // Playing again: the Solve later is spent.
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    EXPECT_FALSE(pPuzzle->isEnding());
    EXPECT_TRUE(m_env.m_pCustomizer->getSolveLaterButton());
    clickTarget();
    EXPECT_EQ(m_env.m_calls,
        (CallList { "onActivate", "onMouseDown", "onMouseUp", "startEndPresentation", "onWin", "onCallback(501)",
            "owner(501, puzzle)" }));
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    m_env.runFor(1);
    // The static is cleared so that nothing after this test reaches this fixture's environment
    // once it is destroyed.
    s_pLaterEnv = nullptr;
}

TEST_F(PuzzleModeTest, KeysAreSwallowedOnceFinishedWhilePressesAndMovesStillReachTheCustomiser)
{
    ClickPuzzle* pPuzzle = m_env.startPuzzle("TimeToEnd 5\nTarget target 100 100\n");
    m_env.key('a');
    m_env.key(27);
    // Key 27 (Esc) opens the in-game menu as callback 1001, while the earlier 'a' passes through
    // as a press and a release.
    EXPECT_EQ(m_env.m_calls, (CallList { "onKeyDown(97)", "onKeyUp(97)", "onKeyDown(27)", "onCallback(1001)" }))
        << "Esc opens the in-game menu and goes no further; its release is not the menu's";
    ASSERT_TRUE(dynamic_cast<InGameMenu*>(top()));
    m_env.key(27);
    ASSERT_EQ(top(), static_cast<GameMode*>(pPuzzle)) << "Esc again closes the menu";

    clickTarget();
    m_env.m_calls.clear();
    m_env.key(27);
    m_env.key('a');
    EXPECT_TRUE(m_env.m_calls.empty());
    // Once the puzzle is finished it consumes keys itself (onKeyDown returns true) without passing
    // them to the customiser.
    EXPECT_TRUE(pPuzzle->onKeyDown('b', 0)) << "consumed";
    int nMoves = m_env.m_pCustomizer->m_nMoves;
    m_env.click(600, 500);
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseDown", "onMouseUp" }));
    // The pointer motion of the click still reaches the customiser, adding exactly one to its move
    // count.
    EXPECT_EQ(m_env.m_pCustomizer->m_nMoves, nMoves + 1);
    // With TimeToEnd 5, a click does not cut the win delay short when no TimeToEndSkipMin is set.
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle)) << "the delay is not shortened";
}

TEST_F(PuzzleModeTest, APressEndsTheWinDelayOnlyPastTimeToEndSkipMin)
{
    // The win delay here is 3 s, but a press may end it once 0.5 s have passed since the solve.
    ClickPuzzle* pPuzzle = m_env.startPuzzle("TimeToEnd 3\nTimeToEndSkipMin 0.5\nTarget target 100 100\n");
    clickTarget();
    m_env.runFor(200);
    m_env.m_calls.clear();
    // At 200 ms, below the 0.5 s minimum, the press goes to the customiser as usual and the puzzle
    // stays.
    m_env.click(600, 500);
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseDown", "onMouseUp" })) << "too early: the customiser's";
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle));
    m_env.runFor(400);
    m_env.m_calls.clear();
    // At 600 ms the puzzle takes the press for itself, so only the release reaches the customiser.
    // The leaving itself waits for the next update.
    m_env.click(600, 500);
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseUp" })) << "the press is taken by the puzzle";
    EXPECT_EQ(top(), static_cast<GameMode*>(pPuzzle));
    m_env.runFor(1);
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner)) << "the next update leaves";
    EXPECT_EQ(m_env.m_calls, (CallList { "onMouseUp", "onCallback(501)", "owner(501, puzzle)" }));
}

TEST_F(PuzzleModeTest, ScatterKeepsItemsInsideTheAreaAndApartWhenItCan)
{
    // An empty script builds a puzzle that is never pushed, so the test owns it and deletes it at
    // the end.
    ClickPuzzle* pPuzzle = m_env.makePuzzle("");
    Orn::List<Orn::SmartPtr<Sprite>> lItems;
    for (int i = 0; i < 6; ++i)
        lItems.append(pPuzzle->addSprite(Orn::SmartPtr<Sprite>(new Sprite("target", 0, 0, 10))));
    // The area spans 400 by 300 pixels and each item is 40 by 40, so 1000 tries per item can keep
    // all six inside and apart in every round.
    Rect area(100, 100, 500, 400);
    for (int nRound = 0; nRound < 20; ++nRound) {
        pPuzzle->scatter(lItems, area, 1000);
        for (int i = 0; i < lItems.size(); ++i) {
            Rect bounds = lItems[i]->getPhysicalBounds();
            ASSERT_EQ(bounds.intersect(area), bounds) << "item " << i;
            for (int j = 0; j < i; ++j)
                ASSERT_FALSE(bounds.intersects(lItems[j]->getPhysicalBounds())) << i << " and " << j;
        }
    }
    // One try each: inside, overlapping or not; an area of the item's own
    // size leaves one place.
    Rect tight(200, 200, 240, 240);
    // This area is exactly one item in size, so the single try for each item lands on the same
    // spot, and the items overlap there.
    pPuzzle->scatter(lItems, tight, 1);
    for (Orn::SmartPtr<Sprite>& pItem : lItems)
        EXPECT_EQ(pItem->getPhysicalBounds(), tight);
    delete pPuzzle;
}

TEST_F(PuzzleModeTest, ScatterPutsAnItemLargerThanTheAreaAtItsCornerAndSaysSo)
{
    ClickPuzzle* pPuzzle = m_env.makePuzzle("");
    Orn::List<Orn::SmartPtr<Sprite>> lItems(Orn::SmartPtr<Sprite>(new Sprite("target", 0, 0, 10)),
        Orn::SmartPtr<Sprite>(new Sprite("target", 0, 0, 10)));
    TempFolder temp;
    // Logging goes to a temporary file so the scatter warnings can be read back word for word.
    openLog(temp.file("scatter.log").c_str());
    // The area is 30 pixels wide but each item is 40, so neither can fit. Each is set at the
    // top-left (50, 60), giving bounds up to (90, 100), and each gets its own warning.
    pPuzzle->scatter(lItems, Rect(50, 60, 80, 200), 10);
    closeLog();
    for (Orn::SmartPtr<Sprite>& pItem : lItems)
        EXPECT_EQ(pItem->getPhysicalBounds(), Rect(50, 60, 90, 100));
    EXPECT_EQ(readFile(temp.file("scatter.log")),
        "G: WARNING: PuzzleMode 'ClickPuzzle' : item 0 (40 x 40) does not fit the scatter area (50, 60 - 80, 200);"
        " placed at its top-left corner\n"
        "G: WARNING: PuzzleMode 'ClickPuzzle' : item 1 (40 x 40) does not fit the scatter area (50, 60 - 80, 200);"
        " placed at its top-left corner\n");
    delete pPuzzle;
}
