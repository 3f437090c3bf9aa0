// The maze puzzle: a carriage on a grid of cells whose open cells a mask
// picture paints, moved by the arrow keys or along the shortest path to a
// clicked cell, under drifting fog that clears round the carriage, the start
// and the end; solved when the carriage reaches the end cell.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/BitArray.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Sprite.h"

// A cell the path search reached, and the cell it was reached from (null
// for the start). Owned by the search.
struct PMNode {
    PMNode(const Point& pos, PMNode* pParent) : m_pos(pos), m_pParent(pParent) {}

    Point m_pos;
    PMNode* m_pParent;
};

// Script words (any letter case), before the common puzzle words:
//   Background / Foreground picture [x y] (replacing the common words: with
//     a place, under the carriage; without one, at the offset and over the
//     mask or over the carriage)
//   Piece picture overlay (the carriage, and its picture at rest)
//   MovementMask picture (its painted pixels are the open cells)
//   MovementGrid columns rows width height [x y [x y]] (1 to MAX_CELLS
//     columns and rows)
//   MaxMovement n / StartGridPosition column row / EndGridPosition column row
// A script without a grid, a mask or a piece fails naming its end, and one
// whose start or end cell is off the grid naming that cell's line. The menu bar
// "case_16_mazegame_menubar", the fog blobs "case_16_mazegame_fogblob_1" to
// "_3" and the sound "sfx_maze_carriage_loop" are fixed names.
//
// An arrow key moves the carriage one cell; a click on a cell of the grid
// sends it along the shortest path there (left, up, down, right first at
// each cell), at 100 pixels a second, cell by cell, facing the way it goes.
// A move happens only when the whole path stays within SIGHT_DISTANCE of
// the carriage, the start or the end. While it moves keys and clicks on the
// grid are swallowed; every key is the puzzle's (Esc too). Arriving on the
// end cell posts the solve once. Main thread only.
class PuzzleMaze : public PuzzleMode {
public:
    enum { STATE_IDLE = 0, STATE_MOVING = 1, STATE_SOLVED = 2 };
    // The carriage has reached the next cell of its path.
    enum { CB_STEP = 508 };
    enum {
        MASK_Z = 20000,
        LOOSE_BACKGROUND_Z = 20000,
        PIECE_Z = 20100,
        OVERLAY_Z = 20101,
        LOOSE_FOREGROUND_Z = 20102,
        FOG_Z = 20202,
        MENU_BAR_Z = 20303,
        RAISED_HUD_Z = 20304
    };
    // Columns and rows of a grid, at most.
    enum { MAX_CELLS = 256 };
    // The fog: a blob every FOG_STEP pixels over the window and a little
    // past it, drifting left and coming back on the right.
    enum { FOG_LEFT = -35, FOG_RIGHT = 835, FOG_TOP = -40, FOG_BOTTOM = 640, FOG_STEP = 20, FOG_JITTER = 5 };
    static constexpr float FOG_ALPHA = 0.75f;
    // Squared pixels: fully clear within 75 pixels of a clearing point,
    // full fog from 125 on, a ramp in the squared distance between.
    static constexpr float FOG_CLEAR_SQUARED = 5625.0f;
    static constexpr float FOG_FULL_SQUARED = 15625.0f;
    // Squared pixels: how far from the carriage, the start or the end a
    // path may lead (140 pixels).
    static constexpr float SIGHT_SQUARED = 19600.0f;
    static constexpr float PIECE_SPEED = 100.0f;

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzleMaze(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleMaze() override;

    // --- Own virtual operations ---

    // The carriage stands on the end cell.
    virtual bool isSolved();

    // --- Hooks ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The menu bar, the script, the cells, the carriage on the start cell
    // facing right, and the fog.
    void onEnter() override;
    // The maze's music, and the base's onBackOnTop (a puzzle that was to
    // leave under another screen leaves now).
    void onActivate() override;
    // 508: the next step, or the arrival; the rest is PuzzleMode's.
    void onCallback(int nId, void* pData) override;
    // The base's update, then the fog drifts and clears.
    void onUpdate(float dt) override;
    // Always consumed (see the class comment).
    bool onKeyDown(int nKey, int nModifiers) override;
    // Not consumed off the grid or on the carriage's own cell.
    bool onMouseUp(int nButton, int x, int y) override;

    // The shortest path from the carriage's cell to the cell (the carriage's
    // cell first); empty when the cell is blocked, off the grid or out of
    // reach.
    Orn::List<Point> findPath(const Point& target);
    bool isBlocked(int nColumn, int nRow) const;

    int getState() const { return m_nState; }
    Point getCurrentCell() const { return m_currentCell; }
    Orn::SmartPtr<Sprite> getPiece() const { return m_pPiece; }
    Orn::SmartPtr<Sprite> getPieceOverlay() const { return m_pPieceOverlay; }
    Orn::SmartPtr<Grid> getMovementGrid() const { return m_pGrid; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getFog() const { return m_lFog; }
    // The fog's generator, seeded from the clock; tests seed it before the
    // puzzle is entered.
    Orn::Random& getRandom() { return m_random; }

private:
    static const ReaderWord<PuzzleMaze> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordForeground(Orn::List<Orn::String>& lTokens);
    void wordPiece(Orn::List<Orn::String>& lTokens);
    void wordMovementMask(Orn::List<Orn::String>& lTokens);
    void wordMovementGrid(Orn::List<Orn::String>& lTokens);
    void wordStartGridPosition(Orn::List<Orn::String>& lTokens);
    void wordEndGridPosition(Orn::List<Orn::String>& lTokens);
    // A cell of the line (each number 0 to MAX_CELLS - 1), and the line.
    void readCell(Orn::List<Orn::String>& lTokens, Point* pCell, Orn::String* psLine);

    // The sprite of a "Background" or "Foreground" line: at the offset plus
    // the line's x and y with nPlacedZ, or at the offset with nLooseZ.
    Orn::SmartPtr<Sprite> readLayer(Orn::List<Orn::String>& lTokens, int nPlacedZ, int nLooseZ);
    // What the script must give (see the class comment).
    void checkScript();
    void buildCellTable();
    void createFog();
    void updateFog(float dt);
    // Starts the carriage along the path to the cell when there is one it
    // may take.
    void moveTo(const Point& target);
    // The screen centre of a cell.
    Point centreOf(const Point& cell);

    Orn::SmartPtr<Grid> m_pGrid;
    // Read and kept; nothing depends on it.
    int m_nMaxMovement;
    Point m_startCell;
    Point m_endCell;
    // "<script> line N" of the lines that gave the grid and the cells;
    // empty without one.
    Orn::String m_sGridLine;
    Orn::String m_sStartLine;
    Orn::String m_sEndLine;
    Orn::SmartPtr<Sprite> m_pPiece;
    // Shown over the carriage while it stands.
    Orn::SmartPtr<Sprite> m_pPieceOverlay;
    Point m_currentCell;
    Orn::SmartPtr<Sprite> m_pMask;
    // Bit column * rows + row is set for a blocked cell.
    Orn::BitArray m_blocked;
    int m_nState;
    // In the order they are drawn: grouped by picture, so that the driver
    // draws each group in one go.
    Orn::List<Orn::SmartPtr<Sprite>> m_lFog;
    // Pixels per second leftwards, one per blob of m_lFog.
    Orn::List<int> m_lFogSpeeds;
    Orn::Random m_random;
    // The cells still to step through.
    Orn::List<Point> m_lPath;
    Orn::SmartPtr<SoundSample> m_pSfxCarriage;
};
