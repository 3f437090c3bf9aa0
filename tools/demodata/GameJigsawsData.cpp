// The demos of the game's jigsaw puzzles: a collision jigsaw of a station
// picture steered past brick walls (case_3.dat), a schematic jigsaw of a
// pocket-watch blueprint in six turned tiles (case_4.dat), and the layer
// removal that digs the six tiles of an old map out of the soil (case_1.dat)
// with the multi-jigsaw that lays the same tiles out where the dig left
// them. Each script is a complete, solvable puzzle.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Six tiles (3 x 2) of a picture, each stored trimmed with its place on the
// picture's canvas in "<name>.spec", with a darker rim along its cut.
struct Tiling {
    // The grid is nColumns by nRows tiles of nTileW by nTileH pixels. Tiles are numbered row by
    // row from 0, so count() indices run from 0 to columns*rows-1.
    int nColumns;
    int nRows;
    int nTileW;
    int nTileH;
    int width() const { return nColumns * nTileW; }
    int height() const { return nRows * nTileH; }
    int count() const { return nColumns * nRows; }
    // Row-major position: with 3 columns of 100 px, tile 4 is column 1 and row 1, so left 100 and
    // top 100.
    int left(int i) const { return (i % nColumns) * nTileW; }
    int top(int i) const { return (i / nColumns) * nTileH; }
};

// The tile of the picture with a rim 2 pixels wide, its name in a corner.
Canvas cutTile(const Canvas& whole, const Tiling& tiling, int i, const std::string& sName)
{
    // Only the cropped copy is darkened, not the whole picture. A pixel counts as rim if it lies
    // within 2 px of any edge, so the corners are darkened once, not twice.
    Canvas tile = whole.crop(tiling.left(i), tiling.top(i), tiling.nTileW, tiling.nTileH);
    for (int y = 0; y < tiling.nTileH; ++y)
        for (int x = 0; x < tiling.nTileW; ++x)
            if (x < 2 || y < 2 || x >= tiling.nTileW - 2 || y >= tiling.nTileH - 2)
                tile.setPixel(x, y, darker(tile.pixel(x, y), 0.35));
    tile.nameTag(sName);
    return tile;
}

void addTile(DataSet& data, const std::string& sPlace, const std::string& sName, const Canvas& tile,
    const Tiling& tiling, int i)
{
    // The tile is recorded on a canvas the size of the whole picture, at the tile's own top-left.
    // Tile 5 of a 3 x 2 grid of 100-px tiles is therefore 300 x 200 at (200, 100).
    data.addPictureAt(sPlace, sName, tile, tiling.width(), tiling.height(), tiling.left(i), tiling.top(i));
}

// "CanSnap" lines for the tile's neighbours on the grid.
std::string neighbours(const Tiling& tiling, int i)
{
    std::string s;
    // Each test adds a neighbour only if it lies inside the grid. In a 3 x 2 grid, tile 4 gets 3,
    // 5 and 1 (nothing below, since r + 1 is not below 2), and tile 0 gets only 1 and 3.
    const int c = i % tiling.nColumns, r = i / tiling.nColumns;
    if (c > 0)
        s += "CanSnap " + std::to_string(i - 1) + "\n";
    if (c + 1 < tiling.nColumns)
        s += "CanSnap " + std::to_string(i + 1) + "\n";
    if (r > 0)
        s += "CanSnap " + std::to_string(i - tiling.nColumns) + "\n";
    if (r + 1 < tiling.nRows)
        s += "CanSnap " + std::to_string(i + tiling.nColumns) + "\n";
    return s;
}

// The frame a picture goes into: a dark mat with faint tile lines.
void drawBoard(Canvas& c, int x0, int y0, const Tiling& tiling, Rgba mat)
{
    // The dark frame reaches 10 px beyond the picture area on every side. Grid lines start at
    // index 1, so only the inner tile seams are drawn and the outer edge is not.
    c.fillRoundRect(x0 - 10, y0 - 10, x0 + tiling.width() + 10, y0 + tiling.height() + 10, 8, darker(mat, 0.4));
    c.fillRect(x0, y0, x0 + tiling.width(), y0 + tiling.height(), mat);
    for (int i = 1; i < tiling.nColumns; ++i)
        c.line(x0 + i * tiling.nTileW, y0, x0 + i * tiling.nTileW, y0 + tiling.height(), 1, rgba(255, 255, 255, 60));
    for (int i = 1; i < tiling.nRows; ++i)
        c.line(x0, y0 + i * tiling.nTileH, x0 + tiling.width(), y0 + i * tiling.nTileH, 1, rgba(255, 255, 255, 60));
}

