// The demo puzzles of three stock puzzles, each a script with its pictures
// and sounds: the dog's lock of three reels ("lock_demo.txt"), water led by
// pipes around a rock ("pipes_demo.txt") and pairs cleared off a desk in two
// steps ("pairs_demo.txt"); plus their tips.
//
// Pictures that the puzzles place on the whole screen by the puzzle offset
// (the reels, the end picture, the desk's items) are drawn at their own
// size and placed on an 800 x 600 canvas by a "<name>.spec" file. Pictures
// the puzzles test by their pixels (pipes, items, cards) carry their name
// on themselves, where it is part of what is hit; the others in a corner.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kPlace = "common.dat";
const char* const kSounds = "audio.dat";
const int kScreenW = 800, kScreenH = 600;

// The picture, and its place on the screen's canvas.
void addPlacedPicture(DataSet& data, const std::string& sName, const Canvas& picture, int x, int y)
{
    data.addPictureAt(kPlace, sName, picture, kScreenW, kScreenH, x, y);
}

// A backdrop: a soft gradient, a title and a line of help, both over the
// part of the screen the game's puzzle chrome leaves free right of its help
// column (x below 140).
Canvas backdrop(Rgba top, Rgba bottom, const std::string& sTitle, const std::string& sHelp)
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(top, bottom);
    c.text(sTitle, Face::SerifBold, 32, 470, 16, Align::Centre, rgba(250, 240, 215), rgba(0, 0, 0, 160));
    c.wrappedText(sHelp, Face::Sans, 15, 470, 58, 620, rgba(235, 228, 210), rgba(0, 0, 0, 140));
    return c;
}

// --- The dog's lock ---

// Three reel windows of 90 x 120 across the brass plate.
const int kReelW = 90, kReelH = 120, kReelTop = 250;
const int kReelLeft[3] = { 245, 355, 465 };

// The four symbols every reel shows, in order: a red disc, a green
// triangle, a blue square and a gold star.
const char* const kSymbolNames[4] = { "disc", "triangle", "square", "star" };

void drawSymbol(Canvas& c, int nSymbol, double cx, double cy)
{
    switch (nSymbol) {
    case 0:
        c.fillEllipse(cx, cy, 26, 26, rgba(200, 50, 45));
        c.fillEllipse(cx - 7, cy - 8, 8, 7, rgba(240, 130, 120));
        break;
    case 1:
        c.fillPolygon({ { cx, cy - 28 }, { cx + 28, cy + 22 }, { cx - 28, cy + 22 } }, rgba(45, 150, 70));
        break;
    case 2:
        c.fillRect(static_cast<int>(cx - 23), static_cast<int>(cy - 23), static_cast<int>(cx + 23),
            static_cast<int>(cy + 23), rgba(50, 90, 200));
        break;
    default:
        drawStar(c, cx, cy, 30, 13.5, rgba(230, 180, 40));
        break;
    }
}

// The drum of a reel: cream, darker toward its top and bottom edges so it
// reads as a cylinder.
Canvas drum()
{
    Canvas c(kReelW, kReelH);
    for (int y = 0; y < kReelH; ++y) {
        double f = std::fabs(y - kReelH / 2.0) / (kReelH / 2.0);
        Rgba k = mix(rgba(245, 235, 210), rgba(120, 100, 70), f * f);
        for (int x = 0; x < kReelW; ++x)
            c.setPixel(x, y, k);
    }
    return c;
}

// A reel at rest on a symbol; its name along the bottom of the drum.
Canvas reelRest(int nSymbol, const std::string& sName)
{
    Canvas c = drum();
    drawSymbol(c, nSymbol, kReelW / 2.0, kReelH / 2.0 - 6);
    c.text(sName, Face::Sans, 8, kReelW / 2.0, kReelH - 14, Align::Centre, rgba(60, 45, 30));
    return c;
}

