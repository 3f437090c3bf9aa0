// The grid-rotate puzzle headless through real frames: the layout and the
// random start on square and hex grids, turning by button, rows and columns
// that lock, half and fake tiles, the solve with and without LockItems, the
// end under EndForegroundWaitClick, and bad scripts.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleGridRotate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingGridRotate : public PuzzleGridRotate {
public:
    using PuzzleGridRotate::PuzzleGridRotate;

    // Counts every CB_SOLVED callback before passing it on. The tests use this to check that the
    // solve is posted once only: it stays at 1 after a later click on a solved board, and at 0
    // while a row still waits.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        // Forwarding keeps the base class's own handling of every callback, so counting does not
        // change how the puzzle reacts.
        PuzzleGridRotate::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

class PuzzleGridRotateTest : public ::testing::Test {
protected:
    // Each tile picture is 40 by 40, so a tile's centred hot spot comes to (20, 20), as the first
    // test checks.
    PuzzleGridRotateTest()
    {
        m_env.addSolid("ok", 40, 40, Color(0, 255, 0, 255));
        m_env.addSolid("no", 40, 40, Color(255, 0, 0, 255));
        m_env.addSounds({ "sel", "good" });
    }

    CountingGridRotate* start(const std::string& sScript)
    {
        // Every fixture script starts with three extra lines, which shift its line numbers. The
        // bad-script test therefore calls enterError directly. The script names GOOD, yet the
        // played list shows "good", so the sound is found whatever its case. TimeToEnd 0.5 is why
        // the tests run 600 ms before they expect the owner back on top.
        m_pPuzzle =
            m_env.start<CountingGridRotate>("GridRotate", "SfxSelect sel\nSfxCorrect GOOD\nTimeToEnd 0.5\n" + sScript);
        return m_pPuzzle;
    }
    // Indexes the tile list, which the first test shows is in row order: left to right, then the
    // next row.
    PuzzleGridItem* tile(int i) { return m_pPuzzle->getTiles()[i]; }
    // Sets the tiles' angles, in list order, as the random start might have.
    void turnTo(std::initializer_list<int> angles)
    {
        // Sets rotations straight on the sprites, so no sound plays and no lock check runs. Tiles
        // past the list keep their random start. A hidden tile beyond the cells is turned too.
        int i = 0;
        for (int nAngle : angles)
            tile(i++)->pSprite->setRotation(static_cast<float>(nAngle));
    }
    // The int cast keeps whole-turn counts such as 360 or 450, because angles are never wrapped
    // back into 0 to 359.
    std::vector<int> angles()
    {
        std::vector<int> v;
        for (PuzzleGridItem* pTile : m_pPuzzle->getTiles())
            v.push_back(static_cast<int>(pTile->pSprite->getRotation()));
        return v;
    }
    // "L" for a locked tile, "m" for a movable one.
    std::string locks()
    {
        std::string s;
        for (PuzzleGridItem* pTile : m_pPuzzle->getTiles())
            s += pTile->bMovable ? "m" : "L";
        return s;
    }
    // The picture each tile shows: "+" correct, "-" normal.
    std::string pictures()
    {
        // Compares image pointers, so a tile counts as correct only when it shows its own copy of
        // the correct picture.
        std::string s;
        for (PuzzleGridItem* pTile : m_pPuzzle->getTiles())
            s += pTile->pSprite->getImage() == pTile->pCorrectImage ? "+" : "-";
        return s;
    }
    void clickTile(int i, int nButton = 1)
    {
        // The sprite position is the tile's centre, because hot spots are centred. So the click
        // lands inside the tile even after it turns. Button 1 adds a quarter on a square grid.
        Point p = tile(i)->pSprite->getPosition();
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y), nButton);
    }
    int solveReports() { return m_pPuzzle->m_nSolveReports; }

    PuzzleEnv m_env;
    CountingGridRotate* m_pPuzzle = nullptr;
};

// Tile 0 lies at grid origin (300, 200) plus offset (5, 6), giving (305, 206). Cells are 100
// apart, so tile 1 is at (405, 206) and tile 2 at (305, 306).
const char* const kSquare = "Offset 5 6\nGrid 2 2 100 100 300 200\nItem ok no\nItem ok no\nItem ok no\nItem ok no\n";

} // namespace

