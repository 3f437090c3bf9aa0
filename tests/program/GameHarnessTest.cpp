// The harness on a game that hangs for real: the program stopped by
// SIGSTOP, its clock standing still on its window.
#include "GameHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

// A loop of clicks and a wait, as the long tests make them, on a stopped
// game: the first pause that sees its clock stand still for the stall time
// fails the test there, naming the hang and the click it paused for, and
// every later click and wait ends at once, so the hang costs one stall
// time, not one a click.
TEST(GameHarness, AHungGameFailsTheFirstPauseAndCostsOneStallTime)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    // Ten seconds stand for the two minutes of the other tests.
    const int kStallMs = 10000;
    game.setStallMs(kStallMs);
    game.sendSignal(SIGSTOP);

    ::testing::TestPartResultArray failures;
    bool bCame = true;
    const auto start = std::chrono::steady_clock::now();
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        for (int i = 0; i < 10; ++i)
            game.click(700, 150 + i);
        bCame = game.waitForScreen([](const WindowReadBack&) { return false; });
    }
    const long nSeconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());

    EXPECT_FALSE(bCame);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
        ::testing::ContainsRegex("The game hangs: the game's clock stood at [0-9]+ ms for 10 s, during the pause "
                                 "before a click at \\(700, 150\\) "));
    // One stall time, with room for the clicks' xdotool calls on a busy
    // machine; each click or wait that waited out its own would make it
    // eleven.
    EXPECT_GE(nSeconds, kStallMs / 1000);
    EXPECT_LT(nSeconds, 6 * kStallMs / 1000);
}
