// The demo case in the running program: its page opens from the stand-in
// bottom screen (with the tutorial question above it the first time), the
// stand-in case screen starts, runs out of time, is solved and left; the
// completion presentation writes the signature, the result is still there
// in the next run; the abandon question and the message pop-up show. Each
// screen is kept as a screenshot.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The open book's leather, left of the left page.
bool pageShows(const WindowReadBack& p)
{
    return near(p.at(68, 300), 112, 36, 30, 30);
}
// The start button (green) or the continue button (blue) on the right page,
// once the page's contents have faded in (and without the pointer over it).
bool startShows(const WindowReadBack& p)
{
    return pageShows(p) && near(p.at(530, 345), 50, 95, 60, 30);
}
bool continueShows(const WindowReadBack& p)
{
    return pageShows(p) && near(p.at(530, 345), 45, 80, 125, 30);
}
// The message card's wooden frame left of its middle (the tutorial
// question shows on the same card), with its buttons faded in.
bool genericCardShows(const WindowReadBack& p)
{
    return near(p.at(198, 300), 70, 42, 22, 30);
}
// The time's-up card: the pocket watch's rim above the OK button.
bool timesUpShows(const WindowReadBack& p)
{
    return near(p.at(367, 260), 150, 110, 50, 35) && near(p.at(345, 351), 60, 110, 60, 35);
}
// The abandon question's frame, left of the OK button.
bool abandonShows(const WindowReadBack& p)
{
    return near(p.at(178, 300), 70, 42, 22, 30) && near(p.at(270, 341), 60, 110, 60, 35);
}
// The stand-in case screen's "Solve the case" button.
bool standInCaseShows(const WindowReadBack& p)
{
    return near(p.at(140, 412), 96, 58, 30, 35);
}
// The stand-in bottom screen's card, clear of any page.
bool standInMenuShows(const WindowReadBack& p)
{
    return near(p.at(400, 452), 230, 212, 170) && !pageShows(p);
}
// The red "SOLVED" stamp of the signature on the left page.
bool signatureShows(const WindowReadBack& p)
{
    return near(p.at(278, 433), 209, 106, 92, 45);
}

// Waits for the screen; when it does not come up, what shows
// instead is kept as "case_page_failed_<what>".
bool comesUp(GameHarness& game, const std::function<bool(const WindowReadBack&)>& check, const std::string& sWhat)
{
    if (game.waitForScreen(check, 8000))
        return true;
    game.screenshot("case_page_failed_" + sWhat);
    return false;
}

} // namespace

TEST(ProgramCasePage, TheDemoCaseIsPlayedFromItsPageAndItsResultIsKept)
{
    GameHarness game;
    ASSERT_TRUE(game.startToFirstScreen());

    // The first page a player opens comes with the tutorial question.
    game.moveMouse(760, 570);
    game.key("c");
    ASSERT_TRUE(comesUp(game, genericCardShows, "genericCardShows"));
    // Its Yes and No fade in after the card's bounce.
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(280, 345), 60, 110, 60, 35); }, 8000));
    game.screenshot("tutorial_question");
    game.click(470, 342);
    ASSERT_TRUE(comesUp(game, startShows, "startShows"));
    game.screenshot("case_page");

    // Start: the stand-in case; T lets its clock run out.
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, standInCaseShows, "standInCaseShows"));
    game.screenshot("standin_case");
    game.key("t");
    ASSERT_TRUE(comesUp(game, timesUpShows, "timesUpShows"));
    game.screenshot("times_up");
    // Its OK ends the case: back past the page to the bottom screen.
    game.key("Return");
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));

    // Again, and solved this time: the page writes the signature.
    game.moveMouse(760, 570);
    game.key("c");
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
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));
    ASSERT_EQ(game.quitWithYes(), 0);

    // The next run: the case is solved, its page shows the signature at
    // once; no tutorial question comes again.
    ASSERT_TRUE(game.startToFirstScreen());
    game.moveMouse(760, 570);
    game.key("c");
    ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return startShows(p) && signatureShows(p); }, 8000));
    EXPECT_FALSE(genericCardShows(game.screenshot("case_page_solved")));

    // Started and left unfinished: the page closes, and offers to continue.
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, standInCaseShows, "standInCaseShows"));
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));
    game.moveMouse(760, 570);
    game.key("c");
    ASSERT_TRUE(comesUp(game, continueShows, "continueShows"));
    game.screenshot("case_page_continue");
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));

    // Another case in progress: Start asks first; Esc keeps the page.
    game.key("a");
    game.moveMouse(760, 570);
    game.key("c");
    ASSERT_TRUE(comesUp(game, startShows, "startShows"));
    game.click(595, 345);
    ASSERT_TRUE(comesUp(game, abandonShows, "abandonShows"));
    game.screenshot("abandon_case");
    game.moveMouse(760, 570);
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, startShows, "startShows"));
    game.key("Escape");
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));

    // The message pop-up closes on its OK.
    game.key("m");
    ASSERT_TRUE(comesUp(game, genericCardShows, "genericCardShows"));
    game.screenshot("message");
    game.click(400, 350);
    ASSERT_TRUE(comesUp(game, standInMenuShows, "standInMenuShows"));
    EXPECT_EQ(game.quitWithYes(), 0);
}