TEST_F(PuzzleGridRotateTest, SquareTilesAreLaidOutInRowOrderTurnedByQuarters)
{
    start(kSquare);
    ASSERT_EQ(m_pPuzzle->getTiles().size(), 4);
    const Point aExpected[] = { Point(305, 206), Point(405, 206), Point(305, 306), Point(405, 306) };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tile(i)->pSprite->getPosition(), aExpected[i]);
        EXPECT_EQ(tile(i)->pSprite->getZOrder(), 10);
        EXPECT_TRUE(m_pPuzzle->hasSprite(tile(i)->pSprite));
        int nAngle = static_cast<int>(tile(i)->pSprite->getRotation());
        // The random start only ever gives multiples of a quarter turn on a square grid, upright
        // included.
        EXPECT_TRUE(nAngle == 0 || nAngle == 90 || nAngle == 180 || nAngle == 270) << nAngle;
        EXPECT_TRUE(tile(i)->bMovable);
    }
    // The tiles turn about their centres on private copies of the pictures.
    EXPECT_EQ(tile(0)->pNormalImage->getHotSpot(), Point(20, 20));
    EXPECT_EQ(tile(0)->pCorrectImage->getHotSpot(), Point(20, 20));
    EXPECT_NE(tile(0)->pNormalImage.get(), tile(1)->pNormalImage.get());
    // Only the per-tile copies take the centred hot spot; the picture the app caches keeps (0, 0).
    EXPECT_EQ(m_env.app()->getImage("no")->getHotSpot(), Point(0, 0)) << "the cached picture is left alone";
    EXPECT_EQ(pictures(), "----");
    // A Grid line of six values leaves ptExtra at zero.
    EXPECT_EQ(m_pPuzzle->getGrid()->ptExtra, Point(0, 0));
}

TEST_F(PuzzleGridRotateTest, ButtonsTurnForwardOrBackOneStep)
{
    start(kSquare);
    // Setting a known angle first makes the steps exact. Traced: 90 plus a quarter for button 1
    // gives 180, and 180 less a quarter for button 4 gives 90.
    turnTo({ 90, 90, 90, 90 });
    // Left, middle and wheel down add a quarter; right and wheel up take
    // one away. The angle keeps counting past a whole turn.
    const struct {
        int nButton;
        int nAngle;
    } aSteps[] = { { 1, 180 }, { 4, 90 }, { 8, 0 }, { 16, 90 }, { 2, 180 }, { 1, 270 }, { 1, 360 }, { 1, 450 } };
    for (const auto& step : aSteps) {
        clickTile(0, step.nButton);
        EXPECT_EQ(angles()[0], step.nAngle) << "button " << step.nButton;
    }
    EXPECT_EQ(angles(), (std::vector<int> { 450, 90, 90, 90 })) << "only the tile clicked turns";
    // Each of the eight clicks plays the select sound once, whether it turns forward or back.
    EXPECT_EQ(m_env.played().size(), 8u);
    EXPECT_EQ(m_env.played()[0], "sel");
    m_env.click(700, 50);
    EXPECT_EQ(m_env.played().size(), 8u) << "a click beside every tile turns nothing";
    EXPECT_EQ(locks(), "mmmm");
}

