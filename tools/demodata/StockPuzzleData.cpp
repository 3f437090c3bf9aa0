// The demo puzzles of four stock puzzles, each a script with its pictures
// and sounds: a tune on four pads ("simon_demo.txt"), a still life to spot
// the differences in ("differences_demo.txt"), two shapes to trace
// ("outline_demo.txt") and a study to search as a hidden-object puzzle
// ("hidden_objects_demo.hos"); plus the puzzle buttons' captions.
//
// Pictures laid over a puzzle's background (the pads, the difference areas
// and ticks, the outline masks, guides and reveals, the hidden objects) are
// drawn on the whole screen and written trimmed to their pixels, with a
// "<name>.spec" that puts them back in place on the 800 x 600 canvas: the
// puzzles place markers and hints at the middle of those pixels. The puzzles
// test them by their pixels, so a name tag in a corner would be hit as
// well: they write their name on themselves instead, or (the invisible
// ones) go without. The backgrounds carry theirs.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kPlace = "common.dat";
const char* const kSounds = "audio.dat";
const int kScreenW = 800, kScreenH = 600;

// Laid over a puzzle's background, in its place.
void addOverlay(DataSet& data, const std::string& sName, const Canvas& picture)
{
    data.addPlacedPicture(kPlace, sName, picture, false);
}

// A backdrop for a puzzle: a soft gradient, a title and a line of help.
Canvas puzzleBackdrop(Rgba top, Rgba bottom, const std::string& sTitle, const std::string& sHelp)
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(top, bottom);
    c.text(sTitle, Face::SerifBold, 34, 400, 22, Align::Centre, rgba(250, 240, 215), rgba(0, 0, 0, 160));
    c.text(sHelp, Face::Sans, 16, 400, 66, Align::Centre, rgba(230, 225, 210), rgba(0, 0, 0, 140));
    return c;
}

// --- The tune on four pads ---

struct Pad {
    const char* pszName;
    const char* pszCaption;
    int x0, y0;
    Rgba colour;
    double fNote;
};
const Pad kPads[] = {
    { "simon_red", "Do", 235, 135, rgba(200, 50, 45), 523.25 },
    { "simon_green", "Mi", 415, 135, rgba(50, 160, 70), 659.26 },
    { "simon_blue", "Sol", 235, 315, rgba(50, 90, 200), 783.99 },
    { "simon_yellow", "Do'", 415, 315, rgba(225, 185, 40), 1046.5 },
};
const int kPadSize = 150;

// One look of a pad on a screen-sized picture: 0 up (dim), 1 down (bright,
// pressed in), 2 highlighted (lit, with a gold rim). Its name is written on
// the pad.
Canvas padPicture(const Pad& pad, int nLook, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    Rgba face = nLook == 0 ? darker(pad.colour, 0.35) : nLook == 1 ? lighter(pad.colour, 0.45) : pad.colour;
    double x0 = pad.x0, y0 = pad.y0, x1 = pad.x0 + kPadSize, y1 = pad.y0 + kPadSize;
    // A gold rim when highlighted, a dark one otherwise.
    c.fillRoundRect(x0, y0, x1, y1, 22, nLook == 2 ? rgba(250, 210, 100) : darker(face, 0.5));
    c.fillRoundRect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, 18, face);
    if (nLook == 1)
        c.glow((x0 + x1) / 2, (y0 + y1) / 2, 70, rgba(255, 255, 255, 90));
    c.text(pad.pszCaption, Face::SerifBold, 30, (x0 + x1) / 2, y0 + 50, Align::Centre, rgba(255, 250, 235),
        rgba(0, 0, 0, 150));
    c.text(sName, Face::Sans, 9, (x0 + x1) / 2, y1 - 20, Align::Centre, rgba(255, 255, 235, 200));
    return c;
}

