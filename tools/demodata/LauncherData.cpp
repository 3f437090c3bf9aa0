// The developer puzzle launcher's data: every script a launcher button
// names for the puzzles built so far. Most include a demo puzzle of another
// topic under the button's name ("Include c03_s02_cashregister.txt"); the
// stock puzzles that had no demo yet get one here, each a small playable
// board over pictures of its own: gears, grid rotate, remove in order,
// swap sort, sliding blocks, odd one out, item placing and graph walking,
// and the wrapper plays two of them side by side.
// Scripts and pictures in common.dat; the sounds are the other demos'.
#include "Art.h"
#include "Canvas.h"
#include "DataSet.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kPlace = "common.dat";
// Every demo's coordinates in this file assume an 800 by 600 screen: backdrop fills it, and the
// titles and boards are placed in it.
const int kScreenW = 800, kScreenH = 600;

// The launcher's scripts that are another demo under the button's name.
const std::pair<const char*, const char*> kIncludes[] = {
    { "c01_s01_klotski.txt", "c01_s01_stones.txt" },
    { "c01_p01_part0.txt", "c01_s01_stones_board1.txt" },
    { "c01_p01_part1.txt", "c01_s01_stones_board1.txt" },
    { "c01_p01_part3.txt", "c01_s01_stones_board1.txt" },
    { "c01_s02_pzdig1.txt", "c01_s02_layers.txt" },
    { "c01_s02_pzdig.txt", "c01_s03_multi.txt" },
    { "c02_s01_doglocker.txt", "lock_demo.txt" },
    { "c03_s02_register.txt", "c03_s02_cashregister.txt" },
    { "c04_s02_pipes.txt", "pipes_demo.txt" },
    { "c04_jigsaw.txt", "demo_jigsaw.txt" },
    { "c05_s02_diff.txt", "demo_jigsaw_loose.txt" },
    { "c05_s02_ships.txt", "c05_s02_shipknobs.txt" },
    { "c05_jigsaw.txt", "c03_s02_collision.txt" },
    { "c06_outline.txt", "c06_s03_outline.txt" },
    { "c07_jigsaw.txt", "demo_jigsaw.txt" },
    { "c07_simon.txt", "c07_s03_piano.txt" },
    { "c07_outline.txt", "c07_s02_music.txt" },
    { "c08_jigsaw.txt", "c04_s01_schematic.txt" },
    { "c08_s03_clockbox.txt", "c12_s03_rotation.txt" },
    { "c08_gears.txt", "lp_gears.txt" },
    { "c09_sudokudice.txt", "c04_s01_sudoku.txt" },
    { "c09_soda.txt", "c09_s02_sodagallon.txt" },
    { "c09_truffles.txt", "pairs_demo.txt" },
    { "c10_s01_tiles.txt", "lp_gridrotate.txt" },
    { "c10_s03_removeinorder.txt", "lp_removeorder.txt" },
    { "c11_s01_jigsaw.txt", "demo_jigsaw_loose.txt" },
    { "c11_s02_whack_a_mole.txt", "c11_s02_whackamole.txt" },
    { "c11_s03_swap.txt", "lp_swap.txt" },
    { "c12_s01_ransom.txt", "demo_jigsaw.txt" },
    { "c12_s03_jigsaw.txt", "demo_jigsaw_loose.txt" },
    { "c13_s02_tiles.txt", "lp_gridrotate.txt" },
    { "c13_s03_jigsaw.txt", "demo_jigsaw.txt" },
    { "c13_s04_wrapper.txt", "lp_wrapper.txt" },
    { "c13_s04_swap.txt", "lp_swap.txt" },
    { "c14_s01_pounds.txt", "lp_oddoneout.txt" },
    { "c14_s01_plates.txt", "pairs_demo.txt" },
    { "c14_s02_logiclock.txt", "c05_s03_logiclock.txt" },
    { "c15_s04_pipes.txt", "lp_gridrotate.txt" },
    { "c15_s02_petition.txt", "lp_swap.txt" },
    { "c16_s01_playbill.txt", "demo_jigsaw_loose.txt" },
    { "c15_s01_poster.txt", "demo_jigsaw.txt" },
    { "c15_s04_medals.txt", "lp_itemplacing.txt" },
    { "c16_s04_box.txt", "lp_graphwalking.txt" },
    { "c16_s06_box.txt", "lp_graphwalking.txt" },
    { "c14_s04_swap.txt", "lp_swap.txt" },
    { "c16_maze.txt", "c16_s02_maze.txt" },
    { "c16_maze_2.txt", "c16_s02_maze.txt" },
};