TEST_F(PuzzleGridRotateTest, WholeRowsAndColumnsLockAndTheLastLockSolvesOnce)
{
    start("Grid 2 2 100 100 300 200\nItem ok no\nItem ok no half\nItem ok no\nItem ok no\n");
    turnTo({ 180, 90, 90, 0 });
    clickTile(0, 4);
    // Drops the first click's sound, so only the second click's sounds are compared.
    m_env.forgetPlayed();
    clickTile(0, 4);
    EXPECT_EQ(angles()[0], 0);
    EXPECT_EQ(locks(), "mmmm") << "upright, but neither its row nor its column is";
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "sel" }));

    // The second row and the first column.
    m_env.forgetPlayed();
    // Tile 2 goes from 90 to 0. That makes row 1 (tiles 2 and 3) and column 0 (tiles 0 and 2)
    // upright together, so three tiles lock at once.
    clickTile(2, 8);
    EXPECT_EQ(locks(), "LmLL");
    EXPECT_EQ(pictures(), "+-++");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "sel", "good" })) << "one sound for both lines";

    // A locked tile takes no clicks.
    m_env.forgetPlayed();
    clickTile(0);
    EXPECT_EQ(angles()[0], 0);
    EXPECT_TRUE(m_env.played().empty());
    EXPECT_EQ(solveReports(), 0);

    // A half tile stands right at half a turn; it completes its row and its
    // column, and the puzzle.
    clickTile(1);
    EXPECT_EQ(angles()[1], 180);
    EXPECT_EQ(locks(), "LLLL");
    EXPECT_EQ(pictures(), "++++");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "sel", "good" }));
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_EQ(solveReports(), 1);
    // 600 ms passes the 0.5 s TimeToEnd, after which the owner is on top and has been called once.
    m_env.runFor(600);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(PuzzleGridRotateTest, HexTilesStartTurnedAndLockByRowsAtWholeTurns)
{
    // Two tiles in even rows, one in odd rows, rows shifted by 10 and 35.
    start("HexGrid 2 1 2 50 40 100 100 10 35\nItem ok no\nItem ok no half\nItem ok no\n");
    ASSERT_EQ(m_pPuzzle->getTiles().size(), 3);
    const Point aExpected[] = { Point(110, 100), Point(160, 100), Point(135, 140) };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tile(i)->pSprite->getPosition(), aExpected[i]);
        int nAngle = static_cast<int>(tile(i)->pSprite->getRotation());
        // A hex start is never upright: its angle is a sixth-turn multiple from 60 to 300.
        EXPECT_TRUE(nAngle % 60 == 0 && nAngle >= 60 && nAngle <= 300) << nAngle;
    }

    turnTo({ 300, 120, 300 });
    clickTile(0);
    EXPECT_EQ(angles()[0], 360) << "a sixth of a turn";
    clickTile(1);
    EXPECT_EQ(angles()[1], 180);
    // Tile 0 is upright at 360, but row 0 also holds tile 1, so nothing locks. Hex locking goes by
    // rows only, not columns.
    EXPECT_EQ(locks(), "mmm") << "a half tile needs a whole turn on a hex grid";
    for (int i = 0; i < 3; ++i)
        clickTile(1);
    EXPECT_EQ(locks(), "LLm");
    EXPECT_EQ(solveReports(), 0);
    // From 300, button 4 takes a sixth back to 240; two left clicks then bring it to 360, locking
    // the last row.
    clickTile(2, 4);
    clickTile(2);
    clickTile(2);
    EXPECT_EQ(locks(), "LLL");
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(PuzzleGridRotateTest, FakeTilesAreNeverTurnedCheckedOrLocked)
{
    start("Grid 2 1 100 100 300 200\nItem ok no\nItem ok no fake\n");
    turnTo({ 270, 90 });
    // A click on the fake tile neither turns it nor plays a sound.
    clickTile(1);
    EXPECT_EQ(angles(), (std::vector<int> { 270, 90 }));
    EXPECT_TRUE(m_env.played().empty());
    // Tile 0 goes from 270 to 360. The fake tile in the same row is skipped by the check, so the
    // row, and the puzzle, are solved.
    clickTile(0);
    EXPECT_EQ(pictures(), "+-") << "the decoy keeps its picture";
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleGridRotateTest, WithoutLockItemsLockedTilesStillTurnAndUprightTilesSolve)
{
    start(std::string(kSquare) + "LockItems no\n");
    EXPECT_FALSE(m_pPuzzle->getLockItems());
    turnTo({ 0, 90, 0, 90 });
    // Tile 1 goes from 90 to 360 in three quarter steps. Row 0 (tiles 0 and 1) and column 0 (tiles
    // 0 and 2) are now upright, while tile 3 stays at 90.
    for (int i = 0; i < 3; ++i)
        clickTile(1);
    EXPECT_EQ(locks(), "LLLm") << "the first row and the first column";

    // A locked tile turns on with its correct picture; locking its row
    // again locks nothing new and plays no sound.
    m_env.forgetPlayed();
    for (int i = 0; i < 4; ++i)
        clickTile(0);
    EXPECT_EQ(angles()[0], 360);
    EXPECT_EQ(pictures(), "+++-");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "sel", "sel", "sel", "sel" }));
    EXPECT_EQ(solveReports(), 0);

    // From 90, three quarter steps give 360. Every tile is now upright, which solves the puzzle
    // without LockItems.
    clickTile(3);
    clickTile(3);
    clickTile(3);
    EXPECT_EQ(solveReports(), 1);
    clickTile(3);
    EXPECT_EQ(angles()[3], 360) << "a solved puzzle turns nothing more";
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(PuzzleGridRotateTest, ASolvedGridWaitsForTheClickOfEndForegroundWaitClick)
{
    start(std::string("Grid 1 1 100 100 300 200\nItem ok no\nEndForegroundWaitClick true\n"));
    turnTo({ 270 });
    // A single cell: 270 plus a quarter gives 360, which solves at once.
    clickTile(0);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_FALSE(m_pPuzzle->isFinished());
    // This runs well past TimeToEnd, yet only a click finishes the puzzle.
    m_env.runFor(1000);
    EXPECT_FALSE(m_pPuzzle->isFinished()) << "waits for the click";
    clickTile(0);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    EXPECT_EQ(angles()[0], 360) << "the click that goes on turns nothing";
    m_env.runFor(600);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleGridRotateTest, TilesBeyondTheCellsAreNeverShownAndKeepALockedPuzzleUnsolved)
{
    // The two numbers after the six Grid values become ptExtra. The second Item has no cell, so
    // its sprite is never shown.
    start("Grid 1 1 100 100 300 200 7 8\nItem ok no\nItem ok no\n");
    EXPECT_EQ(m_pPuzzle->getGrid()->ptExtra, Point(7, 8));
    EXPECT_FALSE(m_pPuzzle->hasSprite(tile(1)->pSprite));
    turnTo({ 270, 270 });
    m_env.click(0, 0);
    EXPECT_EQ(angles()[1], 270) << "not shown, not clicked";
    // Tile 0 locks at 360, but the unshown tile is still counted and stays at 270, so there is no
    // solve.
    clickTile(0);
    EXPECT_EQ(locks(), "Lm");
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
}

