// The demo case screen in the running program: its chrome over the demo
// scene, the clock's hands at a time set in relaxed play, a found item's
// label struck through in the counted list, the suspect bar with a revealed
// portrait, the story bar of the lantern, the instructions, the demo
// conversation, and the pause menu whose Save leaves the screen.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The left panel's leather field, beside the labels: the play screen shows.
bool playScreenShows(const WindowReadBack& p) { return near(p.at(132, 440), 58, 30, 24, 20); }

// Strike-line pixels (red ink in the palette's last tint) in the panel's
// first rows, where a revealed label moves up to.
int strikePixels(const WindowReadBack& p)
{
    int n = 0;
    for (int y = 150; y < 230; ++y)
        for (int x = 16; x < 130; ++x)
            n += near(p.at(x, y), 185, 45, 25, 45) ? 1 : 0;
    return n;
}

// The suspect bar's green felt, right of the first portrait.
bool suspectBarShows(const WindowReadBack& p) { return near(p.at(600, 560), 31, 49, 37, 20); }

// The tip screen's dark blue, over the scene.
bool tipShows(const WindowReadBack& p) { return near(p.at(360, 400), 25, 35, 70, 20); }

// The instructions board's slate near its lower left corner.
bool helpShows(const WindowReadBack& p) { return near(p.at(312, 500), 24, 52, 44, 25); }

// The speech pop-up's paper left of its first row.
bool speechShows(const WindowReadBack& p) { return near(p.at(178, 300), 70, 42, 22, 30); }

// The pause menu's paper beside its buttons.
bool menuShows(const WindowReadBack& p) { return near(p.at(290, 300), 236, 220, 185, 30); }

} // namespace

TEST(ProgramCaseScreen, ChromeClockLabelsStoryAndMenu)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("j");
    ASSERT_TRUE(game.waitForScreen(playScreenShows, 10000));

    // Relaxed play (a player made on the card without touching its options
    // plays relaxed) at 16:00: the clock stands still; the minute hand (red)
    // points up, the hour hand (black) at -(16 + 1) x 6 = -102 degrees,
    // left and a little down; the ribbon covers the digits.
    game.key("0");
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(40, 140), 70, 140, 80, 30); }, 5000));
    WindowReadBack relaxed = game.screenshot("case_screen_relaxed");
    EXPECT_TRUE(near(relaxed.at(72, 50), 150, 24, 20, 45));
    EXPECT_TRUE(near(relaxed.at(61, 72), 28, 22, 20, 35));
    // Where no hand points, the dial shows.
    EXPECT_TRUE(near(relaxed.at(92, 70), 248, 241, 222, 25));
    EXPECT_TRUE(near(relaxed.at(72, 90), 248, 241, 222, 25));
    EXPECT_EQ(strikePixels(relaxed), 0);

    // The teacup (one item): its label is revealed, moves to the top and is
    // struck through; the counted list keeps it.
    game.click(480, 312);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return strikePixels(p) >= 20; }, 6000));
    WindowReadBack struck = game.screenshot("case_screen_struck");
    EXPECT_GE(strikePixels(struck), 20);

    // S reveals the first suspect: the bar slides in, its tip shows the
    // first time, and once that is closed her portrait (the face at the
    // first slot) fades in. A click on the bar slides it out.
    game.key("s");
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return suspectBarShows(p) && tipShows(p); }, 5000));
    game.click(490, 440);
    EXPECT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) { return suspectBarShows(p) && near(p.at(261, 546), 232, 190, 150, 20); }, 5000));
    WindowReadBack suspects = game.screenshot("case_screen_suspects");
    EXPECT_TRUE(suspectBarShows(suspects));
    game.click(600, 560);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !suspectBarShows(p); }, 5000));

    // The lantern's story bar slides up from the bottom edge.
    game.click(260, 227);
    EXPECT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(160, 592), 244, 231, 199, 20); }, 5000));
    game.screenshot("case_screen_story");

    // I: the screen's instructions over it; OK closes them.
    game.key("i");
    ASSERT_TRUE(game.waitForScreen(helpShows, 5000));
    game.screenshot("case_screen_help");
    game.click(480, 440);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !helpShows(p); }, 5000));

    // T: the demo conversation in a speech pop-up from the screen's queue,
    // which borrows the suspect bar; its button turns the pages and closes
    // it (a click taken late falls on the rug, which takes none).
    game.key("t");
    ASSERT_TRUE(game.waitForScreen(speechShows, 5000));
    game.screenshot("case_screen_speech");
    ASSERT_TRUE(game.actUntil(
        [&game] {
            game.click(460, 482);
            game.moveMouse(700, 560);
        },
        [](const WindowReadBack& p) { return !speechShows(p) && playScreenShows(p); }, 20000, 4000));

    // The pause menu over the screen; its Save leaves the screen.
    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(menuShows, 5000));
    game.screenshot("case_screen_menu");
    game.click(396, 362);
    // Back on the developer page: its card where the panel was.
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));

    EXPECT_EQ(game.quitWithYes(), 0);
}
