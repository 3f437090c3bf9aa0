// The fixed layout points several screens of the game place their parts by:
// the dice sudoku's board and tray, the cash register's tabs, the ship
// knobs, the suspects screen's lift and the speech pop-up's window.
#pragma once

#include "tessel/core/events/Point.h"

// Set before the program's entry runs and never changed. An "offset" is
// added to the screen's own origin (or to another position); the others
// are screen points.
namespace LayoutPoints {

// The dice sudoku: the board's first cell, its cells 39 pixels apart in x
// and y; the first die of the 6 x 6 tray, the dice 33 pixels apart in x and
// 34 in y. Both offsets from the puzzle's origin.
extern const Point g_diceSudokuBoard;
extern const Point g_diceSudokuTray;
enum { DICE_SUDOKU_CELL_STEP = 39, DICE_SUDOKU_TRAY_STEP_X = 33, DICE_SUDOKU_TRAY_STEP_Y = 34 };

// The cash register: where each of its 9 number tabs stands, and where a
// tab's 0.2-second slide starts.
extern const Point g_registerTab;

// The ship knobs, offsets from the puzzle's origin: the first of the four
// knobs of the bottom row (the others 103 pixels apart in x) and the first
// of the four of the right-hand column (the others 101 pixels apart in y).
extern const Point g_shipKnobsBottomRow;
extern const Point g_shipKnobsRightColumn;
enum { SHIP_KNOBS_PER_LINE = 4, SHIP_KNOBS_ROW_STEP = 103, SHIP_KNOBS_COLUMN_STEP = 101 };
// The offset of knob i (0 to 3) of the bottom row, or of the right-hand
// column.
Point shipKnobOfBottomRow(int i);
Point shipKnobOfRightColumn(int i);

// The suspects screen: added to a position, it places a sprite 110 pixels
// higher.
extern const Point g_suspectsLift;

// The speech pop-up: its window's origin and the origin of its portraits'
// places.
extern const Point g_speechPopupWindow;
extern const Point g_speechPopupPortraits;

} // namespace LayoutPoints
