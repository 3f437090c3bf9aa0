// The player dialogs in the running program: the first run asks for a
// player on a card without Cancel, the player list opens from the main
// menu, a new player is made with timed play, players are deleted
// after the question, the last one's deletion asks for a new player, and
// the player made there is current in the next run; after a damaged
// settings file (not one at all, an old table that does not decode, or the
// game's own with a byte changed) the first card says so, and after a
// damaged player store the message card over the main menu; a player made
// while the settings file cannot be written is kept and the game says so; a
// name too wide for the card's field stops where it stopped fitting, with
// the caret inside the field; a name of twenty characters shows whole. Each
// dialog is kept as a screenshot.
#include "GameHarness.h"

#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <zlib.h>

namespace {

// The player list's sunken panel below its rows (no seventh row there),
// and its Play button.
bool listShows(const WindowReadBack& p)
{
    return near(p.at(300, 411), 222, 202, 160, 14) && near(p.at(340, 500), 40, 90, 55, 30);
}
// A row's paper line: chosen (gold) or not (pale); empty rows are hidden.
bool rowChosen(const WindowReadBack& p, int nRow) { return near(p.at(500, 154 + 43 * nRow + 19), 246, 214, 128, 14); }
bool rowFilled(const WindowReadBack& p, int nRow)
{
    return rowChosen(p, nRow) || near(p.at(500, 154 + 43 * nRow + 19), 244, 232, 204, 10);
}
// The new-player card; its OK greyed out or not, beside Cancel (OK at 266)
// or alone in the middle (OK at 326).
bool createShows(const WindowReadBack& p) { return near(p.at(230, 300), 236, 220, 185, 20); }
bool okGreyed(const WindowReadBack& p, int nOkLeft) { return near(p.at(nOkLeft + 10, 480), 111, 119, 111, 20); }
bool okEnabled(const WindowReadBack& p, int nOkLeft) { return near(p.at(nOkLeft + 10, 480), 60, 110, 60, 25); }
// Some pixel of the rectangle (x0..x1, y0..y1, ends included) near the
// text's colour.
bool inkIn(const WindowReadBack& p, int x0, int x1, int y0, int y1, int r, int g, int b)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (near(p.at(x, y), r, g, b, 30))
                return true;
    return false;
}
// The message card's wooden frame left of its middle.
bool genericCardShows(const WindowReadBack& p) { return near(p.at(198, 300), 70, 42, 22, 30); }
// The deletion question's red Delete button.
bool deleteShows(const WindowReadBack& p) { return near(p.at(270, 372), 150, 45, 35, 30); }
// The list opened by the main menu's Change player button; again while
// it has not come (a click as the menu comes to the top can be dropped),
// since a click there beside the list does nothing.
void openPlayerList(GameHarness& game)
{
    game.actUntil(
        [&game] {
            game.click(GameHarness::kChangePlayerX, GameHarness::kChangePlayerY);
            game.moveMouse(790, 20);
        },
        listShows);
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
    // The first run cannot go on without a player.
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "firstRun"));
    game.screenshot("create_first_player");
    game.key("Escape");
    ASSERT_TRUE(game.createFirstPlayer("Ada"));

    openPlayerList(game);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "list"));
    EXPECT_FALSE(rowFilled(game.screenshot("player_list"), 1));

    // New: the card with Cancel, OK greyed out until a name is typed.
    game.click(270, 444);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 266); }, "create"));
    game.screenshot("create_player");
    game.type("Inspector Vale");
    game.click(327, 256);
    game.moveMouse(790, 20);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return okEnabled(p, 266); }, "okEnabled"));
    game.screenshot("create_player_named");
    game.key("Return");
    // Back on the list, the new player chosen below the first.
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 1); }, "two"));
    EXPECT_FALSE(rowChosen(game.screenshot("player_list_two"), 0));

    // The first player goes after the question.
    game.click(400, 154 + 19);
    game.click(368, 444);
    ASSERT_TRUE(comesUp(game, deleteShows, "delete"));
    game.screenshot("delete_player");
    game.click(325, 365);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); }, "one"));

    // Deleting the last one asks for a new player, without Cancel.
    game.click(368, 444);
    ASSERT_TRUE(comesUp(game, deleteShows, "deleteLast"));
    game.click(325, 365);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "noneLeft"));
    game.type("Bo");
    game.key("Return");
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "bo"));
    // Play makes him current.
    game.click(400, 492);
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run keeps him, alone, and asks nothing.
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "nextRun"));
    openPlayerList(game);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); },
        "listNextRun"));
    game.screenshot("player_list_next_run");
    game.click(418 + 47, 444);
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "mainMenuAgain"));
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramPlayers, APlayerMadeWhileTheSettingsCannotBeWrittenIsKeptAndTheGameSaysSo)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "firstRun"));
    // The settings file becomes a folder: no write can replace it.
    std::filesystem::remove(game.settingsPath());
    std::filesystem::create_directory(game.settingsPath());
    game.type("Ada");
    game.key("Return");
    // The game goes on and says so on its message card over the main menu.
    ASSERT_TRUE(comesUp(game, genericCardShows, "notSaved"));
    game.screenshot("settings_not_saved");
    EXPECT_TRUE(game.isRunning());
    EXPECT_NE(game.log().find("Settings not saved"), std::string::npos) << game.log();
    game.click(400, 350);
    // The card fades out over the menu (slowly on a loaded machine); once
    // gone, it does not come back.
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !genericCardShows(p); },
        "mainMenu"));
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !genericCardShows(p); }, 1000));

    // Nothing was dropped: once the folder is gone, the exit writes the
    // player, and the next run starts with him.
    std::filesystem::remove(game.settingsPath());
    ASSERT_EQ(game.quitWithYes(), 0);
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "nextRun"));
    EXPECT_FALSE(createShows(game.screenshot()));
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramPlayers, ATwentyCharacterNameShowsWholeOnThePlateTheListAndTheHighScores)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    // Twenty wide letters pass the name field's width: it takes what was
    // typed up to the first letter that did not fit ("MAXIMILIAN
    // WOLFGA"), and its caret stays inside the field's sunken panel: the
    // panel goes on right of the name's last ink (the caret's).
    ASSERT_TRUE(comesUp(game, createShows, "wideNameCard"));
    game.type("MAXIMILIAN WOLFGANG1");
    game.moveMouse(700, 150);
    const auto fieldInk = [](const WindowReadBack& p, int x0, int x1) {
        return inkIn(p, x0, x1, 166, 204, 60, 35, 15);
    };
    ASSERT_TRUE(comesUp(
        game, [&](const WindowReadBack& p) { return fieldInk(p, 490, 600); }, "wideName"));
    WindowReadBack card = game.screenshot("wide_name_card");
    int nLastInk = 490;
    while (nLastInk < 600 && fieldInk(card, nLastInk + 1, 600))
        ++nLastInk;
    EXPECT_TRUE(near(card.at(nLastInk + 4, 185), 222, 202, 160, 14)) << "the last ink at x " << nLastInk;
    // A pause after each: presses of one key sent back to back are not all
    // seen.
    for (int i = 0; i < 20; ++i) {
        game.key("BackSpace");
        game.letRun(150);
    }
    ASSERT_TRUE(comesUp(
        game, [&](const WindowReadBack& p) { return !fieldInk(p, 300, 600); }, "wideNameCleared"));
    // The card takes twenty characters: the last one typed is not taken.
    ASSERT_TRUE(game.createFirstPlayer("Wilhelmina Worthwoods"));
    game.moveMouse(700, 150);
    // On one line, the plate's last fifth reached: not "Wilhelmina" alone
    // over a cut second line.
    const auto plateInk = [](const WindowReadBack& p, int x0, int x1) {
        return inkIn(p, x0, x1, 526, 552, 250, 235, 200);
    };
    ASSERT_TRUE(comesUp(
        game, [&](const WindowReadBack& p) { return plateInk(p, 575, 620) && plateInk(p, 735, 775); }, "plate"));
    game.screenshot("long_name_plate");
    openPlayerList(game);
    ASSERT_TRUE(comesUp(game, listShows, "list"));
    game.screenshot("long_name_list");
    game.click(418 + 47, 444);
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    // The high scores: the name ends short of the total's column.
    game.click(GameHarness::kHighScoresX, GameHarness::kHighScoresY);
    game.moveMouse(700, 150);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return inkIn(p, 263, 300, 150, 168, 60, 35, 15); }, "highScores"));
    WindowReadBack scores = game.screenshot("long_name_high_scores");
    EXPECT_TRUE(inkIn(scores, 380, 430, 150, 168, 60, 35, 15));
    EXPECT_FALSE(inkIn(scores, 445, 505, 150, 168, 60, 35, 15));
}