// --- The collision jigsaw (case_3.dat) ---

const char* const kCollisionPlace = "case_3.dat";
// Three by two tiles of 100 px make a 300 x 200 picture, so at kStationX and kStationY the board
// covers 470..770 by 80..280 on the screen.
const Tiling kStationTiles { 3, 2, 100, 100 };
// Where the picture goes.
const int kStationX = 470;
const int kStationY = 80;

// A little station at dusk: hills, a platform, a red engine with its
// carriage, and the station's sign.
Canvas stationPicture()
{
    // The canvas is sized from the tiling so the tiles cut it exactly; every coordinate below is
    // in this 300 x 200 space.
    Canvas c(kStationTiles.width(), kStationTiles.height());
    c.verticalGradient(0, 0, 300, 130, rgba(255, 176, 110), rgba(250, 226, 170));
    c.glow(230, 60, 50, rgba(255, 240, 190, 200));
    c.fillEllipse(230, 62, 18, 18, rgba(255, 220, 120));
    c.fillEllipse(60, 140, 120, 50, rgba(96, 140, 80));
    c.fillEllipse(250, 150, 110, 40, rgba(80, 124, 70));
    c.fillRect(0, 130, 300, 200, rgba(110, 150, 90));
    c.fillRect(0, 170, 300, 178, rgba(120, 110, 100));
    for (int x = 4; x < 300; x += 14)
        c.fillRect(x, 178, x + 8, 184, rgba(90, 64, 40));
    c.line(0, 176, 300, 176, 2, rgba(70, 70, 80));
    // The engine and its carriage.
    c.fillRoundRect(40, 120, 130, 168, 6, rgba(200, 50, 45));
    c.fillRect(104, 100, 128, 122, rgba(200, 50, 45));
    c.fillRect(52, 104, 64, 122, rgba(60, 60, 70));
    c.fillRoundRect(140, 118, 250, 166, 6, rgba(40, 110, 170));
    for (int x = 150; x < 240; x += 24)
        c.fillRoundRect(x, 126, x + 16, 142, 3, rgba(250, 236, 170));
    for (int x : { 58, 90, 118, 158, 200, 236 })
        c.ring(x, 168, 9, 4, rgba(40, 40, 46));
    c.glow(58, 96, 16, rgba(255, 255, 255, 160));
    c.fillEllipse(56, 90, 8, 6, rgba(235, 235, 240));
    c.fillRoundRect(186, 24, 292, 52, 5, rgba(40, 60, 90));
    c.text("Casewick", Face::SerifBold, 15, 239, 29, Align::Centre, rgba(255, 240, 200));
    return c;
}

// Where the brick walls and posts are, on the whole screen.
bool isWall(int x, int y)
{
    // The brick wall is a 16-px column at x 370..385, between the pen and the board. It stands in
    // two spans, y 50..289 and 440..589, and the open band 290..439 is the gap the pieces must
    // pass through.
    if (x >= 370 && x < 386 && ((y >= 50 && y < 290) || (y >= 440 && y < 590)))
        return true;
    const double aPosts[][3] = { { 430, 210, 16 }, { 610, 350, 20 }, { 720, 440, 18 }, { 520, 470, 16 } };
    for (const auto& post : aPosts) {
        // Each post is a circle given as centre x, centre y and radius. The pixel's centre (+0.5)
        // is tested against the radius squared, so (430, 210) gives 0.5 and counts as wall.
        const double dx = x + 0.5 - post[0], dy = y + 0.5 - post[1];
        if (dx * dx + dy * dy <= post[2] * post[2])
            return true;
    }
    return false;
}

// The walls and posts, drawn above the table: bricks and round stones.
Canvas wallsPicture()
{
    // The canvas is screen-sized, so isWall's screen coordinates map one to one onto its pixels;
    // pixels outside the walls are never set.
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (!isWall(x, y))
                continue;
            // Mortar appears only in the brick column. Each 12-row course has a horizontal joint
            // on its first row, and vertical joints every 16 px, shifted by 8 on odd courses. For
            // course 1 (y 12..23) the joint falls at x 378, and for course 0 at x 370. The posts
            // get plain grey.
            const bool bMortar = x < 386 && x >= 370 ? (y % 12 == 0 || (x - 370 + (y / 12 % 2) * 8) % 16 == 0) : false;
            Rgba stone = x >= 370 && x < 386 ? rgba(170, 70, 50) : rgba(130, 128, 124);
            c.setPixel(x, y, bMortar ? rgba(220, 210, 190) : stone);
        }
    }
    c.nameTag("c03_s02_walls");
    return c;
}

