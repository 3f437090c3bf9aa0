// The flower bed, word search and cipher demos in the running program: the
// letters F, W and C of the developer page open each through the game's
// puzzle factory, its screen is kept as a screenshot and "Later" goes back.
#include "DeveloperPageDemo.h"
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(ProgramWordAndFlowerPuzzles, TheLettersOfTheDeveloperPageOpenTheDemosAndLaterGoesBack)
{
    const DeveloperPageDemo aDemos[] = {
        // The sky above the bed and the grass beside it.
        { "f", "flowers",
            [](const WindowReadBack& p) {
                return near(p.at(720, 95), 147, 198, 229) && nearOnPuzzle(p.at(50, 400), 50, 400, 97, 157, 77);
            } },
        // The sheet inside the case screens' dark frame.
        { "w", "crosswords",
            [](const WindowReadBack& p) {
                return near(p.at(300, 460), 246, 238, 214) && nearOnPuzzle(p.at(60, 300), 60, 300, 29, 15, 12);
            } },
        // The note's paper on the dark desk.
        { "c", "cipher",
            [](const WindowReadBack& p) {
                return near(p.at(160, 480), 236, 220, 178) && nearOnPuzzle(p.at(30, 300), 30, 300, 47, 36, 31);
            } },
    };
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    for (const DeveloperPageDemo& demo : aDemos) {
        SCOPED_TRACE(demo.pszName);
        game.key(demo.pszKey);
        if (!game.waitForScreen(demo.shows, 30000)) {
            game.screenshot(std::string("word_flower_failed_") + demo.pszName);
            FAIL() << "the demo did not come up";
        }
        game.screenshot(std::string("puzzle_demo_") + demo.pszName);
        game.click(GameHarness::kLaterX, GameHarness::kLaterY);
        ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 30000));
    }
    ASSERT_EQ(game.quitWithYes(), 0);
}