namespace {

// Starts the game over a damaged settings file: it runs on, keeps the
// file's bytes aside as ".bad", and the first card says so in red above its
// title; a player made there is kept.
void expectSetAsideAndTold(GameHarness& game, const std::string& sDamaged, const std::string& sShot)
{
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && near(p.at(240, 100), 238, 208, 180, 20); },
        "damaged"));
    game.screenshot(sShot);
    EXPECT_TRUE(game.isRunning());
    EXPECT_EQ(readFile(game.settingsPath() + ".bad"), sDamaged);
    EXPECT_NE(game.log().find("G: ** Bad config, using defaults **"), std::string::npos) << game.log();
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    EXPECT_EQ(game.quitWithYes(), 0);
}

// The bytes of the deflate data inside a zlib stream, inflated without the
// zlib header and checksum; empty when they do not inflate whole.
std::string inflatedRaw(const std::string& sZlib)
{
    z_stream z = {};
    if (sZlib.size() < 6 || inflateInit2(&z, -15) != Z_OK)
        return "";
    std::string sOut(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sZlib.data() + 2));
    z.avail_in = static_cast<uInt>(sZlib.size() - 6);
    z.next_out = reinterpret_cast<Bytef*>(&sOut[0]);
    z.avail_out = static_cast<uInt>(sOut.size());
    const bool bWhole = inflate(&z, Z_FINISH) == Z_STREAM_END;
    sOut.resize(z.total_out);
    inflateEnd(&z);
    return bWhole ? sOut : "";
}

