// The sliding-blocks puzzle played through the mode stack with synthetic
// mouse input: solved by drags (501), blocked by walls and by other pieces,
// locking on the goal, the axis choice and the cell steps of a drag, its
// sounds, random drags that must never break the board, the wait for a
// click after the solve, and the errors of its script words.
#include "StockPuzzleHarness.h"

#include "ThrownMessage.h"
#include "ToVector.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "tessel/graphics/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Cells are 64 pixels from (200, 100), moved by the offset (10, 20): cell
// (c, r) has its top-left corner at (210 + 64 c, 120 + 64 r). The target
// piece is one cell wide and two high with two key cells; its goal is
// column 4, rows 3 and 4. The blocker is two cells wide and stands in the
// goal column.
const char* const kKlotskiBoard = "Offset 10 20\n"
                                  "Board 6 6 64 64 200 100\n"
                                  "Row 1 1 1 1 1 1\n"
                                  "Row 1 0 0 0 0 1\n"
                                  "Row 1 0 0 0 0 1\n"
                                  "Row 1 0 0 0 2 1\n"
                                  "Row 1 0 0 0 2 1\n"
                                  "Row 1 1 1 1 1 1\n";
const char* const kKlotskiPieces = "Piece kl_t b target\n"
                                   "Row 4\n"
                                   "Row 4\n"
                                   "Position 1 1\n"
                                   "GoalSprite kl_tg 456 292\n"
                                   "Piece kl_b h\n"
                                   "Row 1 1\n"
                                   "Position 3 3\n";
const char* const kKlotskiSounds = "SfxMatch kl_match\n"
                                   "SfxWrong kl_wrong\n"
                                   "SfxSlide kl_slide\n"
                                   "SfxSelect kl_select\n";

class PuzzleKlotskiTest : public ::testing::Test {
protected:
    PuzzleKlotskiTest()
    {
        FakeImageFactory& factory = m_env.m_env.m_env.m_factory;
        factory.addPicture("kl_t", 64, 128, true, std::vector<Color>(64 * 128, Color(0, 200, 0, 255)));
        factory.addPicture("kl_tg", 64, 128, true, std::vector<Color>(64 * 128, Color(0, 250, 0, 255)));
        factory.addPicture("kl_b", 128, 64, true, std::vector<Color>(128 * 64, Color(0, 0, 200, 255)));
        factory.addPicture("kl_s", 64, 64, true, std::vector<Color>(64 * 64, Color(200, 200, 0, 255)));
        for (const char* pszName : { "kl_match", "kl_wrong", "kl_slide", "kl_select" })
            m_env.m_env.m_samples.m_names.insert(pszName);
    }

