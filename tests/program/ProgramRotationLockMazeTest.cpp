// The star chart, gem lock and foggy maze demos in the running program: the
// letters R, K and Z of the developer page open each through the game's
// puzzle factory with its tip, its screen is kept as a screenshot and
// "Later" goes back.
#include "DeveloperPageDemo.h"
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(ProgramRotationLockMaze, TheLettersOfTheDeveloperPageOpenTheDemosAndLaterGoesBack)
{
    // Bright places, so that the screen counts only once no tip shades it.
    const DeveloperPageDemo aDemos[] = {
        // A moon and a needle's brass dial on the night sky.
        { "r", "rotationmatch",
            [](const WindowReadBack& p) {
                return near(p.at(162, 200), 245, 235, 170) && near(p.at(350, 380), 70, 55, 35);
            } },
        // The first socket's brass ring on the lock's panel.
        { "k", "logiclock",
            [](const WindowReadBack& p) {
                return near(p.at(230, 212), 170, 150, 110) && near(p.at(470, 200), 80, 70, 60);
            } },
        // The street clear of fog beside the carriage, and the menu bar.
        { "z", "maze",
            [](const WindowReadBack& p) {
                return near(p.at(148, 100), 120, 112, 100) && near(p.at(400, 590), 45, 32, 21);
            } },
    };
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    // Its note lists the keys.
    game.screenshot("developer_page");
    for (const DeveloperPageDemo& demo : aDemos) {
        SCOPED_TRACE(demo.pszName);
        game.key(demo.pszKey);
        // The puzzle's tip, shown on the first visit, closed by its bar
        // (which leaves the puzzle alone once the tip is gone).
        if (!game.actUntil([&] { game.click(400, 312); }, demo.shows, 30000)) {
            game.screenshot(std::string("rotation_lock_maze_failed_") + demo.pszName);
            FAIL() << "the demo did not come up";
        }
        game.screenshot(std::string("puzzle_demo_") + demo.pszName);
        game.click(GameHarness::kLaterX, GameHarness::kLaterY);
        ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 30000));
    }
    ASSERT_EQ(game.quitWithYes(), 0);
}
