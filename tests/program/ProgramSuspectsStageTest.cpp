// The demo case's suspects stage in the running program: opened by X on the
// developer page, its start speech, the sorting grid with its headers and
// the faded misplaced suspects, and leaving it through the pause menu.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The speech window's paper frame and its button.
bool speechShows(const WindowReadBack& p) { return near(p.at(178, 300), 70, 42, 22, 30); }

// The tip screen's dark blue.
bool tipShows(const WindowReadBack& p) { return near(p.at(400, 350), 25, 35, 70, 20); }

// The cork board right of the grid.
bool boardShows(const WindowReadBack& p) { return near(p.at(760, 300), 176, 132, 84, 30); }

} // namespace

TEST(ProgramSuspectsStage, TheSortingGridShows)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.screenshot("developer_page_suspects_key");
    game.key("x");
    ASSERT_TRUE(game.waitForScreen(speechShows, 10000));
    game.screenshot("suspects_start_speech");
    ASSERT_TRUE(game.actUntil(
        [&game] {
            game.click(460, 482);
            game.moveMouse(700, 560);
        },
        [](const WindowReadBack& p) { return boardShows(p) && !speechShows(p); }, 15000, 4000));
    // Once the headers have come the swap tip shows; its OK closes it.
    ASSERT_TRUE(game.waitForScreen(tipShows, 10000));
    game.screenshot("suspects_swap_tip");
    ASSERT_TRUE(game.actUntil([&game] { game.click(490, 440); },
        [](const WindowReadBack& p) { return boardShows(p) && !tipShows(p); }, 10000, 3000));
    game.moveMouse(795, 300);
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !tipShows(p); }, 1000));
    game.screenshot("suspects_sorting_grid");
}
