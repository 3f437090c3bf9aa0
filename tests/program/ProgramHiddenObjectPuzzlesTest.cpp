// The game's two hidden-object puzzles in the running program, opened from
// the developer puzzle launcher in the game's chrome: the boxing club's
// back room, where a click finds the glove and its silhouette fades in the
// tray; and the back alley's rubbish heap, where the board shows its first
// groups in black and a click sends the bottle flying into its picture.
// Each is left by the chrome's Later button back to the launcher.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The boxing club: the poster's paper and the tray beside the first slot.
bool clubShows(const WindowReadBack& p)
{
    return near(p.at(470, 210), 236, 222, 188, 20) && near(p.at(320, 500), 196, 180, 150, 20);
}
// The red glove on the bench, still there.
bool gloveShows(const WindowReadBack& p) { return near(p.at(560, 340), 200, 40, 40, 30); }
// The glove's silhouette in the tray's first slot.
bool gloveSilhouetteShows(const WindowReadBack& p) { return near(p.at(366, 507), 40, 34, 30, 30); }

// The back alley: the tipped trash can, and the bottle's black picture in
// the board's first row (in the chrome's shaded help column).
bool alleyShows(const WindowReadBack& p)
{
    return near(p.at(247, 350), 140, 146, 150, 20) && nearOnPuzzle(p.at(72, 236), 72, 236, 0, 0, 0, 12);
}
// The green bottle on the heap.
bool bottleShows(const WindowReadBack& p) { return near(p.at(425, 326), 60, 130, 80, 30); }
// A letter's black picture, wider than the bottle's, in the board's first
// row.
bool lettersOnTheBoard(const WindowReadBack& p) { return nearOnPuzzle(p.at(40, 230), 40, 230, 0, 0, 0, 12); }

// "C11S01: Trash Can" and "C12S02: Boxing Poster" in the launcher's order.
const int kTrashCanButton = 29;
const int kBoxingButton = 34;

} // namespace

TEST(ProgramHiddenObjectPuzzles, TheLauncherOpensTheGroupedAndTheTrashCanScenesAndAClickFindsInEach)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());

    ASSERT_TRUE(game.launchPuzzle(GameHarness::launcherButtonX(kBoxingButton),
        GameHarness::launcherButtonY(kBoxingButton), clubShows, "hidden_objects_failed_club"))
        << "the boxing club did not come up";
    ASSERT_TRUE(game.waitForScreen(gloveShows, 5000));
    EXPECT_TRUE(game.waitForScreen(gloveSilhouetteShows, 5000));
    game.screenshot("hidden_objects_club");
    game.click(560, 340);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !gloveShows(p); }, 5000));
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !gloveSilhouetteShows(p); }, 5000));
    // The glove fades out in a second.
    game.letRun(1200);
    game.screenshot("hidden_objects_club_glove_found");
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));

    ASSERT_TRUE(game.launchPuzzle(GameHarness::launcherButtonX(kTrashCanButton),
        GameHarness::launcherButtonY(kTrashCanButton), alleyShows, "hidden_objects_failed_alley"))
        << "the back alley did not come up";
    ASSERT_TRUE(game.waitForScreen(bottleShows, 5000));
    game.screenshot("hidden_objects_alley");
    game.click(425, 326);
    game.letRun(400);
    game.screenshot("hidden_objects_alley_bottle_flies");
    // The bottle's group done, the letters' group takes its place on the
    // board, in black.
    EXPECT_TRUE(game.waitForScreen(lettersOnTheBoard, 8000));
    game.screenshot("hidden_objects_alley_next_group");
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