Canvas stationTable()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(72, 98, 70), rgba(44, 66, 46));
    for (int y = 0; y < 600; y += 40)
        c.line(0, y, 800, y, 1, rgba(30, 50, 32, 90));
    // The pen between the puzzle chrome's help column (x below 140) and
    // the wall, above the chrome's button bar (y from 557 on).
    c.fillRoundRect(146, 60, 360, 552, 12, rgba(58, 84, 58));
    c.text("Pieces", Face::SansBold, 14, 253, 66, Align::Centre, rgba(230, 240, 220));
    // The board is drawn at the same place the script's Offset line gives, so the mat lies under
    // the pieces once they snap.
    drawBoard(c, kStationX, kStationY, kStationTiles, rgba(236, 226, 200));
    c.text("Steer the pieces through the gap in the wall and past the stones.", Face::Sans, 14, 470, 6, Align::Centre,
        rgba(255, 250, 230), rgba(20, 30, 20, 220));
    c.text("The right button turns a piece, unless it would hit a wall.", Face::Sans, 12, 470, 28, Align::Centre,
        rgba(240, 246, 230), rgba(20, 30, 20, 200));
    c.nameTag("c03_s02_bg");
    return c;
}

// The mark a refused turn blinks over the piece.
Canvas wrongMark()
{
    Canvas c(48, 48);
    c.ring(24, 24, 22, 16, rgba(230, 40, 40, 230));
    c.line(12, 12, 36, 36, 6, rgba(230, 40, 40, 230));
    return c;
}

void writeCollisionJigsaw(DataSet& data)
{
    const Canvas whole = stationPicture();
    // The Offset values make the script's positions relative to the board's top-left rather than
    // to the screen.
    std::string sScript = "# The demo collision jigsaw, written by tools/demodata: six pieces of a station picture\n"
                          "# are steered from the pen on the left past the brick wall onto the board.\n"
                          "Background c03_s02_bg\n"
                          "CollisionBackground c03_s02_walls 0 0 5\n"
                          "Offset "
        + std::to_string(kStationX) + " " + std::to_string(kStationY)
        + "\n"
          "SnapToBackground\n"
          "RotatableJigsaw\n"
          "SfxCollision c03_s02_bump\nSfxSelect c03_s02_pick\nSfxSnap c03_s02_snap\n"
          "SfxRotate c03_s02_turn\n";
    // The starts are screen points inside the pen (146..360 by 60..552). anOrder uses each of the
    // six starts once, so the pieces do not lie in their grid order.
    const int aStarts[][2] = { { 200, 150 }, { 305, 160 }, { 200, 300 }, { 305, 320 }, { 200, 460 }, { 305, 480 } };
    const int anOrder[] = { 4, 1, 5, 0, 3, 2 };
    for (int i = 0; i < kStationTiles.count(); ++i) {
        const std::string sName = "c03_s02_piece_" + std::to_string(i);
        addTile(data, kCollisionPlace, sName, cutTile(whole, kStationTiles, i, sName), kStationTiles, i);
        sScript += "ItemPiece " + sName + "\n" + neighbours(kStationTiles, i);
    }
    // The StartPosition lines follow the ItemPiece lines in the same piece order, with the board
    // offset subtracted. Piece 0 takes aStarts[4] = (200, 460) and is written as "-270 380".
    for (int i = 0; i < kStationTiles.count(); ++i)
        sScript += "StartPosition " + std::to_string(aStarts[anOrder[i]][0] - kStationX) + " "
            + std::to_string(aStarts[anOrder[i]][1] - kStationY) + "\n";
    data.addPicture(kCollisionPlace, "c03_s02_bg", stationTable(), true);
    data.addPicture(kCollisionPlace, "c03_s02_walls", wallsPicture());
    data.addPicture(kCollisionPlace, "wrong_category", wrongMark());
    data.add(kCollisionPlace, "c03_s02_bump.ogg", toneOgg({ { 110, 0, 0.12 }, { 98, 0.05, 0.12 } }, 0.6));
    data.add(kCollisionPlace, "c03_s02_pick.ogg", toneOgg({ { 660, 0, 0.06 } }, 0.3));
    data.add(kCollisionPlace, "c03_s02_snap.ogg", toneOgg({ { 523, 0, 0.08 }, { 784, 0.07, 0.14 } }, 0.4));
    data.add(kCollisionPlace, "c03_s02_turn.ogg", toneOgg({ { 440, 0, 0.05 }, { 494, 0.05, 0.05 } }, 0.3));
    // The script only names pictures and sounds stored in this same file by the lines above.
    data.add(kCollisionPlace, "c03_s02_collision.txt", sScript);
}