    PuzzleKlotski* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<PuzzleKlotski>("Klotski", sScript, "klotski");
        return m_pPuzzle;
    }
    PuzzleKlotskiPiece* piece(int i) { return m_pPuzzle->getPieces()[i]; }
    static Point cellCorner(int nColumn, int nRow) { return Point(210.0f + 64.0f * nColumn, 120.0f + 64.0f * nRow); }
    // The centre of the piece's first cell.
    static Point grip(PuzzleKlotskiPiece* pPiece) { return pPiece->pSprite->getPosition() + Point(32.0f, 32.0f); }
    // Drags the piece by its first cell through the offsets from there.
    void dragPiece(PuzzleKlotskiPiece* pPiece, std::initializer_list<Point> offsets)
    {
        Point from = grip(pPiece);
        m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
        Point last = from;
        for (const Point& offset : offsets) {
            last = from + offset;
            m_env.move(static_cast<int>(last.x), static_cast<int>(last.y));
        }
        m_env.advance(300);
        m_env.release(static_cast<int>(last.x), static_cast<int>(last.y));
    }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }
    void expectAt(PuzzleKlotskiPiece* pPiece, int nColumn, int nRow)
    {
        EXPECT_EQ(pPiece->nColumn, nColumn);
        EXPECT_EQ(pPiece->nRow, nRow);
        EXPECT_EQ(pPiece->pSprite->getPosition(), cellCorner(nColumn, nRow));
    }
    // The board holds exactly the static cells with every piece written in,
    // no piece stands on a wall or on another piece, and every sprite lies
    // on its piece's cell.
    void expectBoardWhole()
    {
        PuzzleKlotskiBoard* pBoard = m_pPuzzle->getBoard();
        std::vector<std::vector<int>> expected;
        std::vector<std::vector<int>> owners;
        for (const Orn::List<int>& lRow : pBoard->lStaticCells) {
            expected.push_back(toVector(lRow));
            owners.emplace_back(lRow.size(), -1);
        }
        for (int i = 0; i < m_pPuzzle->getPieces().size(); ++i) {
            PuzzleKlotskiPiece* pPiece = piece(i);
            EXPECT_EQ(pPiece->pSprite->getPosition(), cellCorner(pPiece->nColumn, pPiece->nRow)) << "piece " << i;
            for (int r = 0; r < pPiece->lMask.size(); ++r) {
                for (int c = 0; c < pPiece->lMask[r].size(); ++c) {
                    int nValue = pPiece->lMask[r][c];
                    if (nValue == 0)
                        continue;
                    int nRow = pPiece->nRow + r, nColumn = pPiece->nColumn + c;
                    int nStatic = pBoard->lStaticCells[nRow][nColumn];
                    EXPECT_TRUE(nStatic == 0 || nStatic == 2) << "piece " << i << " on a wall";
                    EXPECT_EQ(owners[nRow][nColumn], -1) << "pieces " << owners[nRow][nColumn] << " and " << i;
                    owners[nRow][nColumn] = i;
                    expected[nRow][nColumn] = nValue;
                }
            }
        }
        for (int r = 0; r < pBoard->lOccupancy.size(); ++r)
            EXPECT_EQ(toVector(pBoard->lOccupancy[r]), expected[r]) << r;
    }

    PuzzleEnv m_env;
    PuzzleKlotski* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleKlotskiTest, DragsSolveItThroughTheModeStackAndTheTargetLocksOnItsGoal)
{
    start(std::string(kKlotskiBoard) + kKlotskiPieces + kKlotskiSounds + "LockOnGoal true\nTimeToEnd 0.5\n");
    PuzzleKlotskiPiece* pTarget = piece(0);
    PuzzleKlotskiPiece* pBlocker = piece(1);
    expectAt(pTarget, 1, 1);
    expectAt(pBlocker, 3, 3);
    EXPECT_TRUE(m_pPuzzle->hasSprite(pTarget->pSprite));
    EXPECT_FALSE(m_pPuzzle->hasSprite(pTarget->pGoalSprite)) << "shown only once locked";
    EXPECT_EQ(pTarget->pGoalSprite->getPosition(), cellCorner(4, 3));
    EXPECT_EQ(pTarget->pSprite->getZOrder(), 14);
    EXPECT_EQ(pTarget->pGoalSprite->getZOrder(), 16);

    // Right, a cell at a time and most of a third: it settles on column 4.
    dragPiece(pTarget, { Point(64, 0), Point(128, 0), Point(184, 0) });
    expectAt(pTarget, 4, 1);
    EXPECT_EQ(played("kl_select"), 1);
    EXPECT_EQ(played("kl_slide"), 1) << "not restarted while it plays";
    EXPECT_EQ(played("kl_wrong"), 0);

    // Down: the blocker stands in row 3.
    dragPiece(pTarget, { Point(0, 40) });
    expectAt(pTarget, 4, 1);
    EXPECT_EQ(played("kl_wrong"), 1);

    // The blocker two cells to the left, then the target down onto its goal.
    dragPiece(pBlocker, { Point(-128, 0) });
    expectAt(pBlocker, 1, 3);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "moving a non-target piece never solves";
    dragPiece(pTarget, { Point(0, 118) });
    expectAt(pTarget, 4, 3);
    expectBoardWhole();

    EXPECT_TRUE(pTarget->bLocked);
    EXPECT_EQ(played("kl_match"), 1);
    EXPECT_TRUE(m_pPuzzle->hasSprite(pTarget->pGoalSprite));
    EXPECT_FALSE(m_pPuzzle->hasSprite(pTarget->pSprite));
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_EQ(m_pPuzzle->getPlacedCount(), 1);

    m_env.runFor(600);
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleKlotskiTest, AxisAndCellStepsOfADrag)
{
    start(std::string(kKlotskiBoard) + kKlotskiPieces + kKlotskiSounds);
    PuzzleKlotskiPiece* pTarget = piece(0);
    Point from = grip(pTarget);

    // An exactly diagonal first movement goes across.
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) + 20, static_cast<int>(from.y) + 20);
    EXPECT_EQ(pTarget->pSprite->getPosition(), cellCorner(1, 1) + Point(20, 0));
    // Less than half a cell and let go: back to its cell.
    m_env.advance(300);
    m_env.release(static_cast<int>(from.x) + 20, static_cast<int>(from.y) + 20);
    expectAt(pTarget, 1, 1);

    // More than half a cell: the next cell.
    dragPiece(pTarget, { Point(40, 0) });
    expectAt(pTarget, 2, 1);

    // Back by a whole cell.
    dragPiece(pTarget, { Point(-64, 0) });
    expectAt(pTarget, 1, 1);

    // Two and a half cells in one move: whole steps to column 3, then half
    // a cell on (column 4 must be free for it); let go, it settles on the
    // nearest cell.
    from = grip(pTarget);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) + 160, static_cast<int>(from.y));
    EXPECT_EQ(pTarget->pSprite->getPosition(), cellCorner(3, 1) + Point(32, 0));
    EXPECT_EQ(pTarget->nColumn, 3);
    m_env.advance(300);
    m_env.release(static_cast<int>(from.x) + 160, static_cast<int>(from.y));
    expectAt(pTarget, 4, 1);

    // A horizontal piece ignores vertical movement.
    PuzzleKlotskiPiece* pBlocker = piece(1);
    dragPiece(pBlocker, { Point(0, -100) });
    expectAt(pBlocker, 3, 3);
    expectBoardWhole();
}

