// The game's puzzle chrome in the running program: N on the developer page
// opens the stand-in desk puzzle with a player's HUD and clock, its buttons
// laid out round the desk and a start card; the desk is cleared by real
// clicks, the end card taken and the stars rise before the page comes back.
// Each stage is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The stand-in puzzle's desk (400 x 300 at (270, 140)) and its things, in window pixels.
bool standInDeskShows(const WindowReadBack& p) { return near(p.at(290, 300), 40, 95, 60, 25); }
// A click card's paper over the desk.
bool cardShows(const WindowReadBack& p) { return standInDeskShows(p) && near(p.at(370, 330), 236, 220, 185, 30); }
bool weightShows(const WindowReadBack& p) { return standInDeskShows(p) && near(p.at(500, 290), 60, 110, 180, 40); }
bool envelopeShows(const WindowReadBack& p) { return standInDeskShows(p) && near(p.at(570, 270), 225, 200, 150, 30); }
bool letterShows(const WindowReadBack& p) { return standInDeskShows(p) && near(p.at(400, 250), 250, 246, 232, 20); }

} // namespace

TEST(ProgramPuzzleChrome, TheStandInPuzzleWearsTheFullChromeAndIsClearedToItsStars)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.key("n");
    ASSERT_TRUE(game.waitForScreen(cardShows)) << "the start card over the desk";
    game.screenshot("puzzle_chrome_start");
    // The card holds the desk: a click on the weight beside the card's
    // paper does nothing, a click on the card starts the puzzle.
    ASSERT_TRUE(game.actUntil([&] { game.click(380, 320); }, weightShows));
    game.screenshot("puzzle_chrome_playing");
    ASSERT_TRUE(game.actUntil([&] { game.click(500, 290); }, envelopeShows));
    ASSERT_TRUE(game.actUntil([&] { game.click(570, 270); }, letterShows));
    ASSERT_TRUE(game.actUntil([&] { game.click(400, 250); }, cardShows)) << "the end card";
    game.screenshot("puzzle_chrome_end_card");
    game.click(380, 320);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return standInDeskShows(p) && !cardShows(p); }));
    game.screenshot("puzzle_chrome_stars");
    ASSERT_TRUE(game.waitForScreen(GameHarness::developerPageShows));
}