// --- The schematic jigsaw (case_4.dat) ---

const char* const kSchematicPlace = "case_4.dat";
// Three by two tiles of 120 x 135 make a 360 x 270 picture, so at (154, 130) the board spans
// 154..514 by 130..400, left of the tile table.
const Tiling kBlueprintTiles { 3, 2, 120, 135 };
const int kBlueprintX = 154;
const int kBlueprintY = 130;

// A pocket watch drawn in white on blueprint blue: the case, the dial with
// its hours, two gears, the crown and the captions.
Canvas blueprint()
{
    const Rgba paper = rgba(28, 78, 150);
    const Rgba ink = rgba(235, 245, 255);
    // The canvas is filled with the paper colour first; the faint grid lines then run every 15 px
    // in both directions.
    Canvas c(kBlueprintTiles.width(), kBlueprintTiles.height(), paper);
    for (int x = 0; x < c.width(); x += 15)
        c.line(x, 0, x, c.height(), 1, rgba(80, 130, 200, 120));
    for (int y = 0; y < c.height(); y += 15)
        c.line(0, y, c.width(), y, 1, rgba(80, 130, 200, 120));
    // The watch is centred at (130, 140), and the dial and hour marks are drawn around that point.
    c.ring(130, 140, 92, 88, ink);
    c.ring(130, 140, 74, 72, ink);
    for (int h = 0; h < 12; ++h) {
        // Each hour is 30 degrees. With y taken as minus cosine, hour 0 points up: its mark runs
        // from (130, 78) to (130, 68), and hour 3 runs from (192, 140) to (202, 140).
        const double a = h * 3.14159265 / 6;
        c.line(130 + 62 * std::sin(a), 140 - 62 * std::cos(a), 130 + 72 * std::sin(a), 140 - 72 * std::cos(a), 3, ink);
    }
    c.line(130, 140, 130, 88, 3, ink);
    c.line(130, 140, 168, 160, 2, ink);
    c.fillRect(120, 36, 140, 50, ink);
    c.ring(130, 30, 10, 7, ink);
    // Each tooth is a radial stroke from radius r to r + 7 at equal angles, so 12 teeth stand 30
    // degrees apart.
    auto gear = [&c, &ink](double cx, double cy, double r, int nTeeth) {
        c.ring(cx, cy, r, r - 3, ink);
        c.ring(cx, cy, 6, 3, ink);
        for (int t = 0; t < nTeeth; ++t) {
            const double a = t * 2 * 3.14159265 / nTeeth;
            c.line(cx + r * std::cos(a), cy + r * std::sin(a), cx + (r + 7) * std::cos(a), cy + (r + 7) * std::sin(a),
                4, ink);
        }
    };
    gear(285, 90, 34, 12);
    gear(292, 190, 22, 9);
    c.line(230, 140, 330, 140, 1, ink);
    c.text("Fig. 1  Pocket watch", Face::SansBold, 12, 258, 232, Align::Centre, ink);
    c.text("scale 2:1", Face::Sans, 10, 258, 250, Align::Centre, ink);
    return c;
}