// The help column's text of each button's puzzle, under the name the
// launcher gives it (its script's name); the column is narrow, so a few
// short sentences.
const std::pair<const char*, const char*> kHelpTexts[] = {
    { "c01_s01_klotski.txt",
        "Slide the blocks until the red one leaves through the gap. Then set its stone in the "
        "circle." },
    { "c01_s02_pzdig1.txt",
        "Brush the soil away to dig out the pieces of the old map. Press and hold, or sweep "
        "across." },
    { "c01_s02_pzdig.txt", "Piece the old map together. The right button or the wheel turns a piece." },
    { "c02_s01_doglocker.txt", "Click a reel to turn it. Set the symbols the note shows, left to right." },
    { "c03_s02_register.txt", "Press the register's keys in the order of the last sale to open the drawer." },
    { "c04_s02_pipes.txt", "Drag the pipes from the tray to lead the water from the tank to the fountain." },
    { "c04_jigsaw.txt", "Drag the pieces from the strip onto the board to put the harbour back together." },
    { "c05_s02_diff.txt", "Put the harbour back together. Pieces that fit join and move as one." },
    { "c05_s02_ships.txt",
        "Each knob turns its row or column of ships. The number by a knob says how many of its "
        "ships must be up." },
    { "c05_jigsaw.txt", "Steer the pieces through the gap in the wall and past the stones to their places." },
    { "c06_outline.txt", "Hold the button down and trace the watch's ring all the way round." },
    { "c07_jigsaw.txt", "Drag the pieces from the strip onto the board to put the harbour back together." },
    { "c07_simon.txt", "Watch the notes on the sheet, then play them back on the keys." },
    { "c07_outline.txt",
        "Dip the brush in the paints and colour each outline with the colour of its dot. Wash the "
        "brush in the water." },
    { "c08_jigsaw.txt", "Drag each tile of the blueprint onto the frame; click a tile to turn it." },
    { "c08_s03_clockbox.txt",
        "Turn the needles by dragging round them. Two needles on a matching pair take it "
        "away." },
    { "c08_gears.txt", "Put gears on the pegs so that the starter turns the last wheel." },
    { "c09_sudokudice.txt", "Drag the dice onto the board. No value may show twice in a row or a column." },
    { "c09_soda.txt", "Measure exactly 2 cups: click a jar, then the jar to pour it into. Then click the pot." },
    { "c09_truffles.txt", "Click two things that match, one after the other, to clear them away." },
    { "c10_s01_tiles.txt", "Click the tiles to turn them until the pattern matches." },
    { "c10_s03_removeinorder.txt", "Lift the papers off one by one, the topmost first." },
    { "c11_s01_jigsaw.txt", "Put the harbour back together. Pieces that fit join and move as one." },
    { "c11_s02_whack_a_mole.txt",
        "Press on a target as it pops up. Ducks bring 2 points, stars 5, a bomb takes 3 "
        "away. Reach 20." },
    { "c11_s03_swap.txt", "Swap the tiles until every box holds the right one." },
    { "c12_s01_ransom.txt", "Drag the pieces from the strip onto the board to put the harbour back together." },
    { "c12_s03_jigsaw.txt", "Put the harbour back together. Pieces that fit join and move as one." },
    { "c13_s01_klotski.txt", "Slide the blocks until the tall one reaches the way out." },
    { "c13_s02_tiles.txt", "Click the tiles to turn them until the pattern matches." },
    { "c13_s03_jigsaw.txt", "Drag the pieces from the strip onto the board to put the harbour back together." },
    { "c13_s04_wrapper.txt", "Clear the papers on the left, topmost first, and sort the boxes on the right." },
    { "c13_s04_swap.txt", "Swap the tiles until every box holds the right one." },
    { "c14_s01_pounds.txt", "Pick the tile that is not like the others." },
    { "c14_s01_plates.txt", "Click two things that match, one after the other, to clear them away." },
    { "c14_s02_logiclock.txt",
        "Drag the gems into the sockets. A wire lights when the gems at its ends share a "
        "sign; light them all." },
    { "c15_s04_pipes.txt", "Click the tiles to turn them until the pattern matches." },
    { "c15_s02_petition.txt", "Swap the tiles until every box holds the right one." },
    { "c16_s01_playbill.txt", "Put the harbour back together. Pieces that fit join and move as one." },
    { "c15_s01_poster.txt", "Drag the pieces from the strip onto the board to put the harbour back together." },
    { "c15_s04_medals.txt", "Drag each medal onto a place on the board." },
    { "c16_s04_box.txt", "Walk along every string once without lifting the pen." },
    { "c16_s06_box.txt", "Walk along every string once without lifting the pen." },
    { "c14_s04_swap.txt", "Swap the tiles until every box holds the right one." },
    { "c16_maze.txt", "Lead the carriage home through the fog: arrow keys, or a click on a street nearby." },
    { "c16_maze_2.txt", "Lead the carriage home through the fog: arrow keys, or a click on a street nearby." },
};

