// The bonus puzzle in the running program, opened from the developer page:
// its tip the first time, the laboratory with the clock running, the
// trolley dragged under the outlets, and the menu's Save that ends the game
// with the results, whose OK goes back.
#include "GameHarness.h"
#include "PauseMenu.h"

#include <gtest/gtest.h>

namespace {

// The how-to card on the laboratory wall.
bool labShows(const WindowReadBack& p) { return near(p.at(30, 320), 235, 225, 200, 20); }
// The tip screen's dark blue over the middle.
bool bonusTipShows(const WindowReadBack& p) { return near(p.at(360, 400), 25, 35, 70, 20); }
// The trolley's wooden body at a screen x, just above the floor.
bool trolleyAt(const WindowReadBack& p, int x) { return near(p.at(x, 566), 150, 100, 55, 30); }
// The results' paper card and its wooden frame on both sides (the how-to
// card on the wall below has paper of its own at that point).
bool resultsShow(const WindowReadBack& p)
{
    return near(p.at(230, 300), 236, 220, 185, 12) && near(p.at(207, 300), 70, 42, 22, 20)
        && near(p.at(593, 300), 70, 42, 22, 20);
}

} // namespace

TEST(ProgramBonusPuzzle, TheTrolleyIsDraggedUnderTheOutletsAndTheMenuEndsTheGameWithItsResults)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.key("b");
    ASSERT_TRUE(game.waitForScreen(bonusTipShows, 10000));
    game.screenshot("bonus_tip");
    const bool bTipClosed = game.actUntil([&game] { game.click(490, 440); },
        [](const WindowReadBack& p) { return labShows(p) && !bonusTipShows(p); }, 15000);
    game.screenshot("bonus_lab");
    ASSERT_TRUE(bTipClosed);

    // The trolley starts at the rightmost rest (640): its body reaches past
    // the middle outlet's right. Carried to the middle, it rests there.
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return trolleyAt(p, 700) && !trolleyAt(p, 250); }, 5000));
    bool bMoved = false;
    for (int nAttempt = 0; nAttempt < 3 && !bMoved; ++nAttempt) {
        game.moveMouse(640, 566);
        game.letRun(150);
        GameHarness::xdotool({ "mousedown", "1" });
        game.letRun(250);
        game.moveMouse(520, 566);
        game.moveMouse(404, 566);
        bMoved = game.waitForScreen([](const WindowReadBack& p) { return trolleyAt(p, 250); }, 8000);
        GameHarness::xdotool({ "mouseup", "1" });
    }
    ASSERT_TRUE(bMoved);
    ASSERT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) { return trolleyAt(p, 240) && !trolleyAt(p, 580) && labShows(p); }, 5000));
    game.screenshot("bonus_trolley");

    // The menu's Save shows the results; their OK closes the game.
    ASSERT_TRUE(game.actUntil([&game] { game.click(734, 36); }, pauseMenuShows, 10000));
    game.click(kPauseSaveX, kPauseSaveY);
    ASSERT_TRUE(game.waitForScreen(resultsShow, 5000));
    game.screenshot("bonus_results");
    ASSERT_TRUE(game.actUntil([&game] { game.click(385, 486); }, GameHarness::developerPageShows, 10000));

    EXPECT_EQ(game.quitWithYes(), 0);
}
