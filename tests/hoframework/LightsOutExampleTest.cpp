// The example puzzle of the README's "Adding a puzzle" (example/): one
// header, one source, one word table and one registration line make a
// puzzle a manager creates by its word and a player solves by clicks.
#include "StockPuzzleHarness.h"

#include "example/PuzzleLightsOut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A plus of five lamps around the centre of a 3 x 3 grid of 40-pixel
// cells from (100, 100), moved by the offset (10, 0).
const char* const kPlus = "Offset 10 0\nColumns 3\nRows 3\nCellSize 40\nOrigin 100 100\nSfxToggle click\n"
                          "LampImages lamp_on lamp_off\nLit 1 0\nLit 0 1\nLit 1 1\nLit 2 1\nLit 1 2\nTimeToEnd 0.5\n";

class LightsOutExample : public ::testing::Test {
protected:
    LightsOutExample()
    {
        m_env.addSolid("lamp_on", 40, 40, Color(255, 230, 0, 255));
        m_env.addSolid("lamp_off", 40, 40, Color(40, 40, 40, 255));
        m_env.addSounds({ "click" });
    }

    // The centre of the lamp's cell.
    void clickLamp(int nColumn, int nRow) { m_env.click(130 + 40 * nColumn, 120 + 40 * nRow); }
    std::string lit(PuzzleLightsOut* pPuzzle)
    {
        std::string s;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                s += pPuzzle->isLit(c, r) ? '#' : '.';
        return s;
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(LightsOutExample, TheRegistrationLineMakesItAndClicksSolveIt)
{
    SuspendableModeManager& manager = m_env.m_pOwner->m_manager;
    manager.registerFactory("LightsOut", &makeMode<PuzzleLightsOut>);
    m_env.addText("plus.txt", kPlus);
    SuspendableMode* pMode =
        manager.createMode("lightsout", "LightsOut::plus", Orn::List<Orn::String>(Orn::String("plus.txt")));
    PuzzleLightsOut* pPuzzle = dynamic_cast<PuzzleLightsOut*>(pMode);
    ASSERT_TRUE(pPuzzle);
    EXPECT_EQ(pPuzzle->getBaseName(), "LightsOut");
    pPuzzle->setCustomizer(new RecordingCustomizer(m_env.m_pOwner, pPuzzle, &m_env.m_calls));
    m_env.m_pOwner->m_pLastPuzzle = pPuzzle;
    m_env.app()->pushMode(pPuzzle);
    EXPECT_EQ(lit(pPuzzle), ".#.###.#.");
    EXPECT_EQ(imageOf(pPuzzle->getLamps()[1]), "lamp_on");
    EXPECT_EQ(positionOf(pPuzzle->getLamps()[1]), "150,100");

    // A corner toggles itself and its two neighbours; a second click puts
    // them back; a click beside the grid does nothing.
    m_env.forgetPlayed();
    clickLamp(0, 0);
    EXPECT_EQ(lit(pPuzzle), "#...##.#.");
    EXPECT_EQ(imageOf(pPuzzle->getLamps()[0]), "lamp_on");
    clickLamp(0, 0);
    m_env.click(50, 50);
    EXPECT_EQ(lit(pPuzzle), ".#.###.#.");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "click", "click" }));

    // The centre puts out the plus: solved, and the owner hears it after
    // TimeToEnd; later clicks change nothing.
    m_env.m_calls.clear();
    clickLamp(1, 1);
    EXPECT_EQ(lit(pPuzzle), ".........");
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    m_env.runFor(600);
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
    EXPECT_EQ(m_env.app()->getTopMode(), m_env.m_pOwner);
}

TEST_F(LightsOutExample, ItsWordsFailNamingTheLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "Columns 13\n", "Number 13 out of range (1 to 12) in bad.txt line 1" },
             Case { "LampImages lamp_on lamp_off\nLit 3 0\n", "Number 3 out of range (0 to 2) in bad.txt line 2" },
             Case { "LampImages lamp_on lamp_off\nLit 0 0\nRows 4\nLit 0 3\n",
                 "Columns or Rows after the first Lit line in bad.txt line 4" },
             Case { "Wrap maybe\n", "Invalid boolean value 'maybe' in bad.txt line 1" },
             Case { "Origin 5\n", "Script word 'Origin' needs at least 2 values (the line has 1) in bad.txt line 1" },
             Case { "Columns 2\n", "Lights-out script 'bad.txt' has no LampImages" },
         }) {
        EXPECT_EQ(m_env.enterError<PuzzleLightsOut>("LightsOut", c.pszScript), c.pszMessage) << c.pszScript;
    }
}
