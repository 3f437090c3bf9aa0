// The demos of two game puzzles: the stone circle of the first case
// ("c01_s01_stones.txt" with one 4 x 4 sliding-block board,
// "c01_s01_stones_board1.txt", whose red block leaves through a gap before
// its stone is carried into the circle) and the dice sudoku of the fourth
// case ("c04_s01_sudoku.txt": 6 x 6 cells, a tray of 36 dice, some fixed).
//
// Pictures laid over the whole scene (the board, the boxes, the stones and
// their hints) are drawn on the 800 x 600 canvas where they belong and
// written trimmed to their pixels with a ".spec" that puts them back in
// place; the puzzles measure those pixels. Pieces and dice are pictures of
// their own size and carry their names on themselves.
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kScreenW = 800, kScreenH = 600;
const char* const kSounds = "audio.dat";

// The sounds the sliding-block engine, the stone puzzle and the dice play
// by their fixed names.
void addPuzzleSounds(DataSet& data)
{
    data.addShared(kSounds, "sfx_puzzle_piece_pickup.ogg", toneOgg({ { 659.3, 0.0, 0.07 } }, 0.25));
    data.addShared(kSounds, "sfx_puzzle_piece_slide.ogg",
        toneOgg({ { 196.0, 0.0, 0.08 }, { 207.7, 0.04, 0.08 } }, 0.2));
    data.addShared(kSounds, "sfx_puzzle_piece_lock.ogg", toneOgg({ { 392.0, 0.0, 0.08 }, { 523.3, 0.06, 0.12 } }, 0.3));
    data.addShared(kSounds, "sfx_pop_up_close.ogg", toneOgg({ { 880.0, 0.0, 0.06 }, { 659.3, 0.05, 0.08 } }, 0.25));
    data.addShared(kSounds, "sfx_puzzle_correct_match.ogg",
        toneOgg({ { 523.3, 0.0, 0.15 }, { 659.3, 0.1, 0.15 }, { 784.0, 0.2, 0.35 } }, 0.35));
}

// --- The stone circle ---

const char* const kStones = "case_1.dat";
// The circle's centre and radii; stone k (1 to 6) stands on its socket at
// the angle -90 + 60 (k - 1) degrees.
const double kCircleX = 625.0, kCircleY = 370.0, kCircleRx = 140.0, kCircleRy = 70.0;
// The board: 4 x 4 cells of 64 pixels from (160, 130), right of the puzzle
// chrome's help column (x below 140); the exit opens on the right along row
// 1, 128 pixels long.
const int kBoardX = 160, kBoardY = 130, kCell = 64, kExitLength = 128;

void socketOf(int k, double* px, double* py)
{
    const double fAngle = (-90.0 + 60.0 * (k - 1)) * kPi / 180.0;
    *px = kCircleX + kCircleRx * std::cos(fAngle);
    *py = kCircleY + kCircleRy * std::sin(fAngle);
}

// A standing stone on its socket: a rough grey slab with a carved number.
void drawStone(Canvas& c, int k, Rgba body)
{
    double x, y;
    socketOf(k, &x, &y);
    c.fillPolygon({ { x - 20, y + 4 }, { x - 23, y - 40 }, { x - 14, y - 64 }, { x + 12, y - 66 }, { x + 22, y - 44 },
                      { x + 20, y + 4 } },
        darker(body, 0.45));
    c.fillPolygon({ { x - 17, y + 1 }, { x - 20, y - 40 }, { x - 12, y - 61 }, { x + 10, y - 63 }, { x + 19, y - 44 },
                      { x + 17, y + 1 } },
        body);
    c.fillPolygon({ { x - 12, y - 58 }, { x + 8, y - 60 }, { x + 14, y - 46 }, { x - 15, y - 42 } },
        lighter(body, 0.25));
    c.text(std::to_string(k), Face::SerifBold, 18, x, y - 34, Align::Centre, darker(body, 0.55));
}

