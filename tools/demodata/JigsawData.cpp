// The demo jigsaws of case_1.dat: a harbour picture drawn here and cut in
// code into twelve pieces with round tabs, each stored trimmed with its
// place on the 480 x 360 canvas in "<piece>.spec", played from a strip
// ("demo_jigsaw.txt") or from loose pieces ("demo_jigsaw_loose.txt"), and
// numbered from 1 for the jigsaw script generator ("cv_script.txt"); the
// pieces' small looks for the strip, the tables, the guide overlay of the
// first set, the finished picture and the sounds.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kPlace = "case_1.dat";

// The picture lies at (160, 40) on the screen, cut into 4 x 3 cells of 120
// pixels, right of the puzzle chrome's help column (x below 140) and above
// its button bar (y from 557 on); the strip lies below the board.
const int kColumns = 4;
const int kRows = 3;
const int kCell = 120;
const int kWidth = kColumns * kCell;
const int kHeight = kRows * kCell;
const int kOffsetX = 160;
const int kOffsetY = 40;
// The radius of a tab's round head.
const double kTabRadius = 16.0;

std::string pieceName(int i) { return "jig_p" + std::to_string(i); }

// The picture: a harbour at sunset with a lighthouse, a sailing boat, a
// pier and the title across the top two pieces.
Canvas harbour()
{
    Canvas c(kWidth, kHeight);
    c.verticalGradient(0, 0, kWidth, 230, rgba(110, 165, 230), rgba(250, 196, 150));
    c.glow(350, 140, 90, rgba(255, 236, 170, 200));
    c.fillEllipse(350, 150, 30, 30, rgba(255, 212, 110));
    c.verticalGradient(0, 220, kWidth, kHeight, rgba(52, 120, 175), rgba(18, 52, 100));
    for (int i = 0; i < 7; ++i)
        c.line(325 - 6 * i, 236 + 14 * i, 375 + 6 * i, 236 + 14 * i, 3, rgba(255, 220, 150, 150 - 15 * i));
    // The hill with the lighthouse on the left, a far shore on the right.
    c.fillPolygon({ { 0, 236 }, { 0, 196 }, { 50, 170 }, { 120, 162 }, { 190, 196 }, { 236, 236 } }, rgba(74, 142, 82));
    c.fillPolygon({ { 250, 226 }, { 300, 212 }, { 400, 208 }, { 480, 214 }, { 480, 226 } }, rgba(96, 120, 150));
    c.fillPolygon({ { 78, 170 }, { 102, 170 }, { 97, 86 }, { 83, 86 } }, rgba(246, 244, 236));
    for (int y : { 100, 128, 154 })
        c.fillPolygon({ { 82.0 - (y - 86) * 0.06, double(y) }, { 98.0 + (y - 86) * 0.06, double(y) },
                          { 98.6 + (y - 86) * 0.06, double(y + 10) }, { 81.4 - (y - 86) * 0.06, double(y + 10) } },
            rgba(200, 50, 45));
    c.glow(90, 78, 30, rgba(255, 240, 150, 220));
    c.fillRect(82, 72, 99, 88, rgba(60, 60, 70));
    c.fillEllipse(90, 80, 5, 5, rgba(255, 236, 120));
    c.fillPolygon({ { 80, 72 }, { 90, 62 }, { 101, 72 } }, rgba(200, 50, 45));
    // The sailing boat and its reflection.
    c.fillPolygon({ { 228, 286 }, { 318, 286 }, { 302, 306 }, { 242, 306 } }, rgba(120, 70, 40));
    c.line(272, 286, 272, 196, 3, rgba(80, 50, 30));
    c.fillPolygon({ { 275, 200 }, { 275, 282 }, { 322, 282 } }, rgba(250, 250, 245));
    c.fillPolygon({ { 269, 212 }, { 269, 282 }, { 232, 282 } }, rgba(236, 120, 90));
    c.fillPolygon({ { 242, 308 }, { 302, 308 }, { 292, 322 }, { 252, 322 } }, rgba(40, 70, 110, 160));
    // The pier on the right, with its posts and a lantern.
    c.fillRect(370, 262, 480, 274, rgba(140, 96, 58));
    for (int x = 380; x < 480; x += 26)
        c.fillRect(x, 274, x + 6, 318, rgba(96, 64, 38));
    c.fillRect(452, 230, 456, 262, rgba(60, 50, 40));
    c.glow(454, 228, 14, rgba(255, 230, 140, 230));
    // Gulls.
    for (auto p : { std::make_pair(170.0, 70.0), std::make_pair(205.0, 92.0), std::make_pair(420.0, 60.0) }) {
        c.line(p.first - 9, p.second - 4, p.first, p.second, 2, rgba(60, 60, 80));
        c.line(p.first, p.second, p.first + 9, p.second - 4, 2, rgba(60, 60, 80));
    }
    // Rocks in the foreground.
    c.fillEllipse(60, 340, 70, 34, rgba(96, 92, 88));
    c.fillEllipse(130, 352, 44, 22, rgba(120, 114, 108));
    c.text("Casewick Harbour", Face::SerifBold, 26, 24, 14, Align::Left, rgba(255, 250, 236), rgba(40, 30, 60, 200));
    return c;
}

