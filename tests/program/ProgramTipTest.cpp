// The game's tips in the running program: the current player's tip comes up
// in its framed screen, closes by its OK button, and is remembered in the
// settings file, so the next run does not show it again.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The tip's frame, left of its text: deep blue.
bool tipShows(const WindowReadBack& p)
{
    return near(p.at(262, 300), 25, 35, 70, 25);
}

} // namespace

TEST(ProgramTip, ATipShowsOncePerPlayerAcrossRuns)
{
    GameHarness game;
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_FALSE(tipShows(game.screenshot()));

    game.key("t");
    ASSERT_TRUE(game.waitForScreen(tipShows, 5000));
    // It stays until its button is pressed; the button has faded in by then.
    EXPECT_FALSE(game.waitForScreen([](const WindowReadBack& p) { return !tipShows(p); }, 1200));
    EXPECT_TRUE(near(game.screenshot("tip").at(340, 428), 60, 95, 150, 45));
    game.click(400, 440);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !tipShows(p); }, 5000));

    game.requestClose();
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(410, 332), 130, 50, 40); }, 5000));
    game.click(322, 322);
    ASSERT_EQ(game.waitForExit(), 0);

    // The next run: the player has seen the tip.
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    game.key("t");
    EXPECT_FALSE(game.waitForScreen(tipShows, 2000));
    game.screenshot("tip_seen");
    game.requestClose();
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(410, 332), 130, 50, 40); }, 5000));
    game.click(322, 322);
    EXPECT_EQ(game.waitForExit(), 0);
}
