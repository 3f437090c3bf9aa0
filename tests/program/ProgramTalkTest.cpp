// The talk screens in the running program, opened from the developer page
// on their demo data: the conversation turns its two pages and
// closes on OK; the puzzle hint closes by its OK button; the evidence
// scene opens with its tips anew, its tutorial tip first; the demo video
// plays on black and Escape skips it; the demo cut-scene shows its bar, name plate and lines
// and ends by its skip button. Each screen is kept as a screenshot.
#include "GameHarness.h"
#include "HintNote.h"
#include "PauseMenu.h"
#include "SceneTip.h"
#include "TalkScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The speech window with its button faded in (the next button brown, the
// OK button green).
bool speechButton(const WindowReadBack& p, int r, int g, int b)
{
    return speechShows(p) && near(p.at(410, 482), r, g, b, 40);
}
// The video letterboxed: black round its picture (the video's own black, a
// little short of 0), the night sky in it.
bool videoWithSkyShows(const WindowReadBack& p)
{
    const unsigned long sky = p.at(600, 200);
    return near(p.at(40, 40), 12, 12, 12, 12) && near(p.at(400, 560), 12, 12, 12, 12)
        && ((sky & 0xFF) > 25 || ((sky >> 8) & 0xFF) > 15);
}
// A speaker on the right: the name plate's brass face at both ends of the
// bar's right part, and walnut where the left speaker's plate stands.
bool maidPlateShows(const WindowReadBack& p)
{
    return near(p.at(632, 490), 196, 160, 92, 20) && near(p.at(760, 490), 196, 160, 92, 20)
        && near(p.at(128, 490), 70, 43, 25, 20);
}

} // namespace

TEST(ProgramTalk, TheTalkScreensOpenOnTheirDemoDataAndClose)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.screenshot("talk_keys");

    // The conversation: three entries on the first page, two on the
    // second; the button says OK there.
    game.key("s");
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return speechButton(p, 110, 70, 35); }, 5000));
    game.moveMouse(700, 560);
    game.screenshot("speech");
    // A loaded machine may drop a click that comes with the pointer's
    // arrival, so the clicks are done again while nothing has changed; the
    // retry waits long enough that a click taken has shown its page.
    const auto clickButton = [&game] {
        game.click(460, 482);
        game.moveMouse(700, 560);
    };
    // The first page's rows fade out: where the butler's dark coat stood
    // (third row) the paper shows as it does beside it.
    ASSERT_TRUE(game.actUntil(
        clickButton,
        [](const WindowReadBack& p) {
            const unsigned long paper = p.at(340, 430);
            return speechButton(p, 60, 110, 60)
                && near(p.at(257, 425), (paper >> 16) & 0xFF, (paper >> 8) & 0xFF, paper & 0xFF, 12);
        },
        15000, 8000));
    game.screenshot("speech_last_page");
    // A click that comes after the pop-up has gone falls on the page's
    // picture, which takes none.
    ASSERT_TRUE(game.actUntil(clickButton, GameHarness::developerPageShows));

    // The puzzle hint: its OK button has faded in after a second.
    game.key("p");
    ASSERT_TRUE(game.waitForScreen(hintShows, 5000));
    EXPECT_TRUE(game.screenHolds(hintShows, 1200));
    game.screenshot("puzzle_hint");
    ASSERT_TRUE(game.actUntil([&game] { game.click(290, 448); }, GameHarness::developerPageShows));

    // The evidence scene with its tips anew: the tutorial tip at once; its
    // "Yes" keeps tips on; the pause menu's Save comes back to the page.
    game.key("a");
    ASSERT_TRUE(game.waitForScreen(evidenceTipShows, 10000));
    game.screenshot("evidence_tips_anew");
    ASSERT_TRUE(game.actUntil([&game] { game.click(kSceneTipYesX, kSceneTipYesY); }, evidenceSceneShows));
    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(pauseMenuShows, 5000));
    game.click(kPauseSaveX, kPauseSaveY);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));

    // The demo video: Escape skips it.
    game.key("v");
    ASSERT_TRUE(game.waitForScreen(videoWithSkyShows, 5000));
    game.screenshot("video");
    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));

    // The demo cut-scene: its bar after the opening fade, the inspector's
    // line; the next button goes on, skip ends it after the closing fade.
    game.key("u");
    ASSERT_TRUE(game.waitForScreen(cutsceneShows, 5000));
    game.moveMouse(400, 200);
    game.screenshot("cutscene");
    // The maid, mirrored on the right, has her name plate on the right.
    game.click(730, 568);
    EXPECT_TRUE(game.waitForScreen(maidPlateShows, 5000));
    game.screenshot("cutscene_maid");
    game.click(730, 568);
    game.screenshot("cutscene_long_line");
    game.click(755, 20);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));

    EXPECT_EQ(game.quitWithYes(), 0);
}