// Which piece owns a point of the picture: the cell it lies in, unless a
// neighbour's tab reaches in there. Each inner edge has one tab; its head
// is a circle past the edge, joined to its piece by a neck.
class Cutter {
public:
    Cutter()
    {
        // A fixed pattern that alternates, so no two pieces look alike.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c)
                m_vertical.push_back((r + c) % 2 == 0 ? 1 : -1);
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                m_horizontal.push_back((r * 3 + c) % 2 == 0 ? -1 : 1);
    }

    int owner(double x, double y) const
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return -1;
        const int c = static_cast<int>(x / kCell);
        const int r = static_cast<int>(y / kCell);
        const double midX = (c + 0.5) * kCell;
        const double midY = (r + 0.5) * kCell;
        // A tab of the left, right, upper or lower neighbour reaching in.
        if (c > 0 && vertical(c - 1, r) == 1 && inTab(x - c * kCell, y - midY))
            return index(c - 1, r);
        if (c + 1 < kColumns && vertical(c, r) == -1 && inTab((c + 1) * kCell - x, y - midY))
            return index(c + 1, r);
        if (r > 0 && horizontal(c, r - 1) == 1 && inTab(y - r * kCell, x - midX))
            return index(c, r - 1);
        if (r + 1 < kRows && horizontal(c, r) == -1 && inTab((r + 1) * kCell - y, x - midX))
            return index(c, r + 1);
        return index(c, r);
    }

    static int index(int c, int r) { return r * kColumns + c; }

private:
    // d: distance into the cell from the edge; s: offset along the edge
    // from its middle.
    static bool inTab(double d, double s)
    {
        const double fHead = 0.9 * kTabRadius;
        if (d >= 0 && d <= fHead && std::fabs(s) < 0.5 * kTabRadius)
            return true;
        const double dx = d - fHead;
        return dx * dx + s * s < kTabRadius * kTabRadius;
    }
    // +1: the tab of the left (upper) piece reaches into the right (lower)
    // one; -1 the other way.
    int vertical(int c, int r) const { return m_vertical[static_cast<std::size_t>(r * (kColumns - 1) + c)]; }
    int horizontal(int c, int r) const { return m_horizontal[static_cast<std::size_t>(r * kColumns + c)]; }

    std::vector<int> m_vertical;
    std::vector<int> m_horizontal;
};

// The share of a pixel (4 x 4 sub-samples) the piece owns.
double coverage(const Cutter& cutter, int nPiece, int x, int y)
{
    int nIn = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            nIn += cutter.owner(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) == nPiece ? 1 : 0;
    return nIn / 16.0;
}

// A picture's name in small text on a dark backing, its right edge at x.
void tagAt(Canvas& c, const std::string& sName, double x, double y)
{
    auto size = Canvas::measure(sName, Face::Sans, 7);
    c.fillRoundRect(x - size.first - 4, y, x, y + size.second + 1, 2.0, rgba(0, 0, 0, 120));
    c.text(sName, Face::Sans, 7, x - 2, y, Align::Right, rgba(255, 255, 235, 230));
}

struct Piece {
    Canvas picture { 1, 1 };
    // The trimmed picture's place on the canvas.
    int x = 0, y = 0;
};