TEST_F(PuzzleKlotskiTest, AWallStopsThePieceAndTheBlockedSoundIsNotRestartedWhileItPlays)
{
    m_env.m_env.audio()->m_sampleSeconds["kl_wrong"] = 0.5f;
    start(std::string(kKlotskiBoard) + kKlotskiPieces + kKlotskiSounds);
    PuzzleKlotskiPiece* pTarget = piece(0);
    Point from = grip(pTarget);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) - 30, static_cast<int>(from.y));
    expectAt(pTarget, 1, 1);
    m_env.move(static_cast<int>(from.x) - 50, static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) - 200, static_cast<int>(from.y));
    expectAt(pTarget, 1, 1);
    EXPECT_EQ(played("kl_wrong"), 1);
    m_env.release(static_cast<int>(from.x) - 200, static_cast<int>(from.y));
    expectAt(pTarget, 1, 1);

    // Once it has ended, the next bump plays it again.
    m_env.runFor(600);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) - 30, static_cast<int>(from.y));
    m_env.release(static_cast<int>(from.x) - 30, static_cast<int>(from.y));
    EXPECT_EQ(played("kl_wrong"), 2);
    EXPECT_EQ(played("kl_slide"), 0) << "it never moved";
    expectAt(pTarget, 1, 1);
}

TEST_F(PuzzleKlotskiTest, RandomDragsNeverTakeAPieceThroughAWallOrAnotherPiece)
{
    // An inner wall, an L-shaped piece, a vertical bar, a single cell and
    // the target: crowded enough for many blocked moves.
    start("Offset 10 20\n"
          "Board 7 7 64 64 200 100\n"
          "Row 1 1 1 1 1 1 1\n"
          "Row 1 0 0 0 0 0 1\n"
          "Row 1 0 0 3 0 0 1\n"
          "Row 1 0 0 0 0 0 1\n"
          "Row 1 0 0 0 0 2 1\n"
          "Row 1 0 0 0 0 0 1\n"
          "Row 1 1 1 1 1 1 1\n"
          "Piece kl_s b target\nRow 4\nPosition 1 1\n"
          "Piece kl_s b\nRow 5 5\nRow 5 0\nPosition 4 1\n"
          "Piece kl_t v\nRow 6\nRow 6\nPosition 2 3\n"
          "Piece kl_s h\nRow 7\nPosition 1 5\n");
    expectBoardWhole();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> offset(-170, 170);
    std::uniform_int_distribution<int> moves(1, 4);
    for (int nDrag = 0; nDrag < 150 && m_pPuzzle->getLastAction() == PuzzleMode::CB_NONE; ++nDrag) {
        SCOPED_TRACE("drag " + std::to_string(nDrag));
        Point from = grip(piece(pick(random)));
        m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
        int x = static_cast<int>(from.x), y = static_cast<int>(from.y);
        for (int n = moves(random); n > 0; --n) {
            x = static_cast<int>(from.x) + offset(random);
            y = static_cast<int>(from.y) + offset(random);
            m_env.move(x, y);
        }
        m_env.advance(300);
        m_env.release(x, y);
        expectBoardWhole();
        if (HasFailure())
            break;
    }
}

