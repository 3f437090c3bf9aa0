// The board arithmetic of Grid and its debug line sprites.
#include "tessel/graphics/Grid.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

#include <climits>
#include <cmath>

namespace {

// A board edge as a whole pixel, truncated toward zero; values no int can
// hold are pinned to the int range (NaN to 0) instead of overflowing.
int edgePixel(float f)
{
    // NaN fails every comparison below, so it has to be caught first or it would reach the int
    // conversion.
    if (std::isnan(f))
        return 0;
    // This is the largest float below 2^31, because INT_MAX itself has no float form and would
    // round up to 2^31, one past the int range.
    if (f >= 2147483520.0f)
        return INT_MAX;
    // -2^31 is exactly a float and equals INT_MIN, so values at or below it all pin to INT_MIN.
    if (f <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(f);
}

} // namespace

Grid::Grid() : nColumns(0), nRows(0), fCellWidth(0.0f), fCellHeight(0.0f) {}

Grid::~Grid() {}

bool Grid::contains(const Point& p)
{
    ORN_TRACE();
    // The edges are truncated the same way as in addDebugSprites, so the test matches the drawn
    // lines. Example: origin x 10.7 and 3 columns of 20 give left 10 and right 70.7 → 70, so x
    // 10.5 is in and 70.2 is out.
    Rect board(edgePixel(ptOrigin.x), edgePixel(ptOrigin.y), edgePixel(nColumns * fCellWidth + ptOrigin.x),
        edgePixel(nRows * fCellHeight + ptOrigin.y), true);
    return static_cast<float>(board.getLeft()) <= p.x && p.x < static_cast<float>(board.getRight())
        && static_cast<float>(board.getTop()) <= p.y && p.y < static_cast<float>(board.getBottom());
}

Point Grid::screenToCell(const Point& p)
{
    ORN_TRACE();
    // Example: origin (100, 50), cells 32 × 32, p (164, 90): d is (64, 40), giving cell (2, 1); x
    // 90 gives -10 / 32 = -0.3125, which truncates to column 0.
    Point d = p - ptOrigin;
    return Point(std::trunc(d.x / fCellWidth), std::trunc(d.y / fCellHeight));
}

Point Grid::cellToScreen(const Point& cell)
{
    ORN_TRACE();
    // Example: origin (100, 50), cells 32 × 32, cell (2, 1) → (64 + 100 + 16, 32 + 50 + 16) =
    // (180, 98).
    return Point(cell.x * fCellWidth, cell.y * fCellHeight) + ptOrigin + Point(fCellWidth * 0.5f, fCellHeight * 0.5f);
}

Orn::List<Orn::SmartPtr<Sprite>> Grid::addDebugSprites(int nZ)
{
    ORN_TRACE();
    int x0 = edgePixel(ptOrigin.x);
    int y0 = edgePixel(ptOrigin.y);
    int x1 = edgePixel(nColumns * fCellWidth + ptOrigin.x);
    int y1 = edgePixel(nRows * fCellHeight + ptOrigin.y);
    // One red pixel, stretched into every line.
    Orn::SmartPtr<Image> pPixel = GameApp::get()->createImage(1, 1, false);
    pPixel->fill(Color::Red);
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    // Using <= yields nColumns + 1 lines, the last on the right edge; 0 columns still yield one
    // line.
    for (int i = 0; i <= nColumns; ++i) {
        Orn::SmartPtr<Sprite> pLine(new Sprite(pPixel, edgePixel(i * fCellWidth + x0), y0, nZ));
        // The subtraction is done in float so edges pinned to INT_MIN or INT_MAX cannot overflow
        // an int.
        pLine->setScale(1.0f, static_cast<float>(y1) - static_cast<float>(y0));
        lSprites.append(pLine);
    }
    for (int j = 0; j <= nRows; ++j) {
        Orn::SmartPtr<Sprite> pLine(new Sprite(pPixel, x0, edgePixel(j * fCellHeight + y0), nZ));
        pLine->setScale(static_cast<float>(x1) - static_cast<float>(x0), 1.0f);
        lSprites.append(pLine);
    }
    return lSprites;
}
