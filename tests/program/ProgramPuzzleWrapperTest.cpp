// The puzzle wrapper in the running program: the launcher's cluttered desk
// (a pile of papers and, stacked over it, sorting boxes, two puzzles played
// as one) answers real clicks on every control of its chrome, which lies
// below the two puzzles: Hint opens its note, Menu the pause menu, Later
// goes back to the launcher and Skip, once its time has run, ends the
// desk. Between them the desk's own pieces still play by clicks. Each stage
// is kept as a screenshot.
#include "GameHarness.h"
#include "HintNote.h"
#include "PauseMenu.h"

#include <gtest/gtest.h>

namespace {

// The wrapper's launcher button, "C13S04: Wrapper::Lock", in the
// launcher's order.
const int kWrapperButton = 39;

// The chrome's Menu and Skip buttons round the desk (Later is the
// harness's, Hint is HintNote.h's).
const int kMenuX = 74, kMenuY = 571;
const int kSkipX = 718, kSkipY = 567;

// The desk: the green cloth under the papers and the wooden tray under the
// boxes.
bool wrapperDeskShows(const WindowReadBack& p)
{
    return near(p.at(162, 300), 60, 90, 60, 12) && near(p.at(575, 240), 110, 80, 50, 12);
}
// The pile's top paper, a dark sheet, and once it is lifted the lighter
// one below it.
const int kTopPaperX = 200, kTopPaperY = 230;
bool topPaperShows(const WindowReadBack& p) { return wrapperDeskShows(p) && near(p.at(195, 220), 160, 120, 80, 15); }
bool topPaperLifted(const WindowReadBack& p) { return wrapperDeskShows(p) && near(p.at(195, 220), 200, 170, 120, 15); }
// The white ring round a tile picked up from the first box.
const int kFirstBoxX = 455, kFirstBoxY = 275;
bool firstTilePicked(const WindowReadBack& p) { return wrapperDeskShows(p) && near(p.at(455, 258), 248, 240, 212, 15); }
// The hint's dark green note, left of, above and below its text.
bool wholeHintNoteShows(const WindowReadBack& p)
{
    return near(p.at(128, 300), 40, 62, 52, 12) && near(p.at(140, 200), 40, 62, 52, 12)
        && near(p.at(440, 400), 40, 62, 52, 12);
}
// The Skip button at full strength: its time has run (half strength before).
bool skipReady(const WindowReadBack& p) { return near(p.at(705, 562), 102, 126, 165, 15); }

} // namespace

TEST(ProgramPuzzleWrapper, EveryControlOfTheDesksChromeAnswersARealClickAndItsPiecesStillPlay)
{
    GameHarness game;
    ASSERT_TRUE(game.startToPuzzleLauncher());
    ASSERT_TRUE(game.launchPuzzle(GameHarness::launcherButtonX(kWrapperButton),
        GameHarness::launcherButtonY(kWrapperButton), topPaperShows, "wrapper_failed_desk"))
        << "the desk did not come up";
    EXPECT_FALSE(skipReady(game.screenshot("wrapper_desk"))) << "Skip waits for its time";

    // Hint: its note over the desk, closed by its OK (which fades in).
    game.click(kHintX, kHintY);
    ASSERT_TRUE(game.waitForScreen(wholeHintNoteShows)) << "Hint: " << game.screenshot("wrapper_failed_hint").ok();
    game.screenshot("wrapper_hint");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kHintOkX, kHintOkY); },
        [](const WindowReadBack& p) { return wrapperDeskShows(p) && !wholeHintNoteShows(p); }));

    // Menu: the pause card, left by its Continue.
    game.click(kMenuX, kMenuY);
    ASSERT_TRUE(game.waitForScreen(pauseMenuWithContinueShows))
        << "Menu: " << game.screenshot("wrapper_failed_menu").ok();
    game.screenshot("wrapper_menu");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kPauseContinueX, kPauseContinueY); },
        [](const WindowReadBack& p) { return wrapperDeskShows(p) && !pauseMenuWithContinueShows(p); }));

    // Later: back to the launcher; the desk is started again from there.
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::launcherShows))
        << "Later: " << game.screenshot("wrapper_failed_later").ok();
    game.screenshot("wrapper_later");
    ASSERT_TRUE(game.launchPuzzle(GameHarness::launcherButtonX(kWrapperButton),
        GameHarness::launcherButtonY(kWrapperButton), topPaperShows, "wrapper_failed_again"));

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