void writeSchematicJigsaw(DataSet& data)
{
    const Canvas whole = blueprint();
    // StartArea is relative to the offset. In screen terms it is 544..786 by 40..550, inside the
    // table drawn at 534..790 by 30..552.
    std::string sScript = "# The demo schematic jigsaw, written by tools/demodata: six tiles of a blueprint lie\n"
                          "# turned on the right; drag each onto the frame and click it until it stands upright.\n"
                          "Background c04_s01_bg\n"
                          "Offset "
        + std::to_string(kBlueprintX) + " " + std::to_string(kBlueprintY)
        + "\n"
          "StartArea 390 -90 632 420\n"
          "SfxSelect c04_s01_pick\nSfxSnap c04_s01_snap\nSfxRotate c04_s01_turn\n";
    for (int i = 0; i < kBlueprintTiles.count(); ++i) {
        const std::string sName = "c04_s01_tile_" + std::to_string(i);
        // The pressed and highlight variants are copies of this tile, so they carry the name tag
        // that cutTile drew. The plain tile is stored under both sName and sName_normal.
        const Canvas tile = cutTile(whole, kBlueprintTiles, i, sName);
        addTile(data, kSchematicPlace, sName, tile, kBlueprintTiles, i);
        Canvas pressed = tile;
        Canvas highlight = tile;
        for (int y = 0; y < tile.height(); ++y) {
            for (int x = 0; x < tile.width(); ++x) {
                pressed.setPixel(x, y, darker(tile.pixel(x, y), 0.25));
                // The highlight replaces a 4-px rim with gold and lightens the inside. The pressed
                // variant darkens every pixel.
                const bool bRim = x < 4 || y < 4 || x >= tile.width() - 4 || y >= tile.height() - 4;
                highlight.setPixel(x, y, bRim ? rgba(255, 214, 90) : lighter(tile.pixel(x, y), 0.12));
            }
        }
        addTile(data, kSchematicPlace, sName + "_normal", tile, kBlueprintTiles, i);
        addTile(data, kSchematicPlace, sName + "_pressed", pressed, kBlueprintTiles, i);
        addTile(data, kSchematicPlace, sName + "_highlight", highlight, kBlueprintTiles, i);
        // The pivot: the middle of the tile, on the blueprint's canvas.
        sScript += "ItemPiece " + sName + " " + std::to_string(kBlueprintTiles.left(i) + kBlueprintTiles.nTileW / 2)
            + " " + std::to_string(kBlueprintTiles.top(i) + kBlueprintTiles.nTileH / 2) + "\n";
    }
    Canvas table(800, 600);
    table.verticalGradient(rgba(196, 178, 146), rgba(150, 128, 96));
    // The tiles lie right of the frame, which stands right of the puzzle
    // chrome's help column (x below 140), all above its button bar.
    table.fillRoundRect(534, 30, 790, 552, 12, rgba(170, 150, 118));
    drawBoard(table, kBlueprintX, kBlueprintY, kBlueprintTiles, rgba(20, 56, 110));
    table.text("Lay the blueprint out: drag each tile onto the frame, click it to turn it.", Face::Sans, 14, 470, 8,
        Align::Centre, rgba(60, 40, 20), rgba(255, 250, 240, 160));
    table.text("It is finished when every tile lies in place and upright.", Face::Sans, 12, 334, 90, Align::Centre,
        rgba(60, 40, 20));
    table.nameTag("c04_s01_bg");
    data.addPicture(kSchematicPlace, "c04_s01_bg", table, true);
    data.add(kSchematicPlace, "c04_s01_pick.ogg", toneOgg({ { 587, 0, 0.06 } }, 0.3));
    data.add(kSchematicPlace, "c04_s01_snap.ogg", toneOgg({ { 392, 0, 0.08 }, { 587, 0.07, 0.16 } }, 0.4));
    data.add(kSchematicPlace, "c04_s01_turn.ogg", toneOgg({ { 330, 0, 0.05 }, { 370, 0.05, 0.05 } }, 0.3));
    data.add(kSchematicPlace, "c04_s01_schematic.txt", sScript);
}

// --- The layer removal and the multi-jigsaw (case_1.dat) ---

const char* const kMapPlace = "case_1.dat";
// Three by two tiles of 100 px make a 300 x 200 map, laid at (250, 110) in the multi-jigsaw, so
// the board covers 250..550 by 110..310.
const Tiling kMapTiles { 3, 2, 100, 100 };
// Where the map goes in the multi-jigsaw.
const int kMapX = 250;
const int kMapY = 110;
// The collect area of the dig is the multi-jigsaw's start area (screen),
// right of the puzzle chrome's help column (x below 140).
const int kCollectLeft = 150;
const int kCollectTop = 420;
const int kCollectRight = 700;
const int kCollectBottom = 520;