// The piece's pixels with a darker rim along its cut, trimmed to them.
Piece cutPiece(const Canvas& whole, const Cutter& cutter, int nPiece, const std::string& sName)
{
    const int c = nPiece % kColumns;
    const int r = nPiece / kColumns;
    // Tabs reach at most about two radii past the cell.
    const int nReach = static_cast<int>(2.0 * kTabRadius) + 2;
    const int x0 = std::max(0, c * kCell - nReach), y0 = std::max(0, r * kCell - nReach);
    const int x1 = std::min(kWidth, (c + 1) * kCell + nReach), y1 = std::min(kHeight, (r + 1) * kCell + nReach);
    int minX = x1, minY = y1, maxX = x0, maxY = y0;
    Canvas cut(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double f = coverage(cutter, nPiece, x, y);
            if (f <= 0.0)
                continue;
            Rgba colour = whole.pixel(x, y);
            // The rim: a pixel whose neighbours are not all the piece's.
            bool bRim = f < 1.0;
            for (auto d : { std::make_pair(-1, 0), std::make_pair(1, 0), std::make_pair(0, -1), std::make_pair(0, 1) })
                bRim = bRim || cutter.owner(x + d.first + 0.5, y + d.second + 0.5) != nPiece;
            if (bRim)
                colour = darker(colour, 0.35);
            colour.a = static_cast<std::uint8_t>(colour.a * f + 0.5);
            cut.setPixel(x - x0, y - y0, colour);
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x + 1);
            maxY = std::max(maxY, y + 1);
        }
    }
    Piece piece;
    piece.x = minX;
    piece.y = minY;
    piece.picture = Canvas(maxX - minX, maxY - minY);
    piece.picture.paste(cut, x0 - minX, y0 - minY);
    // The name inside the cell's core, where no tab reaches.
    tagAt(piece.picture, sName, c * kCell + 88 - minX, r * kCell + 78 - minY);
    return piece;
}

// The table: the board where the picture goes (its cells faintly marked)
// and, for the strip jigsaw, the strip's tray below; for the loose one the
// pieces lie on the right and along the bottom.
Canvas table(bool bStrip, const std::string& sName)
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(128, 82, 48), rgba(86, 52, 30));
    for (int y = 0; y < 600; y += 50)
        c.line(0, y, 800, y, 1, rgba(60, 34, 18, 110));
    c.fillRoundRect(kOffsetX - 10, kOffsetY - 10, kOffsetX + kWidth + 10, kOffsetY + kHeight + 10, 8, rgba(58, 36, 20));
    c.fillRect(kOffsetX, kOffsetY, kOffsetX + kWidth, kOffsetY + kHeight, rgba(236, 224, 196));
    for (int i = 1; i < kColumns; ++i)
        c.line(kOffsetX + i * kCell, kOffsetY, kOffsetX + i * kCell, kOffsetY + kHeight, 1, rgba(150, 130, 100, 90));
    for (int i = 1; i < kRows; ++i)
        c.line(kOffsetX, kOffsetY + i * kCell, kOffsetX + kWidth, kOffsetY + i * kCell, 1, rgba(150, 130, 100, 90));
    if (bStrip) {
        c.fillRoundRect(150, 420, 790, 552, 10, rgba(52, 32, 18));
        c.bevel(150, 420, 790, 552, 3, rgba(150, 100, 60), rgba(30, 16, 8), true);
        c.text("Drag the pieces from the strip onto the board.", Face::Sans, 14, 400, 10, Align::Centre,
            rgba(255, 244, 220), rgba(30, 16, 8, 220));
        c.wrappedText("Start with the two pieces the gold outline shows. The right button turns a piece back, the "
                      "wheel and a double click turn it on.",
            Face::Sans, 13, 722, 60, 130, rgba(250, 236, 210), rgba(30, 16, 8, 200));
    } else {
        c.text("Pieces that fit join and move as one.", Face::Sans, 14, 400, 4, Align::Centre, rgba(255, 244, 220),
            rgba(30, 16, 8, 220));
        c.text("The right button or the wheel turns a piece.", Face::Sans, 12, 400, 22, Align::Centre,
            rgba(250, 236, 210), rgba(30, 16, 8, 200));
    }
    c.nameTag(sName);
    return c;
}

