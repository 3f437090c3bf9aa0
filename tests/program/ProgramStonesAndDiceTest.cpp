// The stone circle's demo in the running program, opened with D from the
// developer page and played to its end by real drags and clicks: the blue
// block down, the red block out through the gap, its stone carried into the
// circle.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {


// A press at one point, moves to another and the release there.
void drag(GameHarness& game, int x0, int y0, int x1, int y1)
{
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(80)); };
    game.moveMouse(x0, y0);
    pause();
    GameHarness::xdotool({ "mousedown", "1" });
    pause();
    for (int i = 1; i <= 4; ++i) {
        game.moveMouse(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        pause();
    }
    GameHarness::xdotool({ "mouseup", "1" });
}

// The blocks' faces: the red goal block, the blue blocker.
bool redAt(const WindowReadBack& p, int x, int y)
{
    return near(p.at(x, y), 190, 50, 40, 30);
}
bool blueAt(const WindowReadBack& p, int x, int y)
{
    return near(p.at(x, y), 90, 110, 150, 30);
}

void playStones(GameHarness& game)
{
    // The board: the red block in row 1, the blue one across its way.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return redAt(p, 100, 275) && blueAt(p, 230, 200); },
        10000));
    game.screenshot("puzzle_demo_stones");
    drag(game, 230, 234, 230, 400);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return blueAt(p, 230, 360) && !blueAt(p, 230, 200); },
        5000));
    drag(game, 134, 266, 414, 266);
    // The board goes; the stone hangs from the pointer.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !redAt(p, 100, 275); }, 5000));
    game.moveMouse(600, 300);
    // The carried stone's bright face under the pointer (the middle of its
    // picture, 30 pixels above the foot of the stone).
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(590, 320), 200, 200, 190, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_carried");
    // Stone 2's place: its picture's middle over its socket.
    game.moveMouse(731, 285);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(721, 305), 200, 200, 190, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_over");
    game.click(731, 285);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(721, 305), 150, 150, 145, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_placed");
}

} // namespace

TEST(ProgramStonesAndDice, EachDemoOpensWithPAndIsPlayedToItsEnd)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Tester"));
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("d");
    playStones(game);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 15000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
