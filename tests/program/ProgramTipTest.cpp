// The game's tips in the running program: the current player's tip (asked
// for on the developer page) grows in with its words, comes up in its
// framed screen, closes by its OK button, and is remembered in the settings
// file, so the next run does not show it again.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tip's frame left of its text and below it: deep blue. The words grow
// with the card past their full size as it bounces in, but never reach
// this point.
bool tipShows(const WindowReadBack& p) { return near(p.at(262, 400), 25, 35, 70, 25); }
bool tipBlue(unsigned long nPixel) { return near(nPixel, 25, 35, 70, 25); }

// The tip's card has begun to grow in: its blue at the screen's middle,
// where it grows from (a letter may cover a point or two there).
bool tipOpening(const WindowReadBack& p)
{
    for (int y = 294; y <= 306; y += 3)
        for (int x = 394; x <= 406; x += 3)
            if (tipBlue(p.at(x, y)))
                return true;
    return false;
}

// The white of the tip's letters on the developer page's paper outside the
// card's blue (the box round the blue it has so far, grown by 3 pixels):
// letters standing at full size over a card still small. The page's paper
// and ink are never that white.
int lettersOutsideTheCard(const WindowReadBack& p)
{
    const int x0 = 112, y0 = 182, x1 = 688, y1 = 458;
    int nLeft = 800, nTop = 600, nRight = -1, nBottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (tipBlue(p.at(x, y))) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
    int nOutside = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool bInside = x >= nLeft - 3 && x <= nRight + 3 && y >= nTop - 3 && y <= nBottom + 3;
            if (!bInside && near(p.at(x, y), 250, 250, 250, 12))
                ++nOutside;
        }
    return nOutside;
}

} // namespace

TEST(ProgramTip, ATipShowsOncePerPlayerAcrossRuns)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    ASSERT_FALSE(tipShows(game.screenshot()));

    ASSERT_TRUE(game.openDeveloperPage());
    game.key("t");
    // Early in the card's half-second opening its words grow with it: none
    // stands on the page beside the small card.
    ASSERT_TRUE(game.waitForScreen(tipOpening, 5000));
    EXPECT_EQ(0, lettersOutsideTheCard(game.screenshot("tip_opening")));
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
