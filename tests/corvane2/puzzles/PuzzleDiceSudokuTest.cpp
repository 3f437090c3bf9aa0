// The dice sudoku headless through real frames: a Latin square completed by
// drags with one solve and the emerald, the warning faces of dice in
// conflict and their return, where a drop lands (19 and 57 pixels), drops
// on a taken cell, a full board that repeats a value, fixed dice, the
// mirrored tray, and broken scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleDiceSudoku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const char* const kSudokuScene =
    "Offset 0 0\nBackground sd_bg\nValidAreaBackground\nSfxSelect sd_pick\nSfxSnap sd_snap\n"
    "TimeToEnd 0.5\n";

// A Latin square: the value of a cell.
int latin(int nColumn, int nRow) { return (nColumn + nRow) % 6 + 1; }

std::string place(int nColumn, int nRow, int nValue)
{
    return "Place " + std::to_string(nColumn) + " " + std::to_string(nRow) + " " + std::to_string(nValue) + "\n";
}

class DiceTest : public ::testing::Test {
protected:
    DiceTest()
    {
        m_env.addSolid("sd_bg", 800, 600, Color(40, 60, 50, 255), false);
        for (int v = 1; v <= 6; ++v) {
            const std::string sDie = "c04_s01_sudo_die" + std::to_string(v);
            m_env.addSolid(sDie, 30, 30, Color(240, 235, 220, 255));
            m_env.addSolid(sDie + "_gold", 30, 30, Color(230, 190, 60, 255));
            m_env.addSolid(sDie + "_grey", 30, 30, Color(140, 140, 140, 255));
            m_env.addSolid(sDie + "_wrong", 30, 30, Color(220, 60, 50, 255));
        }
        m_env.addSolid("c04_s01_sudo_ruby", 40, 40, Color(200, 20, 60, 255));
        m_env.addSolid("c04_s01_sudo_emerald", 40, 40, Color(20, 200, 90, 255));
        m_env.addSounds({ "sd_pick", "sd_snap" });
    }

    PuzzleDiceSudoku* start(const std::string& sPlaces)
    {
        if (m_pPuzzle) {
            m_env.m_pOwner->closeModesAbove();
            m_env.runFor(1);
        }
        m_pPuzzle = m_env.start<PuzzleDiceSudoku>("dicesudoku", kSudokuScene + sPlaces);
        return m_pPuzzle;
    }
    // A die of the value still in the tray.
    Orn::SmartPtr<SudokuPiece> trayDie(int nValue)
    {
        for (const Orn::SmartPtr<SudokuPiece>& pDie : m_pPuzzle->getDice())
            if (pDie->m_nValue == nValue && !pDie->m_bPlaced && !pDie->m_bFixed
                && pDie->getSprite()->getX() >= 409 - 20)
                return pDie;
        return Orn::SmartPtr<SudokuPiece>();
    }
    // Drags the die by its centre so that its centre lands on the point.
    void dragTo(const Orn::SmartPtr<SudokuPiece>& pDie, Point to)
    {
        Point from = pDie->getSprite()->getPosition();
        m_env.drag({ from, from + Point(10, 10), to });
    }
    std::string faceAt(int nColumn, int nRow) { return imageOf(m_pPuzzle->getDieAt(nColumn, nRow)->getSprite()); }
    int solveReports() const
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
    PuzzleDiceSudoku* m_pPuzzle = nullptr;
};

TEST_F(DiceTest, ALatinSquareCompletedByDropsSolvesOnceAndTurnsTheRubyIntoAnEmerald)
{
    std::string sPlaces;
    for (int c = 0; c < 6; ++c)
        sPlaces += place(c, 0, latin(c, 0));
    start(sPlaces);
    EXPECT_EQ(faceAt(2, 0), "c04_s01_sudo_die3");
    // The fixed dice come from the tray's top row.
    EXPECT_TRUE(m_pPuzzle->getDice()[0]->m_bFixed);
    for (int r = 1; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            Orn::SmartPtr<SudokuPiece> pDie = trayDie(latin(c, r));
            ASSERT_TRUE(pDie);
            dragTo(pDie, m_pPuzzle->getCellCenter(c, r));
            ASSERT_EQ(m_pPuzzle->getDieAt(c, r), pDie) << c << "," << r;
            EXPECT_EQ(faceAt(c, r), "c04_s01_sudo_die" + std::to_string(latin(c, r)) + "_gold");
        }
    }
    EXPECT_EQ(imageOf(m_pPuzzle->getRuby()), "c04_s01_sudo_emerald");
    std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sd_snap"), 30);
    EXPECT_EQ(std::count(played.begin(), played.end(), "sd_pick"), 30);
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(DiceTest, DiceInConflictShowWarningFacesUntilTheConflictGoes)
{
    start(place(0, 0, 1));
    Orn::SmartPtr<SudokuPiece> pDie = trayDie(1);
    dragTo(pDie, m_pPuzzle->getCellCenter(3, 0));
    EXPECT_EQ(faceAt(3, 0), "c04_s01_sudo_die1_wrong");
    EXPECT_EQ(faceAt(0, 0), "c04_s01_sudo_die1_grey");
    // Picking it up empties its cell and clears the fixed die's warning.
    Point from = pDie->getSprite()->getPosition();
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) + 10, static_cast<int>(from.y) + 10);
    EXPECT_FALSE(m_pPuzzle->getDieAt(3, 0));
    EXPECT_EQ(faceAt(0, 0), "c04_s01_sudo_die1");
    Point to = m_pPuzzle->getCellCenter(3, 1);
    m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
    m_env.release(static_cast<int>(to.x), static_cast<int>(to.y));
    EXPECT_EQ(faceAt(3, 1), "c04_s01_sudo_die1_gold");
    // A column conflict as well.
    dragTo(trayDie(1), m_pPuzzle->getCellCenter(0, 4));
    EXPECT_EQ(faceAt(0, 4), "c04_s01_sudo_die1_wrong");
    EXPECT_EQ(faceAt(0, 0), "c04_s01_sudo_die1_grey");
    EXPECT_EQ(faceAt(3, 1), "c04_s01_sudo_die1_gold");
}

