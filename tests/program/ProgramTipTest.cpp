// The game's tips in the running program: the current player's tip (asked
// for on the developer page) grows in with its words, comes up in its
// framed screen, closes by its OK button, and is remembered in the settings
// file, so the next run does not show it again. On the demo case's own
// route with tips on, the first-time hint help points at the hint pipe, and
// one click on the pipe gives one hint.
#include "DemoCase.h"
#include "GameHarness.h"
#include "PauseMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The developer page's tip: its frame left of its text and below it, deep
// blue. The words grow with the card past their full size as it bounces
// in, but never reach this point.
bool developerTipShows(const WindowReadBack& p) { return near(p.at(262, 400), 25, 35, 70, 25); }
bool tipBlue(unsigned long nPixel) { return near(nPixel, 25, 35, 70, 25); }

// The tip's card has begun to grow in: its blue at the screen's middle,
// where it grows from (a letter may cover a point or two there).
bool tipOpening(const WindowReadBack& p)
{
    for (int y = 294; y <= 306; y += 3)
        for (int x = 394; x <= 406; x += 3)
            if (tipBlue(p.at(x, y)))
                return true;
    return false;
}

// The white of the tip's letters on the developer page's paper outside the
// card's blue (the box round the blue it has so far, grown by 3 pixels):
// letters standing at full size over a card still small. The page's paper
// and ink are never that white.
int lettersOutsideTheCard(const WindowReadBack& p)
{
    const int x0 = 112, y0 = 182, x1 = 688, y1 = 458;
    int nLeft = 800, nTop = 600, nRight = -1, nBottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (tipBlue(p.at(x, y))) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
    int nOutside = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool bInside = x >= nLeft - 3 && x <= nRight + 3 && y >= nTop - 3 && y <= nBottom + 3;
            if (!bInside && near(p.at(x, y), 250, 250, 250, 12))
                ++nOutside;
        }
    return nOutside;
}

// --- The demo case's route (as the end-to-end test reads it; its shelf,
// page and map are DemoCase.h's) ---

// The shelf's tips question: the message card and its green Yes, faded in.
bool tipsQuestionShows(const WindowReadBack& p)
{
    return near(p.at(198, 300), 70, 42, 22, 30) && near(p.at(280, 345), 60, 110, 60, 35);
}
// A tip's blue frame, as the shelf's and the scene's tips stand (centred
// on (490, 300)), below the left and right ends of its text.
bool sceneTipShows(const WindowReadBack& p)
{
    return near(p.at(360, 380), 25, 35, 70, 15) && near(p.at(620, 380), 25, 35, 70, 15);
}
// The scene's tips question: that frame with its green Yes.
bool sceneQuestionShows(const WindowReadBack& p) { return sceneTipShows(p) && near(p.at(400, 481), 102, 141, 102, 25); }
// The hint help's dark green box in the middle of the screen, left and
// right of its OK button.
bool hintHelpShows(const WindowReadBack& p)
{
    return near(p.at(255, 400), 30, 55, 45, 12) && near(p.at(545, 400), 30, 55, 45, 12);
}

const int kTipOkX = 490, kTipOkY = 440;

// The HUD's hint pipe and its count of hints (two digits from (51, 507)).
const int kPipeX = 27, kPipeY = 525;
std::vector<unsigned long> hintCount(const WindowReadBack& p)
{
    std::vector<unsigned long> pixels;
    for (int y = 507; y < 521; ++y)
        for (int x = 51; x < 71; ++x)
            pixels.push_back(p.at(x, y));
    return pixels;
}

// Waits for the screen; when it does not come up, what shows instead is
// kept as "tip_help_failed_<what>".
bool tipHelpComesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check,
    const std::string& sWhat, int nTimeoutMs = 8000)
{
    return game.waitForScreenOrKeep(check, "tip_help_failed_" + sWhat, nTimeoutMs);
}

} // namespace