void writeSimon(DataSet& data)
{
    Canvas bg = puzzleBackdrop(rgba(30, 50, 60), rgba(12, 22, 28), "Repeat the tune",
        "Listen to the pads, then play them back in the same order. Each round is one note longer.");
    // The plate the pads sit on.
    bg.fillRoundRect(215, 115, 585, 485, 30, rgba(170, 130, 70));
    bg.fillRoundRect(222, 122, 578, 478, 26, rgba(60, 45, 35));
    bg.nameTag("simon_bg");
    data.addPicture(kPlace, "simon_bg", bg);

    for (const Pad& pad : kPads) {
        std::string sBase = pad.pszName;
        addOverlay(data, sBase, padPicture(pad, 0, sBase));
        addOverlay(data, sBase + "_dn", padPicture(pad, 1, sBase + "_dn"));
        addOverlay(data, sBase + "_hi", padPicture(pad, 2, sBase + "_hi"));
        data.add(kSounds, "simon_tone_" + sBase.substr(6) + ".ogg", toneOgg({ { pad.fNote, 0.0, 0.45 } }, 0.4));
    }
    data.add(kSounds, "simon_win.ogg",
        toneOgg({ { 523.25, 0.0, 0.2 }, { 659.26, 0.15, 0.2 }, { 783.99, 0.3, 0.2 }, { 1046.5, 0.45, 0.5 } }, 0.4));

    data.add(kPlace, "simon_demo.txt",
        "# The tune on four pads: red Do, green Mi, blue Sol, yellow Do'.\n"
        "Background simon_bg\n"
        "Key simon_red simon_red_dn simon_red_hi simon_tone_red\n"
        "Key simon_green simon_green_dn simon_green_hi simon_tone_green\n"
        "Key simon_blue simon_blue_dn simon_blue_hi simon_tone_blue\n"
        "Key simon_yellow simon_yellow_dn simon_yellow_hi simon_tone_yellow\n"
        "KeyDownTime 0.6\n"
        "KeyDownTimeDecrease 0.1\n"
        "RestartOnError true\n"
        "Sequence 0 3 1 2\n"
        "SfxWin simon_win\n"
        "TimeToEnd 2\n");
    data.addMessage("Simon_tip", "Listen to the tune, then play it back on the four pads.");
    data.addMessage("BUTTON_RESTART", "Start again");
}

// --- The still life with differences ---

// The two pictures: 360 x 290, the left at (20, 110), the right 400 to its
// right (half the background's width apart).
const int kStillW = 360, kStillH = 290, kLeftX = 20, kStillY = 110, kHalf = 400;

// A difference: its squares in picture coordinates (the same place in
// both pictures) and the slot of its tick below them.
struct Change {
    int x0, y0, x1, y1;
};
const Change kChanges[] = {
    { 238, 150, 298, 228 }, // the vase: blue on the left, red on the right
    { 40, 30, 120, 100 },   // the framed picture: a ship on the left, none on the right
    { 250, 20, 330, 80 },   // the window: the moon on the left, a star on the right
    { 70, 200, 170, 250 },  // the book: shut on the left, open on the right
};
const int kChangeCount = 4;