TEST_F(DiceTest, ADropLandsWithin19PixelsOfACellAndUpTo57BeforeTheFirstColumn)
{
    // Each row: where the die's centre is dropped (from the centre of cell
    // (0, 0) at (86, 116)), and the cell it lands in (-1: it stays there).
    struct Case {
        int dx, dy, nColumn, nRow;
    };
    const Case aCases[] = {
        { 19, 0, 0, 0 },
        { 20, 0, 1, 0 },
        { 0, 19, 0, 0 },
        { 0, 20, 0, 1 },
        { 195 + 19, 0, 5, 0 },
        { 195 + 20, 0, -1, -1 },
        { -57, 0, 0, 0 },
        { -58, 0, -1, -1 },
        { 0, -57, 0, 0 },
        { 0, -58, -1, -1 },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        start("");
        Orn::SmartPtr<SudokuPiece> pDie = trayDie(2);
        Point to(static_cast<float>(86 + c.dx), static_cast<float>(116 + c.dy));
        dragTo(pDie, to);
        if (c.nColumn < 0) {
            EXPECT_FALSE(pDie->m_bPlaced);
            EXPECT_EQ(pDie->getSprite()->getPosition(), to);
            EXPECT_EQ(imageOf(pDie->getSprite()), "c04_s01_sudo_die2_gold");
        } else {
            EXPECT_EQ(m_pPuzzle->getDieAt(c.nColumn, c.nRow), pDie);
            EXPECT_EQ(pDie->getSprite()->getPosition(), m_pPuzzle->getCellCenter(c.nColumn, c.nRow));
        }
    }
}

TEST_F(DiceTest, ADieDroppedOnATakenCellStaysOnTopOutsideTheBoardAndFixedDiceNeverMove)
{
    start(place(0, 0, 1));
    Orn::SmartPtr<SudokuPiece> pFixed = m_pPuzzle->getDieAt(0, 0);
    Orn::SmartPtr<SudokuPiece> pDie = trayDie(2);
    dragTo(pDie, m_pPuzzle->getCellCenter(0, 0));
    EXPECT_FALSE(pDie->m_bPlaced);
    EXPECT_EQ(m_pPuzzle->getDieAt(0, 0), pFixed);
    EXPECT_EQ(imageOf(pDie->getSprite()), "c04_s01_sudo_die2_gold");
    EXPECT_GT(pDie->getSprite()->getZOrder(), pFixed->getSprite()->getZOrder());
    // The fixed die under it cannot be taken, even where it shows.
    dragTo(pDie, Point(300, 500));
    dragTo(pFixed, Point(300, 400));
    EXPECT_EQ(pFixed->getSprite()->getPosition(), m_pPuzzle->getCellCenter(0, 0));
    EXPECT_EQ(m_pPuzzle->getDieAt(0, 0), pFixed);
}

TEST_F(DiceTest, AFullBoardThatRepeatsAValueIsNotSolved)
{
    // A Latin square but for the last two cells of the bottom row, whose
    // values are dropped in swapped: each repeats a value of its column.
    std::string sPlaces;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (r != 5 || c < 4)
                sPlaces += place(c, r, latin(c, r));
    start(sPlaces);
    dragTo(trayDie(latin(5, 5)), m_pPuzzle->getCellCenter(4, 5));
    dragTo(trayDie(latin(4, 5)), m_pPuzzle->getCellCenter(5, 5));
    EXPECT_TRUE(m_pPuzzle->getDieAt(4, 5));
    EXPECT_TRUE(m_pPuzzle->getDieAt(5, 5));
    EXPECT_FALSE(m_pPuzzle->isSolved());
    EXPECT_EQ(imageOf(m_pPuzzle->getRuby()), "c04_s01_sudo_ruby");
    EXPECT_EQ(faceAt(5, 5), "c04_s01_sudo_die" + std::to_string(latin(4, 5)) + "_wrong");
    m_env.runFor(1000);
    EXPECT_EQ(solveReports(), 0);
}

