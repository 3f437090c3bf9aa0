// The case shelf and the demo case in the running program: the shelf opens
// from the main menu's Play (with the tutorial question the first
// time), its book lights up, the locked vials explain themselves, the
// book's page starts the stand-in case screen, which runs out of time, is
// solved and left; the solved case gets its ribbon and opens the first
// story volume, whose journal is leafed through and closed; the result is still there in the next run, and a case left
// unfinished reopens its page. Each screen is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The shelf's green wallpaper left of the bookcase, and the map's paper at
// its full brightness: the fade onto the shelf (which has the input while
// it runs) is over.
bool shelfShows(const WindowReadBack& p)
{
    return near(p.at(20, 300), 38, 58, 48, 14) && near(p.at(640, 80), 236, 222, 188, 4);
}
// The demo case's book in its normal face (blue leather), clickable.
bool bookOpen(const WindowReadBack& p) { return shelfShows(p) && near(p.at(132, 230), 40, 70, 120, 18); }
// The gold seal of the demo case's ribbon, fully faded in.
bool ribbonShows(const WindowReadBack& p) { return shelfShows(p) && near(p.at(152, 318), 215, 175, 85, 30); }
// Story volume I: red leather when it opens, grey while closed.
bool storyOneOpen(const WindowReadBack& p) { return shelfShows(p) && near(p.at(104, 120), 130, 40, 40, 30); }
// The journal over the shelf: its gilt frame at the screen's left edge and
// the paper of its right page.
bool journalShows(const WindowReadBack& p)
{
    return near(p.at(4, 300), 230, 200, 120, 40) && near(p.at(450, 500), 246, 236, 210, 12);
}
// The harbour picture of the first spread: the lighthouse's red band.
bool harbourShows(const WindowReadBack& p) { return near(p.at(617, 128), 200, 50, 40, 30); }
// The journal's round button bottom right in its gold face (normal or
// under the pointer): the next button, or close in its place; grey while
// a page turns.
bool nextReady(const WindowReadBack& p) { return near(p.at(672, 530), 219, 186, 110, 28); }
// The close button's cross on the last spread.
bool closeReady(const WindowReadBack& p) { return journalShows(p) && near(p.at(688, 514), 80, 40, 20, 30); }
// The vials' tooltip: its dark backing below the pointer, kept left of the
// screen's right edge (some of these points fall on its white letters).
bool tooltipShows(const WindowReadBack& p)
{
    int nDark = 0;
    for (int x : { 560, 610, 660, 710, 760 })
        nDark += near(p.at(x, 340), 15, 15, 15, 15) ? 1 : 0;
    return nDark >= 3;
}
// The open book's leather, left of the left page (the bookcase's wood
// below it is browner).
bool pageShows(const WindowReadBack& p) { return near(p.at(68, 300), 112, 36, 30, 12); }
// The start button (green) or the continue button (blue) on the right page,
// once the page's contents have faded in (and without the pointer over it).
bool startShows(const WindowReadBack& p) { return pageShows(p) && near(p.at(530, 345), 50, 95, 60, 30); }
bool continueShows(const WindowReadBack& p) { return pageShows(p) && near(p.at(530, 345), 45, 80, 125, 30); }
// The message card's wooden frame left of its middle (the tutorial
// question shows on the same card).
bool genericCardShows(const WindowReadBack& p) { return near(p.at(198, 300), 70, 42, 22, 30); }
// The time's-up card: the pocket watch's rim above the OK button.
bool timesUpShows(const WindowReadBack& p)
{
    return near(p.at(367, 260), 150, 110, 50, 35) && near(p.at(345, 351), 60, 110, 60, 35);
}
// The stand-in case screen's "Solve the case" button.
bool standInCaseShows(const WindowReadBack& p) { return near(p.at(140, 412), 96, 58, 30, 35); }
// The main menu, clear of any page.
bool mainMenuShows(const WindowReadBack& p) { return GameHarness::mainMenuShows(p) && !pageShows(p); }
// The red "SOLVED" stamp of the signature on the left page.
bool signatureShows(const WindowReadBack& p) { return near(p.at(278, 433), 209, 106, 92, 45); }

// Waits for the screen; when it does not come up, what shows instead is
// kept as "shelf_failed_<what>".
bool comesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat)
{
    if (game.waitForScreen(check, 8000))
        return true;
    game.screenshot("shelf_failed_" + sWhat);
    return false;
}

// From the main menu to the shelf by Play, the pointer then out of the way;
// Play again when the menu's own fade back from the shelf still had the
// click.
void openShelf(GameHarness& game)
{
    EXPECT_TRUE(game.actUntil(
        [&] {
            game.click(GameHarness::kPlayX, GameHarness::kPlayY);
            game.moveMouse(790, 300);
        },
        [](const WindowReadBack& p) { return shelfShows(p) || !mainMenuShows(p); }));
}

} // namespace

