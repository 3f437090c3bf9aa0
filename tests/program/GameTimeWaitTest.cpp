// The waits of the program tests in game time, on made-up readings of the
// game's clock and the wall clock: a wait lasts its budget of game time
// however slowly the game runs, gives up after the stall time on a clock
// that stops or never shows, and ends with the program; after one wait of a
// harness has seen the game hang, the later ones do not wait.
#include "GameTimeWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const long kBudgetMs = 30000;
const long kStallMs = 120000;

// How a wait ended: its outcome, the wall time of the reading that ended
// it, and the game time it counted.
struct Ending {
    GameTimeWait::Outcome outcome;
    long nWallMs;
    long nElapsedMs;
};

// Feeds the wait a reading every nWallStepMs of wall time from 0 on, with
// the game's clock that fnGame gives for the wall time (negative: cannot
// be read), until the wait ends (or a day of wall time has passed).
template <class Fn> Ending feed(GameTimeWait& wait, long nWallStepMs, Fn fnGame, bool bRunning = true)
{
    long nWallMs = 0;
    while (wait.update(fnGame(nWallMs), nWallMs, bRunning) && nWallMs < 86400000)
        nWallMs += nWallStepMs;
    return { wait.outcome(), nWallMs, wait.elapsedMs() };
}

} // namespace

// On a busy machine a frame takes long and adds at most a clamped step:
// the wait still lasts its budget of game time, however much wall time
// that takes, and not one reading more.
TEST(GameTimeWait, LastsItsBudgetOfGameTimeHoweverSlowlyTheGameRuns)
{
    const struct {
        const char* pszName;
        long nGameStepMs; // game time a reading later
        long nWallStepMs;
        long nWallAtEndMs;
    } aCases[] = {
        { "at full speed", 50, 50, 30000 },
        { "at a tenth of it", 5, 50, 300000 },
        { "crawling: a frame of 50 ms every 4 s", 50, 4000, 2400000 },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        GameTimeWait wait(kBudgetMs, kStallMs, 0);
        // The game has run 7 s before the wait; they do not count.
        const Ending end =
            feed(wait, c.nWallStepMs, [&](long nWall) { return 7000 + nWall / c.nWallStepMs * c.nGameStepMs; });
        EXPECT_EQ(end.outcome, GameTimeWait::BudgetRun);
        EXPECT_EQ(end.nWallMs, c.nWallAtEndMs);
        EXPECT_EQ(end.nElapsedMs, kBudgetMs);
        EXPECT_EQ(wait.reason(), "");
    }
}

// A hang: the clock stands still. The wait gives up once it has stood for
// the stall time, not before, however little of its budget has run; a
// clock that never shows (no frame, no window) counts as standing from the
// wait's start. A long frame shorter than the stall time is no hang.
TEST(GameTimeWait, GivesUpOnAClockThatStandsStillForTheStallTime)
{
    {
        GameTimeWait wait(kBudgetMs, kStallMs, 0);
        // Runs for 10 s of wall time, then stops at 10000.
        const Ending end = feed(wait, 50, [](long nWall) { return std::min(nWall, 10000L); });
        EXPECT_EQ(end.outcome, GameTimeWait::Stalled);
        EXPECT_EQ(end.nWallMs, 10000 + kStallMs);
        EXPECT_EQ(end.nElapsedMs, 10000);
        EXPECT_EQ(wait.reason(), "the game's clock stood at 10000 ms for 120 s");
    }
    {
        GameTimeWait wait(kBudgetMs, kStallMs, 0);
        const Ending end = feed(wait, 50, [](long) { return -1L; });
        EXPECT_EQ(end.outcome, GameTimeWait::Stalled);
        EXPECT_EQ(end.nWallMs, kStallMs);
        EXPECT_EQ(wait.reason(), "the game's clock could not be read for 120 s");
    }
    {
        // One frame of 100 s (a screen loading), then the game runs on.
        GameTimeWait wait(kBudgetMs, kStallMs, 0);
        const Ending end = feed(wait, 50, [](long nWall) {
            return nWall < 1000 ? nWall : nWall < 101000 ? 1000 : nWall - 100000;
        });
        EXPECT_EQ(end.outcome, GameTimeWait::BudgetRun);
        EXPECT_EQ(end.nWallMs, 100000 + kBudgetMs);
    }
}

// The clock shows only after the first frame: the budget counts from its
// first reading, and a long start is no hang while it is shorter than the
// stall time.
TEST(GameTimeWait, CountsFromTheFirstReadingOfTheClock)
{
    GameTimeWait wait(kBudgetMs, kStallMs, 0);
    const Ending end = feed(wait, 50, [](long nWall) { return nWall < 90000 ? -1 : 400 + (nWall - 90000) / 10; });
    EXPECT_EQ(end.outcome, GameTimeWait::BudgetRun);
    EXPECT_EQ(end.nWallMs, 90000 + 10 * kBudgetMs);
}