// A reel between a symbol and the next: the first leaving upward, the next
// coming from below, blurred by a few streaks.
Canvas reelTurning(int nSymbol, const std::string& sName)
{
    Canvas c = drum();
    drawSymbol(c, nSymbol, kReelW / 2.0, kReelH / 2.0 - 62);
    drawSymbol(c, (nSymbol + 1) % 4, kReelW / 2.0, kReelH / 2.0 + 48);
    for (int i = 0; i < 5; ++i)
        c.line(12, 20 + i * 20, kReelW - 12, 20 + i * 20, 1.5, rgba(255, 255, 255, 110));
    c.text(sName, Face::Sans, 8, kReelW / 2.0, kReelH - 14, Align::Centre, rgba(60, 45, 30));
    return c;
}

Canvas lockBackground()
{
    Canvas c = backdrop(rgba(40, 60, 58), rgba(14, 24, 24), "The dog's lock",
        "Click a reel to turn it. Set the symbols the note shows, left to right.");
    // A door of planks, and the brass plate on it.
    c.fillRect(150, 110, 650, 590, rgba(92, 60, 36));
    for (int x = 150; x < 650; x += 62)
        c.line(x, 110, x, 590, 2, rgba(60, 38, 22));
    c.fillRoundRect(205, 180, 595, 420, 26, rgba(150, 112, 40));
    c.fillRoundRect(213, 188, 587, 412, 22, rgba(200, 160, 70));
    c.glow(330, 230, 180, rgba(255, 240, 190, 60));
    for (int r = 0; r < 3; ++r) {
        int x0 = kReelLeft[r], y0 = kReelTop;
        c.fillRoundRect(x0 - 9, y0 - 9, x0 + kReelW + 9, y0 + kReelH + 9, 8, rgba(90, 65, 25));
        c.bevel(x0 - 9, y0 - 9, x0 + kReelW + 9, y0 + kReelH + 9, 3, rgba(240, 210, 130), rgba(70, 50, 20), true);
        c.fillRect(x0, y0, x0 + kReelW, y0 + kReelH, rgba(20, 15, 10));
    }
    // A dog's head engraved above the windows.
    c.fillEllipse(400, 212, 22, 18, rgba(120, 85, 30));
    c.fillEllipse(381, 204, 8, 14, rgba(100, 70, 25));
    c.fillEllipse(419, 204, 8, 14, rgba(100, 70, 25));
    c.fillEllipse(400, 219, 7, 5, rgba(60, 40, 15));
    // The note pinned beside the door (right of it: the puzzle chrome's help
    // column covers x below 140): the order of the symbols.
    const int nNoteX = 660;
    c.fillRoundRect(nNoteX, 140, nNoteX + 120, 320, 6, rgba(240, 230, 200));
    c.line(nNoteX + 60, 142, nNoteX + 60, 150, 4, rgba(180, 40, 40));
    c.text("The note", Face::SerifBold, 15, nNoteX + 60, 156, Align::Centre, rgba(70, 50, 30));
    const int kOrder[3] = { 3, 0, 2 };
    for (int i = 0; i < 3; ++i) {
        Canvas big(80, 80, rgba(240, 230, 200));
        drawSymbol(big, kOrder[i], 40, 40);
        // Shrunk by half: every second pixel.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                c.blend(nNoteX + 50 + x, 180 + i * 44 + y, big.pixel(2 * x, 2 * y));
        c.text(std::to_string(i + 1) + ".", Face::Sans, 13, nNoteX + 28, 192 + i * 44, Align::Centre, rgba(70, 50, 30));
    }
    c.nameTag("lock_bg");
    return c;
}

// The end picture over the plate: the bolt drawn back, the windows dark
// and a glow through the opened door.
Canvas lockOpen()
{
    Canvas c(390, 240);
    c.fillRoundRect(0, 0, 390, 240, 26, rgba(150, 112, 40));
    c.fillRoundRect(8, 8, 382, 232, 22, rgba(210, 170, 80));
    c.glow(195, 120, 200, rgba(255, 250, 210, 140));
    c.fillRoundRect(60, 100, 330, 140, 12, rgba(110, 80, 30));
    c.fillRoundRect(40, 96, 120, 144, 10, rgba(90, 65, 25));
    c.text("Open!", Face::SerifBold, 40, 195, 30, Align::Centre, rgba(90, 50, 10), rgba(255, 240, 200, 200));
    c.text("The bolt slides back.", Face::Sans, 15, 195, 170, Align::Centre, rgba(70, 45, 15));
    c.nameTag("lock_open");
    return c;
}

