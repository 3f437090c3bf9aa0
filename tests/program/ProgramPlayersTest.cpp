// The player dialogs in the running program: the player list opens from the
// stand-in bottom screen, a new player is made with timed play, players are
// deleted after the question, the last one's deletion opens the new-player
// card without Cancel, and the player made there is current in the next
// run. Each dialog is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The player list's sunken panel below its rows (no seventh row there).
bool listShows(const WindowReadBack& p)
{
    return near(p.at(300, 411), 222, 202, 160, 14) && near(p.at(340, 500), 40, 90, 55, 30);
}
// A name on a row: its row's paper line is chosen (gold) or not (pale).
bool rowChosen(const WindowReadBack& p, int nRow)
{
    return near(p.at(500, 154 + 43 * nRow + 19), 246, 214, 128, 14);
}
bool rowFilled(const WindowReadBack& p, int nRow)
{
    return rowChosen(p, nRow) || near(p.at(500, 154 + 43 * nRow + 19), 244, 232, 204, 10);
}
// The new-player card, its OK greyed out or not; with Cancel beside it or
// OK alone in the middle.
bool createShows(const WindowReadBack& p)
{
    return near(p.at(230, 300), 236, 220, 185, 20);
}
bool okGreyed(const WindowReadBack& p, int nOkLeft)
{
    return near(p.at(nOkLeft + 10, 480), 111, 119, 111, 20);
}
bool okEnabled(const WindowReadBack& p, int nOkLeft)
{
    return near(p.at(nOkLeft + 10, 480), 60, 110, 60, 25);
}
// The deletion question's red Delete button.
bool deleteShows(const WindowReadBack& p)
{
    return near(p.at(270, 372), 150, 45, 35, 30);
}
bool standInMenuShows(const WindowReadBack& p)
{
    return near(p.at(400, 452), 230, 212, 170);
}

bool comesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat)
{
    if (game.waitForScreen(check, 8000))
        return true;
    game.screenshot("players_failed_" + sWhat);
    return false;
}

} // namespace

TEST(ProgramPlayers, PlayersAreMadeChosenAndDeletedThroughTheDialogs)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    game.moveMouse(790, 20);
    game.key("p");
    // The stand-in's first player, chosen.
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "list"));
    EXPECT_FALSE(rowFilled(game.screenshot("player_list"), 1));

    // New: the card with Cancel, OK greyed out until a name is typed.
    game.click(270, 444);
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 266); }, "create"));
    game.screenshot("create_player");
    game.type("Inspector Vale");
    game.click(327, 256);
    game.moveMouse(790, 20);
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return okEnabled(p, 266); }, "okEnabled"));
    game.screenshot("create_player_named");
    game.key("Return");
    // Back on the list, the new player chosen below the first.
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 1); }, "two"));
    EXPECT_FALSE(rowChosen(game.screenshot("player_list_two"), 0));

    // The first player goes after the question.
    game.click(400, 154 + 19);
    game.click(368, 444);
    ASSERT_TRUE(comesUp(game, deleteShows, "delete"));
    game.screenshot("delete_player");
    game.click(325, 365);
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); },
        "one"));

    // Deleting the last one opens the new-player card without Cancel.
    game.click(368, 444);
    ASSERT_TRUE(comesUp(game, deleteShows, "deleteLast"));
    game.click(325, 365);
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "first"));
    game.screenshot("create_first_player");
    game.key("Escape");
    game.type("Ada");
    game.key("Return");
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "ada"));
    // Play makes her current.
    game.click(400, 492);
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standIn"));
    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run keeps her, alone.
    ASSERT_TRUE(game.startToFirstScreen());
    game.moveMouse(790, 20);
    game.key("p");
    ASSERT_TRUE(comesUp(game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); },
        "nextRun"));
    game.screenshot("player_list_next_run");
    game.click(430 + 45, 444);
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInAgain"));
    EXPECT_EQ(game.quitWithYes(), 0);
}