Canvas stonesBackground()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(0, 0, kScreenW, 300, rgba(70, 60, 120), rgba(235, 160, 110));
    c.verticalGradient(0, 300, kScreenW, kScreenH, rgba(90, 120, 60), rgba(50, 75, 40));
    c.fillEllipse(650, 300, 260, 26, rgba(80, 110, 55));
    c.glow(700, 250, 120, rgba(255, 220, 150, 90));
    // Title and help right of the chrome's help column (x below 140).
    c.text("The Stone Circle", Face::SerifBold, 34, 470, 18, Align::Centre, rgba(255, 245, 225), rgba(0, 0, 0, 150));
    c.wrappedText("Slide the red block out through the gap, then set its stone in the circle", Face::Sans, 16, 470, 62,
        620, rgba(250, 240, 220), rgba(0, 0, 0, 150));
    // The ring of trodden earth and the six sockets.
    c.fillEllipse(kCircleX, kCircleY, kCircleRx + 34, kCircleRy + 20, rgba(110, 95, 60));
    c.fillEllipse(kCircleX, kCircleY, kCircleRx - 30, kCircleRy - 22, rgba(80, 110, 55));
    for (int k = 1; k <= 6; ++k) {
        double x, y;
        socketOf(k, &x, &y);
        c.fillEllipse(x, y, 24, 9, rgba(60, 45, 30));
    }
    c.nameTag("c01_s01_stones_bg");
    return c;
}

// The tray of the board with its gap and the track beyond it.
Canvas stonesBoard()
{
    Canvas c(kScreenW, kScreenH);
    const int x1 = kBoardX + 4 * kCell, y1 = kBoardY + 4 * kCell;
    c.fillRoundRect(kBoardX - 14, kBoardY - 14, x1 + 14, y1 + 14, 10, rgba(110, 70, 40));
    c.bevel(kBoardX - 14, kBoardY - 14, x1 + 14, y1 + 14, 4, rgba(160, 110, 70), rgba(70, 40, 20), false);
    // The track out of the gap (row 1).
    const int yGap0 = kBoardY + kCell, yGap1 = kBoardY + 2 * kCell;
    c.fillRect(x1, yGap0 - 6, x1 + kExitLength, yGap1 + 6, rgba(110, 70, 40));
    c.fillRect(x1 - 14, yGap0, x1 + kExitLength, yGap1, rgba(205, 185, 140));
    c.fillRect(kBoardX, kBoardY, x1, y1, rgba(225, 205, 160));
    for (int i = 1; i < 4; ++i) {
        c.line(kBoardX + i * kCell, kBoardY, kBoardX + i * kCell, y1, 1, rgba(190, 165, 120));
        c.line(kBoardX, kBoardY + i * kCell, x1, kBoardY + i * kCell, 1, rgba(190, 165, 120));
    }
    c.text("EXIT", Face::SansBold, 14, x1 + kExitLength / 2.0, yGap0 + 24, Align::Centre, rgba(150, 120, 80));
    return c;
}

// A carved block of the board, cells wide and tall, its name on itself.
Canvas stonesPiece(const std::string& sName, int nColumns, int nRows, Rgba colour, const std::string& sCaption)
{
    Canvas c(nColumns * kCell, nRows * kCell);
    c.fillRoundRect(1, 1, c.width() - 1, c.height() - 1, 8, darker(colour, 0.4));
    c.fillRoundRect(3, 3, c.width() - 3, c.height() - 3, 7, colour);
    c.fillRoundRect(7, 7, c.width() - 7, c.height() / 2.0, 5, lighter(colour, 0.18));
    c.text(sCaption, Face::SansBold, 16, c.width() / 2.0, c.height() / 2.0 - 10, Align::Centre, rgba(255, 250, 235),
        rgba(0, 0, 0, 140));
    c.text(sName, Face::Sans, 8, c.width() - 6, c.height() - 14, Align::Right, rgba(255, 250, 235));
    return c;
}

// A closed box standing for a board, in a row under the board.
Canvas stonesBox(int k)
{
    Canvas c(kScreenW, kScreenH);
    const int x = kBoardX + (k - 2) * 54, y = 470;
    c.fillRoundRect(x, y, x + 44, y + 36, 4, rgba(120, 75, 35));
    c.fillRect(x, y + 10, x + 44, y + 13, rgba(80, 50, 20));
    c.fillRect(x + 19, y + 8, x + 25, y + 18, rgba(220, 190, 80));
    c.text(std::to_string(k - 1), Face::SansBold, 12, x + 22, y + 19, Align::Centre, rgba(250, 235, 200));
    return c;
}

