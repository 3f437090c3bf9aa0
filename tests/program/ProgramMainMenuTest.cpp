// The main menu in the running program, driven by real X events: the first
// run's player typed on the new-player card, then the menu's options (the
// sliders, the screen mode), the credits, the high scores, the player list,
// Play to the shelf and a case page, and Quit; the options are still there
// in the next run. Each screen is kept as a screenshot.
#include "DemoCase.h"
#include "GameHarness.h"

#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The options board's paper beside its captions.
bool optionsShow(const WindowReadBack& p) { return near(p.at(185, 470), 226, 207, 167, 25); }
// The credits' velvet beside the lines and on the band above them.
bool creditsShow(const WindowReadBack& p)
{
    return near(p.at(160, 300), 95, 14, 22, 14) && near(p.at(160, 80), 110, 18, 26, 14);
}
// The high-score card's paper left of its rows.
bool highScoresShow(const WindowReadBack& p) { return near(p.at(220, 300), 236, 220, 185, 25); }
// The player list's sunken panel.
bool playerListShows(const WindowReadBack& p) { return near(p.at(300, 411), 222, 202, 160, 14); }

// Waits for the screen; when it does not come up, what shows instead is
// kept as "menu_failed_<what>".
bool menuComesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat)
{
    return game.waitForScreenOrKeep(check, "menu_failed_" + sWhat, 8000);
}

// The x of the slider's thumb centre for a volume: the bar at bx, drawn
// half a thumb (6 pixels) to the right, the thumb running over 5..153.
int thumbX(int bx, int nVolume) { return bx + 6 + 5 + (148 * nVolume + 127) / 255; }

} // namespace

TEST(ProgramMainMenu, EveryScreenOfTheMenuIsReachedAndTheOptionsAreKept)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    game.moveMouse(700, 150);
    game.screenshot("menu");

    // Options: the sound slider to about 200, the music slider to about 60.
    game.click(GameHarness::kOptionsX, GameHarness::kOptionsY);
    ASSERT_TRUE(menuComesUp(game, optionsShow, "options"));
    // Each click again until its thumb shows there: a release that comes
    // as the board settles is dropped, leaving the thumb held, and the next
    // click lets it go where it belongs.
    for (int nBar : { 215, 397 }) {
        const int x = thumbX(nBar, nBar == 215 ? 200 : 60);
        ASSERT_TRUE(game.actUntil(
            [&game, x] {
                game.click(x, 171);
                game.moveMouse(700, 560);
            },
            [x](const WindowReadBack& p) { return near(p.at(x, 161), 215, 175, 85, 40); }))
            << "the thumb of the bar at " << nBar;
    }
    game.screenshot("options");

    // The credits above the options; a line has risen into the frame.
    game.click(252 + 72, 464 + 20);
    ASSERT_TRUE(menuComesUp(game, creditsShow, "credits"));
    ASSERT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) { return creditsShow(p) && p.countLight(200, 120, 600, 420) > 50; }, 8000));
    game.screenshot("credits");
    game.click(329 + 71, 450 + 22);
    ASSERT_TRUE(menuComesUp(game, optionsShow, "optionsAgain"));
    // OK stores the choices at once.
    game.click(397 + 72, 464 + 20);
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "menuAfterOptions"));
    {
        Orn::Hash<Orn::String, Orn::String> hSettings(97);
        ASSERT_EQ(SettingsFile::read(game.settingsPath().c_str(), hSettings), SettingsFile::STATUS_READ);
        const int nSound = hSettings.get("SoundVolume").toInt(), nMusic = hSettings.get("MusicVolume").toInt();
        EXPECT_NEAR(nSound, 200, 4);
        EXPECT_NEAR(nMusic, 60, 4);
    }

    // The high scores: the one player with no score yet.
    game.click(GameHarness::kHighScoresX, GameHarness::kHighScoresY);
    ASSERT_TRUE(menuComesUp(game, highScoresShow, "highScores"));
    game.moveMouse(700, 560);
    game.screenshot("high_scores");
    game.key("Escape");
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "menuAfterScores"));

    // The player list, and Play on it.
    game.click(GameHarness::kChangePlayerX, GameHarness::kChangePlayerY);
    ASSERT_TRUE(menuComesUp(game, playerListShows, "players"));
    game.screenshot("menu_player_list");
    game.click(400, 492);
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "menuAfterPlayers"));

    // Play: the shelf (the tutorial question first), the book's page.
    game.click(GameHarness::kPlayX, GameHarness::kPlayY);
    game.moveMouse(790, 300);
    ASSERT_TRUE(menuComesUp(
        game, [](const WindowReadBack& p) { return near(p.at(280, 345), 60, 110, 60, 35); }, "question"));
    // No, again until the book shows clickable: a click that came while
    // the buttons still faded in is lost, and one more on the shelf there
    // does nothing.
    if (!game.actUntil(
            [&game] {
                game.click(470, 342);
                game.moveMouse(790, 300);
            },
            bookOpen))
        FAIL() << "the question did not go: " << game.screenshot("menu_failed_shelf").ok();
    game.click(152, 230);
    // Its contents faded in: the Start button's green.
    ASSERT_TRUE(menuComesUp(game, startShows, "casePage"));
    game.screenshot("menu_case_page");
    game.key("Escape");
    ASSERT_TRUE(menuComesUp(
        game, [](const WindowReadBack& p) { return shelfShows(p) && !casePageShows(p); }, "shelfAgain"));
    game.key("Escape");
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "menuAfterShelf"));

    // Quit asks; Yes ends the program.
    game.click(GameHarness::kQuitX, GameHarness::kQuitY);
    ASSERT_TRUE(menuComesUp(
        game, [](const WindowReadBack& p) { return near(p.at(410, 332), 130, 50, 40); }, "quit"));
    game.screenshot("menu_quit");
    game.click(322, 322);
    EXPECT_EQ(game.waitForExit(), 0);

    // The next run: the options show the volumes chosen.
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "nextRun"));
    game.click(GameHarness::kOptionsX, GameHarness::kOptionsY);
    ASSERT_TRUE(menuComesUp(game, optionsShow, "optionsNextRun"));
    game.moveMouse(700, 560);
    WindowReadBack options = game.screenshot("options_next_run");
    // The thumbs' gold where the volumes put them.
    EXPECT_TRUE(near(options.at(thumbX(215, 200), 161), 215, 175, 85, 40));
    EXPECT_TRUE(near(options.at(thumbX(397, 60), 161), 215, 175, 85, 40));
    game.click(397 + 72, 464 + 20);
    ASSERT_TRUE(menuComesUp(game, GameHarness::mainMenuShows, "menuNextRun"));
    EXPECT_EQ(game.quitWithYes(), 0);
}
