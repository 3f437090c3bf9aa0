// The game's puzzle demos in the running program, opened with the keys 5 to
// 9 of the developer page: the cash register, the ship knobs and the
// pouring jars played to their end by real clicks; the seating plan shown
// and left for later; the shooting gallery (whack-a-mole) showing its
// targets, taking a throw and left for later.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The developer page, where no puzzle covers it.
bool developerPageShown(const WindowReadBack& p) { return GameHarness::developerPageShows(p); }

// Clicks until the screen shows the click's effect, three times at most: a
// click the loaded machine loses is sent again.
bool clickUntil(GameHarness& game, int x, int y, const std::function<bool(const WindowReadBack&)>& check)
{
    for (int i = 0; i < 3; ++i) {
        game.click(x, y);
        if (game.waitForScreen(check))
            return true;
    }
    return false;
}

// The register stands with its corner at (250, 0); tab n shows its white
// face in its own place of the window.
bool tabShows(const WindowReadBack& p, int n)
{
    return near(p.at(250 + 112 + 2 + 26 * (n - 1) + 6, 88), 250, 246, 232, 25);
}

void playRegister(GameHarness& game)
{
    // The receipt beside the register, and tab 1 in its window.
    ASSERT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) {
            return nearOnPuzzle(p.at(150, 240), 150, 240, 248, 244, 230, 15) && tabShows(p, 1);
        },
        10000));
    const int aKeyCentres[10][2] = { {}, { 382, 258 }, { 427, 258 }, { 472, 258 }, { 517, 258 }, { 562, 258 },
        { 407, 290 }, { 452, 290 }, { 497, 290 }, { 542, 290 } };
    int nStep = 1;
    // Each key slides the next tab in; the last opens the drawer with its
    // coins.
    auto drawerOpen = [](const WindowReadBack& p) { return near(p.at(350, 330), 230, 200, 90, 30); };
    for (int nKey : { 4, 3, 8, 7, 9, 6, 5, 1, 2 }) {
        ++nStep;
        auto shown = [nStep, drawerOpen](
                         const WindowReadBack& p) { return nStep <= 9 ? tabShows(p, nStep) : drawerOpen(p); };
        ASSERT_TRUE(clickUntil(game, aKeyCentres[nKey][0], aKeyCentres[nKey][1], shown)) << "key " << nKey;
        if (nStep == 5)
            game.screenshot("puzzle_demo_register_tabs");
    }
    game.screenshot("puzzle_demo_register_open");
}

void playSeating(GameHarness& game)
{
    // The rules' card and the empty chairs; drags are played headless (the
    // demo's test in tests/corvane2), here the table shows and is left for
    // later.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) {
        return nearOnPuzzle(p.at(150, 250), 150, 250, 248, 242, 224, 15) && near(p.at(404, 300), 150, 62, 66, 20);
    }));
    game.screenshot("puzzle_demo_seating");
    ASSERT_TRUE(clickUntil(game, GameHarness::kLaterX, GameHarness::kLaterY, developerPageShown));
}

void playShipKnobs(GameHarness& game)
{
    // The board's sea between the ships.
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(264, 200), 60, 120, 170, 20); }, 10000));
    game.screenshot("puzzle_demo_shipknobs");
    // Knob 0 and knob 2 raise their columns, knob 5 turns row 1; each time
    // a ship of the line arrives up (its hull 12 pixels below its up point)
    // before the next knob is turned.
    struct Turn {
        int nKnobX, nKnobY, nShipX, nShipY;
    };
    const Turn aTurns[] = { { 217, 520, 210, 164 - 39 + 12 }, { 423, 520, 424, 164 - 39 + 12 },
        { 608, 238, 317, 263 - 39 + 12 } };
    for (const Turn& turn : aTurns) {
        ASSERT_TRUE(clickUntil(game, turn.nKnobX, turn.nKnobY,
            [&turn](const WindowReadBack& p) {
                unsigned long n = p.at(turn.nShipX, turn.nShipY);
                return near(n, 200, 50, 44, 30) || near(n, 50, 150, 70, 30);
            }))
            << "knob at " << turn.nKnobX << "," << turn.nKnobY;
    }
    game.screenshot("puzzle_demo_shipknobs_met");
}

// The level mark's blue bubble beside a jar, left of its number.
bool markShows(const WindowReadBack& p, int x, int y) { return near(p.at(x, y), 40, 80, 120, 25); }