// The still life; bRight draws the changed picture.
void drawStillLife(Canvas& c, int x, int y, bool bRight)
{
    // Wall, window, table.
    c.verticalGradient(x, y, x + kStillW, y + kStillH, rgba(215, 190, 150), rgba(180, 150, 110));
    c.fillRect(x + 240, y + 10, x + 340, y + 95, rgba(70, 55, 40));
    c.verticalGradient(x + 246, y + 16, x + 334, y + 89, rgba(25, 35, 80), rgba(60, 70, 120));
    c.line(x + 290, y + 16, x + 290, y + 89, 3, rgba(70, 55, 40));
    if (!bRight) {
        c.fillEllipse(x + 268, y + 40, 12, 12, rgba(245, 240, 200));
    } else {
        c.fillPolygon({ { x + 312.0, y + 30.0 }, { x + 316.0, y + 42.0 }, { x + 328.0, y + 44.0 },
                          { x + 318.0, y + 50.0 }, { x + 321.0, y + 62.0 }, { x + 312.0, y + 55.0 },
                          { x + 303.0, y + 62.0 }, { x + 306.0, y + 50.0 }, { x + 296.0, y + 44.0 },
                          { x + 308.0, y + 42.0 } },
            rgba(250, 235, 140));
    }
    c.fillRect(x, y + 228, x + kStillW, y + kStillH, rgba(110, 70, 40));
    c.fillRect(x, y + 224, x + kStillW, y + 232, rgba(140, 95, 55));
    // The framed picture on the wall.
    c.fillRect(x + 45, y + 35, x + 115, y + 95, rgba(120, 80, 30));
    c.fillRect(x + 51, y + 41, x + 109, y + 89, rgba(170, 200, 225));
    if (!bRight) {
        c.fillPolygon(
            { { x + 62.0, y + 74.0 }, { x + 98.0, y + 74.0 }, { x + 92.0, y + 82.0 }, { x + 68.0, y + 82.0 } },
            rgba(90, 50, 30));
        c.fillPolygon({ { x + 80.0, y + 50.0 }, { x + 80.0, y + 72.0 }, { x + 95.0, y + 72.0 } }, rgba(250, 250, 245));
    }
    c.fillRect(x + 51, y + 82, x + 109, y + 89, rgba(60, 100, 150));
    // The vase with flowers.
    Rgba vase = bRight ? rgba(190, 45, 40) : rgba(45, 80, 170);
    c.fillEllipse(x + 268, y + 205, 22, 24, vase);
    c.fillRect(x + 259, y + 170, x + 277, y + 190, vase);
    c.line(x + 268, y + 172, x + 258, y + 152, 2.5, rgba(40, 110, 40));
    c.line(x + 268, y + 172, x + 282, y + 154, 2.5, rgba(40, 110, 40));
    c.fillEllipse(x + 257, y + 150, 8, 8, rgba(240, 200, 60));
    c.fillEllipse(x + 283, y + 152, 8, 8, rgba(230, 120, 170));
    // The book on the table.
    if (!bRight) {
        c.fillRect(x + 80, y + 212, x + 160, y + 232, rgba(120, 30, 35));
        c.fillRect(x + 84, y + 216, x + 156, y + 220, rgba(230, 210, 150));
    } else {
        c.fillPolygon({ { x + 78.0, y + 232.0 }, { x + 118.0, y + 222.0 }, { x + 120.0, y + 232.0 } },
            rgba(245, 240, 225));
        c.fillPolygon({ { x + 120.0, y + 232.0 }, { x + 122.0, y + 222.0 }, { x + 162.0, y + 232.0 } },
            rgba(245, 240, 225));
        c.line(x + 120, y + 222, x + 120, y + 232, 2, rgba(120, 30, 35));
    }
    // The frame round the picture.
    c.bevel(x - 6, y - 6, x + kStillW + 6, y + kStillH + 6, 6, rgba(150, 110, 60), rgba(60, 35, 15), false);
}

// A screen-sized picture showing the background's own pixels over the
// square, transparent elsewhere: laid over the background it changes
// nothing, but the square can be clicked.
Canvas areaOf(const Canvas& bg, int x0, int y0, int x1, int y1)
{
    Canvas c(kScreenW, kScreenH);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            c.setPixel(x, y, bg.pixel(x, y));
    return c;
}

// Where the tick of difference i goes in the panel below the pictures.
double tickX(int i) { return 330 + i * 50; }
const double kTickY = 470;