void writeLock(DataSet& data)
{
    data.addPicture(kPlace, "lock_bg", lockBackground());
    addPlacedPicture(data, "lock_open", lockOpen(), 205, 180);
    for (int r = 1; r <= 3; ++r) {
        for (int p = 1; p <= 4; ++p) {
            std::string sRest = "lock_r" + std::to_string(r) + "_p" + std::to_string(p);
            std::string sTurn = "lock_t" + std::to_string(r) + "_p" + std::to_string(p);
            addPlacedPicture(data, sRest, reelRest(p - 1, sRest), kReelLeft[r - 1], kReelTop);
            addPlacedPicture(data, sTurn, reelTurning(p - 1, sTurn), kReelLeft[r - 1], kReelTop);
        }
    }
    data.add(kSounds, "lock_click.ogg", toneOgg({ { 1760.0, 0.0, 0.05 } }, 0.3));
    data.add(kSounds, "lock_unlock.ogg",
        toneOgg({ { 392.0, 0.0, 0.25 }, { 523.25, 0.12, 0.25 }, { 659.26, 0.24, 0.25 }, { 783.99, 0.36, 0.6 } }, 0.4));
    data.add(kPlace, "lock_demo.txt",
        "# The dog's lock: three reels of four symbols (disc, triangle, square,\n"
        "# star); the note beside the door gives star, disc, square.\n"
        "Background lock_bg\n"
        "SlotImagesFormat lock_r%d_p%d\n"
        "TransitionImages lock_t%d_p%d\n"
        "ReelNumber 3\n"
        "PositionNumber 4\n"
        "SpinDelay 0.15\n"
        "Solution 4 1 3\n"
        "EndImage lock_open\n"
        "SfxSelect lock_click\n"
        "SfxAnimStart lock_unlock\n"
        "TimeToEnd 2\n");
    data.addMessage("Lock_tip", "Turn each reel by clicking it until the three symbols match the note.");
}

// --- Pipes around the rock ---

// A pipe piece: its name, picture size, the openings (direction word and
// place in the picture), where it waits in the tray and where it belongs.
struct Opening {
    const char* pszDirection;
    int x, y;
};
struct PipePiece {
    const char* pszImage;
    int w, h;
    std::vector<Opening> openings;
    int trayX, trayY;
    int goalX, goalY;
};

const int kTube = 24;

// Straight pieces and elbows; an elbow bends at (16 or 40, 16 or 40) of
// its 56 x 56 picture, toward the two sides it opens on.
const std::vector<PipePiece>& pipePieces()
{
    static const std::vector<PipePiece> pieces = {
        { "pipes_h60", 60, kTube, { { "left", 0, 12 }, { "right", 60, 12 } }, 240, 440, 210, 318 },
        { "pipes_lu", 56, 56, { { "left", 0, 40 }, { "up", 40, 0 } }, 240, 490, 270, 290 },
        { "pipes_v120", kTube, 120, { { "up", 12, 0 }, { "down", 12, 120 } }, 160, 428, 298, 170 },
        { "pipes_dr", 56, 56, { { "down", 16, 56 }, { "right", 56, 16 } }, 310, 490, 294, 114 },
        { "pipes_h140", 140, kTube, { { "left", 0, 12 }, { "right", 140, 12 } }, 320, 440, 350, 118 },
        { "pipes_ld", 56, 56, { { "left", 0, 16 }, { "down", 40, 56 } }, 380, 490, 490, 114 },
        { "pipes_v120", kTube, 120, { { "up", 12, 0 }, { "down", 12, 120 } }, 196, 428, 518, 170 },
        { "pipes_ur", 56, 56, { { "up", 16, 0 }, { "right", 56, 40 } }, 450, 490, 514, 290 },
        { "pipes_h120", 120, kTube, { { "left", 0, 12 }, { "right", 120, 12 } }, 480, 440, 570, 318 },
    };
    return pieces;
}

// A copper tube between points, with a lighter stripe along it.
void tube(Canvas& c, double x0, double y0, double x1, double y1, bool bWater)
{
    c.line(x0, y0, x1, y1, kTube, rgba(150, 85, 45));
    c.line(x0, y0, x1, y1, kTube - 8, bWater ? rgba(70, 140, 210) : rgba(190, 115, 60));
    c.line(x0, y0, x1, y1, 3, bWater ? rgba(190, 230, 255) : rgba(240, 180, 120));
}