TEST_F(DiceTest, AboutHalfTheTrayLiesMirroredDifferentlyOnEachEntry)
{
    start("");
    int nMirrored = 0;
    for (const Orn::SmartPtr<SudokuPiece>& pDie : m_pPuzzle->getDice())
        nMirrored += pDie->getSprite()->getScaleX() < 0.0f ? 1 : 0;
    EXPECT_GT(nMirrored, 0);
    EXPECT_LT(nMirrored, 36);
    // The tray: six rows of the values 1 to 6, centred on their places.
    EXPECT_EQ(m_pPuzzle->getDice()[7]->getSprite()->getPosition(), Point(409 + 33, 69 + 34));
    EXPECT_EQ(m_pPuzzle->getDice()[7]->getSprite()->getBounds().getCenter(), Point(409 + 33, 69 + 34));
}

TEST_F(DiceTest, BrokenScriptsNameTheirLine)
{
    std::string sSeven;
    for (int i = 0; i < 7; ++i)
        sSeven += place(i % 6, i / 6, 1);
    // A Latin square fixed but for its last cell, and whole.
    std::string sAllButOne;
    for (int i = 0; i < 35; ++i)
        sAllButOne += place(i % 6, i / 6, latin(i % 6, i / 6));
    const std::pair<std::string, std::string> aCases[] = {
        { "Place 0 0 7\n", "Number 7 out of range (1 to 6) in bad.txt line 1" },
        { "Place 0 0 0\n", "Number 0 out of range (1 to 6) in bad.txt line 1" },
        { "Place 6 0 1\n", "Number 6 out of range (0 to 5) in bad.txt line 1" },
        { "Place 1 1 2\nPlace 1 1 3\n", "Place on cell (1, 1) a second time in bad.txt line 2" },
        { "Place 1 1\n", "Script word 'Place' needs at least 3 values (the line has 2) in bad.txt line 1" },
        // Fixed dice no play could bring out of conflict: two of a value in
        // a row (so never seven of a value) or a column, or a set that no
        // filled board keeps (column 0 has 3 and 6 left for rows 2 and 4,
        // which both hold a 3).
        { sSeven,
            "Place of value 1 on cell (1, 0) in bad.txt line 2 repeats the 1 fixed on cell (0, 0) in its row: the "
            "board could never be solved" },
        { "Place 2 3 4\nPlace 0 0 1\nPlace 2 5 4\n",
            "Place of value 4 on cell (2, 5) in bad.txt line 3 repeats the 4 fixed on cell (2, 3) in its column: the "
            "board could never be solved" },
        { "Place 0 3 4\nPlace 0 5 5\nPlace 0 1 1\nPlace 2 4 3\nPlace 4 2 3\nPlace 0 0 2\n",
            "No board that keeps the dice of the Place lines lets every value stand once in each row and column, by "
            "the end of the script in bad.txt line 6: it could never be solved" },
        // Only a drop tests the solve: with every cell fixed no die is
        // left to drop.
        { sAllButOne, "" },
        { sAllButOne + place(5, 5, latin(5, 5)),
            "Place on cell (5, 5) in bad.txt line 36 fixes the last empty cell: with every die fixed none is left to "
            "drop, and only a drop solves the board" },
        { "ValidAreaBackground\nBackground sd_bg\n",
            "ValidAreaBackground needs a Background before it in bad.txt line 1" },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(m_env.enterError<PuzzleDiceSudoku>("dicesudoku", c.first), c.second);
    }
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(DiceDemo, TheDemoSquareIsCompletedByDropsAndReportedOnce)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    for (const char* pszArchive : { "/case_4.dat", "/audio.dat" })
        env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + pszArchive);
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c04_s01_sudoku.txt");
    PuzzleDiceSudoku* pPuzzle = env.start<PuzzleDiceSudoku>("dicesudoku", pScript->asString().getBuffer());
    // The given dice read off the board; the rest completes the Latin
    // square of the demo's own solution, each value from the tray.
    static const int s_aRows[6] = { 0, 3, 1, 4, 2, 5 };
    static const int s_aColumns[6] = { 2, 0, 4, 1, 5, 3 };
    int nGiven = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const int v = (s_aRows[r] + s_aColumns[c]) % 6 + 1;
            if (pPuzzle->getDieAt(c, r)) {
                EXPECT_EQ(pPuzzle->getDieAt(c, r)->m_nValue, v);
                ++nGiven;
                continue;
            }
            Orn::SmartPtr<SudokuPiece> pDie;
            for (const Orn::SmartPtr<SudokuPiece>& pCandidate : pPuzzle->getDice())
                if (!pDie && pCandidate->m_nValue == v && !pCandidate->m_bPlaced)
                    pDie = pCandidate;
            ASSERT_TRUE(pDie);
            Point from = pDie->getSprite()->getPosition();
            env.drag({ from, from + Point(10, 10), pPuzzle->getCellCenter(c, r) });
            ASSERT_EQ(pPuzzle->getDieAt(c, r), pDie);
        }
    }
    EXPECT_EQ(nGiven, 12);
    EXPECT_EQ(imageOf(pPuzzle->getRuby()), "c04_s01_sudo_emerald");
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