void writeDifferences(DataSet& data)
{
    Canvas bg = puzzleBackdrop(rgba(40, 35, 50), rgba(20, 18, 28), "Spot the differences",
        "Four things differ between the two pictures. Click them in either picture.");
    drawStillLife(bg, kLeftX, kStillY, false);
    drawStillLife(bg, kLeftX + kHalf, kStillY, true);
    bg.text("Found:", Face::Sans, 18, 300, kTickY - 12, Align::Right, rgba(230, 225, 210));
    for (int i = 0; i < kChangeCount; ++i)
        bg.ring(tickX(i), kTickY, 16, 13, rgba(200, 190, 170));
    bg.nameTag("diff_bg");
    data.addPicture(kPlace, "diff_bg", bg);

    std::string sScript = "# Four differences, each an area in both pictures and a tick below them.\n"
                          "Background diff_bg\n"
                          "Marker diff_marker\n"
                          "Hint diff_hint\n"
                          "EnableSecondCursor\n"
                          "SfxCorrect diff_correct\n"
                          "SfxWrong diff_wrong\n"
                          "SfxWin diff_win\n"
                          "TimeToEnd 2\n";
    for (int i = 0; i < kChangeCount; ++i) {
        const Change& ch = kChanges[i];
        std::string sNumber = std::to_string(i + 1);
        // The areas: invisible copies of the picture over the change.
        addOverlay(data, "diff_area" + sNumber + "_l",
            areaOf(bg, kLeftX + ch.x0, kStillY + ch.y0, kLeftX + ch.x1, kStillY + ch.y1));
        addOverlay(data, "diff_area" + sNumber + "_r",
            areaOf(bg, kLeftX + kHalf + ch.x0, kStillY + ch.y0, kLeftX + kHalf + ch.x1, kStillY + ch.y1));
        // The tick shown once the difference is found, with its name.
        Canvas tick(kScreenW, kScreenH);
        tick.fillEllipse(tickX(i), kTickY, 13, 13, rgba(60, 150, 70));
        tick.line(tickX(i) - 6, kTickY, tickX(i) - 1, kTickY + 6, 3, rgba(250, 250, 240));
        tick.line(tickX(i) - 1, kTickY + 6, tickX(i) + 7, kTickY - 6, 3, rgba(250, 250, 240));
        tick.text("diff_found" + sNumber, Face::Sans, 8, tickX(i), kTickY + 16, Align::Centre, rgba(230, 225, 210));
        addOverlay(data, "diff_found" + sNumber, tick);
        sScript += "Diff diff_found" + sNumber + " diff_area" + sNumber + "_l diff_area" + sNumber + "_r\n";
    }
    data.add(kPlace, "differences_demo.txt", sScript);

    // The marker: a red ring drawn round a found difference; the hint: a
    // wide gold ring that shrinks onto one.
    Canvas marker(70, 70);
    marker.ring(35, 35, 33, 28, rgba(215, 40, 35));
    data.addPicture(kPlace, "diff_marker", marker);
    Canvas hint(90, 90);
    hint.ring(45, 45, 44, 38, rgba(250, 210, 70, 220));
    data.addPicture(kPlace, "diff_hint", hint);

    data.add(kSounds, "diff_correct.ogg", toneOgg({ { 880.0, 0.0, 0.12 }, { 1318.5, 0.08, 0.25 } }, 0.4));
    data.add(kSounds, "diff_wrong.ogg", toneOgg({ { 196.0, 0.0, 0.3 } }, 0.4));
    data.add(kSounds, "diff_win.ogg",
        toneOgg({ { 659.26, 0.0, 0.2 }, { 880.0, 0.15, 0.2 }, { 1318.5, 0.3, 0.5 } }, 0.4));
    data.addMessage("Differences_tip", "Four things differ between the two pictures. Find them all.");
}

// --- The shapes to trace ---

// A closed path around a centre: the point at angle a (radians).
struct Shape {
    const char* pszName;
    double cx, cy;
    // 0 a circle, 1 a diamond.
    int nKind;
    double fSize;
};
const Shape kShapes[] = { { "sun", 250, 330, 0, 115 }, { "gem", 560, 330, 1, 130 } };

// The path's radius at angle a around its centre.
double radiusAt(const Shape& s, double a)
{
    if (s.nKind == 0)
        return s.fSize;
    // A diamond: |x| + |y| = size.
    return s.fSize / (std::fabs(std::cos(a)) + std::fabs(std::sin(a)));
}

