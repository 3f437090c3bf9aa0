// The player dialogs in the running program: the first run asks for a
// player on a card without Cancel, the player list opens from the main
// menu, a new player is made with timed play, players are deleted
// after the question, the last one's deletion asks for a new player, and
// the player made there is current in the next run; after a damaged
// settings file (not one at all, an old table that does not decode, or the
// game's own with a byte changed) the first card says so, and after a
// damaged player store the message card over the main menu, each also in
// the start after one that ended during the splash screen and only until
// it was seen; a player made
// while the settings file cannot be written is kept and the game says so; a
// name too wide for the card's field stops where it stopped fitting, with
// the caret inside the field; a name of twenty characters shows whole. Each
// dialog is kept as a screenshot.
#include "GameHarness.h"

#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Waits for the screen; when it does not come up, what shows instead is
// kept as "players_failed_<what>".
bool playersComesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check,
    const std::string& sWhat)
{
    return game.waitForScreenOrKeep(check, "players_failed_" + sWhat, 8000);
}

} // namespace

TEST(ProgramPlayers, PlayersAreMadeChosenAndDeletedThroughTheDialogs)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    // The first run cannot go on without a player.
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "firstRun"));
    game.screenshot("create_first_player");
    game.key("Escape");
    ASSERT_TRUE(game.createFirstPlayer("Ada"));

    openPlayerList(game);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "list"));
    EXPECT_FALSE(rowFilled(game.screenshot("player_list"), 1));

    // New: the card with Cancel, OK greyed out until a name is typed.
    game.click(270, 444);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 266); }, "create"));
    game.screenshot("create_player");
    game.type("Inspector Vale");
    game.click(327, 256);
    game.moveMouse(790, 20);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return okEnabled(p, 266); }, "okEnabled"));
    game.screenshot("create_player_named");
    game.key("Return");
    // Back on the list, the new player chosen below the first.
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 1); }, "two"));
    EXPECT_FALSE(rowChosen(game.screenshot("player_list_two"), 0));

    // The first player goes after the question.
    game.click(400, 154 + 19);
    game.click(368, 444);
    ASSERT_TRUE(playersComesUp(game, deleteShows, "delete"));
    game.screenshot("delete_player");
    game.click(325, 365);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); }, "one"));

    // Deleting the last one asks for a new player, without Cancel.
    game.click(368, 444);
    ASSERT_TRUE(playersComesUp(game, deleteShows, "deleteLast"));
    game.click(325, 365);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "noneLeft"));
    game.type("Bo");
    game.key("Return");
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0); }, "bo"));
    // Play makes him current.
    game.click(400, 492);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run keeps him, alone, and asks nothing.
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "nextRun"));
    openPlayerList(game);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 0) && !rowFilled(p, 1); },
        "listNextRun"));
    game.screenshot("player_list_next_run");
    game.click(418 + 47, 444);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenuAgain"));
    EXPECT_EQ(game.quitWithYes(), 0);
}