// The help column's text of the developer page's demos, by engine word.
const std::pair<const char*, const char*> kDeveloperPageHelpTexts[] = {
    { "jigsawcollision", "Steer the pieces through the gap in the wall and past the stones to their places." },
    { "jigsawschematic", "Drag each tile of the blueprint onto the frame; click a tile to turn it." },
    { "removelayers", "Brush the soil away to dig out the pieces of the old map. Press and hold, or sweep across." },
    { "multi-jigsaw", "Piece the old map together. The right button or the wheel turns a piece." },
    { "cashregister", "Press the register's keys in the order of the last sale to open the drawer." },
    { "seating", "Drag the guests' cards onto the six chairs so that every rule on the card holds." },
    { "shipknobs", "Each knob turns its row or column of ships. The number by a knob says how many must be up." },
    { "sodagallon", "Measure exactly 2 cups: click a jar, then the jar to pour it into. Then click the pot." },
    { "whackamole", "Press on a target as it pops up. Ducks bring 2 points, stars 5, a bomb takes 3 away." },
    { "adjacentswap", "Click two flowers to swap them. No flower may touch another of its kind." },
    { "crosswords", "Find the listed words in the grid: drag from a word's first letter to its last." },
    { "cypher", "Click a symbol, then choose its letter. The vowels are given." },
    { "klotskistonehenge",
        "Slide the blocks until the red one leaves through the gap. Then set its stone in the circle." },
    { "dicesudoku", "Drag the dice onto the board. No value may show twice in a row or a column." },
    { "rotationmatch", "Turn the needles by dragging round them. Two needles on a matching pair take it away." },
    { "logiclock", "Drag the gems into the sockets. A wire lights when the gems at its ends share a sign." },
    { "maze", "Lead the carriage home through the fog: arrow keys, or a click on a street nearby." },
    { "kalistatue", "Click an arm to swing it. Set every arm on its faint shadow and the statue gives up its box." },
};

// A backdrop: a soft gradient, a title and a line of help, its name in
// the corner.
Canvas backdrop(const std::string& sName, Rgba top, Rgba bottom, const std::string& sTitle, const std::string& sHelp)
{
    // Full-screen canvas, so each demo's background covers the whole screen under its script's
    // pieces.
    Canvas c(kScreenW, kScreenH);
    // Each kDemos row passes its own top and bottom colour, so every demo has a gradient of its
    // own.
    c.verticalGradient(top, bottom);
    // Over the part of the screen the chrome's help column leaves free.
    c.text(sTitle, Face::SerifBold, 30, 470, 16, Align::Centre, rgba(250, 240, 215), rgba(0, 0, 0, 160));
    // The help line goes below the title (y 56 against the title's 16), centred on the same x of
    // 470, with the same kind of translucent black second colour.
    c.wrappedText(sHelp, Face::Sans, 15, 470, 56, 620, rgba(235, 228, 210), rgba(0, 0, 0, 140));
    // This tag equals the name writeLauncherData stores the picture under (lp_<kind>_bg), which is
    // also the name the demo's Background line asks for.
    c.nameTag(sName);
    return c;
}