// The settings file with the first single-bit change of its deflate data
// that still inflates whole, to other bytes: only zlib's checksum tells it
// from the file the game wrote.
std::string changedPastAllButTheChecksum(const std::string& sFile)
{
    const std::string sPlain = inflatedRaw(sFile);
    for (size_t nAt = 2; nAt + 4 < sFile.size(); ++nAt) {
        for (int nBit = 0; nBit < 8; ++nBit) {
            std::string sChanged = sFile;
            sChanged[nAt] = static_cast<char>(sChanged[nAt] ^ (1 << nBit));
            const std::string sOther = inflatedRaw(sChanged);
            if (!sOther.empty() && sOther != sPlain)
                return sChanged;
        }
    }
    return "";
}

} // namespace

TEST(ProgramPlayers, TheFirstCardAfterADamagedSettingsFileSaysSo)
{
    const struct {
        const char* pszShot;
        std::string sBytes;
    } aCases[] = {
        { "create_player_damaged_settings", "not a settings file" },
        // An old-format table whose bucket refers back to an object it
        // never held.
        { "create_player_damaged_settings_old_table",
            std::string("\x78\x9c\xab\x48\x66\xcc\x28\xf6\x60\x02\x62\x06\x91\xff\xff\xff\x83\x18\x40\xea\x3f\x83\xb0"
                        "\x1b\x23\x00\x98\x6a\x0b\xb1",
                30) },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszShot);
        GameHarness game;
        std::filesystem::create_directories(game.userFolder());
        writeFile(game.settingsPath(), c.sBytes);
        expectSetAsideAndTold(game, c.sBytes, c.pszShot);
    }
}

TEST(ProgramPlayers, AByteChangedInTheGamesOwnSettingsFileIsCaughtAndTheFirstCardSaysSo)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Bo"));
    ASSERT_EQ(game.quitWithYes(), 0);
    const std::string sDamaged = changedPastAllButTheChecksum(readFile(game.settingsPath()));
    ASSERT_FALSE(sDamaged.empty());
    writeFile(game.settingsPath(), sDamaged);
    expectSetAsideAndTold(game, sDamaged, "create_player_changed_settings_byte");
}

// A player store that reads only in part (a record renamed to the name of
// the one before it, so that it comes back numbered) is told in the game,
// on its message card over the main menu, as soon as the splash has gone;
// its one button goes on to the menu, whose list holds both players.
TEST(ProgramPlayers, ADamagedPlayerStoreIsToldOnTheMessageCardOverTheMainMenu)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Kit"));
    openPlayerList(game);
    game.click(270, 444);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 266); }, "create"));
    game.type("Kim");
    game.key("Return");
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 1); }, "two"));
    game.click(400, 492);
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    ASSERT_EQ(game.quitWithYes(), 0);

    {
        const char* const pszKey = "PLAYER_MANAGER_PLAYER_PROFILE_DATA";
        Orn::Hash<Orn::String, Orn::String> hSettings(97);
        ASSERT_EQ(SettingsFile::read(game.settingsPath().c_str(), hSettings), SettingsFile::STATUS_READ);
        std::string sText = hSettings.get(pszKey).getBuffer();
        for (size_t nAt = sText.find("Kim"); nAt != std::string::npos; nAt = sText.find("Kim", nAt))
            sText.replace(nAt, 3, "Kit");
        hSettings.set(pszKey, sText.c_str());
        SettingsFile::write(game.settingsPath().c_str(), hSettings);
    }
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_TRUE(comesUp(game, genericCardShows, "damagedStore"));
    game.moveMouse(700, 150);
    game.screenshot("damaged_player_store_notice");
    EXPECT_NE(game.log().find("P: Stored profile 2 ('Kit') loaded as 'Kit (2)'"), std::string::npos) << game.log();
    EXPECT_NE(game.log().find("S: Message box [Player profiles] "), std::string::npos) << game.log();
    game.click(400, 350);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !genericCardShows(p); },
        "mainMenuAfterNotice"));
    openPlayerList(game);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowFilled(p, 1) && !rowFilled(p, 2); },
        "bothPlayers"));
    game.screenshot("damaged_player_store_list");
    game.click(418 + 47, 444);
    ASSERT_TRUE(comesUp(game, GameHarness::mainMenuShows, "mainMenuAgain"));
    EXPECT_EQ(game.quitWithYes(), 0);
}
