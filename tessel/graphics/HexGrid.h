// The numbers of a hexagonal board: rows alternate between two column
// counts and two sideways shifts. The puzzle that uses it does its own
// arithmetic with them.
#pragma once

#include "tessel/core/events/Point.h"

// A plain record, every field 0 when made.
class HexGrid {
public:
    HexGrid()
        : nEvenColumns(0),
          nOddColumns(0),
          nRows(0),
          fCellWidth(0.0f),
          fCellHeight(0.0f),
          nEvenShift(0),
          nOddShift(0)
    {
    }
    virtual ~HexGrid() {}

    // Rows are counted from 0, so the first row is an even row.
    int nEvenColumns;
    int nOddColumns;
    int nRows;
    float fCellWidth;
    float fCellHeight;
    // Sideways shift, in pixels, of even and of odd rows.
    int nEvenShift;
    int nOddShift;
    Point ptOrigin;
    // Optional; the default is (0, 0).
    Point ptExtra;
};