// A square tile of the size with a symbol: 0 a red disc, 1 a green
// triangle, 2 a blue square, 3 a gold star, 4 a white ring (a selection).
Canvas tile(int nSize, int nSymbol)
{
    // m is the centre and r the symbol's size, 32% of the side: for the 40-pixel tiles
    // writeLauncherData makes, m = 20 and r = 12.8.
    Canvas c(nSize, nSize);
    const double m = nSize / 2.0, r = nSize * 0.32;
    // Symbol 4 returns before the card is painted, so the selection picture is only a ring (radius
    // 19 down to 15 for a 40-pixel tile) and leaves the tile under it visible.
    if (nSymbol == 4) {
        c.ring(m, m, m - 1, m - 5, rgba(255, 250, 220));
        return c;
    }
    // The card is inset by one pixel with a corner radius of an eighth of the side, 5 pixels for a
    // 40-pixel tile.
    c.fillRoundRect(1, 1, nSize - 1, nSize - 1, nSize / 8.0, rgba(240, 230, 205));
    c.bevel(1, 1, nSize - 1, nSize - 1, 2, rgba(255, 250, 235), rgba(150, 130, 100), false);
    // Symbols 0 to 2 have their own branch; any other value apart from 4 ends up in the final
    // branch and gets the star.
    if (nSymbol == 0)
        c.fillEllipse(m, m, r, r, rgba(200, 45, 40));
    else if (nSymbol == 1)
        c.fillPolygon({ { m, m - r }, { m + r, m + r * 0.8 }, { m - r, m + r * 0.8 } }, rgba(40, 150, 60));
    else if (nSymbol == 2)
        c.fillRect(static_cast<int>(m - r * 0.8), static_cast<int>(m - r * 0.8), static_cast<int>(m + r * 0.8),
            static_cast<int>(m + r * 0.8), rgba(40, 80, 190));
    else {
        // drawStar gets r * 1.1 and r * 0.5, which are 14.08 and 6.4 for a 40-pixel tile.
        drawStar(c, m, m, r * 1.1, r * 0.5, rgba(220, 170, 40));
    }
    return c;
}

// A wooden box or block of the size, with a darker rim.
Canvas wood(int nWidth, int nHeight, Rgba colour)
{
    Canvas c(nWidth, nHeight);
    c.fillRoundRect(0, 0, nWidth, nHeight, 6, colour);
    c.bevel(0, 0, nWidth, nHeight, 4, lighter(colour, 0.3), darker(colour, 0.35), false);
    // A grain line every 14 pixels from y 10 while y stays below the height minus 6, each sloping
    // down 3 pixels: a 60-high box gets lines at 10, 24, 38 and 52, and a 128-high block gets
    // eight lines, the last at 108.
    for (int y = 10; y < nHeight - 6; y += 14)
        c.line(6, y, nWidth - 6, y + 3, 1.0, darker(colour, 0.15));
    return c;
}

// A gear of the diameter: teeth around a rim and a hub.
Canvas gear(int nSize, Rgba colour)
{
    // m is the centre; r reaches the tips of the teeth and rTooth the roots between them. For the
    // 40-pixel lp_g1, r = 19 and rTooth = 15.2.
    Canvas c(nSize, nSize);
    const double m = nSize / 2.0, r = m - 1, rTooth = r * 0.8;
    // At least 8 teeth, more on larger gears: 40 pixels gives 8 teeth, 80 gives 10 and 120 gives
    // 15.
    const int nTeeth = std::max(8, nSize / 8);
    Points outline;
    // The outline has nTeeth * 4 points spaced pi / (2 * nTeeth) apart, so together they go round
    // exactly once. For 8 teeth that is 32 points, 11.25 degrees apart.
    for (int i = 0; i < nTeeth * 4; ++i) {
        // Within each group of four points, two sit at r and two at rTooth, so every tooth is a
        // flat top of two outer points followed by a gap of two root points.
        const double a = i * M_PI / (nTeeth * 2), d = (i % 4) < 2 ? r : rTooth;
        outline.push_back({ m + std::cos(a) * d, m + std::sin(a) * d });
    }
    c.fillPolygon(outline, colour);
    // The ring inside the rim runs from 0.75 to 0.6 of rTooth (11.4 to 9.12 for lp_g1), and the
    // hub is 0.18 of r.
    c.ring(m, m, rTooth * 0.75, rTooth * 0.6, darker(colour, 0.3));
    c.fillEllipse(m, m, r * 0.18, r * 0.18, darker(colour, 0.45));
    return c;
}

// A layer of the old-paper pile: opaque over [0, right) x [0, bottom).
Canvas layer(int nRight, int nBottom, Rgba colour)
{
    // Every layer is 200 by 200 whatever its painted part is. Pictures stacked at the same spot
    // therefore line up, and a smaller layer covers only the top-left corner of the one under it.
    Canvas c(200, 200);
    c.fillRect(0, 0, nRight, nBottom, colour);
    c.bevel(0, 0, nRight, nBottom, 3, lighter(colour, 0.25), darker(colour, 0.3), false);
    return c;
}

