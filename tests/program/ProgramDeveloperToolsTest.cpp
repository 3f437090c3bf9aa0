// The developer's tools in the running program: offered by the developer
// page only with "--developer"; the jigsaw script generator writes the demo
// jigsaw's piece lines into the log, the scene menu opens a scene and
// comes back when it is left, and the puzzle launcher opens puzzles by a
// click, in the game's chrome, and comes back when they are left.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Between the launcher's four columns and along the page's right edge, on
// every one of the fourteen rows: black, so no button or caption runs into
// its neighbour or off the page.
bool launcherColumnsClear(const WindowReadBack& p)
{
    for (int nRow = 0; nRow < 14; ++nRow)
        for (int x : { 0, 199, 200, 399, 400, 599, 600, 799 })
            if (!near(p.at(x, 20 + 40 * nRow), 0, 0, 0, 8))
                return false;
    return true;
}

// The flower bed: the sky above it and the grass beside it (right of the
// chrome's help column).
bool flowerBedShows(const WindowReadBack& p)
{
    return near(p.at(700, 90), 147, 198, 229) && near(p.at(700, 520), 97, 157, 77);
}

// The demo statue's stone head and pedestal on the night-blue backdrop.
bool statueHeadAndPedestalShow(const WindowReadBack& p)
{
    return near(p.at(400, 170), 150, 140, 125, 20) && near(p.at(400, 400), 150, 140, 125, 20)
        && near(p.at(180, 300), 37, 29, 50, 20);
}

// The word sort's newspaper sheet and the tray of clippings below it.
bool wordSortShows(const WindowReadBack& p)
{
    return near(p.at(774, 240), 244, 238, 222, 20) && near(p.at(175, 536), 150, 116, 78, 20);
}

// A marker on the first slot of the front page's headline: the green of a
// tick or the red of a cross, above the marker's middle.
bool wordSortMarked(const WindowReadBack& p)
{
    return near(p.at(229, 151), 40, 150, 70, 30) || near(p.at(229, 151), 200, 50, 40, 30);
}

// The demo jigsaw's twelve pieces lie in 4 columns and 3 rows; each touches
// the pieces above, left, right and below it, listed in index order.
std::string demoJigsawLines()
{
    std::string s = "JIGSAW Script Generator: jig_piece%d \n\n";
    for (int i = 0; i < 12; ++i) {
        const int c = i % 4, r = i / 4;
        s += "ItemPiece jig_piece" + std::to_string(i + 1) + "\n";
        for (int j : { r > 0 ? i - 4 : -1, c > 0 ? i - 1 : -1, c < 3 ? i + 1 : -1, r < 2 ? i + 4 : -1 }) {
            if (j >= 0)
                s += "CanSnap\t\t" + std::to_string(j) + "\n";
        }
        s += "\n";
    }
    return s;
}

} // namespace

TEST(ProgramDeveloperTools, WithoutTheSwitchThePageOffersNoTools)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.key("m");
    game.key("g");
    EXPECT_TRUE(game.screenHolds(GameHarness::developerPageShows, 2000));
    EXPECT_EQ(game.log().find("JIGSAW Script Generator"), std::string::npos);
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramDeveloperTools, TheGeneratorWritesTheDemoJigsawAndTheSceneMenuOpensAScene)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage({ "--developer" }));
    game.screenshot("developer_page_tools");

    game.key("g");
    ASSERT_TRUE(game.waitForLog("ItemPiece jig_piece12\n"));
    const std::string sLog = game.log();
    const size_t nAt = sLog.find("JIGSAW Script Generator");
    ASSERT_NE(nAt, std::string::npos);
    EXPECT_EQ(sLog.substr(nAt, demoJigsawLines().size()), demoJigsawLines());
    game.screenshot("script_generator");
    ASSERT_EQ(game.quitWithYes(), 0);

    ASSERT_TRUE(game.startToFirstScreen({ "--developer" }));
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("m");
    ASSERT_TRUE(game.waitForScreen(GameHarness::sceneMenuShows, 5000));
    game.screenshot("scene_menu");
    // "C01 S02", the second button of the first row: a compare scene the
    // demo data does not have, which is only named in the log.
    game.click(240, 12);
    ASSERT_TRUE(game.waitForLog("P: The scene c01_s02 is not in the data"));
    EXPECT_TRUE(game.screenHolds(GameHarness::sceneMenuShows, 1000));
    // (The scene it has, "C01 S01", is played from here by the evidence
    // scene's own test.)
    // Esc closes the page.
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramDeveloperTools, TheLauncherOpensPuzzlesByAClickAndComesBackWhenTheyAreLeft)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());
    // The pointer out of the way, below the rows.
    game.moveMouse(700, 590);
    EXPECT_TRUE(game.waitForScreen(launcherColumnsClear, 5000));
    game.screenshot("puzzle_launcher");
    // "C03S01: Arms", the last button of the second row: the demo statue.
    ASSERT_TRUE(game.launchPuzzle(660, 50, statueHeadAndPedestalShow, "puzzle_launcher_failed_statue"))
        << "the statue did not come up";
    game.screenshot("puzzle_launcher_statue");
    // The chrome's solve-later button, top right, leaves it: nothing here
    // keeps it for later.
    game.click(773, 14);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));

    // "C06S01: Flowers", the last button of the fourth row.
    ASSERT_TRUE(game.launchPuzzle(660, 130, flowerBedShows, "puzzle_launcher_failed_flowers"))
        << "the flower bed did not come up";
    game.click(773, 14);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));

    // "C07S03: WordSort", the last button of the fifth row: the torn front
    // page, its clippings in their tray.
    ASSERT_TRUE(game.launchPuzzle(660, 170, wordSortShows, "puzzle_launcher_failed_wordsort"))
        << "the word sort did not come up";
    game.screenshot("puzzle_launcher_wordsort");
    // The clipping at the first start position carried into the first
    // slot of the headline: a green tick or a red cross marks it there.
    bool bMarked = false;
    for (int nAttempt = 0; nAttempt < 3 && !bMarked; ++nAttempt) {
        game.moveMouse(270, 454);
        game.letRun(150);
        GameHarness::xdotool({ "mousedown", "1" });
        game.letRun(250);
        game.moveMouse(250, 300);
        game.letRun(250);
        game.moveMouse(229, 159);
        game.letRun(250);
        GameHarness::xdotool({ "mouseup", "1" });
        bMarked = game.waitForScreen(wordSortMarked, 8000);
    }
    game.screenshot("puzzle_launcher_wordsort_marked");
    ASSERT_TRUE(bMarked);
    game.click(773, 14);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