// Where an elbow (a square piece) bends: the side opening's height and the
// top or bottom opening's x.
std::pair<double, double> bendOf(const PipePiece& piece)
{
    double cx = 0, cy = 0;
    for (const Opening& o : piece.openings) {
        if (o.x == 0 || o.x == piece.w)
            cy = o.y;
        else
            cx = o.x;
    }
    return { cx, cy };
}

// The piece's picture: straight or bent tube, transparent around it, with
// flanges at the openings; the highlight is full of water.
Canvas pipePicture(const PipePiece& piece, bool bWater, const std::string& sName)
{
    Canvas c(piece.w, piece.h);
    if (piece.w == piece.h) {
        // The bend: from each opening straight to the corner.
        std::pair<double, double> bend = bendOf(piece);
        double cx = bend.first, cy = bend.second;
        for (const Opening& o : piece.openings)
            tube(c, o.x, o.y, cx, cy, bWater);
        c.fillEllipse(cx, cy, kTube / 2.0, kTube / 2.0, rgba(150, 85, 45));
        c.fillEllipse(cx, cy, kTube / 2.0 - 4, kTube / 2.0 - 4, bWater ? rgba(70, 140, 210) : rgba(190, 115, 60));
    } else {
        tube(c, piece.openings[0].x, piece.openings[0].y, piece.openings[1].x, piece.openings[1].y, bWater);
    }
    // Flanges just inside each opening.
    for (const Opening& o : piece.openings) {
        bool bAcross = o.x == 0 || o.x == piece.w;
        double fx = o.x == 0 ? 3 : o.x == piece.w ? piece.w - 3 : o.x;
        double fy = o.y == 0 ? 3 : o.y == piece.h ? piece.h - 3 : o.y;
        if (bAcross)
            c.line(fx, fy - kTube / 2.0, fx, fy + kTube / 2.0, 5, rgba(110, 60, 30));
        else
            c.line(fx - kTube / 2.0, fy, fx + kTube / 2.0, fy, 5, rgba(110, 60, 30));
    }
    // The name on the tube itself: along a straight piece, its kind on the
    // bend of an elbow (the tube is too short there for the whole name).
    if (piece.w == piece.h) {
        std::pair<double, double> bend = bendOf(piece);
        c.text(sName.substr(6), Face::Sans, 7, bend.first, bend.second - 5, Align::Centre, rgba(255, 250, 235));
    } else if (piece.w > piece.h) {
        c.text(sName, Face::Sans, 8, piece.w / 2.0, 7, Align::Centre, rgba(255, 250, 235));
    } else {
        c.text(sName.substr(6, 4), Face::Sans, 7, 12, piece.h / 2.0 - 5, Align::Centre, rgba(255, 250, 235));
    }
    return c;
}

Canvas pipesBackground()
{
    Canvas c = backdrop(rgba(70, 110, 80), rgba(40, 70, 45), "Water for the fountain",
        "Drag the pipes from the tray to lead the water from the tank to the fountain, around the rock.");
    // Garden ground. Everything stands right of the puzzle chrome's help
    // column (x below 140) and above its button bar (y from 557 on).
    c.verticalGradient(0, 400, kScreenW, 420, rgba(40, 70, 45), rgba(80, 60, 40));
    // The tank at the left with its outlet ending at (210, 330).
    c.fillRoundRect(148, 240, 202, 400, 10, rgba(90, 95, 105));
    c.fillRoundRect(154, 246, 196, 394, 8, rgba(60, 120, 180));
    c.text("Tank", Face::SansBold, 14, 175, 300, Align::Centre, rgba(240, 245, 255));
    c.fillRect(196, 318, 210, 342, rgba(150, 85, 45));
    // The fountain at the right, its inlet at (690, 330).
    c.fillRect(690, 318, 706, 342, rgba(150, 85, 45));
    c.fillRoundRect(706, 280, 784, 400, 14, rgba(170, 170, 160));
    c.fillEllipse(745, 300, 30, 10, rgba(70, 140, 210));
    c.text("Fountain", Face::SansBold, 12, 745, 330, Align::Centre, rgba(50, 50, 60));
    // The rock in the way, and a tree stump.
    c.fillEllipse(420, 318, 94, 104, rgba(110, 105, 100));
    c.fillEllipse(402, 290, 54, 48, rgba(140, 135, 128));
    c.text("Rock", Face::SansBold, 18, 420, 330, Align::Centre, rgba(60, 58, 55));
    c.fillRoundRect(150, 110, 214, 200, 12, rgba(100, 70, 40));
    c.fillEllipse(182, 114, 32, 10, rgba(190, 150, 100));
    c.text("Stump", Face::Sans, 12, 182, 160, Align::Centre, rgba(230, 210, 180));
    // The tray the pipes wait in.
    c.fillRoundRect(148, 420, 792, 554, 10, rgba(75, 55, 35));
    c.fillRoundRect(154, 426, 786, 548, 8, rgba(110, 85, 55));
    c.text("Pipes", Face::SansBold, 12, 740, 500, Align::Centre, rgba(230, 210, 180));
    c.nameTag("pipes_bg");
    return c;
}