void playSodaGallon(GameHarness& game)
{
    // After the opening, jar 0's mark (8 cups) beside it.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return markShows(p, 496, 252); }, 10000));
    game.screenshot("puzzle_demo_sodagallon");
    // Jar 0 lit (selected), then poured into jar 1: jar 1's mark at 5.
    auto jar0Lit = [](const WindowReadBack& p) { return near(p.at(420, 420), 115, 185, 210, 40); };
    ASSERT_TRUE(clickUntil(game, 440, 346, jar0Lit));
    ASSERT_TRUE(clickUntil(game, 580, 385, [](const WindowReadBack& p) { return markShows(p, 628, 330); }));
    // Jar 1 into jar 2: 2 cups left in jar 1.
    auto jar1Lit = [](const WindowReadBack& p) { return near(p.at(562, 440), 115, 185, 210, 40); };
    ASSERT_TRUE(clickUntil(game, 580, 385, jar1Lit));
    ASSERT_TRUE(clickUntil(game, 700, 411, [](const WindowReadBack& p) { return markShows(p, 628, 410); }));
    game.screenshot("puzzle_demo_sodagallon_measured");
    // The measure into the pot (jar 1's mark goes), then the last click.
    ASSERT_TRUE(clickUntil(game, 260, 310, [](const WindowReadBack& p) { return !markShows(p, 628, 410); }));
    game.screenshot("puzzle_demo_sodagallon_pot");
    ASSERT_TRUE(clickUntil(game, 260, 310, developerPageShown));
}

// A target of the gallery standing up with a duck's or a star's face: the
// point on its face, left of its mark; (-1, -1) when none stands.
std::pair<int, int> goodTargetUp(const WindowReadBack& p)
{
    const int aX[3] = { 230, 400, 570 }, aBase[3] = { 230, 360, 560 };
    for (int nPlace = 8; nPlace >= 0; --nPlace) {
        const int x = aX[nPlace % 3] - 20, y = aBase[nPlace / 3] - 45;
        if (near(p.at(x, y), 250, 210, 60, 20) || near(p.at(x, y), 90, 170, 240, 20))
            return std::make_pair(x, y);
    }
    return std::make_pair(-1, -1);
}

void playWhackAMole(GameHarness& game)
{
    // The booth's back wall.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(160, 200), 60, 90, 120, 20); }));
    std::pair<int, int> target(-1, -1);
    ASSERT_TRUE(game.waitForScreen([&target](const WindowReadBack& p) {
        target = goodTargetUp(p);
        return target.first >= 0;
    }));
    game.screenshot("puzzle_demo_whackamole");
    // A throw at it: it falls over (or, when the ball came late, has
    // dropped already); either way its face leaves that point.
    game.click(target.first, target.second);
    ASSERT_TRUE(game.waitForScreen([&target](const WindowReadBack& p) {
        return !near(p.at(target.first, target.second), 250, 210, 60, 20)
            && !near(p.at(target.first, target.second), 90, 170, 240, 20);
    }));
    game.screenshot("puzzle_demo_whackamole_thrown");
    // "Later" leaves the gallery for the stand-in screen.
    game.click(GameHarness::kLaterX, GameHarness::kLaterY);
}

} // namespace

TEST(ProgramPuzzleDemos, EachDemoOpensWithItsKeyAndIsPlayed)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    game.screenshot("puzzle_demo_developer_page");

    ASSERT_TRUE(game.actUntil([&game] { game.key("5"); },
        [](const WindowReadBack& p) { return nearOnPuzzle(p.at(150, 240), 150, 240, 248, 244, 230, 15); }));
    playRegister(game);
    ASSERT_TRUE(game.waitForScreen(developerPageShown, 10000));

    ASSERT_TRUE(game.actUntil([&game] { game.key("6"); },
        [](const WindowReadBack& p) { return nearOnPuzzle(p.at(150, 250), 150, 250, 248, 242, 224, 15); }));
    playSeating(game);
    ASSERT_TRUE(game.waitForScreen(developerPageShown, 10000));

    ASSERT_TRUE(game.actUntil([&game] { game.key("7"); },
        [](const WindowReadBack& p) { return near(p.at(264, 200), 60, 120, 170, 20); }));
    playShipKnobs(game);
    ASSERT_TRUE(game.waitForScreen(developerPageShown, 10000));

    ASSERT_TRUE(game.actUntil([&game] { game.key("8"); },
        [](const WindowReadBack& p) { return near(p.at(166, 440), 24, 18, 16, 15); }));
    playSodaGallon(game);
    ASSERT_TRUE(game.waitForScreen(developerPageShown, 10000));

    ASSERT_TRUE(game.actUntil([&game] { game.key("9"); },
        [](const WindowReadBack& p) { return near(p.at(160, 200), 60, 90, 120, 20); }));
    playWhackAMole(game);
    ASSERT_TRUE(game.waitForScreen(developerPageShown, 10000));

    EXPECT_EQ(game.quitWithYes(), 0);
}
