// The game's tips in the running program: the current player's tip (asked
// for on the developer page) comes up in its framed screen, closes by its
// OK button, and is remembered in the settings file, so the next run does
// not show it again.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The tip's frame, left of its text: deep blue.
bool tipShows(const WindowReadBack& p) { return near(p.at(262, 300), 25, 35, 70, 25); }

} // namespace

TEST(ProgramTip, ATipShowsOncePerPlayerAcrossRuns)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    ASSERT_FALSE(tipShows(game.screenshot()));

    ASSERT_TRUE(game.openDeveloperPage());
    game.key("t");
    ASSERT_TRUE(game.waitForScreen(tipShows, 5000));
    // It stays until its button is pressed; the button has faded in by then.
    EXPECT_TRUE(game.screenHolds(tipShows, 1200));
    EXPECT_TRUE(near(game.screenshot("tip").at(340, 428), 60, 95, 150, 45));
    game.click(400, 440);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !tipShows(p); }, 5000));

    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run: the player has seen the tip.
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("t");
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !tipShows(p); }, 2000));
    game.screenshot("tip_seen");
    EXPECT_EQ(game.quitWithYes(), 0);
}