// The guide of the first set (the two top-left pieces): a soft gold fill
// and a bright rim, which pulse out of step.
void addFirstSetOverlay(DataSet& data, const Cutter& cutter)
{
    Canvas fill(kWidth, kHeight);
    Canvas rim(kWidth, kHeight);
    auto inSet = [&](double x, double y) {
        int n = cutter.owner(x, y);
        return n == 0 || n == 1;
    };
    for (int y = 0; y < kCell + 40 && y < kHeight; ++y) {
        for (int x = 0; x < 2 * kCell + 40; ++x) {
            if (!inSet(x + 0.5, y + 0.5))
                continue;
            fill.setPixel(x, y, rgba(255, 214, 90, 90));
            bool bEdge = false;
            for (int d = 1; d <= 3 && !bEdge; ++d)
                bEdge = !inSet(x + 0.5 - d, y + 0.5) || !inSet(x + 0.5 + d, y + 0.5) || !inSet(x + 0.5, y + 0.5 - d)
                    || !inSet(x + 0.5, y + 0.5 + d);
            if (bEdge)
                rim.setPixel(x, y, rgba(255, 236, 120, 230));
        }
    }
    fill.text("Start here", Face::SansBold, 16, kCell, 92, Align::Centre, rgba(120, 70, 10, 220));
    fill.nameTag("jig_ov0a");
    rim.nameTag("jig_ov0b");
    data.addPicture(kPlace, "jig_ov0a", fill);
    data.addPicture(kPlace, "jig_ov0b", rim);
}

// The pieces' lines: each with the pieces it touches; for the strip
// jigsaw with its strip look, the two top-left pieces forming set 0.
std::string pieceLines(bool bStrip)
{
    std::string s;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int c = i % kColumns;
        const int r = i / kColumns;
        s += "ItemPiece " + pieceName(i) + "\n";
        if (bStrip)
            s += "ItemPieceInv " + pieceName(i) + "_inv\n";
        if (bStrip && i < 2)
            s += "ItemPieceGroup 0\n";
        if (c > 0)
            s += "CanSnap " + std::to_string(Cutter::index(c - 1, r)) + "\n";
        if (c + 1 < kColumns)
            s += "CanSnap " + std::to_string(Cutter::index(c + 1, r)) + "\n";
        if (r > 0)
            s += "CanSnap " + std::to_string(Cutter::index(c, r - 1)) + "\n";
        if (r + 1 < kRows)
            s += "CanSnap " + std::to_string(Cutter::index(c, r + 1)) + "\n";
    }
    return s;
}

const char* const kSounds = "Endimage jig_end\n"
                            "SfxSelect jig_pick\nSfxSnap jig_snap\nSfxRelease jig_drop\nSfxDrag jig_drag\n"
                            "SfxRotate jig_turn\nSfxSetComplete jig_setdone\n";

// The strip jigsaw: the pieces wait in the strip and fly back to it when
// they are let go anywhere but at their place; the two top-left pieces go
// first, under their guide. The table and strip come before the offset
// (they are placed on the screen), the picture's words after it.
std::string stripScript()
{
    return std::string("# The demo jigsaw with a strip, written by tools/demodata: twelve pieces of a harbour\n"
                       "# picture wait in the strip; the two top-left pieces form the first set.\n"
                       "Background jig_bg\n"
                       "Inventory 5 160 424 650 548\n"
                       "PrevButton 676 432 [] jig_prev\n"
                       "NextButton 676 490 [] jig_next\n"
                       "Offset 160 40\n"
                       "SnapToBackground\n"
                       "SnapIndividualPieces\n"
                       "DoubleClickRotate\n"
                       "Flyback true\n"
                       "FlybackSpeed 900\n"
                       "GroupOverlay 0 jig_ov0a jig_ov0b\n")
        + kSounds + pieceLines(true);
}

// Where the loose jigsaw's pieces start (their middles, before the
// offset): a column right of the board, a row below it and four on the
// board itself, as on a table, all clear of the chrome's help column and
// button bar. (A piece with its tabs is at most 182 pixels across.)
const int kLooseStarts[kColumns * kRows][2] = { { 565, 70 }, { 565, 185 }, { 565, 300 }, { 565, 415 }, { 60, 425 },
    { 180, 425 }, { 300, 425 }, { 420, 425 }, { 100, 90 }, { 300, 90 }, { 140, 260 }, { 360, 260 } };

