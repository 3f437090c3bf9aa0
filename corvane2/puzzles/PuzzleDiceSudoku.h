// The dice sudoku: 36 dice dragged from a tray onto a 6 x 6 board until no
// value repeats in any row or column; dice in conflict show a warning face.
#pragma once

#include "corvane2/common/LayoutPoints.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One die: a draggable sprite with its pips. A fixed die (a "Place" line)
// stands in its cell for the whole puzzle and is not draggable.
class SudokuPiece : public Draggable {
public:
    SudokuPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, int nValue);
    ~SudokuPiece() override;

    // In a board cell.
    bool m_bPlaced;
    // 1 to 6.
    int m_nValue;
    bool m_bFixed;
};

// Board cells are 39 pixels apart from the centre of cell (0, 0) at (86,
// 116); tray dice 33 pixels apart across and 34 down from (409, 69); both
// relative to the offset (the game's LayoutPoints). Dice positions are their centres (every die
// picture's hot spot is its middle). A die lands in the cell within 19
// pixels of its centre, but points up to 57 pixels left of (above) the first
// column (row) still count as that column (row); a die dropped elsewhere or
// on a taken cell stays where it was dropped, on top.
//
// Pictures: "c04_s01_sudo_die<n>" (a fixed die), with "_gold" (the player's
// die, and every die outside the board), "_grey" (a fixed die in conflict)
// and "_wrong" (the player's die in conflict); "c04_s01_sudo_ruby", which
// becomes "c04_s01_sudo_emerald" when solved.
//
// Script words (any letter case): "ValidAreaBackground" (the drag area
// becomes the pixels of the last "Background"), "Place column row value"
// (a fixed die, each on a cell of its own and never twice of a value in a
// row or column, and never on the last empty cell, as only a drop solves
// the board; fixed dice that no filled board keeps fail once the script is
// read),
// "SfxSelect sound", "SfxSnap sound"; the rest are the common puzzle words.
// Main thread only.
class PuzzleDiceSudoku : public PuzzleMode {
public:
    enum { SIZE = 6, DIE_Z = 12, DRAG_Z = 112, RUBY_Z = 10 };
    enum {
        CELL_STEP = LayoutPoints::DICE_SUDOKU_CELL_STEP,
        CELL_REACH = 19,
        TRAY_STEP_X = LayoutPoints::DICE_SUDOKU_TRAY_STEP_X,
        TRAY_STEP_Y = LayoutPoints::DICE_SUDOKU_TRAY_STEP_Y
    };

    PuzzleDiceSudoku(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleDiceSudoku() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, lays out the tray and the ruby and places the
    // fixed dice.
    void onEnter() override;
    // A drop (2002) lands the die or leaves it where it fell, then the
    // solve is tested.
    void onCallback(int nId, void* pData) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

    // Every cell holds a die and no value repeats in a row or a column.
    virtual bool isSolved();

    // Whether the die in the cell (which must hold one) has no twin in its
    // row or column.
    bool isCellValid(int nColumn, int nRow);
    Point getCellCenter(int nColumn, int nRow) const;
    // The cell a point belongs to; may lie outside 0..5.
    void getCellAt(int x, int y, int* pnColumn, int* pnRow) const;

    const Orn::List<Orn::SmartPtr<SudokuPiece>>& getDice() const { return m_lDice; }
    // Null for an empty cell.
    Orn::SmartPtr<SudokuPiece> getDieAt(int nColumn, int nRow) const { return m_lGrid[nColumn][nRow]; }
    Orn::SmartPtr<Sprite> getRuby() const { return m_pRuby; }

protected:
    // The 36 dice in the order they were made (tray row by row).
    Orn::List<Orn::SmartPtr<SudokuPiece>> m_lDice;
    // [column][row].
    Orn::List<Orn::List<Orn::SmartPtr<SudokuPiece>>> m_lGrid;
    Orn::List<Point> m_lPlacePoints;
    Orn::List<int> m_lPlaceValues;
    Orn::SmartPtr<Sprite> m_pRuby;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxSnap;

private:
    static const ReaderWord<PuzzleDiceSudoku> s_aWords[];

    void wordPlace(Orn::List<Orn::String>& lTokens);

    // Whether the fixed dice leave a board every value can fill once in
    // each row and column.
    bool canComplete() const;
    // The first die of the value not in the board; null when none is left.
    Orn::SmartPtr<SudokuPiece> findFreeDie(int nValue);
    void placeDie(Orn::SmartPtr<SudokuPiece> pDie, int nColumn, int nRow);
    // Refreshes the dice of the cell's row, then of its column.
    void refreshLines(int nColumn, int nRow);
    void refreshDie(Orn::SmartPtr<SudokuPiece> pDie);
    void onDrop(Orn::SmartPtr<SudokuPiece> pDie);
};
