// A rectangular board of equal cells placed on the screen: screen points to
// cells and back, the board's extent, and sprites that draw its lines.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"

class Sprite;

// A record its users fill (ScriptReader::getGrid reads one from a script
// line) and read directly. Cell (0, 0) is the top-left one; cells are
// addressed as (column, row) in float points. Main thread only.
class Grid : public Orn::RefCountedObject {
public:
    // Every field 0.
    Grid();
    ~Grid() override;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // On the board: left and top edges in, right and bottom edges out, the
    // edges taken as whole pixels (truncated toward zero).
    virtual bool contains(const Point& p);
    // The cell under p, truncated toward zero: the column or row just left
    // of or above the board still counts as 0, farther out goes negative,
    // and points beyond the right or bottom edge give cells past the last.
    virtual Point screenToCell(const Point& p);
    // The screen centre of a cell.
    virtual Point cellToScreen(const Point& cell);
    // Red one-pixel-wide lines at z-order nZ for the caller to add to a
    // mode: the columns + 1 vertical lines from left to right, then the rows
    // + 1 horizontal ones from top to bottom.
    virtual Orn::List<Orn::SmartPtr<Sprite>> addDebugSprites(int nZ);

    int nColumns;
    int nRows;
    float fCellWidth;
    float fCellHeight;
    // The screen position of the top-left corner of cell (0, 0).
    Point ptOrigin;
    // A second point a grid's users may give it (the last two numbers of a
    // grid line); the grid itself does not use it.
    Point ptExtra;
};
