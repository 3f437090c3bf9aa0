// An ending the player clicks through, in the running program: the
// launcher's letter puzzle (C02S01) is solved by matching its envelopes,
// then only a click on the glittering first envelope brings up the letter
// close up, and only a click on that close-up ends the puzzle, which goes
// back to the launcher.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The green cloth of the mail table, right of the envelopes.
bool mailTableShows(const WindowReadBack& p) { return near(p.at(700, 500), 95, 130, 85, 20); }

// The letter's paper close up, where the cloth was.
bool closeUpShows(const WindowReadBack& p) { return near(p.at(540, 460), 248, 240, 215, 20); }
bool clothAtCloseUp(const WindowReadBack& p) { return near(p.at(540, 460), 95, 130, 85, 20); }

// The envelopes' centres: 1 and 3 carry red stamps, 2 and 4 blue.
const int kEnvelopes[4][2] = { { 300, 240 }, { 480, 220 }, { 360, 400 }, { 560, 390 } };
// A point of the first envelope left of where the close-up stands.
const int kEnvelopeLeftEnd[2] = { 260, 240 };

} // namespace

TEST(ProgramPuzzleEndings, TheLetterIsPickedUpAndReadOnlyByClicksOnItsPictures)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());
    // "C02S01: Letters", the first button of the second row.
    ASSERT_TRUE(game.launchPuzzle(60, 50, mailTableShows, "puzzle_ending_letter_failed"))
        << "the mail table did not come up";
    game.screenshot("puzzle_ending_letter_table");
    for (int n : { 0, 2, 1, 3 })
        game.click(kEnvelopes[n][0], kEnvelopes[n][1]);
    // Solved: the first envelope glitters; a click on the cloth beside it
    // changes nothing.
    EXPECT_TRUE(game.screenHolds(clothAtCloseUp, 1500));
    game.screenshot("puzzle_ending_letter_glitter");
    game.click(700, 480);
    EXPECT_TRUE(game.screenHolds(clothAtCloseUp, 1000));
    // The first envelope's left end, which the close-up leaves clear: on a
    // loaded machine the solve may come after the click, so the click is
    // done again until the letter is up (once up, it is beside the letter).
    const bool bCloseUp =
        game.actUntil([&game] { game.click(kEnvelopeLeftEnd[0], kEnvelopeLeftEnd[1]); }, closeUpShows, 20000, 3000);
    if (!bCloseUp) {
        game.screenshot("puzzle_ending_letter_failed_closeup");
        FAIL() << "the letter did not come up close";
    }
    game.screenshot("puzzle_ending_letter_closeup");
    // Beside the close-up nothing happens; on it the puzzle ends.
    game.click(720, 100);
    EXPECT_TRUE(game.screenHolds(closeUpShows, 1500));
    game.click(540, 460);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows, 10000));
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