// The loose jigsaw: the pieces start turned on the table, join the pieces
// they fit into groups, and go onto the board at their place.
std::string looseScript()
{
    std::string s = std::string("# The demo jigsaw with loose pieces, written by tools/demodata: twelve pieces of a\n"
                                "# harbour picture start turned on the table and join the pieces they fit.\n"
                                "Background jig_bg_loose\n"
                                "Offset 160 40\n"
                                "SnapToBackground\n"
                                "RotatableJigsaw\n")
        + kSounds + pieceLines(false);
    // A mixed order, so the pieces do not lie as in the picture.
    const int anOrder[kColumns * kRows] = { 7, 2, 10, 0, 5, 11, 3, 8, 1, 6, 9, 4 };
    for (int i = 0; i < kColumns * kRows; ++i)
        s += "StartPosition " + std::to_string(kLooseStarts[anOrder[i]][0]) + " "
            + std::to_string(kLooseStarts[anOrder[i]][1]) + "\n";
    return s;
}

} // namespace

void writeJigsawData(DataSet& data)
{
    const Canvas whole = harbour();
    const Cutter cutter;
    for (int i = 0; i < kColumns * kRows; ++i) {
        Piece piece = cutPiece(whole, cutter, i, pieceName(i));
        data.addPictureAt(kPlace, pieceName(i), piece.picture, kWidth, kHeight, piece.x, piece.y);
        // The same piece in the numbered series the jigsaw script generator
        // reads ("cv_script.txt"), numbered from 1.
        const std::string sNumbered = "jig_piece" + std::to_string(i + 1);
        data.addPictureAt(kPlace, sNumbered, cutPiece(whole, cutter, i, sNumbered).picture, kWidth, kHeight, piece.x,
            piece.y);
        // Half the size, the look in the strip.
        const Canvas& big = piece.picture;
        Canvas small = big.shrunk(0.5, { 0, 0 }, { 0, 0 }, (big.width() + 1) / 2, (big.height() + 1) / 2, 2,
            Canvas::Rounding::Down);
        tagAt(small, pieceName(i) + "_inv", small.width() - 2, small.height() - 12);
        data.addPicture(kPlace, pieceName(i) + "_inv", small);
    }
    data.addPicture(kPlace, "jig_bg", table(true, "jig_bg"), true);
    data.addPicture(kPlace, "jig_bg_loose", table(false, "jig_bg_loose"), true);
    addFirstSetOverlay(data, cutter);

    Canvas end(kWidth, kHeight);
    end.paste(whole, 0, 0);
    end.bevel(0, 0, kWidth, kHeight, 6, rgba(255, 226, 140), rgba(150, 100, 30), false);
    end.fillRoundRect(150, 300, 330, 342, 10, rgba(40, 24, 12, 200));
    end.text("Solved!", Face::SerifBold, 26, 240, 305, Align::Centre, rgba(255, 226, 140));
    end.nameTag("jig_end");
    data.addPicture(kPlace, "jig_end", end, true);

    data.add(kPlace, "demo_jigsaw.txt", stripScript());
    data.add(kPlace, "demo_jigsaw_loose.txt", looseScript());
    data.add(kPlace, "cv_script.txt",
        "# The jigsaw script generator's demo, written by tools/demodata: the harbour's twelve pieces,\n"
        "# numbered from 1; the generator writes their ItemPiece and CanSnap lines into the log.\n"
        "JigSaw jig_piece%d\n");
    data.addMessage("jig_prev", "Back");
    data.addMessage("jig_next", "More");

    data.add("audio.dat", "jig_pick.ogg", toneOgg({ { 660.0, 0.0, 0.12 } }, 0.35));
    data.add("audio.dat", "jig_drag.ogg", toneOgg({ { 440.0, 0.0, 0.08 } }, 0.2));
    data.add("audio.dat", "jig_drop.ogg", toneOgg({ { 330.0, 0.0, 0.15 } }, 0.3));
    data.add("audio.dat", "jig_snap.ogg", toneOgg({ { 880.0, 0.0, 0.1 }, { 1174.7, 0.06, 0.18 } }, 0.4));
    data.add("audio.dat", "jig_turn.ogg", toneOgg({ { 523.3, 0.0, 0.1 }, { 587.3, 0.08, 0.1 } }, 0.3));
    data.add("audio.dat", "jig_setdone.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.12, 0.2 }, { 784.0, 0.24, 0.4 } }, 0.45));
}