TEST(ProgramPlayers, APlayerMadeWhileTheSettingsCannotBeWrittenIsKeptAndTheGameSaysSo)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 326); }, "firstRun"));
    // The settings file becomes a folder: no write can replace it.
    std::filesystem::remove(game.settingsPath());
    std::filesystem::create_directory(game.settingsPath());
    game.type("Ada");
    game.key("Return");
    // The game goes on and says so on its message card over the main menu.
    ASSERT_TRUE(playersComesUp(game, GameHarness::genericCardShows, "notSaved"));
    game.screenshot("settings_not_saved");
    EXPECT_TRUE(game.isRunning());
    EXPECT_NE(game.log().find("Settings not saved"), std::string::npos) << game.log();
    game.click(400, 350);
    // The card fades out over the menu (slowly on a loaded machine); once
    // gone, it does not come back.
    ASSERT_TRUE(playersComesUp(
        game,
        [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !GameHarness::genericCardShows(p); },
        "mainMenu"));
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !GameHarness::genericCardShows(p); }, 1000));

    // Nothing was dropped: once the folder is gone, the exit writes the
    // player, and the next run starts with him.
    std::filesystem::remove(game.settingsPath());
    ASSERT_EQ(game.quitWithYes(), 0);
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "nextRun"));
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
    ASSERT_TRUE(playersComesUp(game, createShows, "wideNameCard"));
    game.type("MAXIMILIAN WOLFGANG1");
    game.moveMouse(700, 150);
    const auto fieldInk = [](const WindowReadBack& p, int x0, int x1) {
        return inkIn(p, x0, x1, 166, 204, 60, 35, 15);
    };
    ASSERT_TRUE(playersComesUp(
        game, [&](const WindowReadBack& p) { return fieldInk(p, 490, 600); }, "wideName"));
    WindowReadBack card = game.screenshot("wide_name_card");
    int nLastInk = 490;
    while (nLastInk < 600 && fieldInk(card, nLastInk + 1, 600))
        ++nLastInk;
    EXPECT_TRUE(near(card.at(nLastInk + 4, 185), 222, 202, 160, 14)) << "the last ink at x " << nLastInk;
    // A pause of the game's time after each: presses of one key sent back to
    // back are not all seen.
    for (int i = 0; i < 20; ++i) {
        game.key("BackSpace");
        game.letRun(150);
    }
    ASSERT_TRUE(playersComesUp(
        game, [&](const WindowReadBack& p) { return !fieldInk(p, 300, 600); }, "wideNameCleared"));
    // The card takes twenty characters: the last one typed is not taken.
    ASSERT_TRUE(game.createFirstPlayer("Wilhelmina Worthwoods"));
    game.moveMouse(700, 150);
    // On one line, the plate's last fifth reached: not "Wilhelmina" alone
    // over a cut second line.
    const auto plateInk = [](const WindowReadBack& p, int x0, int x1) {
        return inkIn(p, x0, x1, 526, 552, 250, 235, 200);
    };
    ASSERT_TRUE(playersComesUp(
        game, [&](const WindowReadBack& p) { return plateInk(p, 575, 620) && plateInk(p, 735, 775); }, "plate"));
    game.screenshot("long_name_plate");
    openPlayerList(game);
    ASSERT_TRUE(playersComesUp(game, listShows, "list"));
    game.screenshot("long_name_list");
    game.click(418 + 47, 444);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    // The high scores: the name ends short of the total's column.
    game.click(GameHarness::kHighScoresX, GameHarness::kHighScoresY);
    game.moveMouse(700, 150);
    ASSERT_TRUE(playersComesUp(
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
    ASSERT_TRUE(playersComesUp(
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

namespace {

// The settings file's table; empty when it does not read whole.
Orn::Hash<Orn::String, Orn::String> storedSettings(GameHarness& game)
{
    Orn::Hash<Orn::String, Orn::String> hSettings(97);
    if (SettingsFile::read(game.settingsPath().c_str(), hSettings) != SettingsFile::STATUS_READ)
        hSettings.clear();
    return hSettings;
}

// A start whose window is closed while the splash screen still covers the
// main menu, once the log has the line (what the menu reads below the
// splash screen is read by then); as a player who closes the game at once.
void endDuringTheSplash(GameHarness& game, const std::string& sLogLine)
{
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.waitForLog(sLogLine)) << game.log();
    game.requestClose();
    ASSERT_EQ(game.waitForExit(), 0);
}

// The damaged-settings card's notice, in red above its title.
bool damagedNoticeShows(const WindowReadBack& p) { return near(p.at(240, 100), 238, 208, 180, 20); }

// Two players, Kit and Kim, stored with Kim's record renamed to Kit: the
// store reads back only in part (the second Kit comes back numbered).
void storeTwoPlayersOneRenamed(GameHarness& game)
{
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Kit"));
    openPlayerList(game);
    game.click(270, 444);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && okGreyed(p, 266); }, "create"));
    game.type("Kim");
    game.key("Return");
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowChosen(p, 1); }, "two"));
    game.click(400, 492);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    ASSERT_EQ(game.quitWithYes(), 0);

    const char* const pszKey = "PLAYER_MANAGER_PLAYER_PROFILE_DATA";
    Orn::Hash<Orn::String, Orn::String> hSettings = storedSettings(game);
    ASSERT_TRUE(hSettings.hasKey(pszKey));
    std::string sText = hSettings.get(pszKey).getBuffer();
    for (size_t nAt = sText.find("Kim"); nAt != std::string::npos; nAt = sText.find("Kim", nAt))
        sText.replace(nAt, 3, "Kit");
    hSettings.set(pszKey, sText.c_str());
    SettingsFile::write(game.settingsPath().c_str(), hSettings);
}

} // namespace

// The damaged-settings card is the notice: a start that ends during the
// splash screen, before any card could show, keeps the file's bytes aside
// and leaves the notice in the defaults it saves, and the next start shows
// the card; the start after the one that showed it shows the plain card.
TEST(ProgramPlayers, TheDamagedSettingsCardComesInTheStartAfterOneThatEndedDuringTheSplash)
{
    GameHarness game;
    std::filesystem::create_directories(game.userFolder());
    writeFile(game.settingsPath(), "not a settings file");
    endDuringTheSplash(game, "P: <oIA\n");
    EXPECT_EQ(readFile(game.settingsPath() + ".bad"), "not a settings file");
    ASSERT_TRUE(storedSettings(game).hasKey("BadConfigNotice"))
        << "no notice waits in the settings (or the first start ended after its card showed)";

    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && damagedNoticeShows(p); }, "damagedNextStart"));
    game.screenshot("create_player_damaged_settings_next_start");
    EXPECT_EQ(game.quitWithYes(), 0);
    EXPECT_FALSE(storedSettings(game).hasKey("BadConfigNotice"));

    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return createShows(p) && !damagedNoticeShows(p); }, "plainAfterTold"));
    game.screenshot("create_player_after_damaged_settings_told");
    EXPECT_EQ(game.quitWithYes(), 0);
}