// The new demos' scripts, over the pictures above and the other demos'
// sounds.
const char* const kGears = "# Gears: set the gears on the pegs so the starter turns the objective.\n"
                           "Background lp_gears_bg\n"
                           "GearImages 1 lp_g1 lp_g1\nGearImages 2 lp_g2 lp_g2\nGearImages 3 lp_g3 lp_g3\n"
                           "SfxSelect jig_pick\nSfxSnap jig_drop\nSfxGears cy_correct\n"
                           "Grid 7 3 40 40 200 260\n"
                           "Gear 1 90 240 300 starter clockwise\nPlacePiece 0 1\n"
                           "Gear 1 90 0 0 objective clockwise\nPlacePiece 6 1\n"
                           "Gear 3 60 300 440\nGear 1 90 420 440\nGear 1 90 480 440\n"
                           "TimeToEnd 1\n";
// Four Item lines, one for each cell of the 2 by 2 Grid; each line names two of the tile pictures.
const char* const kGridRotate = "# Grid rotate: turn the tiles until every pair matches.\n"
                                "Background lp_gridrotate_bg\n"
                                "SfxSelect fl_select\nSfxCorrect cy_correct\n"
                                "Grid 2 2 100 100 300 200\n"
                                "Item lp_a lp_b\nItem lp_a lp_b\nItem lp_c lp_d\nItem lp_c lp_d\n"
                                "TimeToEnd 0.5\n";
// The pile of papers and the sorting boxes stand on their own and again in
// the wrapper, each time under a header of their own (title, background,
// offset); the boxes' tiles start in other boxes each time.
const std::string kPileOfPapers = "OrderItem lp_bottom 0\nPredecessor 1\n"
                                  "OrderItem lp_middle 1 lp_box lp_sel\nPredecessor 2\n"
                                  "OrderItem lp_top 2 lp_box\n"
                                  "SfxCorrect cy_correct\nSfxWrong cy_wrong\n"
                                  "TimeToEnd 0.5\n";
// The three containers A, B and C are 120 apart on one row, and each one's ItemLocation equals its
// ContLocation, so a tile sits in the window of its lp_frame. There are no Item lines and no
// TimeToEnd here: kSwap and kWrappedSwap each add their own.
const std::string kSortingBoxes = "SfxPickUp jig_pick\nSfxSwap fl_swap\nSfxCorrect cy_correct\n"
                                  "Group\n"
                                  "Container lp_frame A lp_frame\nContLocation 250 250\nItemLocation 250 250\n"
                                  "Container lp_frame B lp_frame\nContLocation 370 250\nItemLocation 370 250\n"
                                  "Container lp_frame C lp_frame\nContLocation 490 250\nItemLocation 490 250\n"
                                  "ItemHighlight lp_sel\n";
// kPileOfPapers is defined earlier in this file, so it is initialised before this string is built
// from it; the literal header plus a std::string gives a std::string.
const std::string kRemoveOrder = "# Remove in order: lift the papers off the pile from the top down.\n"
                                 "Background lp_removeorder_bg\n"
                                 "Offset 300 180\n"
    + kPileOfPapers;
// Tiles start a in B, b in C and c in A, the other way round from kWrappedSwap's C, A and B.
const std::string kSwap = "# Swap sort: swap the tiles until each box holds its own.\n"
                          "Background lp_swap_bg\n"
                          "Offset 5 5\n"
    + kSortingBoxes
    + "Item lp_a\nItemContainer B\nItem lp_b\nItemContainer C\nItem lp_c\nItemContainer A\n"
      "TimeToEnd 1\n";
// The wrapper: the pile of papers and the sorting boxes side by side on one
// desk, solved as one puzzle.
const char* const kWrapper = "# The wrapper: two puzzles on one desk, solved together.\n"
                             "Background lp_wrapper_bg\n"
                             "Puzzle removeorder papers lp_wrapped_order.txt\n"
                             "Puzzle swap boxes lp_wrapped_swap.txt\n"
                             "SfxWrappedWin cy_correct\n"
                             "TimeToEnd 1\n";
// The wrapped puzzles stand above the wrapper and its chrome, so both keep
// right of the chrome's help column (x from 140 on).
const std::string kWrappedOrder = "# The wrapper's pile of papers, on the left.\n"
                                  "Offset 170 200\n"
    + kPileOfPapers;