// Another run of the program starts its clock afresh: the wait counts on
// from the new value, neither backwards nor the whole jump.
TEST(GameTimeWait, AClockThatGoesBackCountsOnFromItsNewValue)
{
    GameTimeWait wait(kBudgetMs, kStallMs, 0);
    EXPECT_TRUE(wait.update(50000, 0, true));
    EXPECT_TRUE(wait.update(51000, 1000, true));
    EXPECT_TRUE(wait.update(-1, 2000, true));
    EXPECT_TRUE(wait.update(200, 3000, true));
    EXPECT_TRUE(wait.update(1200, 4000, true));
    EXPECT_EQ(wait.elapsedMs(), 2000);
}

// Without a program running, nothing can come: the wait ends at once, after
// the game time it had counted.
TEST(GameTimeWait, EndsWhenNoProgramRuns)
{
    GameTimeWait wait(kBudgetMs, kStallMs, 0);
    EXPECT_TRUE(wait.update(100, 0, true));
    EXPECT_TRUE(wait.update(600, 500, true));
    EXPECT_FALSE(wait.update(600, 550, false));
    EXPECT_EQ(wait.outcome(), GameTimeWait::ProgramEnded);
    EXPECT_EQ(wait.reason(), "the program ended after 500 ms of game time");
    EXPECT_FALSE(wait.update(700, 600, true)) << "an ended wait stays ended";
}

// A budget of nothing is one look; so is a budget already run.
TEST(GameTimeWait, ABudgetOfNothingIsOneLook)
{
    GameTimeWait wait(0, kStallMs, 0);
    EXPECT_FALSE(wait.update(-1, 0, true));
    EXPECT_EQ(wait.outcome(), GameTimeWait::BudgetRun);
}

// A loop of key presses with a pause of 150 ms after each, on a game whose
// clock stops 2 s into it: the pause that sees the clock stand still for
// the stall time gives up and records the hang, and every later pause of
// the harness ends at its first reading, naming that hang. The loop costs
// one stall time, not one a pause.
TEST(GameTimeWait, AfterAHangEveryLaterWaitOfTheHarnessEndsAtOnce)
{
    GameTimeWait::Hang hang;
    auto game = [](long nWall) { return 5000 + std::min(nWall, 2000L); };
    long nWallMs = 0;
    std::vector<GameTimeWait::Outcome> outcomes;
    std::vector<std::string> reasons;
    for (int i = 0; i < 20; ++i) {
        GameTimeWait pause(150, kStallMs, nWallMs, &hang);
        while (pause.update(game(nWallMs), nWallMs, true))
            nWallMs += 10;
        outcomes.push_back(pause.outcome());
        reasons.push_back(pause.reason());
    }
    std::vector<GameTimeWait::Outcome> expected(13, GameTimeWait::BudgetRun);
    expected.push_back(GameTimeWait::Stalled);
    expected.resize(20, GameTimeWait::HungBefore);
    EXPECT_EQ(outcomes, expected);
    EXPECT_EQ(nWallMs, 2000 + kStallMs);
    EXPECT_EQ(hang.sReason, "the game's clock stood at 7000 ms for 120 s");
    EXPECT_EQ(reasons[13], hang.sReason);
    EXPECT_EQ(reasons[19], "not waited: the game hung before (the game's clock stood at 7000 ms for 120 s)");
    // A wait for something to come is no different.
    GameTimeWait wait(kBudgetMs, kStallMs, nWallMs, &hang);
    EXPECT_FALSE(wait.update(7000, nWallMs, true));
    EXPECT_EQ(wait.outcome(), GameTimeWait::HungBefore);
}

// A program that ends during a pause (the player quit, the window went with
// it) is no hang: the pause ends, and the waits on the next start wait as
// before.
TEST(GameTimeWait, AProgramThatEndedIsNoHang)
{
    GameTimeWait::Hang hang;
    GameTimeWait pause(150, kStallMs, 0, &hang);
    EXPECT_TRUE(pause.update(1000, 0, true));
    EXPECT_FALSE(pause.update(-1, kStallMs, false));
    EXPECT_EQ(pause.outcome(), GameTimeWait::ProgramEnded);
    EXPECT_EQ(hang.sReason, "");
    GameTimeWait next(kBudgetMs, kStallMs, 0, &hang);
    const Ending end = feed(next, 50, [](long nWall) { return nWall; });
    EXPECT_EQ(end.outcome, GameTimeWait::BudgetRun);
    EXPECT_EQ(end.nWallMs, kBudgetMs);
}