// A player store that reads only in part (a record renamed to the name of
// the one before it, so that it comes back numbered) is told in the game,
// on its message card over the main menu, as soon as the splash has gone;
// its one button goes on to the menu, whose list holds both players.
TEST(ProgramPlayers, ADamagedPlayerStoreIsToldOnTheMessageCardOverTheMainMenu)
{
    GameHarness game;
    storeTwoPlayersOneRenamed(game);
    if (HasFatalFailure())
        return;
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_TRUE(playersComesUp(game, GameHarness::genericCardShows, "damagedStore"));
    game.moveMouse(700, 150);
    game.screenshot("damaged_player_store_notice");
    EXPECT_NE(game.log().find("P: Stored profile 2 ('Kit') loaded as 'Kit (2)'"), std::string::npos) << game.log();
    EXPECT_NE(game.log().find("S: Message box [Player profiles] "), std::string::npos) << game.log();
    game.click(400, 350);
    ASSERT_TRUE(playersComesUp(
        game,
        [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !GameHarness::genericCardShows(p); },
        "mainMenuAfterNotice"));
    openPlayerList(game);
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && rowFilled(p, 1) && !rowFilled(p, 2); },
        "bothPlayers"));
    game.screenshot("damaged_player_store_list");
    game.click(418 + 47, 444);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenuAgain"));
    EXPECT_EQ(game.quitWithYes(), 0);
}

// A name typed to the end of the card's field ("WWWWWWWWWMMM" of what is
// typed, the widest letters) stands whole on the chosen row of the list,
// right of the row's red bookmark (x 268 to 282) and short of its end
// (x 538).
TEST(ProgramPlayers, TheWidestNameTheCardTakesStandsClearOfTheChosenRowsBookmark)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(playersComesUp(game, createShows, "card"));
    // A pause of the game's time after each: presses of one key sent back to
    // back are not all seen.
    for (char c : std::string("WWWWWWWWWMMM@WW")) {
        game.type(std::string(1, c));
        game.letRun(150);
    }
    game.key("Return");
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !createShows(p); }, "menu"));
    openPlayerList(game);
    // The first row chosen: gold above the name, which may stand anywhere
    // along it.
    ASSERT_TRUE(playersComesUp(
        game, [](const WindowReadBack& p) { return listShows(p) && near(p.at(400, 159), 246, 214, 128, 14); }, "list"));
    const WindowReadBack p = game.screenshot("widest_name_list");
    int nLeft = 800, nRight = -1;
    for (int y = 156; y < 190; ++y)
        for (int x = 258; x < 545; ++x)
            if (near(p.at(x, y), 60, 35, 15, 30)) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
    ASSERT_LT(nLeft, nRight);
    EXPECT_GE(nLeft, 286);
    EXPECT_LE(nRight, 534);
    // Whole, not cut short: twelve wide letters take 200 pixels.
    EXPECT_GE(nRight - nLeft, 190);
    game.click(418 + 47, 444);
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenu"));
    EXPECT_EQ(game.quitWithYes(), 0);
}

// The damaged store's message card likewise: a start that ends during the
// splash screen, the store read below it, leaves the notice in the
// settings, and the next start shows the card over the menu; the start
// after the one that showed it shows the menu alone.
TEST(ProgramPlayers, TheDamagedStoreCardComesInTheStartAfterOneThatEndedDuringTheSplash)
{
    GameHarness game;
    storeTwoPlayersOneRenamed(game);
    if (HasFatalFailure())
        return;
    endDuringTheSplash(game, "S: Message box [Player profiles] ");
    ASSERT_TRUE(storedSettings(game).hasKey("PLAYER_MANAGER_DAMAGE_NOTICE"))
        << "no notice waits in the settings (or the first start ended after its menu showed)";

    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_TRUE(playersComesUp(game, GameHarness::genericCardShows, "damagedStoreNextStart"));
    game.moveMouse(700, 150);
    game.screenshot("damaged_player_store_notice_next_start");
    game.click(400, 350);
    ASSERT_TRUE(playersComesUp(
        game,
        [](const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !GameHarness::genericCardShows(p); },
        "mainMenuAfterNotice"));
    EXPECT_EQ(game.quitWithYes(), 0);
    EXPECT_FALSE(storedSettings(game).hasKey("PLAYER_MANAGER_DAMAGE_NOTICE"));

    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_TRUE(playersComesUp(game, GameHarness::mainMenuShows, "mainMenuAfterTold"));
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !GameHarness::genericCardShows(p); }, 2000));
    game.screenshot("main_menu_after_damaged_store_told");
    EXPECT_EQ(game.quitWithYes(), 0);
}
