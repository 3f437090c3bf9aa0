// The demo case's suspects stage in the running program: opened by X on the
// developer page, its start speech, the sorting grid with its headers and
// the faded misplaced suspects, and leaving it through the pause menu.
#include "GameHarness.h"
#include "SuspectsStage.h"
#include "TalkScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The swap tip's dark blue.
bool swapTipShows(const WindowReadBack& p) { return near(p.at(400, 350), 25, 35, 70, 20); }

// From the developer page to the sorting grid: X opens the stage, the start
// speech's button goes on, and once the headers have come the swap tip
// shows; its OK closes it. With bShots, each step is kept as a screenshot.
void reachTheSortingGrid(GameHarness& game, bool bShots)
{
    ASSERT_TRUE(game.startToDeveloperPage());
    if (bShots)
        game.screenshot("developer_page_suspects_key");
    game.key("x");
    ASSERT_TRUE(game.waitForScreen(speechShows, 10000));
    if (bShots)
        game.screenshot("suspects_start_speech");
    ASSERT_TRUE(game.actUntil(
        [&game] {
            game.click(460, 482);
            game.moveMouse(700, 560);
        },
        [](const WindowReadBack& p) { return boardShows(p) && !speechShows(p); }, 15000, 4000));
    ASSERT_TRUE(game.waitForScreen(swapTipShows, 10000));
    if (bShots)
        game.screenshot("suspects_swap_tip");
    ASSERT_TRUE(game.actUntil([&game] { game.click(490, 440); },
        [](const WindowReadBack& p) { return boardShows(p) && !swapTipShows(p); }, 10000, 3000));
}

} // namespace

TEST(ProgramSuspectsStage, TheSortingGridShows)
{
    GameHarness game;
    reachTheSortingGrid(game, true);
    if (HasFatalFailure())
        return;
    game.moveMouse(795, 300);
    EXPECT_TRUE(game.screenHolds([](const WindowReadBack& p) { return !swapTipShows(p); }, 1000));
    game.screenshot("suspects_sorting_grid");
}

// The pointer over each suspect of the grid shows the suspect's card in the
// left panel (from y 164): its name, its facts two to a row (rows from y 200
// and 220), its description. The second row holds a height in figures: at
// the description's size its figures stand 10 pixels tall; a card whose
// facts shrank to fit a long one drew them 7 tall.
TEST(ProgramSuspectsStage, EachSuspectsCardShowsItsFactsAsLargeAsItsDescription)
{
    GameHarness game;
    reachTheSortingGrid(game, false);
    if (HasFatalFailure())
        return;
    // The card's text, light on the panel, in the rows from y0 to y1.
    const auto inkRows = [](const WindowReadBack& p, int y0, int y1) {
        std::vector<int> rows;
        for (int y = y0; y < y1; ++y)
            for (int x = 12; x < 140; ++x)
                if (near(p.at(x, y), 245, 232, 200, 40)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    // The card's name and first rows, pixel by pixel.
    const auto cardTop = [](const WindowReadBack& p) {
        std::vector<unsigned long> pixels;
        for (int y = 164; y < 240; ++y)
            for (int x = 12; x < 140; ++x)
                pixels.push_back(p.at(x, y));
        return pixels;
    };
    const int kColumns[] = { 330, 470, 610 }, kRows[] = { 200, 370 };
    std::vector<unsigned long> previous = cardTop(game.screenshot());
    int nCard = 0;
    for (int y : kRows)
        for (int x : kColumns) {
            const std::string sShot = "suspects_card_" + std::to_string(++nCard);
            SCOPED_TRACE(sShot);
            // Another suspect's card: another name.
            ASSERT_TRUE(game.actUntil([&game, x, y] { game.moveMouse(x, y); },
                [&](const WindowReadBack& p) { return cardTop(p) != previous; }, 10000, 2000));
            const WindowReadBack p = game.screenshot(sShot);
            previous = cardTop(p);
            EXPECT_FALSE(inkRows(p, 200, 220).empty());
            const std::vector<int> height = inkRows(p, 220, 240);
            ASSERT_FALSE(height.empty());
            EXPECT_GE(height.back() - height.front() + 1, 9);
        }
}