// An old map: parchment, a river to the sea, a wood, houses, the compass
// and a red cross.
Canvas oldMap()
{
    Canvas c(kMapTiles.width(), kMapTiles.height(), rgba(236, 214, 168));
    c.glow(150, 100, 160, rgba(250, 236, 200, 160));
    c.fillPolygon({ { 230, 0 }, { 300, 0 }, { 300, 200 }, { 210, 200 }, { 240, 120 }, { 215, 60 } },
        rgba(120, 170, 200));
    c.line(20, 40, 90, 80, 6, rgba(90, 140, 190));
    c.line(90, 80, 150, 70, 6, rgba(90, 140, 190));
    c.line(150, 70, 225, 110, 6, rgba(90, 140, 190));
    // Seven trees sit in rows of four: the column is i % 4, the row is i / 4, and odd i drop 4 px.
    // Tree 5 lands at (54, 146).
    for (int i = 0; i < 7; ++i)
        c.fillEllipse(40 + 14 * (i % 4), 130 + 12 * (i / 4) + (i % 2) * 4, 9, 9, rgba(70, 120, 60));
    for (int x : { 120, 140, 160 }) {
        c.fillRect(x, 130, x + 14, 144, rgba(170, 90, 60));
        c.fillPolygon({ { x - 2.0, 130.0 }, { x + 7.0, 121.0 }, { x + 16.0, 130.0 } }, rgba(120, 50, 40));
    }
    c.line(180, 150, 196, 166, 4, rgba(200, 30, 30));
    c.line(196, 150, 180, 166, 4, rgba(200, 30, 30));
    c.ring(262, 40, 20, 17, rgba(90, 60, 40));
    c.line(262, 18, 262, 62, 2, rgba(90, 60, 40));
    c.line(240, 40, 284, 40, 2, rgba(90, 60, 40));
    c.text("N", Face::SerifBold, 11, 262, 4, Align::Centre, rgba(90, 60, 40));
    c.text("The Old Harbour", Face::SerifBold, 16, 112, 8, Align::Centre, rgba(90, 60, 40));
    return c;
}

// Where each tile lies hidden in the soil of the dig (top-left, screen).
const int kHiding[][2] = { { 170, 80 }, { 390, 60 }, { 600, 90 }, { 200, 250 }, { 430, 230 }, { 640, 270 } };

// A clump of soil over a hidden tile, trimmed to its pixels: a rounded,
// speckled patch a little larger than the tile.
Canvas soil(int nLayer, unsigned nSeed, const std::string& sName)
{
    // Layer 0 is 140 px and layer 1 is 128 px; both are wider than the 100-px tile, so each clump
    // overhangs the tile on every side.
    const int nSize = 140 - 12 * nLayer;
    Canvas c(nSize, nSize);
    const Rgba base = nLayer == 0 ? rgba(150, 110, 70) : rgba(112, 80, 50);
    const double r = nSize / 2.0;
    unsigned nState = nSeed;
    for (int y = 0; y < nSize; ++y) {
        for (int x = 0; x < nSize; ++x) {
            // The distance is normalised to the clump's radius, and the small sine-cosine term
            // roughens the edge. Pixels with d above 1 are skipped, leaving a ragged disc.
            const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
            const double d = dx * dx + dy * dy + 0.08 * std::sin(x * 0.3 + nLayer) * std::cos(y * 0.27);
            if (d > 1.0)
                continue;
            // The seeded generator wraps modulo 2^32 as unsigned arithmetic, so the same seed
            // always gives the same speckles. It advances only for pixels inside the disc.
            nState = nState * 1103515245u + 12345u;
            // f runs from 0 to 0.2475. About one pixel in 23 is darkened by 0.25 + f, and the rest
            // are lightened by up to about 0.1.
            const double f = ((nState >> 16) % 100) / 400.0;
            c.setPixel(x, y, (nState >> 8) % 23 == 0 ? darker(base, 0.25 + f) : lighter(base, f * 0.4));
        }
    }
    c.text(sName, Face::Sans, 7, nSize / 2.0, nSize / 2.0 - 4, Align::Centre, rgba(255, 240, 210, 200));
    return c;
}

// The dig: earth with a tray along the bottom for what is found.
Canvas digSite()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(132, 98, 64), rgba(104, 74, 48));
    // The 120 specks are placed by fixed arithmetic rather than randomly: y stays within 20..489,
    // above the tray, and speck 1 lands at (137, 91).
    for (int i = 0; i < 120; ++i)
        c.fillEllipse((i * 137) % 800, (i * 71) % 470 + 20, 3 + i % 4, 2 + i % 3, rgba(90, 64, 40, 160));
    // The tray reaches 6 px left of the collect area and 14 px below it, out to x 794, so it
    // encloses the area with a margin.
    c.fillRoundRect(kCollectLeft - 6, kCollectTop, 794, kCollectBottom + 14, 10, rgba(70, 52, 40));
    c.bevel(kCollectLeft - 6, kCollectTop, 794, kCollectBottom + 14, 3, rgba(150, 120, 90), rgba(40, 28, 20), true);
    c.text("Brush the soil away: press and hold still, or sweep across.", Face::Sans, 14, 470, 2, Align::Centre,
        rgba(255, 244, 220), rgba(40, 24, 10, 220));
    c.nameTag("c01_s02_bg");
    return c;
}