TEST_F(PuzzleKlotskiTest, WithoutLockOnGoalOnlyTheDropOfTheLastTargetOnItsGoalSolves)
{
    // The target starts on its goal; a second target has no key cells.
    start(std::string(kKlotskiBoard)
        + "Piece kl_t b target\nRow 4\nRow 4\nPosition 4 3\n"
          "Piece kl_b h\nRow 1 1\nPosition 1 1\n"
          "Piece kl_s b yes\nRow 1\nPosition 1 4\n");
    EXPECT_EQ(m_pPuzzle->getPlacedCount(), 2);
    dragPiece(piece(1), { Point(64, 0) });
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "a non-target drop";

    // Off its goal and back: it stays movable, and its drop solves.
    dragPiece(piece(0), { Point(-64, 0) });
    expectAt(piece(0), 3, 3);
    EXPECT_FALSE(piece(0)->bLocked);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    dragPiece(piece(0), { Point(64, 0) });
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleKlotskiTest, ATargetWithoutKeyCellsSolvesWhereverItIsDropped)
{
    start(std::string(kKlotskiBoard) + "Piece kl_s b target\nRow 1\nPosition 2 2\n");
    dragPiece(piece(0), { Point(0, 64) });
    expectAt(piece(0), 2, 3);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleKlotskiTest, ALockedPieceIsNeverPickedAgainAndNoMatchSoundStillLocks)
{
    // The board of kKlotskiBoard with a goal floor cell of its own for the second
    // target, which stays off it.
    start("Offset 10 20\nBoard 6 6 64 64 200 100\nRow 1 1 1 1 1 1\nRow 1 0 2 0 0 1\nRow 1 0 0 0 0 1\n"
          "Row 1 0 0 0 2 1\nRow 1 0 0 0 2 1\nRow 1 1 1 1 1 1\n"
          "Piece kl_t b target\nRow 4\nRow 4\nPosition 4 1\n"
          "Piece kl_t b target\nRow 4\nRow 0\nPosition 1 1\nLockOnGoal true\n");
    dragPiece(piece(0), { Point(0, 128) });
    EXPECT_TRUE(piece(0)->bLocked);
    EXPECT_TRUE(m_pPuzzle->hasSprite(piece(0)->pSprite)) << "no goal sprite: it stays";
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "the other target is not home";
    Point at = grip(piece(0));
    m_env.press(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_FALSE(m_pPuzzle->isDraggingPiece());
    m_env.move(static_cast<int>(at.x), static_cast<int>(at.y) - 64);
    m_env.release(static_cast<int>(at.x), static_cast<int>(at.y) - 64);
    expectAt(piece(0), 4, 3);
}

TEST_F(PuzzleKlotskiTest, ASolvedPuzzleWaitingForAClickGoesOnWithTheNextRelease)
{
    start(std::string(kKlotskiBoard)
        + "Piece kl_s b target\nRow 1\nPosition 2 2\nEndForegroundWaitClick true\n"
          "TimeToEnd 0\n");
    dragPiece(piece(0), { Point(64, 0) });
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_FALSE(m_pPuzzle->isFinished());
    m_env.press(50, 50);
    m_env.release(50, 50);
    EXPECT_NE(std::find(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), m_env.m_calls.end());
}

TEST_F(PuzzleKlotskiTest, ScriptErrorsNameTheirCause)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    for (const Case& c : {
             Case { "Board 6 6 64 64 200\n",
                 "Script word 'Board' needs at least 6 values (the line has 5) in bad.txt line 1" },
             Case { "Piece kl_s\n", "Script word 'Piece' needs at least 2 values (the line has 1) in bad.txt line 1" },
             Case { "Piece kl_s H\n", "Unknown type: H in bad.txt line 1" },
             Case { "Position 1 1\n", "Position must follow a Piece in bad.txt line 1" },
             Case { "GoalSprite kl_s 1 1\n", "GoalSprite must follow a Piece in bad.txt line 1" },
             Case { "Board 2 2 0 64 0 0\n",
                 "Invalid grid 'Board 2 2 0 64 0 0' in bad.txt line 1: counts must not be negative and cell sizes "
                 "must be from 1 to 1048576 pixels" },
             // Cells under a pixel overflow when a position is divided by them.
             Case { "Board 2 2 64 1e-30 0 0\n",
                 "Invalid grid 'Board 2 2 64 1e-30 0 0' in bad.txt line 1: counts must not be negative and cell "
                 "sizes must be from 1 to 1048576 pixels" },
             Case { "Board 2 2 64 64 2147483647 0\n",
                 "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 1" },
             Case { "Piece kl_s h\nRow 1 2\n",
                 "Piece cell value 2 in bad.txt line 2 would read as goal floor under the piece; give its cells "
                 "another non-zero value (4 for a key cell)" },
             // Pieces without a board cannot be laid out.
             Case { "Piece kl_s h\nRow 1\n",
                 "No 'Board' line by the end of the script in bad.txt line 2: the pieces have no board to stand on" },
             // Boards no play could solve: nothing to slide, no target
             // (only a target's drop tests the solve), or key cells that
             // cannot all lie on goal floor, none being left for one.
             Case { std::string(kKlotskiBoard) + kKlotskiSounds,
                 "No 'Piece' line by the end of the script in bad.txt line 12: there is nothing to slide" },
             Case { std::string(kKlotskiBoard) + "Piece kl_b h\nRow 1 1\nPosition 3 3\n",
                 "No target 'Piece' (one with a fourth word) by the end of the script in bad.txt line 11: only a "
                 "target's drop can solve the puzzle" },
             Case { std::string(kKlotskiBoard) + kKlotskiPieces + "Piece kl_s b target\nRow 4\nPosition 2 1\n",
                 "The target pieces have 3 key cells (4) and the board 2 goal floor cells (2) by the end of the "
                 "script in bad.txt line 19: the key cells could never all lie on goal floor" },
             Case { "Board 2 1 64 64 0 0\nRow 0 0\nPiece kl_s h target\nRow 4\n",
                 "The target pieces have 1 key cells (4) and the board 0 goal floor cells (2) by the end of the "
                 "script in bad.txt line 4: the key cells could never all lie on goal floor" },
         }) {
        EXPECT_EQ(m_env.enterError<PuzzleKlotski>("Klotski", c.sScript), c.sMessage) << c.sScript;
    }

    // Nor pieces that start with a cell off the board, named by the line
    // that placed them; an empty first column of the mask may stand left
    // of it.
    struct Off {
        const char* pszPosition;
        const char* pszPlace;
    };
    for (const Off& c : { Off { "-1 0", "-1, row 0" }, Off { "0 2", "0, row 2" }, Off { "1 0", "1, row 0" },
             Off { "2147483647 0", "2147483647, row 0" } }) {
        EXPECT_EQ(m_env.enterError<PuzzleKlotski>("Klotski",
                      std::string("Board 2 2 64 64 0 0\nRow 0 0\nRow 0 0\nPiece kl_s h\nRow 1 1\nPosition ")
                          + c.pszPosition + "\nSfxSlide kl_slide\n"),
            std::string("Piece 1 at column ") + c.pszPlace + " in bad.txt line 6 has a cell off the board");
    }
    // Without a Position line, the piece stands where its Piece line put it.
    EXPECT_EQ(m_env.enterError<PuzzleKlotski>("Klotski",
                  "Board 2 1 64 64 0 0\nRow 0 0\nPiece kl_s h target\nRow 4\nPiece kl_b h\nRow 1 1 1\n"),
        "Piece 2 at column 0, row 0 in bad.txt line 5 has a cell off the board");

    // A second board replaces the first; rows go to the latest.
    PuzzleKlotski* pPuzzle =
        start("Board 2 2 64 64 0 0\nRow 1 1\nBoard 3 1 32 32 5 5\nRow 0 2 0\nPiece kl_s h target\nRow 4\n");
    ASSERT_TRUE(pPuzzle->getBoard());
    EXPECT_EQ(pPuzzle->getBoard()->pGrid->nColumns, 3);
    EXPECT_EQ(pPuzzle->getBoard()->lStaticCells.size(), 1);
}