TEST(ProgramTip, ATipShowsOncePerPlayerAcrossRuns)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    ASSERT_FALSE(developerTipShows(game.screenshot()));

    ASSERT_TRUE(game.openDeveloperPage());
    game.key("t");
    // Early in the card's half-second opening its words grow with it: none
    // stands on the page beside the small card.
    ASSERT_TRUE(game.waitForScreen(tipOpening, 5000));
    EXPECT_EQ(0, lettersOutsideTheCard(game.screenshot("tip_opening")));
    ASSERT_TRUE(game.waitForScreen(developerTipShows, 5000));
    // It stays until its button is pressed; the button has faded in by then.
    EXPECT_TRUE(game.screenHolds(developerTipShows, 1200));
    EXPECT_TRUE(near(game.screenshot("tip").at(340, 428), 60, 95, 150, 45));
    game.click(400, 440);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !developerTipShows(p); }, 5000));

    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run: the player has seen the tip.
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.openDeveloperPage());
    game.key("t");
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !developerTipShows(p); }, 2000));
    game.screenshot("tip_seen");
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramTip, OneClickOnThePipeTheHintHelpPointsAtGivesOneHint)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    // Play, and Yes to the tips question over the shelf; the shelf's own
    // tip then comes and is closed.
    ASSERT_TRUE(game.actUntil(
        [&] {
            game.click(GameHarness::kPlayX, GameHarness::kPlayY);
            game.moveMouse(790, 300);
        },
        tipsQuestionShows));
    ASSERT_TRUE(game.actUntil([&] { game.click(280, 345); }, sceneTipShows)) << "the shelf's tip";
    ASSERT_TRUE(game.actUntil(
        [&] {
            game.click(kTipOkX, kTipOkY);
            game.moveMouse(790, 300);
        },
        bookOpen));

    // The case's first scene, through its page and the map; its tips
    // question answered Yes.
    game.click(152, 230);
    ASSERT_TRUE(tipHelpComesUp(game, startShows, "page"));
    game.click(595, 345);
    ASSERT_TRUE(tipHelpComesUp(game, mapShows, "map"));
    game.click(kLanternX, kLanternY);
    game.moveMouse(790, 300);
    ASSERT_TRUE(tipHelpComesUp(game, sceneQuestionShows, "sceneQuestion", 15000));
    game.screenshot("tip_help_scene_question");
    ASSERT_TRUE(game.actUntil(
        [&] {
            game.click(420, 481);
            game.moveMouse(790, 300);
        },
        [](const WindowReadBack& p) { return !sceneTipShows(p); }));
    // A first visit of a player brings the "closer look" tip 15 s without a
    // find, before the help (which it puts off): it is closed, and the case
    // left from the pause menu and continued.
    ASSERT_TRUE(tipHelpComesUp(game, sceneTipShows, "closerLook", 30000));
    game.screenshot("tip_help_closer_look");
    ASSERT_TRUE(game.actUntil(
        [&] {
            game.click(kTipOkX, kTipOkY);
            game.moveMouse(790, 300);
        },
        [](const WindowReadBack& p) { return !sceneTipShows(p); }));
    game.key("Escape");
    ASSERT_TRUE(tipHelpComesUp(game, pauseMenuWithContinueShows, "pauseMenu"));
    game.click(kPauseSaveX, kPauseSaveY);
    ASSERT_TRUE(tipHelpComesUp(game, mainMenuClearShows, "mainMenu"));
    ASSERT_TRUE(game.actUntil(
        [&] {
            game.click(GameHarness::kPlayX, GameHarness::kPlayY);
            game.moveMouse(790, 300);
        },
        [](const WindowReadBack& p) { return shelfShows(p) || !mainMenuClearShows(p); }));
    // The case left unfinished opens its page by itself.
    ASSERT_TRUE(tipHelpComesUp(game, continueShows, "continue"));
    game.click(595, 345);
    game.moveMouse(790, 300);

    // The scene again: 15 s without a find bring the help, its arrow on
    // the pipe. One click there gives one hint, and the help goes.
    ASSERT_TRUE(tipHelpComesUp(game, hintHelpShows, "help", 30000));
    game.screenshot("tip_help_points_at_pipe");
    const std::vector<unsigned long> hintsBefore = hintCount(game.screenshot());
    game.click(kPipeX, kPipeY);
    game.moveMouse(790, 300);
    auto hintUsed = [&](const WindowReadBack& p) { return !hintHelpShows(p) && hintCount(p) != hintsBefore; };
    ASSERT_TRUE(tipHelpComesUp(game, hintUsed, "hint", 5000)) << "the hints counter stays as it was";
    game.letRun(1000);
    const WindowReadBack after = game.screenshot("tip_help_hint_given");
    const std::vector<unsigned long> hintsAfter = hintCount(after);
    EXPECT_TRUE(game.screenHolds(
        [&](const WindowReadBack& p) { return !hintHelpShows(p) && hintCount(p) == hintsAfter; }, 2000))
        << "one hint for one click";
    EXPECT_EQ(game.quitWithYes(), 0);
}