// The brush: a wooden handle and bristles, tilted by the angle (degrees);
// its tip is at the bottom middle.
Canvas brush(double fAngle)
{
    Canvas c(64, 64);
    const double a = fAngle * 3.14159265 / 180.0;
    // at() rotates a point about (32, 60), the bristles' tip, so the tip stays fixed in every
    // frame while the brush tilts around it.
    auto at = [a](double x, double y) {
        return std::make_pair(32 + (x - 32) * std::cos(a) - (y - 60) * std::sin(a),
            60 + (x - 32) * std::sin(a) + (y - 60) * std::cos(a));
    };
    Points handle = { at(28, 4), at(36, 4), at(36, 34), at(28, 34) };
    Points bristles = { at(20, 34), at(44, 34), at(46, 60), at(18, 60) };
    c.fillPolygon(bristles, rgba(230, 200, 120));
    c.fillPolygon(handle, rgba(140, 80, 40));
    for (int x = 22; x <= 42; x += 4) {
        // Each bristle line fans out by a tenth of its distance from the middle: x 22 ends at 21,
        // and x 42 ends at 43.
        auto p0 = at(x, 38), p1 = at(x + (x - 32) * 0.1, 58);
        c.line(p0.first, p0.second, p1.first, p1.second, 1, rgba(170, 140, 70));
    }
    return c;
}

void writeLayerRemoval(DataSet& data, const Canvas& whole)
{
    const int nCount = kMapTiles.count();
    for (int i = 0; i < nCount; ++i) {
        // The tile as it lies in the soil, and as it is found.
        const std::string sPiece = "c01_s02_piece_" + std::to_string(i);
        // The buried piece is placed at its hiding spot on a screen-sized canvas, while the found
        // copy is stored with no place.
        data.addPictureAt(kMapPlace, sPiece, cutTile(whole, kMapTiles, i, sPiece), 800, 600, kHiding[i][0],
            kHiding[i][1]);
        const std::string sFound = "c01_s02_found_" + std::to_string(i);
        data.addPicture(kMapPlace, sFound, cutTile(whole, kMapTiles, i, sFound));
        for (int k = 0; k < 2; ++k) {
            const std::string sCover = "c01_s02_cover_" + std::to_string(i) + "_" + std::to_string(k);
            // Seeds 17i + 5k + 1 differ for every tile and layer pair; for example, tile 2 layer 1
            // gets 40.
            Canvas clump = soil(k, static_cast<unsigned>(17 * i + 5 * k + 1), sCover);
            // The inset centres the clump on the tile: (140 - 100) / 2 = 20 for layer 0 and (128 -
            // 100) / 2 = 14 for layer 1.
            const int nInset = (clump.width() - kMapTiles.nTileW) / 2;
            data.addPictureAt(kMapPlace, sCover, clump, 800, 600, kHiding[i][0] - nInset, kHiding[i][1] - nInset);
        }
    }
    // The brush cursor: at rest, and two strokes sweeping either way.
    std::string sAnim = "# The brush cursor of the dig, written by tools/demodata.\n";
    // Frame 0 is upright, frames 1 and 2 tilt one way and frames 3 and 4 the other. Each move
    // sequence tilts out and comes back to frame 0.
    const double aAngles[] = { 0, -18, -30, 18, 30 };
    for (int f = 0; f < 5; ++f) {
        const std::string sName = "c01_s02_brush_" + std::to_string(f);
        data.addPicture(kMapPlace, sName, brush(aAngles[f]));
        // The insertion point 32 60 is the brush tip that at() keeps fixed, so the cursor's hot
        // spot stays at the tip in every frame.
        sAnim += "load " + sName + "\ninspos 32 60 " + sName + "\n";
    }
    sAnim += "seq still fps 10\nadd c01_s02_brush_0\n"
             "seq move_0 fps 12\nadd c01_s02_brush_1\nadd c01_s02_brush_2\nadd c01_s02_brush_1\nadd c01_s02_brush_0\n"
             "seq move_1 fps 12\nadd c01_s02_brush_3\nadd c01_s02_brush_4\nadd c01_s02_brush_3\nadd c01_s02_brush_0\n"
             "default still\n";
    data.add(kMapPlace, "c01_s02_brush.anim", sAnim);
    data.addPicture(kMapPlace, "c01_s02_bg", digSite(), true);
    data.add(kMapPlace, "c01_s02_sweep.ogg", toneOgg({ { 180, 0, 0.1 }, { 200, 0.08, 0.1 } }, 0.25));
    data.add(kMapPlace, "c01_s02_found.ogg",
        toneOgg({ { 784, 0, 0.1 }, { 988, 0.08, 0.1 }, { 1175, 0.16, 0.2 } }, 0.35));
    data.add(kMapPlace, "c01_s02_land.ogg", toneOgg({ { 262, 0, 0.08 } }, 0.3));
    // The format lines below expand their %d with the tile index, and CoverFormat takes the index
    // and then the layer. These match the names "c01_s02_cover_<i>_<k>" built above.
    data.addMessage("C01S02_PieceCount", "Map pieces found: %d of %d");
    data.add(kMapPlace, "c01_s02_layers.txt",
        "# The demo layer removal, written by tools/demodata: six pieces of an old map lie under two\n"
        "# layers of soil each; brush strokes wear the soil away and the pieces fly to the tray.\n"
        "Background c01_s02_bg\n"
        "Cursor c01_s02_brush.anim\n"
        "PieceFormat c01_s02_piece_%d\n"
        "CoverFormat c01_s02_cover_%d_%d\n"
        "FoundFormat c01_s02_found_%d\n"
        "CollectArea "
            + std::to_string(kCollectLeft) + " " + std::to_string(kCollectTop) + " " + std::to_string(kCollectRight)
            + " " + std::to_string(kCollectBottom)
            + "\n"
              "BrushRadius 30\n"
              "SfxBrushing c01_s02_sweep\nSfxPieceRevealed c01_s02_found\nSfxEndFlying c01_s02_land\n");
}