// The demo cut-scene's narrator: the line after the maid's second one. Its
// name plate stands on the raised middle of the walnut bar (walnut round
// it, not the street) and its name in the plate's middle.
TEST(ProgramTalk, TheNarratorsPlateStandsOnTheBarWithTheNameInItsMiddle)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.key("u");
    ASSERT_TRUE(game.waitForScreen(cutsceneShows, 5000));
    // The plate's light brass face (not the bar's darker brass) on a row
    // above the name (y 426); the name's dark ink below.
    const auto plateAt = [](const WindowReadBack& p, int x) { return near(p.at(x, 426), 196, 160, 92, 12); };
    const auto narratorShows = [&](const WindowReadBack& p) { return plateAt(p, 340) && plateAt(p, 440); };
    // The line's field, pixel by pixel: each line by the next button, again
    // while the line has not changed (a click during the opening fade is
    // dropped).
    const auto lineField = [](const WindowReadBack& p) {
        std::vector<unsigned long> pixels;
        for (int y = 526; y < 590; y += 2)
            for (int x = 44; x < 670; x += 2)
                pixels.push_back(p.at(x, y));
        return pixels;
    };
    for (int nLine = 1; nLine < 5; ++nLine) {
        SCOPED_TRACE(nLine);
        const std::vector<unsigned long> shown = lineField(game.screenshot());
        ASSERT_TRUE(game.actUntil(
            [&game] {
                game.click(730, 568);
                game.moveMouse(790, 300);
            },
            [&](const WindowReadBack& p) { return lineField(p) != shown; }, 15000, 3000));
    }
    ASSERT_TRUE(game.waitForScreen(narratorShows, 5000));
    const WindowReadBack p = game.screenshot("cutscene_narrator");
    int nPlateLeft = 800, nPlateRight = -1, nInkLeft = 800, nInkRight = -1;
    for (int x = 200; x < 600; ++x)
        if (plateAt(p, x)) {
            nPlateLeft = std::min(nPlateLeft, x);
            nPlateRight = std::max(nPlateRight, x);
        }
    for (int x = nPlateLeft; x <= nPlateRight; ++x)
        for (int y = 428; y < 452; ++y)
            if (near(p.at(x, y), 50, 30, 10, 25)) {
                nInkLeft = std::min(nInkLeft, x);
                nInkRight = std::max(nInkRight, x);
            }
    ASSERT_LT(nInkLeft, nInkRight);
    EXPECT_NEAR((nInkLeft + nInkRight) / 2.0, (nPlateLeft + nPlateRight) / 2.0, 3.0)
        << "the plate from x " << nPlateLeft << " to " << nPlateRight;
    // Walnut below the plate, at its middle and past its rim on either side.
    for (int x : { nPlateLeft - 8, (nPlateLeft + nPlateRight) / 2, nPlateRight + 8 })
        EXPECT_TRUE(near(p.at(x, 462), 74, 45, 26, 20)) << std::hex << p.at(x, 462) << " at x " << std::dec << x;
    game.click(755, 20);
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