void writeStones(DataSet& data)
{
    data.addPicture(kStones, "c01_s01_stones_bg", stonesBackground(), true);
    data.addPlacedPicture(kStones, "c01_s01_stones_board1", stonesBoard());
    data.addPicture(kStones, "c01_s01_stones_goal",
        stonesPiece("c01_s01_stones_goal", 2, 1, rgba(190, 50, 40), "GO >"));
    data.addPicture(kStones, "c01_s01_stones_block",
        stonesPiece("c01_s01_stones_block", 1, 2, rgba(90, 110, 150), "||"));
    for (int k = 2; k <= 6; ++k)
        data.addPlacedPicture(kStones, "c01_s01_stones_closedbox" + std::to_string(k), stonesBox(k), false);
    for (int k = 1; k <= 6; ++k) {
        Canvas stone(kScreenW, kScreenH);
        drawStone(stone, k, rgba(150, 150, 145));
        data.addPlacedPicture(kStones, "c01_s01_stones_puzzle" + std::to_string(k) + "_stonehenge", stone, false);
    }
    // Stone 2 is the one to place: carried bright, its socket ringed and
    // pointed at.
    double x, y;
    socketOf(2, &x, &y);
    Canvas highlight(kScreenW, kScreenH);
    highlight.glow(x, y - 30, 52, rgba(255, 240, 170, 150));
    drawStone(highlight, 2, rgba(200, 200, 190));
    data.addPlacedPicture(kStones, "c01_s01_stones_puzzle2_stonehenge_highlight", highlight, false);
    Canvas location1(kScreenW, kScreenH);
    location1.ring(x, y, 34, 26, rgba(255, 230, 90));
    data.addPlacedPicture(kStones, "c01_s01_stones_puzzle2_stonehenge_location1", location1, false);
    Canvas location2(kScreenW, kScreenH);
    location2.fillPolygon({ { x - 14, y - 110 }, { x + 14, y - 110 }, { x + 14, y - 92 }, { x + 24, y - 92 },
                              { x, y - 74 }, { x - 24, y - 92 }, { x - 14, y - 92 } },
        rgba(255, 230, 90));
    data.addPlacedPicture(kStones, "c01_s01_stones_puzzle2_stonehenge_location2", location2, false);

    data.add(kStones, "c01_s01_stones.txt",
        "# The stone circle: the scene; its boards follow as further arguments.\n"
        "Offset 0 0\n"
        "Background c01_s01_stones_bg\n"
        "TimeToEnd 2\n");
    const std::string sCells = std::to_string(kCell);
    data.add(kStones, "c01_s01_stones_board1.txt",
        "# Board 1: the red block leaves through the gap in row 1 once the\n"
        "# blue block is out of its way.\n"
        "background_klotski c01_s01_stones_board1\n"
        "griddata "
            + std::to_string(kBoardX + kCell / 2) + " " + std::to_string(kBoardY + kCell / 2) + " " + sCells + " "
            + sCells + " 4 4\n" + "boardrect " + std::to_string(kBoardX) + " " + std::to_string(kBoardY) + " "
            + std::to_string(kBoardX + 4 * kCell) + " " + std::to_string(kBoardY + 4 * kCell) + "\n"
            + "piece c01_s01_stones_goal 0 1 h goal\n"
              "piece c01_s01_stones_block 2 0\n"
              "goaldata "
            + std::to_string(kBoardX + 3 * kCell) + " " + std::to_string(kExitLength) + " 1 0 "
            + std::to_string(kBoardY + kCell) + " " + std::to_string(kBoardY + 2 * kCell) + "\n");
    data.addMessage("c01s01klot_klotski", "Board %d of %d: slide the red block out through the gap");
    data.addMessage("c01s01klot_jigsaw", "Carry the stone to its place in the circle");
    data.addMessage("klotskistonehenge_tip",
        "Drag the blocks along their rows and columns. When the red block is out, set its stone in the circle.");
}

