// The maze puzzle headless through real frames, keys and clicks: the
// carriage on its start cell facing right under 1496 fog blobs drawn by
// picture, arrow keys stepping it through open cells only (keys swallowed
// while it moves), the fog clear within 75 pixels and full from 125 and
// drifting round, the shortest path preferring left, up, down, right, a
// click that walks it to the end and solves once, clicks off the grid, on
// its own cell, on walls and out of sight, and scripts it cannot run.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleMaze.h"
#include "orn2/Resource.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingMaze : public PuzzleMaze {
public:
    using PuzzleMaze::PuzzleMaze;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleMaze::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// Five columns and four rows of 60-pixel cells from (100, 100); the cell
// (c, r) has its centre at (130 + 60 c, 130 + 60 r). Open cells are '.',
// walls '#'; S (0, 0) is the start, E (4, 3) the end.
const char* const kCells[] = {
    "...#.",
    "##.#.",
    ".....",
    ".###.",
};
const char* const kMazeScript = "Background bg\nMovementMask corridors\nMovementGrid 5 4 60 60 100 100\n"
                                "Piece carriage carriage_rest\nStartGridPosition 0 0\nEndGridPosition 4 3\n"
                                "TimeToEnd 0.5\n";

// The pictures and the sound of the maze scripts here.
void addMazeResources(PuzzleEnv& env)
{
    env.addPicture("corridors", 800, 600, [](int x, int y) {
        int c = (x - 100) / 60, r = (y - 100) / 60;
        bool bOpen = x >= 100 && y >= 100 && c < 5 && r < 4 && kCells[r][c] == '.';
        return bOpen ? Color(90, 70, 50, 255) : Color(0, 0, 0, 0);
    });
    env.addSolid("open", 800, 600, Color(90, 70, 50, 255));
    env.addSolid("carriage", 30, 20, Color(120, 40, 40, 255));
    env.addSolid("carriage_rest", 30, 20, Color(140, 60, 60, 255));
    env.addSolid("case_16_mazegame_menubar", 800, 40, Color(40, 40, 40, 255));
    for (int n = 1; n <= 3; ++n)
        env.addSolid("case_16_mazegame_fogblob_" + std::to_string(n), 64, 64, Color(200, 200, 210, 120));
    env.addSounds({ "sfx_maze_carriage_loop" });
    env.app()->getSoundtrackManager()->createContext("Puzzle::c16_maze");
}

