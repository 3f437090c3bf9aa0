// The flower-bed puzzle: hexagonal flower tiles on a board of five rows,
// scattered at the start so that neighbours clash, and swapped two at a time
// until no tile touches another of its variety (or, with two species or
// more, of its species).
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

class Image;
class SoundSample;

// One half-cell of the board. A tile covers two half-cells of a row: the
// object its Hex line made (the left half) and a copy marked as the right
// half; both hold the tile's sprite and move together in a swap.
class HalfHexagon : public Orn::RefCountedObject {
public:
    HalfHexagon() : nOrientation(0), bOccupied(false), bLocked(false) {}

    // 0: the left half of a tile (or an empty half-cell); 1: the right half.
    int nOrientation;
    // Part of the board: a Board line or a placed tile.
    bool bOccupied;
    // Set by the Lock word; no rule of play reads it.
    bool bLocked;
    // The tile's name as written ("rose_red"); empty for an empty half-cell.
    Orn::String sName;
    // "<script> line N" of the Board line that made the position (on its
    // left half), for the check of its filling; empty otherwise.
    Orn::String sBoardLine;
    // The name's first and second parts split at '_'.
    Orn::String sSpecies;
    Orn::String sVariety;
    Orn::SmartPtr<Sprite> pSprite;
};

// The two cells of a swap, from its start to the end of its animation.
struct SwapInfo {
    // The cell selected first and the cell clicked, as (column, row).
    Point ptFirst;
    Point ptSecond;
};

// Script words (any letter case): "Hex name [column row]" (a tile placed
// there, or put in the pool the scatter fills the board from), "Board column
// row" (a position the scatter fills), "Lock column row", "SfxSelect",
// "SfxSwap", "SfxCorrect"; the rest are the common puzzle words. Columns are
// half-columns 0 to 8 (a tile takes the one given and the next), rows 0 to
// 4. Tile pictures: "c06_s01_flower_<name>_correct", "_incorrect" and
// "_highlight", centred on the tile. Main thread only.
class PuzzleAdjacentSwap : public PuzzleMode {
public:
    enum { COLUMNS = 10, ROWS = 5, TILE_Z = 11 };
    // The callback id of a swap's end.
    enum { CB_SWAP_DONE = 0 };

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleAdjacentSwap(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleAdjacentSwap() override;

    // Reads the script, scatters the pool onto the board's positions and
    // shows every tile.
    void onEnter() override;
    // The first release on a tile selects it, a release on another tile
    // swaps the two (half a second), a release beside every tile or on the
    // selected one deselects. Not taken while a swap runs or once finished.
    bool onMouseUp(int nButton, int x, int y) override;
    // The end of a swap; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The half-cell at (column, row); null off the board's 10 x 5.
    Orn::SmartPtr<HalfHexagon> cellAt(int nColumn, int nRow) const;
    // No neighbour of the half-cell clashes with it.
    bool isCellCorrect(int nColumn, int nRow) const;
    bool isSolved() const;
    // The screen position of a tile's half-cell: its left half's column;
    // (-1, -1) for a half-cell off the board.
    Point cellToScreen(int nColumn, int nRow) const;
    // The half-cell under a screen point: the right half of the first tile
    // whose picture is opaque there when the point lies right of the tile's
    // centre, else its left half; (-1, -1) beside every tile.
    Point screenToCell(const Point& p) const;
    bool isReady() const { return m_bReady; }
    bool comparesSpecies() const { return m_bCompareSpecies; }
    const Orn::List<Orn::String>& getSpecies() const { return m_lSpecies; }
    Orn::SmartPtr<HalfHexagon> getSelected() const { return m_pSelected; }

protected:
    // The half-cell picked by the first click of a swap.
    Orn::SmartPtr<HalfHexagon> m_pSelected;
    // Releases are taken only while true: from the end of entry on, except
    // while a swap runs.
    bool m_bReady;
    // The species of the Hex lines, in order of first appearance.
    Orn::List<Orn::String> m_lSpecies;
    bool m_bCompareSpecies;
    // 10 column lists of 5 half-cells each.
    Orn::List<Orn::List<Orn::SmartPtr<HalfHexagon>>> m_lBoard;
    // Tiles without a position, waiting for the scatter.
    Orn::List<Orn::SmartPtr<HalfHexagon>> m_lPool;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxSwap;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;

private:
    static const ReaderWord<PuzzleAdjacentSwap> s_aWords[];

    void wordHex(Orn::List<Orn::String>& lTokens);
    void wordBoard(Orn::List<Orn::String>& lTokens);
    void wordLock(Orn::List<Orn::String>& lTokens);

    void initBoard();
    // The position (column, row) of a word's line, range-checked; it must
    // not straddle another position (a tile or a Board line starting one
    // half-cell beside it).
    void readPosition(Orn::List<Orn::String>& lTokens, const char* pszWord, int* pnColumn, int* pnRow);
    void placeTile(Orn::SmartPtr<HalfHexagon> pTile, int nColumn, int nRow);
    // Calls fVisit(column, row) with the left half-cell of every position,
    // row by row (the visit may place a tile there).
    template <typename F> void forEachPosition(F fVisit);
    void fillBoard();
    void fillPosition(int nColumn, int nRow);
    void createTileSprites();
    // Shows each tile's correct or incorrect picture; plays the correct
    // sound once when a tile turned correct.
    void refreshTileImages();
    // The tile's picture of that kind ("correct", "incorrect",
    // "highlight"), centred, one image object per name.
    Orn::SmartPtr<Image> tileImage(const Orn::String& sName, const char* pszKind);
    void swapTiles(const SwapInfo& swap);
    // Where the half-cell object lies on the board.
    Point cellOf(const Orn::SmartPtr<HalfHexagon>& pHalf) const;
    // The left and right half-cells of the tile at the cell.
    void tileHalves(const Point& cell, Point* pLeft, Point* pRight) const;

    // Where each position starts, so that no Hex or Board line straddles
    // another: [column][row].
    bool m_abPositionStart[COLUMNS][ROWS];
    // The centred tile pictures by "<name>_<kind>".
    Orn::Hash<Orn::String, Orn::SmartPtr<Image>> m_hTileImages;
    // Draws the scatter's tiles; seeded from the clock.
    Orn::Random m_random;
    // The swap that runs; its sprite's callback carries it. The first cell
    // is the selected half-cell's own place (not a hit test at its sprite's
    // centre, which a picture transparent there would miss).
    SwapInfo m_swap;
};