TEST_F(PuzzleKlotskiTest, APieceLetGoOverAPuzzleButtonEndsItsDragAndTheButtonDoesNothing)
{
    start(std::string(kKlotskiBoard) + kKlotskiPieces + kKlotskiSounds);
    PuzzleKlotskiPiece* pTarget = piece(0);
    Point from = grip(pTarget);
    Point later = PuzzleEnv::centreOf(m_env.m_pCustomizer->getSolveLaterButton());
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) + 64, static_cast<int>(from.y));
    m_env.move(static_cast<int>(later.x), static_cast<int>(later.y));
    m_env.advance(300);
    m_env.release(static_cast<int>(later.x), static_cast<int>(later.y));
    EXPECT_FALSE(m_pPuzzle->isDraggingPiece());
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "not filed for later";
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_pPuzzle));
    expectBoardWhole();
    // Moving on with the button up moves nothing.
    Point at = pTarget->pSprite->getPosition();
    m_env.move(300, 300);
    EXPECT_EQ(pTarget->pSprite->getPosition(), at);
}

TEST_F(PuzzleKlotskiTest, ADragWhoseReleaseWentElsewhereEndsAtTheNextMove)
{
    // Esc during a drag opens the menu over the puzzle, which takes the
    // release; back on the puzzle, the piece must not follow a mouse whose
    // button is up.
    start(std::string(kKlotskiBoard) + kKlotskiPieces + kKlotskiSounds);
    PuzzleKlotskiPiece* pTarget = piece(0);
    Point from = grip(pTarget);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(from.x) + 20, static_cast<int>(from.y));
    ASSERT_TRUE(m_pPuzzle->isDraggingPiece());
    GameMode* pMenu = new GameMode();
    m_env.app()->pushMode(pMenu);
    m_env.release(static_cast<int>(from.x) + 20, static_cast<int>(from.y));
    pMenu->endMode();
    m_env.runFor(1);
    m_env.move(static_cast<int>(from.x) + 150, static_cast<int>(from.y));
    EXPECT_FALSE(m_pPuzzle->isDraggingPiece());
    expectAt(pTarget, 1, 1);
    m_env.move(static_cast<int>(from.x) + 200, static_cast<int>(from.y));
    expectAt(pTarget, 1, 1);
    expectBoardWhole();
}

