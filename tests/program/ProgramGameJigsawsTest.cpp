// The game's jigsaw demos in the running program: on the developer page
// the digits start them through the game's puzzle factory; the dig is
// brushed by a real click and left for later (the chrome's Later button), the map jigsaw shows its
// pieces in the tray, and each screen is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The dig: its dark tray and the first piece's soil.
bool digShows(const WindowReadBack& p)
{
    return near(p.at(400, 470), 70, 52, 40, 30) && nearOnPuzzle(p.at(100, 200), 100, 200, 112, 80, 50, 45);
}
// The map jigsaw: the parchment of its empty board above the tray.
bool mapBoardShows(const WindowReadBack& p)
{
    return near(p.at(300, 160), 220, 200, 160, 30) && near(p.at(770, 470), 70, 52, 40, 30);
}
// The station: the brick wall's red between its mortar lines.
bool stationShows(const WindowReadBack& p) { return near(p.at(378, 100), 170, 70, 50, 45); }

// Waits for the screen; when it does not come up, what shows instead is
// kept as "game_jigsaws_failed_<what>".
bool jigsawComesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat)
{
    return game.waitForScreenOrKeep(check, "game_jigsaws_failed_" + sWhat, 30000);
}

} // namespace

TEST(ProgramGameJigsaws, TheDigitsOfTheDeveloperPageStartTheGameJigsawDemos)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());

    // The station behind its brick wall; "Later" goes back.
    game.key("1");
    ASSERT_TRUE(jigsawComesUp(game, stationShows, "stationShows"));
    game.screenshot("game_jigsaw_collision");
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(jigsawComesUp(game, GameHarness::developerPageShows, "developerPageShows"));

    // The dig: a click on the first piece's soil starts a brush stroke.
    game.key("3");
    ASSERT_TRUE(jigsawComesUp(game, digShows, "digShows"));
    game.click(120, 130);
    game.screenshot("game_jigsaw_dig");
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(jigsawComesUp(game, GameHarness::developerPageShows, "developerPageShows"));

    // The map pieces in the tray, laid out from the dig's seed.
    game.key("4");
    ASSERT_TRUE(jigsawComesUp(game, mapBoardShows, "mapBoardShows"));
    game.screenshot("game_jigsaw_map");
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
    ASSERT_TRUE(jigsawComesUp(game, GameHarness::developerPageShows, "developerPageShows"));
    ASSERT_EQ(game.quitWithYes(), 0);
}