TEST(ProgramCasePage, TheDemoCaseIsPlayedFromTheShelfAndItsResultIsKept)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));

    // The first visit asks the tutorial question over the shelf.
    openShelf(game);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return shelfShows(p) && genericCardShows(p); }, "tutorial"));
    // Its Yes and No fade in after the card's bounce.
    ASSERT_TRUE(
        game.waitForScreen([](const WindowReadBack& p) { return near(p.at(280, 345), 60, 110, 60, 35); }, 8000));
    game.screenshot("tutorial_question");
    // No, again until the book shows clickable: a click that came while
    // the buttons still faded in is lost, and one more on the shelf there
    // does nothing. The vials stay locked.
    if (!game.actUntil(
            [&game] {
                game.click(470, 342);
                game.moveMouse(790, 300);
            },
            bookOpen))
        FAIL() << "the question did not go: " << game.screenshot("shelf_failed_bookOpen").ok();
    EXPECT_FALSE(storyOneOpen(game.screenshot("shelf")));

    // The vials' tooltip, and their message on a click.
    game.moveMouse(690, 300);
    ASSERT_TRUE(comesUp(game, tooltipShows, "tooltip"));
    game.screenshot("shelf_vials_tooltip");
    game.click(690, 300);
    ASSERT_TRUE(comesUp(game, genericCardShows, "vialsMessage"));
    game.screenshot("shelf_vials_locked");
    game.click(400, 350);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return bookOpen(p) && !genericCardShows(p); }, "back"));

    // The book opens its page; Start, and the clock runs out.
    game.click(152, 230);
    ASSERT_TRUE(comesUp(game, startShows, "startShows"));
    game.screenshot("case_page");
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, standInCaseShows, "standInCaseShows"));
    game.screenshot("standin_case");
    game.key("t");
    ASSERT_TRUE(comesUp(game, timesUpShows, "timesUpShows"));
    game.screenshot("times_up");
    // Its OK ends the case: back past the page to the shelf.
    game.key("Return");
    game.moveMouse(790, 300);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return bookOpen(p) && !pageShows(p); }, "afterTimesUp"));

    // Again, and solved this time: the page writes the signature.
    game.click(152, 230);
    ASSERT_TRUE(comesUp(game, startShows, "startShows"));
    EXPECT_FALSE(signatureShows(game.screenshot()));
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, standInCaseShows, "standInCaseShows"));
    game.key("s");
    ASSERT_TRUE(game.waitForScreen(signatureShows, 10000));
    // The best values have faded in after two seconds.
    EXPECT_TRUE(game.screenHolds(signatureShows, 2500));
    game.screenshot("case_page_completed");
    game.key("Escape");

    // Back on the shelf the ribbon fades in and the first story volume
    // opens its journal: two spreads, turned both ways by the round
    // buttons, the last closed by the cross in the next button's place.
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return ribbonShows(p) && storyOneOpen(p); }, "ribbon"));
    game.screenshot("shelf_solved");
    game.click(117, 108);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return journalShows(p) && harbourShows(p) && nextReady(p); }, "journal"));
    game.screenshot("journal_spread_1");
    game.click(682, 520);
    ASSERT_TRUE(comesUp(game, closeReady, "spread2"));
    // The left page has faded in once the cross has shown for a moment.
    EXPECT_TRUE(game.screenHolds(closeReady, 400));
    game.screenshot("journal_spread_2");
    game.click(118, 520);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return harbourShows(p) && nextReady(p) && !closeReady(p); }, "back"));
    game.click(682, 520);
    ASSERT_TRUE(comesUp(game, closeReady, "lastAgain"));
    game.click(682, 520);
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return ribbonShows(p) && !journalShows(p); }, "journalClosed"));

    // The menu plaque leaves for the main menu.
    game.click(690, 550);
    ASSERT_TRUE(comesUp(game, mainMenuShows, "mainMenuShows"));
    ASSERT_EQ(game.quitWithYes(), 0);
    EXPECT_NE(game.log().find("M: == END =="), std::string::npos);

    // The next run: no question; the ribbon shows at once, and the page
    // the signature.
    ASSERT_TRUE(game.startToFirstScreen());
    openShelf(game);
    ASSERT_TRUE(comesUp(game, ribbonShows, "ribbonAtOnce"));
    EXPECT_FALSE(genericCardShows(game.screenshot()));
    game.click(152, 230);
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return startShows(p) && signatureShows(p); }, 8000));
    game.screenshot("case_page_solved");

    // Started and left unfinished: the page closes; the next visit to the
    // shelf goes straight to the page, which offers to continue.
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, standInCaseShows, "standInCaseShows"));
    game.key("Escape");
    ASSERT_TRUE(comesUp(
        game, [](const WindowReadBack& p) { return shelfShows(p) && !pageShows(p); }, "leftCase"));
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, mainMenuShows, "mainMenuShows"));
    openShelf(game);
    ASSERT_TRUE(comesUp(game, continueShows, "continueShows"));
    game.screenshot("case_page_continue");
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, ribbonShows, "shelfAgain"));
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, mainMenuShows, "mainMenuShows"));
    EXPECT_EQ(game.quitWithYes(), 0);
}