TEST_F(PuzzleKlotskiTest, CellsOffTheBoardAreWallsWhereverItsEdgeIsFreeFloor)
{
    // A board of free floor to its edges: a piece dragged past any edge
    // stops at it.
    // (The goal floor, left of the bottom row, is never reached.)
    start("Offset 10 20\nBoard 3 3 64 64 200 100\nRow 0 0 0\nRow 0 0 0\nRow 2 0 0\n"
          "Piece kl_s b target\nRow 4\nPosition 1 1\n");
    PuzzleKlotskiPiece* pPiece = piece(0);
    dragPiece(pPiece, { Point(-64, 0), Point(-128, 0), Point(-200, 0) });
    expectAt(pPiece, 0, 1);
    dragPiece(pPiece, { Point(0, -64), Point(0, -128), Point(0, -300) });
    expectAt(pPiece, 0, 0);
    dragPiece(pPiece, { Point(64, 0), Point(128, 0), Point(192, 0), Point(400, 0) });
    expectAt(pPiece, 2, 0);
    dragPiece(pPiece, { Point(0, 64), Point(0, 128), Point(0, 192), Point(0, 400) });
    expectAt(pPiece, 2, 2);
    expectBoardWhole();
}

TEST_F(PuzzleKlotskiTest, APieceWhoseMaskStartsEmptyMayStandLeftOfTheBoardAndStaysThereWhenLetGo)
{
    // Its one cell is the board's free cell (0); the wall is at column 1.
    // The target stands on its goal past the wall.
    start("Board 3 1 64 64 100 100\nRow 0 1 2\nPiece kl_b h\nRow 0 3\nPosition -1 0\n"
          "Piece kl_s h target\nRow 4\nPosition 2 0\n");
    PuzzleKlotskiPiece* pPiece = piece(0);
    EXPECT_EQ(pPiece->pSprite->getPosition(), Point(36, 100));
    m_env.press(130, 130);
    m_env.advance(300);
    m_env.release(130, 130);
    EXPECT_EQ(pPiece->nColumn, -1);
    EXPECT_EQ(pPiece->pSprite->getPosition(), Point(36, 100));
    EXPECT_EQ(toVector(m_pPuzzle->getBoard()->lOccupancy[0]), (std::vector<int> { 3, 1, 4 }));
}