// --- The dice sudoku ---

const char* const kDice = "case_4.dat";
// The puzzle's offset: the board's cell (0, 0) is centred 86, 116 from it,
// the first tray die 409, 69; cells lie 39 pixels apart, tray dice 33
// across and 34 down.
const int kDiceX = 110, kDiceY = 90;
const int kDieSize = 32;

// The solution, a Latin square.
int diceSolution(int nColumn, int nRow)
{
    static const int s_aRows[6] = { 0, 3, 1, 4, 2, 5 };
    static const int s_aColumns[6] = { 2, 0, 4, 1, 5, 3 };
    return (s_aRows[nRow] + s_aColumns[nColumn]) % 6 + 1;
}
// The cells whose dice stand fixed from the start.
const int kGivenCells[][2] = { { 0, 0 }, { 3, 0 }, { 1, 1 }, { 5, 1 }, { 2, 2 }, { 4, 2 }, { 0, 3 }, { 3, 3 }, { 1, 4 },
    { 5, 4 }, { 2, 5 }, { 4, 5 } };

// A die face: the pips of the value on a rounded body.
Canvas dieFace(int nValue, Rgba body, Rgba pips)
{
    Canvas c(kDieSize, kDieSize);
    c.fillRoundRect(0, 0, kDieSize, kDieSize, 6, darker(body, 0.4));
    c.fillRoundRect(1, 1, kDieSize - 1, kDieSize - 2, 5, body);
    c.fillRoundRect(4, 3, kDieSize - 4, 11, 4, lighter(body, 0.2));
    const double lo = 9, mid = kDieSize / 2.0, hi = kDieSize - 9;
    std::vector<std::pair<double, double>> spots;
    if (nValue % 2 == 1)
        spots.push_back({ mid, mid });
    if (nValue >= 2) {
        spots.push_back({ lo, lo });
        spots.push_back({ hi, hi });
    }
    if (nValue >= 4) {
        spots.push_back({ hi, lo });
        spots.push_back({ lo, hi });
    }
    if (nValue == 6) {
        spots.push_back({ lo, mid });
        spots.push_back({ hi, mid });
    }
    for (const auto& p : spots)
        c.fillEllipse(p.first, p.second, 3.3, 3.3, pips);
    return c;
}

Canvas diceBackground()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(40, 70, 55), rgba(20, 45, 35));
    c.text("Dice Sudoku", Face::SerifBold, 34, 470, 14, Align::Centre, rgba(250, 240, 215), rgba(0, 0, 0, 160));
    c.text("Fill the board: no value twice in any row or any column", Face::Sans, 16, 470, 58, Align::Centre,
        rgba(230, 225, 210), rgba(0, 0, 0, 140));
    // The board: a wooden frame and 36 sockets.
    const int bx0 = kDiceX + 86 - 30, by0 = kDiceY + 116 - 30, bx1 = kDiceX + 86 + 5 * 39 + 30,
              by1 = kDiceY + 116 + 5 * 39 + 30;
    c.fillRoundRect(bx0, by0, bx1, by1, 10, rgba(120, 80, 45));
    c.bevel(bx0, by0, bx1, by1, 4, rgba(170, 120, 70), rgba(70, 45, 20), false);
    c.fillRect(bx0 + 10, by0 + 10, bx1 - 10, by1 - 10, rgba(60, 100, 75));
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 6; ++col) {
            const int x = kDiceX + 86 + 39 * col, y = kDiceY + 116 + 39 * r;
            c.fillRoundRect(x - 18, y - 18, x + 18, y + 18, 5, rgba(45, 80, 60));
        }
    // The tray.
    const int tx0 = kDiceX + 409 - 24, ty0 = kDiceY + 69 - 24, tx1 = kDiceX + 409 + 5 * 33 + 24,
              ty1 = kDiceY + 69 + 5 * 34 + 24;
    c.fillRoundRect(tx0, ty0, tx1, ty1, 10, rgba(95, 60, 35));
    c.fillRoundRect(tx0 + 8, ty0 + 8, tx1 - 8, ty1 - 8, 6, rgba(140, 35, 40));
    c.text("Tray", Face::SansBold, 14, (tx0 + tx1) / 2.0, ty1 + 4, Align::Centre, rgba(230, 220, 200));
    // The pedestal of the gem.
    c.fillEllipse(kDiceX + 470, kDiceY + 400, 60, 16, rgba(90, 90, 95));
    c.fillRect(kDiceX + 430, kDiceY + 400, kDiceX + 510, kDiceY + 440, rgba(110, 110, 115));
    c.fillEllipse(kDiceX + 470, kDiceY + 440, 40, 10, rgba(90, 90, 95));
    c.nameTag("c04_s01_sudo_bg");
    return c;
}