// Same boxes as kSwap under a different Offset, with the opposite rotation of starting tiles and a
// shorter TimeToEnd (0.5 against 1).
const std::string kWrappedSwap = "# The wrapper's sorting boxes, on the right.\n"
                                 "Offset 205 25\n"
    + kSortingBoxes
    + "Item lp_a\nItemContainer C\nItem lp_b\nItemContainer A\nItem lp_c\nItemContainer B\n"
      "TimeToEnd 0.5\n";
// Board takes 200 100 as its last two numbers, the same spot where writeLauncherData draws
// drawKlotskiBoard on this demo's backdrop. The tall piece has two Row lines and the wide one has
// two entries in one Row, which matches the 64 by 128 lp_tall and 128 by 64 lp_wide pictures on
// 64-pixel cells.
const char* const kKlotski = "# Sliding blocks: slide the tall block down to the way out.\n"
                             "Background lp_klotski_bg\n"
                             "Board 6 6 64 64 200 100\n"
                             "Row 1 1 1 1 1 1\nRow 1 0 0 0 0 1\nRow 1 0 0 0 0 1\n"
                             "Row 1 0 0 0 2 1\nRow 1 0 0 0 2 1\nRow 1 1 1 1 1 1\n"
                             "Piece lp_tall b target\nRow 4\nRow 4\nPosition 1 1\n"
                             "GoalSprite lp_tall 456 292\n"
                             "Piece lp_wide h\nRow 1 1\nPosition 3 3\n"
                             "SfxMatch cy_correct\nSfxWrong cy_wrong\nSfxSlide jig_drop\nSfxSelect jig_pick\n"
                             "TimeToEnd 0.5\n";
// Three columns by two rows gives six cells, and the script lists three Item and Variant pairs
// drawn from the four symbol tiles.
const char* const kOddOneOut = "# Odd one out: pick the tile that differs, three times.\n"
                               "Background lp_oddoneout_bg\n"
                               "GridColumns 3\nGridRows 2\nGridWidth 100\nGridHeight 100\nGridOffset 250 200\n"
                               "ContainerNormal lp_box\nContainerCorrect lp_box\nContainerIncorrect lp_box\n"
                               "HighlightSelected lp_sel\nHighlightCorrect lp_sel\nHighlightIncorrect lp_sel\n"
                               "SfxSelect fl_select\nSfxCorrect cy_correct\nSfxWrong cy_wrong\nSfxWipe fl_swap\n"
                               "Item lp_a\nVariant lp_b\nItem lp_c\nVariant lp_d\nItem lp_b\nVariant lp_a\n"
                               "Steps 2 3 6\n"
                               "TimeToEnd 1\n";
// The backdrop for this demo draws a dark board from 380 to 620 by 230 to 370, with two rings at x
// 450 and 550 on y 300, for the medals to land on.
const char* const kItemPlacing = "# Item placing: set both medals on the board's two places.\n"
                                 "Background lp_itemplacing_bg\n"
                                 "UseItemPosition true\n"
                                 "PlayArea 300 100 700 500\n"
                                 "SnapGrid 2 1 100 100 400 250\n"
                                 "Item lp_a 200 200\nItem lp_d 200 350\n"
                                 "SFXItemPick jig_pick\nSFXItemRelease jig_drop\n"
                                 "TimeToEnd 0.5\n";
// The four nodes lie between x 300 and 500 and y 200 and 320, inside the wooden box
// writeLauncherData draws on this demo's backdrop (240 to 560 by 150 to 370). Every node uses the
// three pictures from NodeStates, and every arc uses lp_arc in all four of its states.
const char* const kGraphWalking = "# Graph walking: walk every string of the box once.\n"
                                  "Background lp_graphwalking_bg\n"
                                  "NodeStates lp_node lp_c lp_d\n"
                                  "ArcStates lp_arc lp_arc lp_arc lp_arc\n"
                                  "Node A 300 200\nNode b 400 200\nNode c 500 200\nNode d 400 320\n"
                                  "Arc a b\nArc b c\nArc b d\nArc c d\n"
                                  "SfxSelect fl_select\nSfxWrong cy_wrong\nSfxOverNode jig_drop\nSfxEnd cy_correct\n"
                                  "TimeToEnd 0.5\n";

} // namespace