// The maze of the script, entered, its fog seeded.
class MazeBoard {
public:
    explicit MazeBoard(const std::string& sScript = kMazeScript)
    {
        addMazeResources(m_env);
        m_pPuzzle = m_env.make<CountingMaze>("maze", sScript);
        m_pPuzzle->getRandom().seed(11);
        m_env.app()->pushMode(m_pPuzzle);
        m_env.m_calls.clear();
        m_env.forgetPlayed();
    }
    static Point centre(int c, int r) { return Point(130.0f + 60.0f * c, 130.0f + 60.0f * r); }
    std::string cell() { return positionOf(m_pPuzzle->getPiece()) + " in " + cellText(); }
    std::string cellText()
    {
        Point p = m_pPuzzle->getCurrentCell();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // Frames until the carriage stands again; false after 5 s.
    bool settle()
    {
        return m_env.runUntil([&] { return m_pPuzzle->getState() != PuzzleMaze::STATE_MOVING; }, 5000) >= 0;
    }
    int carriageSounds()
    {
        std::vector<std::string> played = m_env.played();
        return static_cast<int>(std::count(played.begin(), played.end(), "sfx_maze_carriage_loop"));
    }

    PuzzleEnv m_env;
    CountingMaze* m_pPuzzle = nullptr;
};

TEST(PuzzleMaze, TheCarriageStartsOnItsCellFacingRightUnderTheFog)
{
    MazeBoard board;
    EXPECT_EQ(positionOf(board.m_pPuzzle->getPiece()), "130,130");
    EXPECT_EQ(board.m_pPuzzle->getPiece()->getRotation(), 90.0f);
    EXPECT_TRUE(board.m_pPuzzle->getPieceOverlay()->isVisible());
    EXPECT_EQ(positionOf(board.m_pPuzzle->getPieceOverlay()), "130,130");
    EXPECT_EQ(board.m_pPuzzle->getPieceOverlay()->getRotation(), 90.0f);
    EXPECT_EQ(board.m_pPuzzle->getPiece()->getZOrder(), PuzzleMaze::PIECE_Z);
    // The walls from the mask.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(board.m_pPuzzle->isBlocked(c, r), kCells[r][c] == '#') << c << "," << r;
    // A blob every 20 pixels over the window, drawn picture by picture.
    const Orn::List<Orn::SmartPtr<Sprite>>& fog = board.m_pPuzzle->getFog();
    EXPECT_EQ(fog.size(), 1496);
    int nChanges = 0;
    std::string sLast;
    for (const Orn::SmartPtr<Sprite>& pBlob : fog) {
        EXPECT_EQ(pBlob->getZOrder(), PuzzleMaze::FOG_Z);
        EXPECT_GE(pBlob->getScaleX(), 0.6f);
        EXPECT_LE(pBlob->getScaleX(), 1.4f);
        if (imageOf(pBlob) != sLast)
            ++nChanges;
        sLast = imageOf(pBlob);
    }
    EXPECT_EQ(nChanges, 3);
}

// Clear within 75 pixels of the carriage (on the start cell here), full fog
// from 125 pixels, a ramp in the squared distance between; a clear blob is
// not drawn.
TEST(PuzzleMaze, TheFogClearsWithinSeventyFivePixelsAndIsFullFromOneTwentyFive)
{
    MazeBoard board;
    Orn::SmartPtr<Sprite> pBlob = board.m_pPuzzle->getFog()[0];
    struct Case {
        float fDistance;
        float fAlpha;
    } cases[] = {
        { 74.0f, 0.0f },
        { 75.0f, 0.0f },
        { 100.0f, 0.75f * 4375.0f / 10000.0f },
        { 124.0f, 0.75f * (124.0f * 124.0f - 5625.0f) / 10000.0f },
        { 125.0f, 0.75f },
        { 300.0f, 0.75f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDistance);
        pBlob->setPosition(Point(130.0f + c.fDistance, 130.0f));
        board.m_pPuzzle->onUpdate(0.0f);
        EXPECT_FLOAT_EQ(pBlob->getAlpha(), c.fAlpha);
        EXPECT_EQ(pBlob->isVisible(), c.fAlpha > 0.0f);
    }
    // Past the left edge a blob comes back on the right at its height.
    pBlob->setPosition(Point(-34.9f, 333.0f));
    board.m_pPuzzle->onUpdate(0.1f);
    EXPECT_EQ(positionOf(pBlob), "835,333");
}

// Each arrow key moves the carriage one open cell, facing the way it goes;
// walls and the edge stop it without a sound; keys are swallowed while it
// moves, Esc included at any time.
TEST(PuzzleMaze, ArrowKeysStepThroughOpenCellsOnly)
{
    MazeBoard board;
    struct Step {
        int nKey;
        const char* pszCell;
        float fRotation;
        int nSounds;
    } steps[] = {
        { KeyUp, "0,0", 90.0f, 0 },   // the edge
        { KeyDown, "0,0", 90.0f, 0 }, // a wall
        { KeyRight, "1,0", 90.0f, 1 },
        { KeyRight, "2,0", 90.0f, 1 },
        { KeyDown, "2,1", 180.0f, 1 },
        { KeyLeft, "2,1", 180.0f, 0 }, // a wall
        { KeyDown, "2,2", 180.0f, 1 },
        { KeyLeft, "1,2", 270.0f, 1 },
        { KeyUp, "1,2", 270.0f, 0 }, // a wall
        { KeyRight, "2,2", 90.0f, 1 },
        { KeyUp, "2,1", 0.0f, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszCell);
        board.m_env.forgetPlayed();
        board.m_env.key(step.nKey);
        EXPECT_EQ(board.carriageSounds(), step.nSounds);
        if (step.nSounds) {
            EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleMaze::STATE_MOVING);
            EXPECT_FALSE(board.m_pPuzzle->getPieceOverlay()->isVisible());
            // Swallowed on the way.
            board.m_env.key(KeyRight);
            ASSERT_TRUE(board.settle());
        }
        EXPECT_EQ(board.cellText(), step.pszCell);
        EXPECT_EQ(board.m_pPuzzle->getPiece()->getRotation(), step.fRotation);
        EXPECT_TRUE(board.m_pPuzzle->getPieceOverlay()->isVisible());
        EXPECT_EQ(board.m_pPuzzle->getPieceOverlay()->getPosition(), board.m_pPuzzle->getPiece()->getPosition());
        EXPECT_EQ(board.m_pPuzzle->getPieceOverlay()->getRotation(), step.fRotation);
    }
    EXPECT_EQ(positionOf(board.m_pPuzzle->getPiece()), "250,190");
    EXPECT_TRUE(board.m_pPuzzle->onKeyDown(KeyEscape, 0));
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 0);
}