void writePipes(DataSet& data)
{
    data.addPicture(kPlace, "pipes_bg", pipesBackground());
    std::string sScript = "# Lead the water from the tank to the fountain, around the rock.\n"
                          "Background pipes_bg\n"
                          "StartConnection right 210 330\n"
                          "EndConnection left 690 330\n"
                          "Obstacle 326 214 514 422\n"
                          "Obstacle 150 110 214 200\n"
                          "NoCollisionArea 0 420 800 600\n";
    std::vector<std::string> written;
    for (const PipePiece& piece : pipePieces()) {
        std::string sName = piece.pszImage;
        if (std::find(written.begin(), written.end(), sName) == written.end()) {
            data.addPicture(kPlace, sName, pipePicture(piece, false, sName));
            data.addPicture(kPlace, sName + "_hi", pipePicture(piece, true, sName + "_hi"));
            written.push_back(sName);
        }
        sScript += "Pipe " + sName + " " + std::to_string(piece.trayX) + " " + std::to_string(piece.trayY) + "\n";
        for (const Opening& o : piece.openings)
            sScript += std::string("Connection ") + o.pszDirection + " " + std::to_string(o.x) + " "
                + std::to_string(o.y) + "\n";
        sScript += "Highlight " + sName + "_hi\n";
    }
    sScript += "SfxSelect pipes_pick\nSfxSnap pipes_snap\nSfxWrong pipes_wrong\nSfxWin pipes_win\nTimeToEnd 2\n";
    data.add(kPlace, "pipes_demo.txt", sScript);
    data.add(kSounds, "pipes_pick.ogg", toneOgg({ { 660.0, 0.0, 0.08 } }, 0.3));
    data.add(kSounds, "pipes_snap.ogg", toneOgg({ { 880.0, 0.0, 0.06 }, { 1320.0, 0.05, 0.1 } }, 0.35));
    data.add(kSounds, "pipes_wrong.ogg", toneOgg({ { 220.0, 0.0, 0.2 }, { 207.65, 0.15, 0.25 } }, 0.35));
    data.add(kSounds, "pipes_win.ogg",
        toneOgg({ { 523.25, 0.0, 0.2 }, { 659.26, 0.15, 0.2 }, { 783.99, 0.3, 0.2 }, { 1046.5, 0.45, 0.5 } }, 0.4));
    data.addMessage("Pipes_tip",
        "Drag the pipes into one line from the tank to the fountain. Red pipes are in the way.");
}

// --- Pairs on the desk ---

// The first step's things: a pair of each, plus one odd coin that never
// has to go. Each is drawn on its own 100 x 100 picture placed on the desk.
struct DeskThing {
    const char* pszName;
    int x, y;
};
const DeskThing kDeskThings[] = {
    { "pairs_key1", 200, 130 },
    { "pairs_key2", 590, 390 },
    { "pairs_cup1", 380, 120 },
    { "pairs_cup2", 220, 400 },
    { "pairs_hat1", 630, 130 },
    { "pairs_hat2", 400, 420 },
    { "pairs_glass1", 290, 260 },
    { "pairs_glass2", 530, 250 },
    { "pairs_pipe1", 665, 260 },
    { "pairs_pipe2", 160, 260 },
    { "pairs_coin", 410, 260 },
};