// First the button scripts and help texts, then each demo's backdrop and script, and then the
// shared small pictures those scripts name.
void writeLauncherData(DataSet& data)
{
    // Each button's script is a comment plus a single Include of its target. Several buttons share
    // a target: demo_jigsaw.txt, for example, serves five of them.
    for (const auto& include : kIncludes)
        data.add(kPlace, include.first,
            std::string("# A launcher button's script: the demo it opens.\nInclude ") + include.second + "\n");
    // Keys are "HT_" plus the button's script name, for example "HT_c08_gears.txt".
    for (const auto& help : kHelpTexts)
        data.addMessage(std::string("HT_") + help.first, help.second);
    // The developer page opens the older demos as "<engine word>::demo";
    // the chrome's help column asks for the text under that name.
    for (const auto& help : kDeveloperPageHelpTexts)
        data.addMessage(std::string("HT_") + help.first + "::demo", help.second);
    // The script generator keeps no name, so the chrome asks for the help
    // text of the empty name: without one its column showed the bare key.
    data.addMessage("HT_", "The jigsaw script generator writes the demo jigsaw's piece lines into the log.");
    // The wrapper's Hint opens a note like any puzzle's (its chrome's Hint
    // is the wrapper's, not one of its puzzles').
    data.addMessage("HINT_PUZZLE_c13_s04_wrapper.txt",
        "Take the small dark sheet off the pile first. On the right, click two tiles one after the other to swap "
        "them.");

    // One row for each demo this file builds: pszKind gives both its background name lp_<kind>_bg
    // and its script name lp_<kind>.txt.
    const struct {
        const char* pszKind;
        // A std::string, because some scripts are built by std::string concatenation while others
        // are plain literals; the literals are converted when the array is built.
        std::string sScript;
        Rgba top, bottom;
        // The title and help line are drawn on the backdrop. These help lines are shorter and have
        // no final stop, unlike the kHelpTexts versions the help column shows.
        const char* pszTitle;
        const char* pszHelp;
    } kDemos[] = {
        { "gears", kGears, rgba(70, 80, 95), rgba(30, 35, 45), "The Automaton's Gears",
            "Put gears on the pegs so that the starter turns the last wheel" },
        { "gridrotate", kGridRotate, rgba(60, 95, 80), rgba(25, 45, 38), "The Wallpaper Tiles",
            "Click the tiles to turn them until the pattern matches" },
        { "removeorder", kRemoveOrder, rgba(95, 75, 55), rgba(45, 32, 22), "The Pile of Papers",
            "Lift the papers off one by one, the topmost first" },
        { "swap", kSwap, rgba(80, 65, 95), rgba(35, 28, 45), "The Sorting Boxes",
            "Swap the tiles until every box holds the right one" },
        { "klotski", kKlotski, rgba(90, 70, 50), rgba(40, 28, 18), "The Fireplace Blocks",
            "Slide the blocks until the tall one reaches the way out" },
        { "oddoneout", kOddOneOut, rgba(60, 80, 100), rgba(25, 35, 50), "The Odd Pound",
            "Pick the tile that is not like the others" },
        { "itemplacing", kItemPlacing, rgba(100, 70, 60), rgba(45, 28, 24), "The Medal Board",
            "Drag each medal onto a place on the board" },
        { "graphwalking", kGraphWalking, rgba(55, 75, 90), rgba(22, 32, 40), "The String Box",
            "Walk along every string once without lifting the pen" },
        { "wrapper", kWrapper, rgba(85, 70, 60), rgba(38, 30, 26), "The Cluttered Desk",
            "Clear the papers on the left and sort the boxes on the right" },
    };
    // Each demo stores its background picture and then its script; after the extras below, nothing
    // else differs between kinds.
    for (const auto& demo : kDemos) {
        const std::string sBackground = std::string("lp_") + demo.pszKind + "_bg";
        Canvas c = backdrop(sBackground, demo.top, demo.bottom, demo.pszTitle, demo.pszHelp);
        // Matched by kind string. Only klotski, itemplacing, graphwalking and wrapper get extra
        // drawing; the other five keep the plain backdrop.
        if (std::string(demo.pszKind) == "klotski")
            drawKlotskiBoard(c, 200, 100, rgba(70, 50, 35));
        if (std::string(demo.pszKind) == "itemplacing") {
            c.fillRoundRect(380, 230, 620, 370, 10, rgba(60, 30, 30));
            // Two rings 100 apart on y 300, over the board drawn just above.
            for (int i = 0; i < 2; ++i)
                c.ring(450 + i * 100, 300, 30, 26, rgba(220, 190, 110));
        }
        if (std::string(demo.pszKind) == "graphwalking") {
            // An outer box and an inner one inset by 12 pixels on every side, which leaves a rim
            // of that width.
            c.fillRoundRect(240, 150, 560, 370, 14, rgba(110, 80, 50));
            c.fillRoundRect(252, 162, 548, 358, 10, rgba(150, 115, 75));
        }
        if (std::string(demo.pszKind) == "wrapper") {
            // The left area (155 to 385 by 185 to 415) is for the pile of papers and the right
            // band (410 to 740 by 230 to 320) for the sorting boxes.
            c.fillRoundRect(155, 185, 385, 415, 10, rgba(60, 90, 60));
            c.fillRoundRect(410, 230, 740, 320, 10, rgba(110, 80, 50));
        }
        // Stored under the same name backdrop tagged it with, which the script's Background line
        // asks for.
        data.addPicture(kPlace, sBackground, c, true);
        // lp_<kind>.txt is the target several kIncludes entries point at, for example lp_gears.txt
        // and lp_wrapper.txt.
        data.add(kPlace, std::string("lp_") + demo.pszKind + ".txt", demo.sScript);
    }
    // The wrapper's Puzzle lines name these two files. They are not in kDemos because they have no
    // backdrop of their own.
    data.add(kPlace, "lp_wrapped_order.txt", kWrappedOrder);
    data.add(kPlace, "lp_wrapped_swap.txt", kWrappedSwap);

    // The shared pieces, too small to carry their names.
    const char* const apszTiles[] = { "lp_a", "lp_b", "lp_c", "lp_d", "lp_sel" };
    // The index is the symbol: lp_a is the disc, lp_b the triangle, lp_c the square, lp_d the star
    // and lp_sel the selection ring, all 40 pixels.
    for (int i = 0; i < 5; ++i)
        data.addPicture(kPlace, apszTiles[i], tile(40, i));
    data.addPicture(kPlace, "lp_box", wood(60, 60, rgba(150, 105, 60)));
    // The sorting boxes: the sort puzzle draws its containers over their
    // tiles, so a box is a frame with a window the tile shows through.
    Canvas frame = wood(60, 60, rgba(150, 105, 60));
    // Clears x and y from 8 to 51 to transparent, leaving an 8-pixel wooden rim round a 44 by 44
    // window.
    for (int y = 8; y < 52; ++y)
        for (int x = 8; x < 52; ++x)
            frame.setPixel(x, y, rgba(0, 0, 0, 0));
    // The inner edge's bevel takes the two colours in the opposite order to wood's outer bevel.
    frame.bevel(7, 7, 53, 53, 2, darker(rgba(150, 105, 60), 0.35), lighter(rgba(150, 105, 60), 0.3), false);
    data.addPicture(kPlace, "lp_frame", frame);
    // 64 by 128 is one Board cell wide and two high; lp_wide below is two cells wide and one high.
    data.addPicture(kPlace, "lp_tall", wood(64, 128, rgba(170, 60, 40)));
    data.addPicture(kPlace, "lp_wide", wood(128, 64, rgba(70, 110, 160)));
    // A 20-pixel node: a disc of radius 9 with a light ring from 9 in to 7.
    Canvas node(20, 20);
    node.fillEllipse(10, 10, 9, 9, rgba(30, 170, 170));
    node.ring(10, 10, 9, 7, rgba(240, 250, 250));
    data.addPicture(kPlace, "lp_node", node);
    // The arc picture is a plain 4 by 10 block filled by the constructor's colour.
    Canvas arc(4, 10, rgba(240, 220, 160));
    data.addPicture(kPlace, "lp_arc", arc);
    // GearImages 1, 2 and 3 in kGears name these three, with diameters 40, 80 and 120 pixels.
    data.addPicture(kPlace, "lp_g1", gear(40, rgba(190, 160, 80)));
    data.addPicture(kPlace, "lp_g2", gear(80, rgba(170, 140, 90)));
    data.addPicture(kPlace, "lp_g3", gear(120, rgba(150, 150, 160)));
    // The full sheet, then its left half, then its top-left quarter, in the order bottom, middle
    // and top that kPileOfPapers lists them.
    data.addPicture(kPlace, "lp_bottom", layer(200, 200, rgba(230, 220, 190)));
    data.addPicture(kPlace, "lp_middle", layer(100, 200, rgba(200, 170, 120)));
    data.addPicture(kPlace, "lp_top", layer(100, 100, rgba(160, 120, 80)));
}