// How far a point lies from the path, and its angle (0 to 2 pi) around
// the centre.
double offPath(const Shape& s, double x, double y, double* pfAngle)
{
    double dx = x - s.cx, dy = y - s.cy;
    double a = std::atan2(dy, dx);
    *pfAngle = a < 0 ? a + 2 * M_PI : a;
    if (s.nKind == 0)
        return std::fabs(std::sqrt(dx * dx + dy * dy) - s.fSize);
    return std::fabs(std::fabs(dx) + std::fabs(dy) - s.fSize) / std::sqrt(2.0);
}

// The mask: a band 26 pixels wide along the path, in three sections by
// angle (red, green, blue); under the background, never seen.
Canvas maskOf(const Shape& s)
{
    const Rgba sections[] = { rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255) };
    Canvas c(kScreenW, kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            double a = 0;
            if (offPath(s, x + 0.5, y + 0.5, &a) <= 13.0)
                c.setPixel(x, y, sections[std::min(2, static_cast<int>(a / (2 * M_PI / 3)))]);
        }
    return c;
}

// The path drawn as a dashed guide line.
void drawGuide(Canvas& c, const Shape& s, Rgba colour)
{
    const int nDashes = 48;
    for (int i = 0; i < nDashes; ++i) {
        double a0 = 2 * M_PI * i / nDashes, a1 = 2 * M_PI * (i + 0.55) / nDashes;
        double r0 = radiusAt(s, a0), r1 = radiusAt(s, a1);
        c.line(s.cx + r0 * std::cos(a0), s.cy + r0 * std::sin(a0), s.cx + r1 * std::cos(a1), s.cy + r1 * std::sin(a1),
            4, colour);
    }
}

// What a traced shape becomes: a sun, a cut gem.
Canvas revealOf(const Shape& s, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    if (s.nKind == 0) {
        for (int i = 0; i < 16; ++i) {
            double a = 2 * M_PI * i / 16;
            c.line(s.cx + std::cos(a) * 70, s.cy + std::sin(a) * 70, s.cx + std::cos(a) * 112, s.cy + std::sin(a) * 112,
                7, rgba(240, 170, 40));
        }
        c.fillEllipse(s.cx, s.cy, 72, 72, rgba(250, 205, 60));
        c.fillEllipse(s.cx - 22, s.cy - 12, 7, 9, rgba(120, 70, 20));
        c.fillEllipse(s.cx + 22, s.cy - 12, 7, 9, rgba(120, 70, 20));
        c.line(s.cx - 24, s.cy + 22, s.cx, s.cy + 34, 4, rgba(120, 70, 20));
        c.line(s.cx, s.cy + 34, s.cx + 24, s.cy + 22, 4, rgba(120, 70, 20));
    } else {
        double r = s.fSize - 4;
        c.fillPolygon({ { s.cx, s.cy - r }, { s.cx + r, s.cy }, { s.cx, s.cy + r }, { s.cx - r, s.cy } },
            rgba(40, 150, 170));
        c.fillPolygon({ { s.cx, s.cy - r }, { s.cx + r, s.cy }, { s.cx, s.cy } }, rgba(110, 210, 225));
        c.fillPolygon({ { s.cx - r, s.cy }, { s.cx, s.cy + r }, { s.cx, s.cy } }, rgba(20, 100, 120));
        c.line(s.cx - r * 0.45, s.cy - r * 0.2, s.cx - r * 0.2, s.cy - r * 0.45, 5, rgba(240, 255, 255, 200));
    }
    c.text(sName, Face::Sans, 9, s.cx, s.cy + s.fSize + 18, Align::Centre, rgba(80, 60, 40));
    return c;
}