// A tobacco pipe: a bowl and a curved stem.
void drawTobaccoPipe(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillRoundRect(cx - s * 0.38, cy - s * 0.25, cx - s * 0.08, cy + s * 0.2, s * 0.08, colour);
    c.fillEllipse(cx - s * 0.23, cy - s * 0.25, s * 0.15, s * 0.05, darker(colour, 0.5));
    c.line(cx - s * 0.1, cy + s * 0.08, cx + s * 0.2, cy - s * 0.02, s * 0.07, colour);
    c.line(cx + s * 0.2, cy - s * 0.02, cx + s * 0.42, cy - s * 0.12, s * 0.05, lighter(colour, 0.2));
}

Canvas deskThing(const std::string& sName)
{
    Canvas c(100, 100);
    // A soft shadow under each thing.
    c.fillEllipse(50, 78, 38, 9, rgba(0, 0, 0, 70));
    std::string sKind = sName.substr(6);
    if (sKind.rfind("key", 0) == 0)
        drawKey(c, 50, 48, 80, rgba(210, 170, 60));
    else if (sKind.rfind("cup", 0) == 0)
        drawCup(c, 50, 48, 76, rgba(235, 235, 240));
    else if (sKind.rfind("hat", 0) == 0)
        drawHat(c, 50, 48, 80, rgba(60, 60, 70));
    else if (sKind.rfind("glass", 0) == 0)
        drawMagnifier(c, 50, 48, 76, rgba(150, 110, 60));
    else if (sKind.rfind("pipe", 0) == 0)
        drawTobaccoPipe(c, 50, 48, 80, rgba(120, 70, 35));
    else {
        c.fillEllipse(50, 48, 24, 24, rgba(200, 160, 60));
        c.ring(50, 48, 24, 19, rgba(160, 120, 40));
        c.text("1", Face::SerifBold, 20, 50, 35, Align::Centre, rgba(140, 100, 30));
    }
    // The name on a small label under the thing.
    auto size = Canvas::measure(sName, Face::Sans, 8);
    c.fillRoundRect(50 - size.first / 2.0 - 3, 86, 50 + size.first / 2.0 + 3, 86 + size.second + 1, 2,
        rgba(250, 245, 230));
    c.text(sName, Face::Sans, 8, 50, 86, Align::Centre, rgba(60, 50, 40));
    return c;
}

// The second step's cards: a suit sign on a white card; the selected look
// has a gold rim and a glow.
const char* const kCardSigns[3] = { "heart", "spade", "club" };

Canvas card(int nSign, bool bSelected, const std::string& sName)
{
    Canvas c(100, 130);
    if (bSelected)
        c.fillRoundRect(0, 0, 100, 130, 12, rgba(250, 200, 60));
    c.fillRoundRect(bSelected ? 5 : 2, bSelected ? 5 : 2, bSelected ? 95 : 98, bSelected ? 125 : 128, 9,
        rgba(250, 248, 240));
    c.bevel(8, 8, 92, 122, 2, rgba(255, 255, 255), rgba(190, 185, 170), false);
    Rgba ink = nSign == 0 ? rgba(200, 40, 50) : rgba(30, 30, 40);
    if (nSign == 0) {
        c.fillEllipse(40, 52, 15, 15, ink);
        c.fillEllipse(60, 52, 15, 15, ink);
        c.fillPolygon({ { 26, 58 }, { 74, 58 }, { 50, 88 } }, ink);
    } else if (nSign == 1) {
        c.fillEllipse(40, 62, 14, 14, ink);
        c.fillEllipse(60, 62, 14, 14, ink);
        c.fillPolygon({ { 27, 58 }, { 73, 58 }, { 50, 28 } }, ink);
        c.fillPolygon({ { 50, 62 }, { 60, 90 }, { 40, 90 } }, ink);
    } else {
        c.fillEllipse(50, 42, 13, 13, ink);
        c.fillEllipse(36, 62, 13, 13, ink);
        c.fillEllipse(64, 62, 13, 13, ink);
        c.fillPolygon({ { 50, 60 }, { 58, 92 }, { 42, 92 } }, ink);
    }
    c.text(sName, Face::Sans, 8, 50, 108, Align::Centre, rgba(90, 85, 80));
    return c;
}

