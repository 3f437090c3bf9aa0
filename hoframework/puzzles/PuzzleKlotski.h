// The stock sliding-blocks puzzle: pieces of any cell shape slide along
// rows or columns of a board of walls, floor and goal floor, blocked by
// walls and by each other, until every target piece covers its goal.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class Grid;
class SoundSample;
class Sprite;

// The board: the cells as the script gives them, and the same cells with
// the placed pieces written over them. Rows of ints, indexed [row][column];
// 0 free floor, 2 goal floor, anything else blocks.
class PuzzleKlotskiBoard {
public:
    PuzzleKlotskiBoard();
    ~PuzzleKlotskiBoard();
    PuzzleKlotskiBoard(const PuzzleKlotskiBoard&) = delete;
    PuzzleKlotskiBoard& operator=(const PuzzleKlotskiBoard&) = delete;

    enum { CELL_FREE = 0, CELL_WALL = 1, CELL_GOAL = 2 };

    // Never changed after loading.
    Orn::List<Orn::List<int>> lStaticCells;
    // A copy of the static cells with each placed piece's cell values in.
    Orn::List<Orn::List<int>> lOccupancy;
    // Columns, rows, cell size and the screen origin (before the puzzle
    // offset); its extra point is kept and never read.
    Orn::SmartPtr<Grid> pGrid;
};

// One piece: its shape relative to its top-left cell ([row][column]; 0 not
// part of it, 4 a key cell that must end on goal floor, anything else a
// plain cell), its pictures and its cell.
class PuzzleKlotskiPiece {
public:
    PuzzleKlotskiPiece();
    ~PuzzleKlotskiPiece();
    PuzzleKlotskiPiece(const PuzzleKlotskiPiece&) = delete;
    PuzzleKlotskiPiece& operator=(const PuzzleKlotskiPiece&) = delete;

    enum { AXIS_VERTICAL = 1, AXIS_HORIZONTAL = 2, AXIS_BOTH = 4, TARGET = 8 };
    enum { MASK_KEY = 4 };

    bool isTarget() const { return (nFlags & TARGET) != 0; }

    Orn::List<Orn::List<int>> lMask;
    Orn::SmartPtr<Sprite> pSprite;
    // Replaces the piece on the screen once it locks on its goal; may be null.
    Orn::SmartPtr<Sprite> pGoalSprite;
    // Axis bits and the target bit.
    int nFlags;
    // Cell of the mask's top-left cell.
    int nColumn;
    int nRow;
    // "<script> line N" of the line that gave the cell: its "Position"
    // line, else its "Piece" line.
    Orn::String sPlaceLine;
    // Fixed on its goal: never picked again.
    bool bLocked;
};

// What one reading of a sliding-blocks script shares: the board and the
// piece that "Row" lines add to. Neither is owned.
class PuzzleKlotskiContext : public PuzzleModeContext {
public:
    PuzzleKlotskiContext() : m_pBoard(nullptr), m_pPiece(nullptr) {}

    PuzzleKlotskiBoard* m_pBoard;
    PuzzleKlotskiPiece* m_pPiece;
};

// The puzzle does its own dragging (not through the dragger): a piece
// follows the mouse along its axis one cell step at a time, each step into
// a new cell tested against the occupancy, and settles on whole cells when
// let go. A drop of a target piece tests the solve (501); with "LockOnGoal"
// a target piece that lands on its goal locks there and may show its goal
// picture instead. Registry word "Klotski". Main thread only.
class PuzzleKlotski : public PuzzleMode {
public:
    // The first argument names the puzzle script, read on entering.
    PuzzleKlotski(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes the pieces and the board.
    ~PuzzleKlotski() override;

    // --- Own virtual operations, in their fixed order ---

    // Whether the piece fits with its top-left cell at (column, row); the
    // piece itself does not count as in the way, cells off the board do.
    virtual bool canPlace(PuzzleKlotskiPiece* pPiece, int nColumn, int nRow);
    // Puts the piece on whole cells: the cell its position lies in, or with
    // bNearest the nearest one; the grab offset follows the mouse.
    virtual void snapPiece(PuzzleKlotskiPiece* pPiece, bool bNearest);
    // Writes the piece's cell values into the occupancy.
    virtual void markPiece(PuzzleKlotskiPiece* pPiece);
    // Gives the cells under the piece their static values back.
    virtual void unmarkPiece(PuzzleKlotskiPiece* pPiece);
    // Every target piece is on its goal (true with none).
    virtual bool allTargetsCovered();
    // Every key cell lies on goal floor (true without key cells).
    virtual bool isOnGoal(PuzzleKlotskiPiece* pPiece);
    // Moves the dragged piece by at most one cell toward the target; false
    // when the way is blocked (the piece then snaps to its cell).
    virtual bool stepPiece(PuzzleKlotskiPiece* pPiece, int nStep, bool bHorizontal, const Point& target);
    // The target pieces standing on their goals (the game numbers its
    // hints by it).
    virtual int getPlacedCount();

    // --- Hooks of the bases ---

    // Reads the script, then lays the pieces on the board. A script no play
    // could solve fails: no piece, no target piece, or more key cells in
    // the targets than goal floor cells on the board.
    void onEnter() override;
    bool onMouseDown(int nButton, int x, int y) override;
    // A move that finds the left button up ends the drag (onReleaseMissed).
    bool onMouseMove(int x, int y) override;
    // The base's release (the click a solved puzzle may wait for) first.
    bool onMouseUp(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The dragged piece is let go where it stands, as a release lets it go.
    void onReleaseMissed() override;

    PuzzleKlotskiBoard* getBoard() const { return m_pBoard; }
    const Orn::List<PuzzleKlotskiPiece*>& getPieces() const { return m_lPieces; }
    bool isDraggingPiece() const { return m_bDragging; }

protected:
    // The occupancy of a cell; a cell off the board is a wall, whatever
    // the board's edge is.
    int occupancyAt(int nColumn, int nRow);
    // The screen position of a cell's top-left corner.
    Point cellPosition(int nColumn, int nRow);
    // The cell a screen position lies in (truncated toward zero).
    void cellAt(const Point& position, int* pnColumn, int* pnRow);

    bool m_bLockOnGoal;
    bool m_bDragging;
    // Mouse minus the dragged sprite's position.
    Point m_grabOffset;
    Point m_pressPoint;
    // Owned; null until "Board".
    PuzzleKlotskiBoard* m_pBoard;
    // Owned, in script order.
    Orn::List<PuzzleKlotskiPiece*> m_lPieces;
    // -1 undecided, else the axis bits of this part of the drag.
    int m_nDragAxis;
    PuzzleKlotskiPiece* m_pCurrentPiece;
    Orn::SmartPtr<SoundSample> m_pSlideSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pMatchSound;

private:
    static const ReaderWord<PuzzleKlotski, PuzzleKlotskiContext> s_aWords[];

    void wordBoard(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordRow(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPiece(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPosition(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGoalSprite(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens);

    // The piece "Position" and "GoalSprite" act on; a line before any
    // "Piece" fails naming its word.
    PuzzleKlotskiPiece* requirePiece(PuzzleKlotskiContext* pContext, const char* pszWord);
    // The checks of onEnter on the pieces laid out.
    void checkSolvable();
    // Lets the dragged piece go: it settles on the nearest cell, a target
    // may lock on its goal, and a target's drop tests the solve.
    void dropPiece();
    // A sprite of a clone of the named image at the position and z-order,
    // clipped to the clip rectangle when that is set.
    Orn::SmartPtr<Sprite> makePieceSprite(const Orn::String& sImage, const Point& position, int nZOrder);
};