void writeOutline(DataSet& data)
{
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(246, 234, 205), rgba(222, 200, 160));
    bg.text("Trace the shapes", Face::SerifBold, 34, 400, 22, Align::Centre, rgba(90, 55, 25));
    bg.text("Hold the button down and follow each dashed line all the way round.", Face::Sans, 16, 400, 66,
        Align::Centre, rgba(110, 80, 50));
    bg.nameTag("outline_bg");
    data.addPicture(kPlace, "outline_bg", bg);

    Canvas guides(kScreenW, kScreenH);
    for (const Shape& s : kShapes)
        drawGuide(guides, s, rgba(150, 110, 70));
    guides.text("outline_guides", Face::Sans, 9, 400, 540, Align::Centre, rgba(120, 90, 60));
    addOverlay(data, "outline_guides", guides);

    std::string sScript = "# Two shapes, each a mask of three sections under a dashed guide; traced,\n"
                          "# each turns into its picture.\n"
                          "Background outline_bg\n"
                          "Outline outline_guides\n"
                          "Line outline_ink\n"
                          "Cursor outline_quill\n"
                          "CursorHotSpot 2 29\n"
                          "SfxOutline outline_scratch\n"
                          "SfxWrong outline_wrong\n"
                          "SfxEndTarget outline_done\n"
                          "SfxWin outline_win\n"
                          "TimeToEnd 2\n";
    for (const Shape& s : kShapes) {
        std::string sName = s.pszName;
        addOverlay(data, "outline_" + sName + "_mask", maskOf(s));
        addOverlay(data, "outline_" + sName, revealOf(s, "outline_" + sName));
        sScript += "OutlineMask outline_" + sName + "_mask\nSections 3\n";
    }
    for (const Shape& s : kShapes)
        sScript += std::string("OutlineReveal outline_") + s.pszName + "\n";
    data.add(kPlace, "outline_demo.txt", sScript);

    // The ink dot the strokes are painted with (a line sprite every 4
    // pixels) and the quill the puzzle shows as its cursor.
    Canvas ink(12, 12);
    ink.fillEllipse(6, 6, 5.5, 5.5, rgba(30, 40, 110, 230));
    data.addPicture(kPlace, "outline_ink", ink);
    Canvas quill(32, 32);
    quill.line(4, 28, 24, 8, 5, rgba(60, 40, 25));
    quill.fillPolygon({ { 14.0, 18.0 }, { 30.0, 0.0 }, { 26.0, 14.0 } }, rgba(245, 240, 225));
    quill.fillPolygon({ { 1.0, 31.0 }, { 3.0, 25.0 }, { 7.0, 29.0 } }, rgba(20, 20, 30));
    data.addPicture(kPlace, "outline_quill", quill);

    data.add(kSounds, "outline_scratch.ogg", toneOgg({ { 220.0, 0.0, 0.6 } }, 0.15));
    data.add(kSounds, "outline_wrong.ogg", toneOgg({ { 233.1, 0.0, 0.18 }, { 174.6, 0.12, 0.3 } }, 0.4));
    data.add(kSounds, "outline_done.ogg", toneOgg({ { 783.99, 0.0, 0.15 }, { 1046.5, 0.1, 0.3 } }, 0.4));
    data.add(kSounds, "outline_win.ogg",
        toneOgg({ { 523.25, 0.0, 0.2 }, { 783.99, 0.15, 0.2 }, { 1046.5, 0.3, 0.6 } }, 0.4));
    data.addMessage("Outline_tip", "Trace each dashed shape in one stroke, all the way round.");
}

// --- The study as a hidden-object puzzle ---

struct HiddenThing {
    const char* pszName;
    double cx, cy, fSize;
    void (*pfnDraw)(Canvas&, double, double, double, Rgba);
    Rgba colour;
};
const HiddenThing kThings[] = {
    { "hop_key", 612, 486, 44, drawKey, rgba(150, 125, 70) },
    { "hop_cup", 205, 300, 46, drawCup, rgba(205, 195, 175) },
    { "hop_hat", 420, 312, 52, drawHat, rgba(60, 50, 45) },
    { "hop_glass", 390, 418, 50, drawMagnifier, rgba(120, 95, 60) },
};