Canvas deskBackground(const std::string& sName, const std::string& sTitle, const std::string& sHelp, Rgba felt)
{
    Canvas c = backdrop(rgba(95, 60, 35), rgba(60, 36, 20), sTitle, sHelp);
    // The desk top with its grain, and a blotter.
    // The blotter lies right of the puzzle chrome's help column (x below
    // 140) and above its button bar (y from 557 on).
    for (int y = 100; y < 590; y += 14)
        c.line(10, y, 790, y + 3, 1.5, rgba(80, 50, 28, 120));
    c.fillRoundRect(148, 105, 784, 552, 16, felt);
    c.bevel(148, 105, 784, 552, 4, lighter(felt, 0.25), darker(felt, 0.4), true);
    c.nameTag(sName);
    return c;
}

void writePairs(DataSet& data)
{
    data.addPicture(kPlace, "pairs_bg",
        deskBackground("pairs_bg", "Pairs on the desk",
            "Click two things that match to clear them away. An odd one can stay.", rgba(50, 85, 60)));
    data.addPicture(kPlace, "pairs_bg2",
        deskBackground("pairs_bg2", "The tossed cards", "Now match the cards: click two of the same sign.",
            rgba(40, 70, 95)));
    for (const DeskThing& thing : kDeskThings)
        addPlacedPicture(data, thing.pszName, deskThing(thing.pszName), thing.x, thing.y);
    for (int s = 0; s < 3; ++s) {
        for (int n = 1; n <= 2; ++n) {
            std::string sName = std::string("pairs_") + kCardSigns[s] + std::to_string(n);
            data.addPicture(kPlace, sName, card(s, false, sName));
            data.addPicture(kPlace, sName + "_sel", card(s, true, sName + "_sel"));
        }
    }
    data.add(kPlace, "pairs_demo.txt",
        "# Two steps: things on the desk (an odd coin stays), then six cards\n"
        "# tossed onto a grid, which fly off when matched.\n"
        "Background pairs_bg\n"
        "SfxSelect pairs_select\n"
        "SfxMatch pairs_match\n"
        "SfxError pairs_error\n"
        "Pair pairs_key1 pairs_key2\n"
        "Pair pairs_cup1 pairs_cup2\n"
        "Pair pairs_hat1 pairs_hat2\n"
        "Pair pairs_glass1 pairs_glass2\n"
        "Pair pairs_pipe1 pairs_pipe2\n"
        "Pair pairs_coin\n"
        "Step\n"
        "StepBackgrounds pairs_bg2\n"
        "SfxSelect pairs_select\n"
        "SfxMatch pairs_match\n"
        "SfxError pairs_error\n"
        "Alternatives\n"
        "HighlightCorrect\n"
        "RemoveItemEffect flyout\n"
        "Grid 3 2 170 190 230 240\n"
        "Pair pairs_heart1 pairs_heart1_sel pairs_heart2 pairs_heart2_sel\n"
        "Pair pairs_spade1 pairs_spade1_sel pairs_spade2 pairs_spade2_sel\n"
        "Pair pairs_club1 pairs_club1_sel pairs_club2 pairs_club2_sel\n"
        "SfxWin pairs_win\n"
        "TimeToEnd 2\n");
    data.add(kSounds, "pairs_select.ogg", toneOgg({ { 987.77, 0.0, 0.08 } }, 0.3));
    data.add(kSounds, "pairs_match.ogg", toneOgg({ { 783.99, 0.0, 0.1 }, { 1174.66, 0.08, 0.18 } }, 0.35));
    data.add(kSounds, "pairs_error.ogg", toneOgg({ { 196.0, 0.0, 0.25 } }, 0.35));
    data.add(kSounds, "pairs_win.ogg",
        toneOgg({ { 659.26, 0.0, 0.15 }, { 783.99, 0.12, 0.15 }, { 1046.5, 0.24, 0.45 } }, 0.4));
    data.addMessage("RemovePairs_tip", "Click two matching things one after the other to clear them away.");
}

} // namespace

void writeLockPipesPairsData(DataSet& data)
{
    writeLock(data);
    writePipes(data);
    writePairs(data);
}
