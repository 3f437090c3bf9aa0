// Grids: the board's extent, screen points to cells and back at the board's
// edges, the debug line sprites, and grids read from script lines.
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"
#include "orn2/Exception.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/HexGrid.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Shows where the typed getters left the cursor.
class CursorReader : public ScriptReader {
public:
    int getCursor() const { return m_nTokenIndex; }
};

// 3 columns and 2 rows of 10 x 20 pixels at (100, 50).
Orn::SmartPtr<Grid> board()
{
    Orn::SmartPtr<Grid> pGrid(new Grid());
    pGrid->nColumns = 3;
    pGrid->nRows = 2;
    pGrid->fCellWidth = 10;
    pGrid->fCellHeight = 20;
    pGrid->ptOrigin = Point(100, 50);
    return pGrid;
}

TEST(Grid, ContainsTakesTheLeftAndTopEdgesOnly)
{
    Orn::SmartPtr<Grid> pGrid = board();
    struct Case {
        Point p;
        bool bOn;
    };
    const Case cases[] = {
        { Point(129.9f, 89.9f), true },
        { Point(130, 60), false },
        { Point(105, 90), false },
        { Point(100, 50), true },
        { Point(99.9f, 60), false },
        { Point(105, 49.9f), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bOn, pGrid->contains(c.p)) << c.p.x << "," << c.p.y;
    // The board's edges are whole pixels: a fractional origin is truncated.
    pGrid->ptOrigin = Point(100.7f, 50.7f);
    EXPECT_TRUE(pGrid->contains(Point(100.2f, 50.2f)));
    EXPECT_FALSE(pGrid->contains(Point(130.2f, 60)));
    Grid empty;
    EXPECT_FALSE(empty.contains(Point(0, 0)));
}

TEST(Grid, CellsMapToTheScreenAndBackTruncatingTowardZero)
{
    Orn::SmartPtr<Grid> pGrid = board();
    struct Case {
        Point screen;
        Point cell;
    };
    const Case cases[] = {
        { Point(125, 75), Point(2, 1) },
        { Point(100, 50), Point(0, 0) },
        { Point(129.9f, 89.9f), Point(2, 1) },
        // Beyond the right and bottom edges: cells past the last.
        { Point(130, 90), Point(3, 2) },
        // Up to a cell left of or above the origin still truncates to 0.
        { Point(90.5f, 30.5f), Point(0, 0) },
        { Point(89.5f, 29.5f), Point(-1, -1) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cell, pGrid->screenToCell(c.screen)) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(Point(125, 80), pGrid->cellToScreen(Point(2, 1)));
    EXPECT_EQ(Point(105, 60), pGrid->cellToScreen(Point(0, 0)));
    // Every cell's centre maps back to the cell.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Point(x, y), pGrid->screenToCell(pGrid->cellToScreen(Point(x, y))));
}

TEST(Grid, DebugSpritesDrawEveryLineOnce)
{
    FakeImageEnv env;
    Orn::SmartPtr<Grid> pGrid = board();
    pGrid->fCellWidth = 10.5f;
    Orn::List<Orn::SmartPtr<Sprite>> lLines = pGrid->addDebugSprites(7);
    ASSERT_EQ(7, lLines.size());
    // Verticals left to right (x 100, 110, 121, 131), then horizontals.
    const int anX[] = { 100, 110, 121, 131, 100, 100, 100 };
    const int anY[] = { 50, 50, 50, 50, 50, 70, 90 };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Orn::SmartPtr<Sprite>& p = lLines[i];
        EXPECT_EQ(anX[i], p->getX());
        EXPECT_EQ(anY[i], p->getY());
        EXPECT_EQ(7, p->getZOrder());
        EXPECT_EQ(i < 4 ? 1.0f : 31.0f, p->getScaleX());
        EXPECT_EQ(i < 4 ? 40.0f : 1.0f, p->getScaleY());
        // One red pixel shared by all.
        EXPECT_EQ(lLines[0]->getImage(), p->getImage());
    }
    EXPECT_EQ(1, lLines[0]->getImage()->getWidth());
    EXPECT_EQ(Color::Red, lLines[0]->getImage()->getColorAt(0, 0));
}

TEST(Grid, ScriptLinesGiveGridsWithOptionalPoints)
{
    CursorReader reader;
    struct Case {
        const char* pszLine;
        int nIndex;
        float fCellWidth;
        Point origin;
        Point extra;
        int nCursor;
    };
    const Case cases[] = {
        { "Grid 3 2 10.5 20", 1, 10.5f, Point(0, 0), Point(0, 0), 5 },
        { "Grid 3 2 10.5 20 100 50", 1, 10.5f, Point(100, 50), Point(0, 0), 7 },
        { "Grid 3 2 10.5 20 100 50 7 8", 1, 10.5f, Point(100, 50), Point(7, 8), 9 },
        // At the cursor, which the word's own getter left after itself.
        { "Grid 3 2 10.5 20 100 50", -1, 10.5f, Point(100, 50), Point(0, 0), 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        Orn::TokenFileReader tokens(c.pszLine);
        tokens.nextLine();
        const Orn::List<Orn::String>& t = tokens.getTokens();
        reader.getString(t, 0, true);
        Orn::SmartPtr<Grid> pGrid = reader.getGrid(t, c.nIndex);
        EXPECT_EQ(3, pGrid->nColumns);
        EXPECT_EQ(2, pGrid->nRows);
        EXPECT_EQ(c.fCellWidth, pGrid->fCellWidth);
        EXPECT_EQ(20.0f, pGrid->fCellHeight);
        EXPECT_EQ(c.origin, pGrid->ptOrigin);
        EXPECT_EQ(c.extra, pGrid->ptExtra);
        EXPECT_EQ(c.nCursor, reader.getCursor());
    }

    struct BadCase {
        const char* pszLine;
        const char* pszError;
    };
    const BadCase bad[] = {
        { "Grid 3 2 0 20", "Invalid grid 'Grid 3 2 0 20' in script: " },
        { "Grid 3 -2 10 20", "Invalid grid 'Grid 3 -2 10 20' in script: " },
        { "Grid 3 2 10 -1", "Invalid grid 'Grid 3 2 10 -1' in script: " },
        // Under a pixel, positions divided by the size leave the int range.
        { "Grid 3 2 1e-30 20", "Invalid grid 'Grid 3 2 1e-30 20' in script: " },
        { "Grid 3 2 10", "List index out of range : 4 (have 4)" },
        // A stray token after the cell sizes starts an origin it cannot end.
        { "Grid 3 2 10 20 100", "List index out of range : 6 (have 6)" },
    };
    for (const BadCase& c : bad) {
        SCOPED_TRACE(c.pszLine);
        Orn::TokenFileReader tokens(c.pszLine);
        tokens.nextLine();
        const Orn::List<Orn::String>& t = tokens.getTokens();
        // The message goes on to say what a grid needs.
        EXPECT_EQ(0u, thrownMessage([&] { reader.getGrid(t, 1); }).find(c.pszError));
    }
}

TEST(Grid, HexGridRecordStartsEmpty)
{
    HexGrid hex;
    EXPECT_EQ(0, hex.nEvenColumns + hex.nOddColumns + hex.nRows + hex.nEvenShift + hex.nOddShift);
    EXPECT_EQ(0.0f, hex.fCellWidth + hex.fCellHeight);
    EXPECT_EQ(Point(0, 0), hex.ptOrigin);
    EXPECT_EQ(Point(0, 0), hex.ptExtra);
}

} // namespace