Canvas studyPicture()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(0, 0, kScreenW, 420, rgba(95, 70, 55), rgba(70, 50, 40));
    c.verticalGradient(0, 420, kScreenW, kScreenH, rgba(80, 50, 30), rgba(50, 30, 20));
    // A bookcase on the left.
    c.fillRect(40, 90, 300, 420, rgba(70, 40, 22));
    for (int nShelf = 0; nShelf < 4; ++nShelf) {
        int y = 110 + nShelf * 78;
        c.fillRect(52, y + 62, 288, y + 70, rgba(95, 58, 30));
        for (int x = 60, i = 0; x < 270; x += 16 + (i * 7) % 9, ++i) {
            Rgba spine = i % 3 == 0 ? rgba(120, 35, 35) : i % 3 == 1 ? rgba(40, 70, 110) : rgba(50, 95, 55);
            c.fillRect(x, y + 14 + (i * 5) % 12, x + 13, y + 62, spine);
        }
    }
    // A window with a night sky, a desk with a lamp, a rug.
    c.fillRect(420, 70, 620, 260, rgba(60, 40, 25));
    c.verticalGradient(430, 80, 610, 250, rgba(20, 28, 70), rgba(50, 60, 110));
    c.fillEllipse(560, 120, 16, 16, rgba(240, 235, 200));
    c.line(520, 80, 520, 250, 5, rgba(60, 40, 25));
    c.fillRect(340, 330, 760, 360, rgba(120, 75, 40));
    c.fillRect(360, 360, 380, 470, rgba(95, 58, 30));
    c.fillRect(720, 360, 740, 470, rgba(95, 58, 30));
    c.fillPolygon({ { 640.0, 290.0 }, { 700.0, 290.0 }, { 690.0, 250.0 }, { 650.0, 250.0 } }, rgba(200, 160, 60));
    c.fillRect(666, 290, 674, 330, rgba(70, 60, 50));
    c.glow(670, 280, 90, rgba(255, 220, 130, 70));
    c.fillEllipse(480, 520, 262, 52, rgba(200, 160, 80));
    c.fillEllipse(480, 520, 252, 44, rgba(120, 40, 40));
    c.nameTag("hop_study");
    return c;
}

void writeHiddenObjects(DataSet& data)
{
    data.addPicture(kPlace, "hop_study", studyPicture(), true);
    std::string sScript = "# A study with four things to find. The puzzle is solved when all are found.\n"
                          "Background hop_study\n"
                          "TimeToEnd 2\n"
                          "SfxWin hop_win\n"
                          "Group HOP_THINGS\n";
    for (const HiddenThing& t : kThings) {
        // The picture found and shown under the pointer, on a canvas the
        // size of the study, so it lies where it was hidden.
        Canvas c(kScreenW, kScreenH);
        t.pfnDraw(c, t.cx, t.cy, t.fSize, t.colour);
        addOverlay(data, std::string(t.pszName) + "_f", c);
        sScript += std::string("Item ") + t.pszName + "\n";
    }
    data.add(kPlace, "hidden_objects_demo.hos", sScript);
    data.add(kSounds, "hop_win.ogg", toneOgg({ { 587.3, 0.0, 0.2 }, { 880.0, 0.15, 0.45 } }, 0.4));
    data.addMessage("HOP_THINGS", "Things in the study");
    data.addMessage("HiddenObjects_tip",
        "Four things are hidden in the study: a key, a cup, a hat and a magnifying glass.");
}

} // namespace

void writeStockPuzzleData(DataSet& data)
{
    writeSimon(data);
    writeDifferences(data);
    writeOutline(data);
    writeHiddenObjects(data);
    // The captions of the puzzle buttons every puzzle shows.
    data.addMessage("PZSolveLater", "Later");
    data.addMessage("PZSkip", "Skip");
    data.addMessage("PZHint", "Hint");
}
