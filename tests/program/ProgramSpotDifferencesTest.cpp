// The game's spot the differences in the running program: the puzzle
// launcher's "C16S02: Lists" opens the two kitchen corners in the game's
// chrome; a click on the left teapot finds the red one on the right, which
// flies off; the other two found, the solved puzzle goes back to the
// launcher.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The chalkboard in both pictures.
bool kitchensShow(const WindowReadBack& p)
{
    return near(p.at(302, 304), 38, 66, 52, 20) && near(p.at(627, 304), 38, 66, 52, 20);
}

// The puzzle launcher (whose black page shows below the pictures as well),
// without the pictures.
bool launcherBackShows(const WindowReadBack& p)
{
    return GameHarness::launcherShows(p) && !near(p.at(302, 304), 38, 66, 52, 20);
}

// The teapots: blue on the left; on the right red until it is found. The
// pixels looked at lie inside the ring that marks a found one, beside the
// pointer and the second cursor at the teapots' middles.
const int kLeftTeapotX = 372, kRightTeapotX = 697, kTeapotY = 390;
const int kLookLeftX = 360, kLookRightX = 685, kLookY = 400;
bool rightTeapotRed(const WindowReadBack& p) { return near(p.at(kLookRightX, kLookY), 196, 48, 40, 30); }
bool rightTeapotBlue(const WindowReadBack& p)
{
    return near(p.at(kLookRightX, kLookY), 50, 90, 180, 30) && near(p.at(kLookLeftX, kLookY), 50, 90, 180, 30);
}

} // namespace

TEST(ProgramSpotDifferences, TheLauncherOpensTheKitchensAndFoundDifferencesFlyOffUntilItIsSolved)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());
    // "C16S02: Lists", the last button of the thirteenth row.
    ASSERT_TRUE(game.launchPuzzle(670, 490, kitchensShow, "spot_differences_failed_open"))
        << "the differences did not come up";
    ASSERT_TRUE(game.waitForScreen(rightTeapotRed, 5000));
    game.screenshot("spot_differences");

    // The left teapot: its mirror point finds the right one, which swells,
    // flies off to the left and fades, leaving the blue one under it.
    game.click(kLeftTeapotX, kTeapotY);
    game.screenshot("spot_differences_flying");
    if (!game.waitForScreen(rightTeapotBlue, 10000)) {
        game.screenshot("spot_differences_failed_teapot");
        FAIL() << "the red teapot did not leave";
    }
    game.screenshot("spot_differences_teapot_found");

    // The list's last line, in the left picture, and the loaf on the right
    // table: the last one solves it, and the launcher is back.
    game.click(212, 272);
    game.click(617, 400);
    game.screenshot("spot_differences_solved");
    if (!game.waitForScreen(launcherBackShows, 20000)) {
        game.screenshot("spot_differences_failed_solve");
        FAIL() << "the solved puzzle did not go back to the launcher";
    }
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