// The gem on its pedestal, drawn on a canvas placed at the offset.
Canvas diceGem(Rgba colour, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    const double x = 470, y = 370;
    c.glow(x, y, 60, rgba(colour.r, colour.g, colour.b, 90));
    c.fillPolygon({ { x - 30, y - 8 }, { x - 16, y - 28 }, { x + 16, y - 28 }, { x + 30, y - 8 }, { x, y + 30 } },
        darker(colour, 0.3));
    c.fillPolygon({ { x - 24, y - 8 }, { x - 13, y - 24 }, { x + 13, y - 24 }, { x + 24, y - 8 }, { x, y + 22 } },
        colour);
    c.fillPolygon({ { x - 13, y - 24 }, { x + 13, y - 24 }, { x + 6, y - 10 }, { x - 6, y - 10 } },
        lighter(colour, 0.4));
    c.text(sName, Face::Sans, 9, x, y + 34, Align::Centre, rgba(235, 230, 220));
    return c;
}

void writeDice(DataSet& data)
{
    data.addPicture(kDice, "c04_s01_sudo_bg", diceBackground(), true);
    for (int v = 1; v <= 6; ++v) {
        const std::string sDie = "c04_s01_sudo_die" + std::to_string(v);
        data.addPicture(kDice, sDie, dieFace(v, rgba(245, 240, 225), rgba(30, 30, 35)));
        data.addPicture(kDice, sDie + "_gold", dieFace(v, rgba(235, 190, 60), rgba(90, 50, 10)));
        data.addPicture(kDice, sDie + "_grey", dieFace(v, rgba(140, 140, 145), rgba(60, 60, 65)));
        data.addPicture(kDice, sDie + "_wrong", dieFace(v, rgba(215, 55, 45), rgba(255, 245, 235)));
    }
    data.addPlacedPicture(kDice, "c04_s01_sudo_ruby", diceGem(rgba(200, 25, 55), "c04_s01_sudo_ruby"), false);
    data.addPlacedPicture(kDice, "c04_s01_sudo_emerald", diceGem(rgba(30, 190, 90), "c04_s01_sudo_emerald"), false);
    data.addShared(kSounds, "sfx_dice_snap.ogg", toneOgg({ { 330.0, 0.0, 0.05 }, { 440.0, 0.03, 0.06 } }, 0.3));
    std::string sScript = "# The dice sudoku: a 6 x 6 board, twelve dice given.\n"
                          "Offset "
        + std::to_string(kDiceX) + " " + std::to_string(kDiceY) + "\n" + "Background c04_s01_sudo_bg "
        + std::to_string(-kDiceX) + " " + std::to_string(-kDiceY) + "\n"
        + "ValidAreaBackground\n"
          "SfxSelect sfx_puzzle_piece_pickup\n"
          "SfxSnap sfx_dice_snap\n"
          "TimeToEnd 2\n";
    for (const auto& cell : kGivenCells)
        sScript += "Place " + std::to_string(cell[0]) + " " + std::to_string(cell[1]) + " "
            + std::to_string(diceSolution(cell[0], cell[1])) + "\n";
    data.add(kDice, "c04_s01_sudoku.txt", sScript);
    data.addMessage("dicesudoku_tip",
        "Drag the dice onto the board so that no value shows twice in any row or column.");
}

} // namespace

void writeStonesAndDiceData(DataSet& data)
{
    addPuzzleSounds(data);
    writeStones(data);
    writeDice(data);
}
