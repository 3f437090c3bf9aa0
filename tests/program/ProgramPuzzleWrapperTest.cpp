// The puzzle wrapper in the running program: the launcher's cluttered desk
// (a pile of papers and, stacked over it, sorting boxes, two puzzles played
// as one) answers real clicks on every control of its chrome, which lies
// below the two puzzles: Hint opens its note, Menu the pause menu, Later
// goes back to the launcher and Skip, once its time has run, ends the
// desk. Between them the desk's own pieces still play by clicks. Each stage
// is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The launcher's buttons: four columns 210 apart, rows 40 apart; the
// wrapper's, "C13S04: Wrapper::Lock", in the launcher's order.
int buttonX(int nIndex) { return 210 * (nIndex % 4) + 30; }
int buttonY(int nIndex) { return 40 * (nIndex / 4) + 10; }
const int kWrapperButton = 39;

// The chrome's controls round the desk (Later is the harness's), and the
// OK of the hint's note and the Continue of the pause card.
const int kHintX = 185, kHintY = 567;
const int kMenuX = 74, kMenuY = 571;
const int kSkipX = 718, kSkipY = 567;
const int kHintOkX = 290, kHintOkY = 448;
const int kContinueX = 395, kContinueY = 270;

// The desk: the green cloth under the papers and the wooden tray under the
// boxes.
bool deskShows(const WindowReadBack& p)
{
    return near(p.at(162, 300), 60, 90, 60, 12) && near(p.at(575, 240), 110, 80, 50, 12);
}
// The pile's top paper, a dark sheet, and once it is lifted the lighter
// one below it.
const int kTopPaperX = 200, kTopPaperY = 230;
bool topPaperShows(const WindowReadBack& p) { return deskShows(p) && near(p.at(195, 220), 160, 120, 80, 15); }
bool topPaperLifted(const WindowReadBack& p) { return deskShows(p) && near(p.at(195, 220), 200, 170, 120, 15); }
// The white ring round a tile picked up from the first box.
const int kFirstBoxX = 455, kFirstBoxY = 275;
bool firstTilePicked(const WindowReadBack& p) { return deskShows(p) && near(p.at(455, 258), 248, 240, 212, 15); }
// The hint's dark green note, left of, above and below its text.
bool hintShows(const WindowReadBack& p)
{
    return near(p.at(128, 300), 40, 62, 52, 12) && near(p.at(140, 200), 40, 62, 52, 12)
        && near(p.at(440, 400), 40, 62, 52, 12);
}
// The pause card: its paper above and below its buttons, and its green
// Continue button.
bool menuShows(const WindowReadBack& p)
{
    return near(p.at(400, 210), 245, 232, 202, 15) && near(p.at(510, 380), 228, 209, 169, 15)
        && near(p.at(kContinueX, kContinueY), 94, 123, 94, 15);
}
// The Skip button at full strength: its time has run (half strength before).
bool skipReady(const WindowReadBack& p) { return near(p.at(705, 562), 102, 126, 165, 15); }

} // namespace

TEST(ProgramPuzzleWrapper, EveryControlOfTheDesksChromeAnswersARealClickAndItsPiecesStillPlay)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());
    ASSERT_TRUE(
        game.launchPuzzle(buttonX(kWrapperButton), buttonY(kWrapperButton), topPaperShows, "wrapper_failed_desk"))
        << "the desk did not come up";
    EXPECT_FALSE(skipReady(game.screenshot("wrapper_desk"))) << "Skip waits for its time";

    // Hint: its note over the desk, closed by its OK (which fades in).
    game.click(kHintX, kHintY);
    ASSERT_TRUE(game.waitForScreen(hintShows)) << "Hint: " << game.screenshot("wrapper_failed_hint").ok();
    game.screenshot("wrapper_hint");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kHintOkX, kHintOkY); },
        [](const WindowReadBack& p) { return deskShows(p) && !hintShows(p); }));

    // Menu: the pause card, left by its Continue.
    game.click(kMenuX, kMenuY);
    ASSERT_TRUE(game.waitForScreen(menuShows)) << "Menu: " << game.screenshot("wrapper_failed_menu").ok();
    game.screenshot("wrapper_menu");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kContinueX, kContinueY); },
        [](const WindowReadBack& p) { return deskShows(p) && !menuShows(p); }));

    // Later: back to the launcher; the desk is started again from there.
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows))
        << "Later: " << game.screenshot("wrapper_failed_later").ok();
    game.screenshot("wrapper_later");
    ASSERT_TRUE(
        game.launchPuzzle(buttonX(kWrapperButton), buttonY(kWrapperButton), topPaperShows, "wrapper_failed_again"));

    // The pieces: the top paper is lifted off the pile, a tile picked up
    // from its box.
    game.click(kTopPaperX, kTopPaperY);
    ASSERT_TRUE(game.waitForScreen(topPaperLifted)) << game.screenshot("wrapper_failed_paper").ok();
    game.screenshot("wrapper_paper_lifted");
    game.click(kFirstBoxX, kFirstBoxY);
    ASSERT_TRUE(game.waitForScreen(firstTilePicked)) << game.screenshot("wrapper_failed_tile").ok();
    game.screenshot("wrapper_tile_picked");

    // Skip, once its minute in the desk (both visits) has run: the desk
    // ends and the launcher comes back.
    ASSERT_TRUE(game.waitForScreen(skipReady, 70000)) << game.screenshot("wrapper_failed_skip_time").ok();
    game.screenshot("wrapper_skip_ready");
    game.click(kSkipX, kSkipY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows))
        << "Skip: " << game.screenshot("wrapper_failed_skip").ok();
    game.screenshot("wrapper_skipped");
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