void writeMultiJigsaw(DataSet& data, const Canvas& whole)
{
    // The start area is the dig's collect area minus the map offset, -100 310 450 410, so the
    // pieces begin in the same tray region.
    std::string sScript = "# The demo multi-jigsaw, written by tools/demodata: the six map pieces the dig found start\n"
                          "# in the tray where the dig left them, turned as they landed.\n"
                          "Background c01_s03_bg\n"
                          "Offset "
        + std::to_string(kMapX) + " " + std::to_string(kMapY)
        + "\n"
          "StartArea "
        + std::to_string(kCollectLeft - kMapX) + " " + std::to_string(kCollectTop - kMapY) + " "
        + std::to_string(kCollectRight - kMapX) + " " + std::to_string(kCollectBottom - kMapY) + "\n"
        + "SnapToBackground\nRotatableJigsaw\n"
          "SfxSelect c01_s03_pick\nSfxSnap c01_s03_snap\nSfxRotate c01_s03_turn\n";
    // These pieces are cut from the same map as the dig's tiles but are stored under their own
    // "c01_s03" names.
    for (int i = 0; i < kMapTiles.count(); ++i) {
        const std::string sName = "c01_s03_piece_" + std::to_string(i);
        addTile(data, kMapPlace, sName, cutTile(whole, kMapTiles, i, sName), kMapTiles, i);
        sScript += "ItemPiece " + sName + "\n" + neighbours(kMapTiles, i);
    }
    Canvas table(800, 600);
    table.verticalGradient(rgba(120, 84, 56), rgba(84, 58, 38));
    drawBoard(table, kMapX, kMapY, kMapTiles, rgba(220, 200, 160));
    // The tray is drawn at the same coordinates as on the dig, so the pieces start on the tray
    // they were left on.
    table.fillRoundRect(kCollectLeft - 6, kCollectTop, 794, kCollectBottom + 14, 10, rgba(70, 52, 40));
    table.text("Piece the old map together. The right button or the wheel turns a piece.", Face::Sans, 14, 470, 6,
        Align::Centre, rgba(255, 244, 220), rgba(40, 24, 10, 220));
    table.nameTag("c01_s03_bg");
    data.addPicture(kMapPlace, "c01_s03_bg", table, true);
    data.add(kMapPlace, "c01_s03_pick.ogg", toneOgg({ { 698, 0, 0.06 } }, 0.3));
    data.add(kMapPlace, "c01_s03_snap.ogg", toneOgg({ { 440, 0, 0.08 }, { 659, 0.07, 0.16 } }, 0.4));
    data.add(kMapPlace, "c01_s03_turn.ogg", toneOgg({ { 349, 0, 0.05 }, { 392, 0.05, 0.05 } }, 0.3));
    data.add(kMapPlace, "c01_s03_multi.txt", sScript);
}

} // namespace

void writeGameJigsawsData(DataSet& data)
{
    writeCollisionJigsaw(data);
    writeSchematicJigsaw(data);
    // The map is drawn once and passed to both writers, so the dig and the multi-jigsaw cut their
    // tiles from the same picture.
    const Canvas map = oldMap();
    writeLayerRemoval(data, map);
    writeMultiJigsaw(data, map);
}
