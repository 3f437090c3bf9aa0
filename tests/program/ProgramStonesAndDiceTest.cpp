// The stone circle's and the dice sudoku's demos in the running program,
// opened with O and D from the developer page and played to their ends by
// real drags and clicks: the blue block down, the red block out through the
// gap, its stone carried into the circle; the dice dropped into the board
// until the ruby turns into an emerald.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Check = std::function<bool(const WindowReadBack&)>;

// Presses at (x0, y0), carries what it takes through (xv, yv) to (x1, y1)
// and lets go there. The game takes a button where the pointer is when it
// reads the button, and a loaded machine may give it several of our events
// in one frame; so each step waits until the screen shows the piece
// following the pointer, and an attempt whose press missed (nothing
// follows) is let go and made again.
bool carry(GameHarness& game, int x0, int y0, int xv, int yv, const Check& atVia, int x1, int y1, const Check& atEnd)
{
    for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
        game.moveMouse(x0, y0);
        game.letRun(150);
        GameHarness::xdotool({ "mousedown", "1" });
        game.letRun(250);
        game.moveMouse(xv, yv);
        bool bFollowed = game.waitForScreen(atVia, 8000);
        if (bFollowed) {
            game.moveMouse(x1, y1);
            bFollowed = game.waitForScreen(atEnd, 8000);
        }
        GameHarness::xdotool({ "mouseup", "1" });
        // The release is read before the pointer moves on.
        game.letRun(400);
        if (bFollowed)
            return true;
    }
    return false;
}

// The blocks' faces: the red goal block, the blue blocker.
bool redAt(const WindowReadBack& p, int x, int y) { return nearOnPuzzle(p.at(x, y), x, y, 190, 50, 40, 30); }
bool blueAt(const WindowReadBack& p, int x, int y) { return nearOnPuzzle(p.at(x, y), x, y, 90, 110, 150, 30); }

// Each demo's tip comes first (the game's puzzle factory shows a puzzle's
// tip once); its OK sits in the middle of the screen.
void closeTip(GameHarness& game, const std::function<bool(const WindowReadBack&)>& puzzleShows)
{
    ASSERT_TRUE(game.actUntil([&game] { game.click(400, 322); }, puzzleShows, 15000));
}

void playStones(GameHarness& game)
{
    // The board: the red block in row 1, the blue one across its way.
    closeTip(game, [](const WindowReadBack& p) { return redAt(p, 190, 235) && blueAt(p, 320, 160); });
    game.screenshot("puzzle_demo_stones");
    // The blue block down two rows: halfway, then against the board's edge.
    ASSERT_TRUE(carry(
        game, 320, 194, 320, 260, [](const WindowReadBack& p) { return blueAt(p, 320, 310); }, 320, 360,
        [](const WindowReadBack& p) { return blueAt(p, 320, 370); }));
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return blueAt(p, 320, 320) && !blueAt(p, 320, 160); }, 5000));
    // The red block along its row and out through the gap.
    ASSERT_TRUE(carry(
        game, 224, 226, 304, 226, [](const WindowReadBack& p) { return redAt(p, 360, 226); }, 504, 226,
        [](const WindowReadBack& p) { return redAt(p, 490, 226); }));
    // The board goes; the stone hangs from the pointer.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !redAt(p, 190, 235); }, 5000));
    game.moveMouse(600, 300);
    // The carried stone's bright face under the pointer (the middle of its
    // picture, 30 pixels above the foot of the stone).
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(590, 320), 200, 200, 190, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_carried");
    // Stone 2's place: its picture's middle over its socket.
    game.moveMouse(746, 305);
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(736, 325), 200, 200, 190, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_over");
    game.click(746, 305);
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(736, 325), 150, 150, 145, 25); }, 5000));
    game.screenshot("puzzle_demo_stones_placed");
}

// The dice sudoku's board and tray, as the demo data lays them out.
const int kDiceX = 110, kDiceY = 90;
int diceSolution(int nColumn, int nRow)
{
    static const int s_aRows[6] = { 0, 3, 1, 4, 2, 5 };
    static const int s_aColumns[6] = { 2, 0, 4, 1, 5, 3 };
    return (s_aRows[nRow] + s_aColumns[nColumn]) % 6 + 1;
}
bool diceGiven(int nColumn, int nRow)
{
    return (nRow % 3 == 0 && (nColumn == 0 || nColumn == 3)) || (nRow % 3 == 1 && (nColumn == 1 || nColumn == 5))
        || (nRow % 3 == 2 && (nColumn == 2 || nColumn == 4));
}
// A gold (the player's) die's body beside its pips.
bool goldDieAt(const WindowReadBack& p, int x, int y)
{
    return nearOnPuzzle(p.at(x - 12, y + 3), x - 12, y + 3, 235, 190, 60, 30);
}

void playDice(GameHarness& game)
{
    // The ruby, and the table's green where the tip's bar stood.
    closeTip(game, [](const WindowReadBack& p) {
        return near(p.at(580, 455), 200, 25, 55, 40) && near(p.at(450, 320), 29, 57, 44, 20);
    });
    game.screenshot("puzzle_demo_dice");
    // The player's dice of a value lie below the given ones in its tray
    // column.
    int aNextRow[7] = {};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            aNextRow[diceSolution(c, r)] += diceGiven(c, r) ? 1 : 0;
    int nDrops = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (diceGiven(c, r))
                continue;
            const int v = diceSolution(c, r);
            const int x0 = kDiceX + 409 + 33 * (v - 1), y0 = kDiceY + 69 + 34 * aNextRow[v]++;
            const int x1 = kDiceX + 86 + 39 * c, y1 = kDiceY + 116 + 39 * r;
            // Through the gap between the board and the tray.
            ASSERT_TRUE(carry(
                game, x0, y0, kDiceX + 348, y1,
                [y1](const WindowReadBack& p) { return goldDieAt(p, kDiceX + 348, y1); }, x1, y1,
                [x1, y1](const WindowReadBack& p) { return goldDieAt(p, x1, y1); }))
                << c << "," << r;
            ASSERT_TRUE(game.waitForScreen([x1, y1](const WindowReadBack& p) { return goldDieAt(p, x1, y1); }, 5000))
                << c << "," << r;
            if (++nDrops == 12)
                game.screenshot("puzzle_demo_dice_half");
        }
    }
    // The ruby turns into an emerald.
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(580, 455), 30, 190, 90, 40); }, 5000));
    game.screenshot("puzzle_demo_dice_solved");
}

} // namespace

TEST(ProgramStonesAndDice, EachDemoOpensWithItsKeyAndIsPlayedToItsEnd)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Tester"));
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("o");
    playStones(game);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 15000));
    game.key("d");
    playDice(game);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 15000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