TEST_F(PuzzleGridRotateTest, BadScriptsFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    // Traced: HexGrid 2 1 3 has rows 0 and 2 even, with 2 tiles each, and row 1 odd, with 1 tile,
    // so 5 cells. An empty expected message, as for Grid 0 0, marks a script that must load
    // without error.
    const Case aCases[] = {
        { "Grid 2 2 10 10 0 0\nItem ok no\nItem ok no\nItem ok no\n",
            "The grid of bad.txt line 1 has 4 cells but the script gives only 3 Item lines" },
        { "Offset 1 1\nHexGrid 2 1 3 10 10 0 0 0 0\nItem ok no\nItem ok no\nItem ok no\nItem ok no\n",
            "The grid of bad.txt line 2 has 5 cells but the script gives only 4 Item lines" },
        { "Grid 1 1 10 10 0 0\nHexGrid 1 1 1 10 10 0 0 0 0\nItem ok no\n",
            "HexGrid in bad.txt line 2: the puzzle already has a grid from bad.txt line 1; give one Grid or HexGrid" },
        { "Grid 1 1 10 10 0 0\nGrid 1 1 10 10 0 0\nItem ok no\n",
            "Grid in bad.txt line 2: the puzzle already has a grid from bad.txt line 1; give one Grid or HexGrid" },
        { "Grid 2 2 10 10 0\n", "Script word 'Grid' needs at least 6 values (the line has 5) in bad.txt line 1" },
        { "HexGrid 2 1 3 10 10 0 0 0\n",
            "Script word 'HexGrid' needs at least 9 values (the line has 8) in bad.txt line 1" },
        { "Item ok\n", "Script word 'Item' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "LockItems\n", "Script word 'LockItems' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "Grid 0 0 10 10 0 0\n", "" },
        // Tiles are laid out in whole pixels: a grid reaching past the
        // screen's range would overflow them.
        { "Grid 1 2 10 1e30 0 0\nItem ok no\nItem ok no\n",
            "Grid of 1 x 2 cells 10 x 1e+30 pixels reaches past 1048576 pixels in bad.txt line 1" },
        { "HexGrid 3 2 1 -2000000 10 0 0 0 0\nItem ok no\n",
            "HexGrid of 3 x 1 cells -2e+06 x 10 pixels reaches past 1048576 pixels in bad.txt line 1" },
        { "Offset 5 0\nGrid 1 1 10 10 2147483647 0\nItem ok no\n",
            "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 2" },
        { "HexGrid 1 1 1 10 10 0 0 2147483647 0\nItem ok no\n",
            "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 1" },
    };
    // These cases use the plain puzzle and no fixture prefix, so each line number counts from the
    // first line of the case's own script.
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleGridRotate>("GridRotate", c.sScript), c.sMessage) << c.sScript;
}
