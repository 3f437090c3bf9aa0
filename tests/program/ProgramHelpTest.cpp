// The instructions pop-up in the running program: opened from the developer
// page over the page (which stays drawn around it), with a short and a long
// text, and closed by its OK button.
#include "GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The board's slate near its lower left corner, where no text reaches.
bool helpBoardShows(const WindowReadBack& p) { return near(p.at(312, 500), 24, 52, 44, 25); }

} // namespace

TEST(ProgramHelp, TheInstructionsPopUpOpensOverTheDeveloperPageAndOkClosesIt)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());

    for (const char* pszKey : { "i", "l" }) {
        SCOPED_TRACE(pszKey);
        game.key(pszKey);
        ASSERT_TRUE(game.waitForScreen(helpBoardShows, 5000));
        // The page stays drawn beside the board.
        const WindowReadBack shot = game.screenshot(std::string("help_") + pszKey);
        EXPECT_TRUE(GameHarness::developerPageShows(shot));
        // Keys do nothing while it is open.
        game.key("Escape");
        EXPECT_TRUE(game.screenHolds(helpBoardShows, 1000));
        game.click(480, 440);
        ASSERT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return !helpBoardShows(p); }, 5000));
        EXPECT_TRUE(GameHarness::developerPageShows(game.screenshot()));
    }
    EXPECT_EQ(game.quitWithYes(), 0);
}