// A click on the end cell: the carriage travels the one path there at 100
// pixels a second (eight cells, 420 pixels), arrives facing down, and the
// puzzle posts its solve once; then keys and clicks do nothing.
TEST(PuzzleMaze, AClickOnTheEndWalksThereAndSolvesOnce)
{
    MazeBoard board;
    board.m_env.click(370, 310);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleMaze::STATE_MOVING);
    EXPECT_EQ(board.carriageSounds(), 1);
    int nMs = board.m_env.runUntil([&] { return board.m_pPuzzle->getState() != PuzzleMaze::STATE_MOVING; }, 10000);
    EXPECT_GE(nMs, 4000);
    EXPECT_LE(nMs, 4600);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleMaze::STATE_SOLVED);
    EXPECT_EQ(positionOf(board.m_pPuzzle->getPiece()), "370,310");
    EXPECT_EQ(board.m_pPuzzle->getPieceOverlay()->getRotation(), 180.0f);
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
    board.m_env.key(KeyUp);
    EXPECT_TRUE(board.m_pPuzzle->onMouseUp(1, 250, 250));
    EXPECT_EQ(board.cellText(), "4,3");
    // The puzzle has left.
    board.m_env.runFor(1000);
    EXPECT_EQ(std::count(board.m_env.m_calls.begin(), board.m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

// Its activation leaves the customiser's out, yet a solved maze covered by
// another screen still leaves once it is on top again.
TEST(PuzzleMaze, ASolvedMazeCoveredWhenDueLeavesOnceOnTopAgain)
{
    MazeBoard board;
    board.m_env.click(370, 310);
    ASSERT_TRUE(board.settle());
    GameMode* pCover = new GameMode();
    board.m_env.app()->pushMode(pCover);
    board.m_env.runFor(1000);
    auto solves = [&] {
        return std::count(board.m_env.m_calls.begin(), board.m_env.m_calls.end(), "owner(501, puzzle)");
    };
    EXPECT_EQ(solves(), 0);
    pCover->endMode();
    board.m_env.runFor(1000);
    EXPECT_EQ(solves(), 1);
}

TEST(PuzzleMaze, ClicksOffTheGridOrOnTheCarriageAreNotTakenOthersMayDoNothing)
{
    MazeBoard board;
    EXPECT_FALSE(board.m_pPuzzle->onMouseUp(1, 50, 50));   // off the grid
    EXPECT_FALSE(board.m_pPuzzle->onMouseUp(1, 130, 130)); // its own cell
    // A wall, and a cell whose path leads out of sight of the carriage,
    // the start and the end ((0, 3) is 180 pixels below the start).
    for (Point cell : { Point(3, 0), Point(0, 3) }) {
        Point p = MazeBoard::centre(static_cast<int>(cell.x), static_cast<int>(cell.y));
        EXPECT_TRUE(board.m_pPuzzle->onMouseUp(1, static_cast<int>(p.x), static_cast<int>(p.y)));
        EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleMaze::STATE_IDLE);
    }
    EXPECT_EQ(board.carriageSounds(), 0);
    // (0, 2) is 120 pixels below it: in sight, reached round the walls.
    board.m_env.click(130, 250);
    ASSERT_TRUE(board.settle());
    EXPECT_EQ(board.cellText(), "0,2");
}

// On an open board the first of equal shortest paths goes left, up, down,
// right first at each cell.
TEST(PuzzleMaze, ShortestPathsPreferLeftUpDownRight)
{
    MazeBoard board("MovementMask open\nMovementGrid 3 3 60 60 100 100\nPiece carriage carriage_rest\n"
                    "StartGridPosition 1 1\nEndGridPosition 2 2\n");
    auto path = [&](int c, int r) {
        std::string s;
        for (const Point& p : board.m_pPuzzle->findPath(Point(static_cast<float>(c), static_cast<float>(r))))
            s += std::to_string(static_cast<int>(p.x)) + std::to_string(static_cast<int>(p.y)) + " ";
        return s;
    };
    EXPECT_EQ(path(0, 0), "11 01 00 ");
    EXPECT_EQ(path(2, 2), "11 12 22 ");
    EXPECT_EQ(path(2, 0), "11 10 20 ");
    EXPECT_EQ(path(1, 1), "11 ");
    EXPECT_EQ(path(3, 1), "");
}

TEST(PuzzleMaze, ScriptsItCannotRunFail)
{
    const std::string sGrid = "MovementGrid 5 4 60 60 100 100\n", sMask = "MovementMask corridors\n",
                      sPiece = "Piece carriage carriage_rest\n";
    struct Case {
        std::string sScript;
        const char* pszMessage;
    } cases[] = {
        { sMask + sPiece,
            "No 'MovementGrid' line by the end of the script in bad.txt line 2: the carriage has no "
            "cells to move on" },
        { sGrid + sPiece, "No 'MovementMask' line by the end of the script in bad.txt line 2: no cell is open" },
        { sGrid + sMask, "No 'Piece' line by the end of the script in bad.txt line 2: there is no carriage to move" },
        // The cell's own line, wherever the grid comes.
        { "EndGridPosition 5 0\n" + sGrid + sMask + sPiece + "StartGridPosition 1 1\n",
            "EndGridPosition (5, 0) in bad.txt line 1 lies off the 5 x 4 grid of bad.txt line 2" },
        { sGrid + "StartGridPosition 0 4\n" + sMask + sPiece,
            "StartGridPosition (0, 4) in bad.txt line 2 lies off the 5 x 4 grid of bad.txt line 1" },
        { "StartGridPosition 9 9\nMovementGrid 9 9 60 60 100 100\n" + sMask + sPiece + sGrid,
            "StartGridPosition (9, 9) in bad.txt line 1 lies off the 5 x 4 grid of bad.txt line 5" },
        { "MovementGrid 0 4 60 60\n", "1 to 256 columns and rows in bad.txt line 1" },
        { "MovementGrid 5 257 60 60\n", "1 to 256 columns and rows in bad.txt line 1" },
        { "StartGridPosition -1 0\n", "out of range" },
        { "Piece carriage\n", "Script word 'Piece' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "MovementGrid 5 4 60\n",
            "Script word 'MovementGrid' needs at least 4 values (the line has 3) in bad.txt line 1" },
    };
    for (const Case& c : cases) {
        PuzzleEnv env;
        addMazeResources(env);
        std::string sMessage = env.enterError<PuzzleMaze>("maze", c.sScript);
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << c.sScript << " -> " << sMessage;
    }
}

#ifdef CASEWICK_DEMO_DATA
// The demo street maze walked home by the arrow keys.
TEST(MazeDemo, TheDemoCarriageIsWalkedHomeByTheArrowKeys)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_16.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    env.app()->getSoundtrackManager()->createContext("Puzzle::c16_maze");
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c16_s02_maze.txt");
    CountingMaze* pPuzzle = env.start<CountingMaze>("maze", pScript->asString().getBuffer(), "c16_s02_maze");
    const std::string sKeys = "RRRDDLLLDDRRRRRUUUURRRRRDDDRDDDD";
    for (char cKey : sKeys) {
        ASSERT_EQ(pPuzzle->getState(), PuzzleMaze::STATE_IDLE);
        env.key(cKey == 'R' ? KeyRight : cKey == 'L' ? KeyLeft : cKey == 'U' ? KeyUp : KeyDown);
        ASSERT_EQ(pPuzzle->getState(), PuzzleMaze::STATE_MOVING)
            << pPuzzle->getCurrentCell().x << "," << pPuzzle->getCurrentCell().y;
        env.runUntil([&] { return pPuzzle->getState() != PuzzleMaze::STATE_MOVING; }, 2000);
    }
    EXPECT_EQ(pPuzzle->getState(), PuzzleMaze::STATE_SOLVED);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}
#endif

} // namespace
