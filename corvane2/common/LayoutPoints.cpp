// The values of the game's fixed layout points.
#include "corvane2/common/LayoutPoints.h"

#include "orn2/CallTrace.h"

namespace LayoutPoints {

// Offsets from a puzzle's origin are added to that origin, so these values never move on screen
// themselves.
const Point g_diceSudokuBoard(86.0f, 116.0f);
const Point g_diceSudokuTray(409.0f, 69.0f);
const Point g_registerTab(250.0f, 43.0f);
const Point g_shipKnobsBottomRow(127.0f, 500.0f);
const Point g_shipKnobsRightColumn(518.0f, 117.0f);
// A negative y lifts a sprite, since screen y grows downward.
const Point g_suspectsLift(0.0f, -110.0f);
const Point g_speechPopupWindow(170.0f, 58.0f);
const Point g_speechPopupPortraits(170.0f, 0.0f);

Point shipKnobOfBottomRow(int i)
{
    ORN_TRACE();
    // Knob 2 of the bottom row: x = 127 + 103 × 2 = 333 with y kept at 500; the step is multiplied
    // as an int before the float conversion.
    return Point(g_shipKnobsBottomRow.x + static_cast<float>(SHIP_KNOBS_ROW_STEP * i), g_shipKnobsBottomRow.y);
}

Point shipKnobOfRightColumn(int i)
{
    ORN_TRACE();
    // Knob 3 of the right-hand column: y = 117 + 101 × 3 = 420 with x kept at 518.
    return Point(g_shipKnobsRightColumn.x, g_shipKnobsRightColumn.y + static_cast<float>(SHIP_KNOBS_COLUMN_STEP * i));
}

} // namespace LayoutPoints
