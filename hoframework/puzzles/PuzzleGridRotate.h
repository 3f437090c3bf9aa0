// The grid-rotate stock puzzle: tiles on a square or hexagonal grid start
// turned at random and are turned back one step per click; rows and columns
// that stand right lock, and the puzzle is solved when every tile has.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/HexGrid.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One tile ("Item" line); owned by the puzzle.
class PuzzleGridItem {
public:
    PuzzleGridItem() : bMovable(true), bHalf(false), bFake(false) {}

    // The tile, z-order 10; shows the normal picture until it locks.
    Orn::SmartPtr<Sprite> pSprite;
    // Private copies with their hot spots centred, so the tile turns about
    // its centre.
    Orn::SmartPtr<Image> pCorrectImage;
    Orn::SmartPtr<Image> pNormalImage;
    // Cleared when the tile's row or column locks.
    bool bMovable;
    // Right at every half turn on a square grid.
    bool bHalf;
    // A decoy: placed and turned like the others, never clicked, checked or
    // locked.
    bool bFake;
};

// Script words (any letter case): "Item correct normal [half|fake]",
// "Grid columns rows width height x y [x2 y2]", "HexGrid evenColumns
// oddColumns rows width height x y evenShift oddShift [x2 y2]", "SfxSelect",
// "SfxCorrect", "LockItems bool"; the rest are the common puzzle words. A
// script gives one grid (both is a script error) and at least as many
// "Item" lines as the grid has cells, in row order; too few is a script
// error naming the grid's line, and so is a grid whose origin, shifts or
// spread of cells reach past SCRIPT_MAX_PIXELS. Main thread only.
class PuzzleGridRotate : public PuzzleMode {
public:
    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleGridRotate(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the tiles and the grids.
    ~PuzzleGridRotate() override;

    // --- Own virtual operations, in their fixed order ---

    // With lock items: no real tile is still movable; without: every real
    // tile stands upright by its period (180 for half tiles, else 360).
    virtual bool isSolved();
    // Locks every row (and, on a square grid, every column) whose real
    // tiles all stand upright, plays the correct sound when that locked a
    // tile that was not locked yet, and reports the solve (once).
    virtual void lockCompletedLines();

    // --- Hooks of the bases ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script and lays the tiles out, each turned at random.
    void onEnter() override;
    // The release goes to PuzzleMode first (a solved puzzle waiting for a
    // click goes on to its end); otherwise the tile under the point turns a
    // step: back with the right button or the wheel turned up, forward with
    // any other. Always handled.
    bool onMouseUp(int nButton, int x, int y) override;

    // What the tests and a game's subclass look at.
    const Orn::List<PuzzleGridItem*>& getTiles() const { return m_lTiles; }
    bool getLockItems() const { return m_bLockItems; }
    Orn::SmartPtr<Grid> getGrid() const { return m_pGrid; }
    const HexGrid* getHexGrid() const { return m_pHexGrid; }

protected:
    // Whether the tile's angle, truncated to whole degrees, is a multiple
    // of the period.
    static bool isUpright(PuzzleGridItem* pTile, int nPeriod);
    // The tile's period on this puzzle's grid: 180 for a half tile on a
    // square grid, else 360.
    int periodOf(PuzzleGridItem* pTile) const;

    bool m_bLockItems;
    Orn::SmartPtr<Grid> m_pGrid;
    // Owned.
    HexGrid* m_pHexGrid;
    // Owned, in script order.
    Orn::List<PuzzleGridItem*> m_lTiles;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pCorrectSound;

private:
    static const ReaderWord<PuzzleGridRotate> s_aWords[];

    void wordItem(Orn::List<Orn::String>& lTokens);
    void wordGrid(Orn::List<Orn::String>& lTokens);
    void wordHexGrid(Orn::List<Orn::String>& lTokens);

    // A script error for a second grid line.
    void refuseSecondGrid(const char* pszWord);
    // A script error naming the line when the tiles of a grid would spread
    // wider than SCRIPT_MAX_PIXELS (their positions are taken back to whole
    // pixels); the origin and the row shifts are read within that range.
    void refuseWideGrid(const char* pszWord, int nColumns, int nRows, float fCellWidth, float fCellHeight);
    // The cells of the grid that lays the tiles out; 0 without one.
    long long countCells() const;
    // Locks the nCount tiles from nFirst on, nStep apart, when every real
    // one stands upright; true when that locked a real tile not locked yet.
    bool lockLine(int nFirst, int nCount, int nStep, bool bHex);
    // The tiles per row of the hex grid: even rows, then odd rows.
    int hexRowLength(int nRow) const;

    // The script place of the grid line, for the error of too few tiles.
    Orn::String m_sGridLocation;
    // The tiles laid out on the screen; the others are never shown and
    // never clicked.
    int m_nPlacedTiles;
    // The solve has been reported; later clicks do nothing.
    bool m_bSolveReported;
};
