// The suspects stage of the demo case: its 3 x 2 suspects file, the
// evidence list with an item picture and name for each key, the six
// portraits (and their faded twins), the board, labels, markers, the
// continue button, the arrow animation, sounds, voices and texts.
#include "Art.h"
#include "Canvas.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pictures that every screen shares, such as the board, labels, markers, lens, button, arrow and
// evidence items, go into this archive. The case's portraits and line-up files go into kCase, and
// every sound goes into kAudio.
const char* const kChrome = "common.dat";
const char* const kCase = "case_1.dat";
const char* const kAudio = "audio.dat";

// --- The board and its pieces ---

// A cork board in a dark wooden frame, pinned with a few notes.
Canvas wallpaper()
{
    // The whole 800 x 600 screen: a brown gradient behind a cork panel from (140, 40) to (780,
    // 520), which leaves the chrome's column left of x 140 uncovered.
    Canvas c(800, 600);
    c.verticalGradient(rgba(84, 54, 32), rgba(60, 38, 22));
    c.fillRect(140, 40, 780, 520, rgba(176, 132, 84));
    // Cork grain: darker dots every 12 pixels on every sixth row. Rows start at 44, so y % 12
    // alternates 8 and 2 and the dots start at x 152 and 146 in turn, staggering neighbouring rows
    // by 6 pixels.
    for (int y = 44; y < 516; y += 6)
        for (int x = 144 + (y % 12); x < 776; x += 12)
            c.blend(x, y, rgba(150, 108, 66), 0.6);
    // The frame is bevelled after the grain so that its 6 pixels cover the dots at the panel's
    // border.
    c.bevel(140, 40, 780, 520, 6, rgba(120, 84, 50), rgba(40, 24, 14), false);
    // Two pinned notes in the panel's lower corners, each 60 x 40 with a red pin 4 pixels below
    // its top edge.
    const struct {
        int x, y;
        Rgba paper;
    } kNotes[] = { { 700, 470, rgba(240, 232, 190) }, { 160, 470, rgba(214, 230, 240) } };
    for (const auto& n : kNotes) {
        c.fillRect(n.x, n.y, n.x + 60, n.y + 40, n.paper);
        c.fillEllipse(n.x + 30, n.y + 4, 4, 4, rgba(190, 40, 40));
    }
    // The board's title sits centred under the line-up area, at x 460, the middle of the cork
    // panel's 140 to 780 span.
    c.text("LINE-UP", Face::SerifBold, 18, 460, 500, Align::Centre, rgba(70, 44, 24), rgba(220, 190, 140));
    // The name is drawn on the picture itself, like every other piece here, so a picture shown
    // under the wrong key is easy to spot.
    c.nameTag("wallpaper");
    return c;
}

// A brass plate with a darker rim in the rows from nTop to nBottom;
// bFaded gives the grey plate of a misplaced suspect.
Canvas plate(int nWidth, int nHeight, int nTop, int nBottom, bool bFaded, const std::string& sName)
{
    // The plate fills only rows nTop to nBottom. The side label passes 0 and its full height,
    // while the caption plate passes 17 to 41 of its 52 rows.
    Canvas c(nWidth, nHeight);
    // Rim and face are chosen together: brass for a suspect in place, two greys for a faded plate.
    // The rim shows as the 2-pixel margin that the face leaves round it.
    const Rgba rim = bFaded ? rgba(90, 90, 90) : rgba(110, 76, 28);
    const Rgba face = bFaded ? rgba(176, 176, 170) : rgba(222, 186, 104);
    c.fillRoundRect(0, nTop, nWidth, nBottom, 6, rim);
    c.fillRoundRect(2, nTop + 2, nWidth - 2, nBottom - 2, 5, face);
    c.nameTag(sName);
    return c;
}

// The caption plate under a portrait: the stage centres the picture 75
// pixels below the portrait's centre and the caption 78 below, so the
// brass band (rows 17 to 41) holds the caption and the picture's name sits
// under the band, clear of it.
Canvas captionPlate(bool bFaded, const std::string& sName) { return plate(130, 52, 17, 41, bFaded, sName); }

// A marker ring 5 pixels wide, from radius r - 1 out to r - 6, with a 1-pixel margin. bCross adds
// two diagonals of width 6 over the middle half. For nSize 80, r is 40, the ring spans radii 39 to
// 34, and the cross runs from (20, 20) to (60, 60).
Canvas ring(int nSize, Rgba colour, bool bCross, const std::string& sName)
{
    // The ring is drawn inside a square canvas of nSize, so the marker's size is the canvas's
    // size. The calls below use 46 for the category markers and 80 for the crossed one.
    Canvas c(nSize, nSize);
    const double r = nSize / 2.0;
    c.ring(r, r, r - 1, r - 6, colour);
    if (bCross) {
        c.line(r - r * 0.5, r - r * 0.5, r + r * 0.5, r + r * 0.5, 6, colour);
        c.line(r + r * 0.5, r - r * 0.5, r - r * 0.5, r + r * 0.5, 6, colour);
    }
    c.nameTag(sName);
    return c;
}

// The magnifier's round lens the evidence items lie on.
Canvas lens()
{
    // A 90 x 90 lens: a brown rim from radius 44 to 39 and glass of radius 39. The evidence
    // pictures use the same size, and lensCaption keeps its text within that glass radius.
    Canvas c(90, 90);
    c.fillEllipse(45, 45, 44, 44, rgba(120, 86, 40));
    c.fillEllipse(45, 45, 39, 39, rgba(236, 240, 236));
    // The highlight sits up and to the left of the centre, at (34, 32), so it stays clear of the
    // caption rows from 57 downward.
    c.glow(34, 32, 20, rgba(255, 255, 255, 120));
    c.nameTag("sg_magnifying_bg");
    return c;
}

// --- Suspects ---

// A card's facts stand in cells 55 pixels wide, all at the one size at
// which the widest of them fits: each fact is kept short enough to fit at
// the size of the description below them (a job such as "Stage manager"
// would shrink every fact of its card to two thirds of that size).
struct Person {
    // The id must begin with "demo_": its tail after those five characters, such as "dora", forms
    // the message keys written both by suspectsFile and by writeSuspectsStageData.
    const char* pszId;
    const char* pszName;
    // Column and row must be among the words of the "ColCats" and "RowCats" lines in suspectsFile,
    // or the suspect has no cell to belong to.
    const char* pszColumn;
    const char* pszRow;
    // The key of this suspect's item in kEvidence. The same string becomes the suspect's "Items"
    // line.
    const char* pszItem;
    Rgba coat;
    Rgba hair;
    const char* pszAge;
    const char* pszJob;
    const char* pszHeight;
    const char* pszClue;
    const char* pszDesc;
};

// Six suspects fill the 3 x 2 grid, one per column and row pair: docks, theatre and bank, each
// with one young and one old. suspectsFile marks demo_edgar alone as the culprit.
const Person kPeople[] = {
    { "demo_dora", "Dora Quill", "docks", "young", "ev_rope", rgba(40, 90, 130), rgba(90, 50, 20), "Age 27", "Rigger",
        "5 ft 6", "Her boots still smell of tar and salt water.", "Ties the ships'\nrigging. Knows\nevery knot." },
    { "demo_ada", "Ada Wren", "theatre", "young", "ev_fan", rgba(150, 40, 60), rgba(70, 40, 20), "Age 24", "Actress",
        "5 ft 4", "One lace glove only: she lost the other last night.", "Plays the maid\nin every comedy\nin town." },
    { "demo_cleo", "Cleo Marsh", "bank", "young", "ev_ledger", rgba(60, 130, 70), rgba(200, 150, 60), "Age 31",
        "Teller", "5 ft 7", "Ink on her cuffs, counting under her breath.", "Counts the coins at\nthe city bank." },
    { "demo_bram", "Bram Holt", "docks", "old", "ev_hook", rgba(70, 70, 90), rgba(200, 200, 200), "Age 58", "Docker",
        "6 ft 1", "Calloused hands and a sailor's rolling walk.", "Forty years of\nloading cargo." },
    { "demo_felix", "Felix Lark", "theatre", "old", "ev_mask", rgba(120, 60, 140), rgba(180, 180, 180), "Age 63",
        "Director", "5 ft 9", "Sawdust from the stage on his sleeves.",
        "Has run the\nRoyal's stage\nsince his youth." },
    { "demo_edgar", "Edgar Vane", "bank", "old", "ev_coin", rgba(30, 30, 30), rgba(150, 150, 150), "Age 55", "Banker",
        "5 ft 11", "Lamp soot on his cuffs and an impatient frown.",
        "Sits on the board\nof the Museum\nof Curiosities." },
};

// Head and shoulders in an oval frame, 100 x 120.
Canvas portrait(const Person& who)
{
    // A 100 x 120 portrait: a frame ellipse with radii 49 x 59, a cream inside with radii 45 x 55,
    // a coat ellipse low down in the person's colour, a face and hair, two eyes and a mouth. The
    // ring is drawn last so the coat cannot spill over the frame.
    Canvas c(100, 120);
    c.fillEllipse(50, 60, 49, 59, rgba(196, 156, 72));
    c.fillEllipse(50, 60, 45, 55, rgba(236, 226, 200));
    c.fillEllipse(50, 102, 34, 22, who.coat);
    c.fillEllipse(50, 50, 19, 23, rgba(232, 190, 150));
    c.fillEllipse(50, 32, 20, 11, who.hair);
    c.fillEllipse(43, 50, 2.5, 2.5, rgba(40, 30, 20));
    c.fillEllipse(57, 50, 2.5, 2.5, rgba(40, 30, 20));
    c.line(44, 63, 56, 63, 2, rgba(150, 80, 70));
    c.ring(50, 60, 49, 45, rgba(150, 112, 48));
    c.nameTag(who.pszId);
    return c;
}

// The same picture in greys, paler.
Canvas faded(const Canvas& picture, const std::string& sName)
{
    // The faded twin has the same size as the original, so both can be swapped at one position.
    Canvas c(picture.width(), picture.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = picture.pixel(x, y);
            // Luma in whole numbers with weights 30, 59 and 11 percent. Pure red gives 255 * 30 /
            // 100 = 76.
            const int g = (p.r * 30 + p.g * 59 + p.b * 11) / 100;
            // Grey is squeezed into the range 60 to 251 (white gives 60 + 255 * 3 / 4 = 251, black
            // gives 60), so the twin is paler and flatter than a plain greyscale copy. Alpha is
            // copied unchanged, so the transparent corners stay transparent.
            const int l = 60 + g * 3 / 4;
            c.setPixel(x, y, rgba(l, l, l, p.a));
        }
    c.nameTag(sName);
    return c;
}

// --- Evidence ---

// The items lie on the lens: each is drawn round (45, 38) on a 90 x 90
// canvas, in its own colour over a dark edge, so that no two look alike.
const double kItemX = 45, kItemY = 38;
// The dark edge shared by all items, and the colour of small details such as pips, hands and
// holes.
const Rgba kItemEdge = rgba(40, 30, 20);

// The shape twice: grown by the edge's width in the edge colour, then in
// its own colour.
template <class Shape> void outlined(Shape shape, Rgba colour)
{
    // The edge goes first, grown by 2 pixels, and the fill then covers all of it except a 2-pixel
    // rim. Each shape uses g to grow outward: radii and corners move out by g, and ring inner
    // radii shrink by g.
    shape(2.0, kItemEdge);
    shape(0.0, colour);
}

// A thick line through the points, its joints rounded.
void stroke(Canvas& c, const Points& points, double fWidth, Rgba colour)
{
    // One segment per pair of neighbouring points, then a disc of diameter fWidth on every point,
    // which rounds the joints and both ends. A single point gives just one dot, and an empty list
    // draws nothing.
    for (size_t i = 1; i < points.size(); ++i)
        c.line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, fWidth, colour);
    for (const auto& p : points)
        c.fillEllipse(p.first, p.second, fWidth / 2, fWidth / 2, colour);
}

// Points on the ellipse round (cx, cy) from angle a0 to a1 (degrees,
// clockwise from the right, as the screen's y grows downward).
Points arc(double cx, double cy, double rx, double ry, double a0, double a1, int nSteps = 16)
{
    // nSteps + 1 points, both ends included. Going from 180 to 360 degrees with the default 16
    // steps gives 17 points 11.25 degrees apart, which trace the upper half because y grows
    // downward.
    Points points;
    for (int i = 0; i <= nSteps; ++i) {
        const double a = (a0 + (a1 - a0) * i / nSteps) * kPi / 180.0;
        points.push_back({ cx + std::cos(a) * rx, cy + std::sin(a) * ry });
    }
    return points;
}

// A coil: a band with outer radius 24 and inner radius 3, outlined at 26 and 1, and two thin
// darker rings at radii 17 and 10 for the turns. The stroke adds a loose end out to the lower
// right.
void drawRope(Canvas& c, Rgba colour)
{
    // The edge ring runs from radius 26 to 1 and the rope from 24 to 3, so dark shows on both
    // sides of the band.
    outlined([&](double g, Rgba k) { c.ring(kItemX, kItemY, 24 + g, 3 - g, k); }, colour);
    for (double r : { 17.0, 10.0 })
        c.ring(kItemX, kItemY, r + 1, r - 1, darker(colour, 0.35));
    stroke(c, { { kItemX + 20, kItemY + 12 }, { kItemX + 30, kItemY + 22 } }, 5, colour);
}

void drawFan(Canvas& c, Rgba colour)
{
    // The fan pivots 20 pixels below the item centre, so its blade (radius 32, angles 200 to 340,
    // all above the pivot) reaches up to y 26.
    const double px = kItemX, py = kItemY + 20;
    outlined(
        [&](double g, Rgba k) {
            // The blade is a wedge: the arc, then the pivot as its closing point. For the edge, g
            // widens the arc by 2 degrees at each end and moves the pivot 2 pixels down.
            Points blade = arc(px, py, 32 + g, 32 + g, 200 - g, 340 + g);
            blade.push_back({ px, py + g });
            c.fillPolygon(blade, k);
        },
        colour);
    // Seven ribs from 205 to 335 degrees, 130 / 6, or about 21.7, degrees apart, each 30 long.
    // They stay inside the blade's 200 to 340 degree span and its radius of 32.
    for (int i = 0; i <= 6; ++i) {
        const double a = (205 + i * 130.0 / 6) * kPi / 180.0;
        c.line(px, py, px + std::cos(a) * 30, py + std::sin(a) * 30, 1.2, lighter(colour, 0.5));
    }
    c.fillEllipse(px, py, 4, 4, kItemEdge);
}

// The cover, outlined, spans 16 to 74 by 20 to 58. The two pages leave 3 pixels of cover round
// them and a 2-pixel gutter between x 44 and 46.
void drawLedger(Canvas& c, Rgba colour)
{
    // Open: two cream pages on a green cover, ruled in columns.
    outlined([&](double g, Rgba k) { c.fillRoundRect(16 - g, 20 - g, 74 + g, 58 + g, 3, k); }, colour);
    c.fillRect(19, 22, 44, 56, rgba(250, 244, 225));
    c.fillRect(46, 22, 71, 56, rgba(250, 244, 225));
    // Six ruled lines, 5 apart from y 27 to 52, on each page. A red column line crosses each page
    // at x 36 and x 63.
    for (int y = 27; y < 54; y += 5) {
        c.line(21, y, 42, y, 1, rgba(150, 140, 120));
        c.line(48, y, 69, y, 1, rgba(150, 140, 120));
    }
    c.line(36, 24, 36, 54, 1, rgba(200, 60, 50));
    c.line(63, 24, 63, 54, 1, rgba(200, 60, 50));
}

// The J is stroked through seven points, from the shank's top at (50, 14) down and round to (29,
// 41). The ring at y 10 forms the eye.
void drawHook(Canvas& c, Rgba colour)
{
    // An eye on top, a straight shank, a deep J with a sharp point.
    const Points hook = { { 50, 14 }, { 50, 38 }, { 49, 46 }, { 44, 52 }, { 36, 53 }, { 30, 48 }, { 29, 41 } };
    outlined(
        [&](double g, Rgba k) {
            c.ring(50, 10, 7 + g, 3 - g, k);
            stroke(c, hook, 7 + 2 * g, k);
            // The barb: a triangle on the J's end, pointing up to (27, 31). For the edge it widens
            // by g on each side and lifts by 2g.
            c.fillPolygon({ { 29 - 5 - g, 42.0 }, { 29 + 5 + g, 42.0 }, { 27, 31 - 2 * g } }, k);
        },
        colour);
    // A light line along the shank's right side gives the steel a sheen. It is drawn after
    // outlined so the fill cannot cover it.
    c.line(52, 18, 52, 36, 1.5, lighter(colour, 0.5));
}

// A mask: an oval 22 x 26, two eye holes in the edge colour, a red smile arc from 20 to 160
// degrees (the lower half, as y grows downward), and two brows in a darker shade.
void drawMask(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillEllipse(kItemX, kItemY, 22 + g, 26 + g, k); }, colour);
    c.fillEllipse(kItemX - 9, kItemY - 6, 6, 4, kItemEdge);
    c.fillEllipse(kItemX + 9, kItemY - 6, 6, 4, kItemEdge);
    stroke(c, arc(kItemX, kItemY + 4, 11, 9, 20, 160, 10), 3, rgba(150, 40, 40));
    c.line(kItemX - 16, kItemY - 14, kItemX - 4, kItemY - 12, 2, darker(colour, 0.5));
    c.line(kItemX + 4, kItemY - 12, kItemX + 16, kItemY - 14, 2, darker(colour, 0.5));
}

// A coin with an inner ring and a "1". The glow at the upper left is drawn last so it lies over
// the number.
void drawCoin(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillEllipse(kItemX, kItemY, 22 + g, 22 + g, k); }, colour);
    c.ring(kItemX, kItemY, 18, 16, darker(colour, 0.3));
    c.text("1", Face::SerifBold, 22, kItemX, kItemY - 14, Align::Centre, darker(colour, 0.45));
    c.glow(kItemX - 8, kItemY - 8, 10, rgba(255, 250, 210, 150));
}

// These two items come from the drawKey and drawCup helpers, which take the item centre and a size
// (56 and 50) instead of using outlined here.
void drawBrassKey(Canvas& c, Rgba colour) { drawKey(c, kItemX, kItemY, 56, colour); }
void drawTeacup(Canvas& c, Rgba colour) { drawCup(c, kItemX, kItemY, 50, colour); }

// Crown and brim are outlined together, so one edge runs round their union. The red band and the
// brim strip are then painted over the filled shape.
void drawBowler(Canvas& c, Rgba colour)
{
    outlined(
        [&](double g, Rgba k) {
            c.fillEllipse(kItemX, kItemY + 2, 17 + g, 19 + g, k);
            c.fillEllipse(kItemX, kItemY + 14, 27 + g, 6 + g, k);
        },
        colour);
    // fillRect takes whole pixels here, so the centre is cast to int. The band covers rows kItemY
    // + 4 to + 9 across the crown's full 34-pixel width.
    c.fillRect(static_cast<int>(kItemX) - 17, static_cast<int>(kItemY) + 4, static_cast<int>(kItemX) + 17,
        static_cast<int>(kItemY) + 9, rgba(120, 30, 30));
    c.fillRect(static_cast<int>(kItemX) - 17, static_cast<int>(kItemY) + 14, static_cast<int>(kItemX) + 17,
        static_cast<int>(kItemY) + 20, colour);
}

// A palm, four fingers, a thumb and a cuff, all outlined as one shape. Finger i's top is 12 + |i -
// 1.5| * 3, which gives 16.5, 13.5, 13.5 and 16.5, so the two middle fingers stand tallest.
void drawGlove(Canvas& c, Rgba colour)
{
    outlined(
        [&](double g, Rgba k) {
            c.fillRoundRect(31 - g, 30 - g, 59 + g, 58 + g, 8, k);
            for (int i = 0; i < 4; ++i)
                c.fillRoundRect(31 + i * 7 - g, 12 + std::abs(i - 1.5) * 3 - g, 37 + i * 7 + g, 36 + g, 3, k);
            // The thumb is a thick line from the palm at (32, 46) out to (22, 32). For the edge
            // its width grows by 2g, so the edge shows g pixels on each side.
            c.line(32, 46, 22, 32, 7 + 2 * g, k);
            c.fillRoundRect(29 - g, 56 - g, 61 + g, 63 + g, 2, k);
        },
        colour);
    // The seam across the cuff is drawn last, over the fill.
    c.line(34, 59, 56, 59, 1, rgba(180, 180, 170));
}

void drawWatch(Canvas& c, Rgba colour)
{
    // The chain is drawn before the case, so the case's bow covers its end at (kItemX + 4, kItemY
    // - 24).
    stroke(c, { { kItemX + 4, kItemY - 24 }, { kItemX + 20, kItemY - 30 }, { kItemX + 32, kItemY - 24 } }, 2, colour);
    outlined(
        [&](double g, Rgba k) {
            c.fillEllipse(kItemX, kItemY + 2, 21 + g, 21 + g, k);
            c.fillRoundRect(kItemX - 4 - g, kItemY - 25 - g, kItemX + 4 + g, kItemY - 17 + g, 2, k);
        },
        colour);
    c.fillEllipse(kItemX, kItemY + 2, 16, 16, rgba(252, 250, 240));
    // Twelve hour dots at radius 13 round the dial's centre. sin gives x and -cos gives y, so h =
    // 0 is at the top and the dots go clockwise, 30 degrees apart.
    for (int h = 0; h < 12; ++h) {
        const double a = h * kPi / 6;
        c.fillEllipse(kItemX + std::sin(a) * 13, kItemY + 2 - std::cos(a) * 13, 1, 1, kItemEdge);
    }
    // The long hand points straight up, 11 pixels long. The short one points down to the right,
    // toward about four o'clock.
    c.line(kItemX, kItemY + 2, kItemX, kItemY - 9, 2, kItemEdge);
    c.line(kItemX, kItemY + 2, kItemX + 7, kItemY + 6, 2, kItemEdge);
}

// An envelope 56 x 36. The flap is a V stroked from corner to corner through (45, 43), and a red
// seal sits on its point.
void drawLetter(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillRect(17 - g, 22 - g, 73 + g, 58 + g, k); }, colour);
    stroke(c, { { 18, 23 }, { 45, 43 }, { 72, 23 } }, 1.5, darker(colour, 0.35));
    c.fillEllipse(45, 43, 6, 6, rgba(180, 30, 30));
}

// The band is always gold, whatever the item colour. Only the stone, outlined after it so it
// covers the band's top, takes the item colour.
void drawRing(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.ring(kItemX, kItemY + 6, 19 + g, 13 - g, k); }, rgba(225, 185, 70));
    outlined(
        [&](double g, Rgba k) {
            c.fillPolygon({ { kItemX, kItemY - 26 - g }, { kItemX + 10 + g, kItemY - 15 }, { kItemX, kItemY - 6 + g },
                              { kItemX - 10 - g, kItemY - 15 } },
                k);
        },
        colour);
    c.glow(kItemX - 3, kItemY - 17, 5, rgba(255, 220, 220, 200));
}

void drawUmbrella(Canvas& c, Rgba colour)
{
    // The fill closes through four points 3 pixels above the arc's ends, at x 66, 52, 38 and 24,
    // while the edge shape closes with one point just below the arc's start. The dark edge
    // therefore shows between those points along the canopy's lower side.
    Points canopy = arc(kItemX, kItemY, 28, 24, 180, 360);
    for (int i = 3; i >= 0; --i)
        canopy.push_back({ kItemX - 28 + i * 14 + 7, kItemY - 3 });
    outlined(
        [&](double g, Rgba k) {
            Points p = arc(kItemX, kItemY, 28 + g, 24 + g, 180, 360);
            p.push_back({ kItemX - 28 - g, kItemY + g });
            // g is 2 for the edge and 0 for the fill, so the same lambda picks the broadened arc
            // for the edge and the prepared canopy for the fill.
            c.fillPolygon(g > 0 ? p : canopy, k);
        },
        colour);
    // Three ribs from the tip to x 31, 45 and 59, the points where the four canopy sections meet.
    for (int i = 1; i < 4; ++i)
        c.line(kItemX, kItemY - 24, kItemX - 28 + i * 14, kItemY - 1, 1.2, lighter(colour, 0.4));
    // The shaft runs from the canopy down to kItemY + 20. The handle is a half circle of radius 6
    // ending at the shaft's foot, from 0 to 180 degrees, so it curls downward to the left.
    stroke(c, { { kItemX, kItemY - 2 }, { kItemX, kItemY + 20 } }, 3, kItemEdge);
    stroke(c, arc(kItemX - 6, kItemY + 20, 6, 6, 0, 180, 8), 3, kItemEdge);
}

// A closed book 36 x 50. The page edge shows at x 60 to 64, a darker spine strip at 28 to 33, and
// two gilt bands across the cover.
void drawBook(Canvas& c, Rgba colour)
{
    // Closed, standing: a cover with a gilt band and the pages' edge.
    outlined([&](double g, Rgba k) { c.fillRoundRect(28 - g, 12 - g, 64 + g, 62 + g, 3, k); }, colour);
    c.fillRect(60, 15, 64, 60, rgba(250, 244, 225));
    c.fillRect(28, 12, 33, 62, darker(colour, 0.3));
    c.fillRect(36, 22, 57, 26, rgba(220, 180, 70));
    c.fillRect(36, 48, 57, 51, rgba(220, 180, 70));
}

// A holder ellipse in brass first, then the candle body in the item colour over it, then a glow,
// the flame with its bright core, and a short wick under the flame.
void drawCandle(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillEllipse(kItemX, kItemY + 20, 20 + g, 5 + g, k); }, rgba(190, 150, 70));
    outlined([&](double g, Rgba k) { c.fillRect(38 - g, 24 - g, 52 + g, 58 + g, k); }, colour);
    c.glow(kItemX, kItemY - 22, 14, rgba(255, 220, 120, 150));
    c.fillEllipse(kItemX, kItemY - 21, 4, 8, rgba(255, 170, 40));
    c.fillEllipse(kItemX, kItemY - 19, 2, 4, rgba(255, 245, 190));
    c.line(kItemX, kItemY - 15, kItemX, kItemY - 13, 1.5, kItemEdge);
}

// Body, shoulder and neck are outlined as one shape. The neck's edge is not grown at its lower
// end, since the shoulder covers it there.
void drawBottle(Canvas& c, Rgba colour)
{
    outlined(
        [&](double g, Rgba k) {
            c.fillRoundRect(34 - g, 30 - g, 56 + g, 62 + g, 6, k);
            c.fillPolygon({ { 36 - g, 32.0 }, { 54 + g, 32.0 }, { 49 + g, 20.0 }, { 41 - g, 20.0 } }, k);
            c.fillRect(41 - g, 10 - g, 49 + g, 22, k);
        },
        colour);
    // The cork is drawn after outlined, so it covers the neck's top rows 8 to 14. The highlight
    // and the cream label follow over the glass.
    c.fillRect(41, 8, 49, 14, rgba(170, 120, 70));
    c.line(38, 36, 38, 56, 2, lighter(colour, 0.45));
    c.fillRect(36, 40, 54, 50, rgba(240, 230, 200));
}

// The barrel is a thick line of width 9 from (64, 14) to (34, 50), with a gold clip near its cap.
// The gold nib comes after the barrel so it covers the barrel's lower end, and a slit ends the
// picture.
void drawPen(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.line(64, 14, 34, 50, 9 + 2 * g, k); }, colour);
    c.line(62, 18, 56, 25, 2, rgba(220, 180, 70));
    outlined(
        [&](double g, Rgba k) {
            c.fillPolygon({ { 30 - g, 46 - g }, { 38 + g, 53 + g }, { 24, 62 + g } }, k);
        },
        rgba(225, 185, 70));
    c.line(33, 51, 26, 59, 1, kItemEdge);
}

// A round button with a rim ring and four holes at plus or minus 5 pixels on both axes round the
// centre.
void drawButton(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillEllipse(kItemX, kItemY, 20 + g, 20 + g, k); }, colour);
    c.ring(kItemX, kItemY, 15, 13, darker(colour, 0.3));
    for (int dx : { -5, 5 })
        for (int dy : { -5, 5 })
            c.fillEllipse(kItemX + dx, kItemY + dy, 2.5, 2.5, kItemEdge);
}

// A tram ticket 62 x 30. Dots every 6 pixels from y 26 to 50 (five of them) along its left edge
// make the torn perforation.
void drawTicket(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillRoundRect(14 - g, 24 - g, 76 + g, 54 + g, 2, k); }, colour);
    // The torn-off edge's perforation.
    for (int y = 26; y < 54; y += 6)
        c.fillEllipse(14, y, 2, 2, darker(colour, 0.4));
    c.text("TRAM", Face::SansBold, 11, 47, 27, Align::Centre, rgba(150, 50, 30));
    c.text("No. 27", Face::Sans, 9, 47, 41, Align::Centre, kItemEdge);
}

// The handle runs from (40, 30) to (66, 60), and the bowl is an ellipse 11 x 15 at (32, 21) over
// its upper end. The glow gives the bowl its shine.
void drawSpoon(Canvas& c, Rgba colour)
{
    outlined(
        [&](double g, Rgba k) {
            c.line(40, 30, 66, 60, 5 + 2 * g, k);
            c.fillEllipse(32, 21, 11 + g, 15 + g, k);
        },
        colour);
    c.glow(29, 17, 7, rgba(255, 255, 255, 180));
}

// The wooden handle is outlined first and the bell second, so the bell covers the handle's foot.
void drawBell(Canvas& c, Rgba colour)
{
    outlined([&](double g, Rgba k) { c.fillRoundRect(41 - g, 6 - g, 49 + g, 24 + g, 3, k); }, rgba(120, 80, 45));
    outlined(
        [&](double g, Rgba k) {
            // The dome is a half circle of radius 14 at kItemY - 4. Its two added points at plus
            // or minus 22, 22 pixels lower, flare the sides out to the lip.
            Points bell = arc(kItemX, kItemY - 4, 14 + g, 14 + g, 180, 360);
            bell.push_back({ kItemX + 22 + g, kItemY + 18 + g });
            bell.push_back({ kItemX - 22 - g, kItemY + 18 + g });
            c.fillPolygon(bell, k);
        },
        colour);
    c.fillEllipse(kItemX, kItemY + 21, 5, 4, kItemEdge);
    c.line(kItemX - 8, kItemY - 8, kItemX - 13, kItemY + 12, 2, lighter(colour, 0.5));
}

// The vane is one polygon from the tip at (66, 8) down to (28, 50). The white shaft runs beyond
// it, to (22, 64), as the quill.
void drawFeather(Canvas& c, Rgba colour)
{
    outlined(
        [&](double g, Rgba k) {
            c.fillPolygon({ { 66 + g, 8 - g }, { 58 + g, 34 }, { 40, 52 + g }, { 28 - g, 50 }, { 40, 30 - g } }, k);
        },
        colour);
    c.line(66, 9, 22, 64, 2, rgba(245, 240, 225));
    // Five pairs of barbs along the shaft, every 6.5 pixels in x and 8 in y, each pair one stroke
    // to the right and one up to the left.
    for (int i = 1; i < 6; ++i) {
        const double x = 66 - i * 6.5, y = 9 + i * 8;
        c.line(x, y, x + 7, y + 2, 1, darker(colour, 0.3));
        c.line(x, y, x - 3, y - 6, 1, darker(colour, 0.3));
    }
}

void drawScissors(Canvas& c, Rgba colour)
{
    // Two silver blades crossed at the pin, the handles' rings in colour.
    const Rgba steel = rgba(205, 210, 220);
    // The blades are steel whatever the item colour. Each blade's tip lies on the side opposite
    // its handle, so the two cross at the pin at (45, 36).
    outlined(
        [&](double g, Rgba k) {
            c.fillPolygon({ { 38 - g, 36.0 }, { 44 + g, 39.0 }, { 68 + g, 4 - g } }, k);
            c.fillPolygon({ { 52 + g, 36.0 }, { 46 - g, 39.0 }, { 22 - g, 4 - g } }, k);
        },
        steel);
    // The handles' rings and the short arms to the pin take the item colour. They are outlined
    // after the blades, so they lie over the blades' lower ends.
    outlined(
        [&](double g, Rgba k) {
            c.ring(34, 50, 9 + g, 4.5 - g, k);
            c.ring(56, 50, 9 + g, 4.5 - g, k);
            c.line(40, 43, 44, 38, 4 + 2 * g, k);
            c.line(50, 43, 46, 38, 4 + 2 * g, k);
        },
        colour);
    // The pin is drawn last, over the crossing of the blades and the arms.
    c.fillEllipse(45, 36, 2.5, 2.5, kItemEdge);
}

// The two die shapes are outlined together, so the front die's edge shows where it overlaps the
// tilted one behind it.
void drawDice(Canvas& c, Rgba colour)
{
    // Two dice, a five and a two, the second tilted behind the first.
    const Points back = { { 52, 12 }, { 76, 20 }, { 70, 44 }, { 46, 36 } };
    outlined(
        [&](double g, Rgba k) {
            // The back die's four corners are each pushed outward by g along the axis on which
            // that corner sticks out, which grows the tilted square for its edge.
            c.fillPolygon({ { back[0].first, back[0].second - g }, { back[1].first + g, back[1].second },
                              { back[2].first, back[2].second + g }, { back[3].first - g, back[3].second } },
                k);
            c.fillRoundRect(16 - g, 26 - g, 48 + g, 58 + g, 5, k);
        },
        colour);
    // Two pips on the back die make a two. The five on the front die follows below.
    c.fillEllipse(57, 21, 3, 3, kItemEdge);
    c.fillEllipse(66, 36, 3, 3, kItemEdge);
    for (const auto& p : { std::make_pair(24, 34), std::make_pair(40, 34), std::make_pair(32, 42),
             std::make_pair(24, 50), std::make_pair(40, 50) })
        c.fillEllipse(p.first, p.second, 3, 3, kItemEdge);
}

// The stem is stroked first and the leaf drawn next, both under the petals. Each of the five
// petals is outlined separately, so the edge shows where petals overlap.
void drawFlower(Canvas& c, Rgba colour)
{
    stroke(c, { { kItemX, kItemY + 6 }, { kItemX - 4, kItemY + 18 }, { kItemX - 2, kItemY + 25 } }, 3,
        rgba(70, 130, 60));
    c.fillEllipse(kItemX + 7, kItemY + 17, 7, 3, rgba(90, 150, 70));
    for (int i = 0; i < 5; ++i) {
        // Petals every 72 degrees, starting straight up (-90 degrees), at radius 11 round (kItemX,
        // kItemY - 6), where the yellow centre is drawn last.
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        const double x = kItemX + std::cos(a) * 11, y = kItemY - 6 + std::sin(a) * 11;
        outlined([&](double g, Rgba k) { c.fillEllipse(x, y, 9 + g, 9 + g, k); }, colour);
    }
    c.fillEllipse(kItemX, kItemY - 6, 6, 6, rgba(250, 210, 70));
}

// One evidence item: its key (picture and message name), its caption text, its colour, and the
// function that draws it round (kItemX, kItemY) on a 90 x 90 canvas.
struct Evidence {
    const char* pszKey;
    const char* pszText;
    Rgba colour;
    void (*pfnDraw)(Canvas&, Rgba);
};

// The suspects' own items first, then the decoys.
const Evidence kEvidence[] = {
    { "ev_rope", "Coil of rope", rgba(190, 150, 90), &drawRope },
    { "ev_fan", "Lace fan", rgba(200, 60, 110), &drawFan },
    { "ev_ledger", "Ledger", rgba(40, 110, 60), &drawLedger },
    { "ev_hook", "Cargo hook", rgba(90, 95, 115), &drawHook },
    { "ev_mask", "Theatre mask", rgba(230, 200, 60), &drawMask },
    { "ev_coin", "Gold coin", rgba(220, 170, 30), &drawCoin },
    { "ev_key", "Brass key", rgba(200, 160, 60), &drawBrassKey },
    { "ev_cup", "Teacup", rgba(80, 120, 200), &drawTeacup },
    { "ev_hat", "Bowler hat", rgba(50, 50, 50), &drawBowler },
    { "ev_glove", "White glove", rgba(235, 235, 225), &drawGlove },
    { "ev_watch", "Pocket watch", rgba(190, 190, 200), &drawWatch },
    { "ev_letter", "Sealed letter", rgba(240, 230, 200), &drawLetter },
    { "ev_ring", "Ruby ring", rgba(200, 30, 40), &drawRing },
    { "ev_umbrella", "Umbrella", rgba(60, 40, 100), &drawUmbrella },
    { "ev_book", "Blue book", rgba(40, 70, 160), &drawBook },
    { "ev_candle", "Candle", rgba(250, 240, 210), &drawCandle },
    { "ev_bottle", "Green bottle", rgba(40, 150, 80), &drawBottle },
    { "ev_pen", "Fountain pen", rgba(20, 20, 60), &drawPen },
    { "ev_button", "Red button", rgba(220, 50, 40), &drawButton },
    { "ev_ticket", "Tram ticket", rgba(240, 200, 120), &drawTicket },
    { "ev_spoon", "Silver spoon", rgba(200, 200, 210), &drawSpoon },
    { "ev_bell", "Hand bell", rgba(210, 170, 50), &drawBell },
    { "ev_feather", "Quill feather", rgba(120, 170, 200), &drawFeather },
    { "ev_scissors", "Scissors", rgba(200, 50, 50), &drawScissors },
    { "ev_dice", "Pair of dice", rgba(245, 245, 245), &drawDice },
    { "ev_flower", "Pressed flower", rgba(230, 110, 160), &drawFlower },
};

// The item's name under its shape, inside the lens's glass (radius 39
// about the picture's centre, 3 pixels of it kept clear): on one line at
// size 9 or 8 when it fits there, else on two lines broken at the blank
// nearest the middle, at the largest size from 9 down to 6 that fits.
void lensCaption(Canvas& c, const std::string& sText)
{
    // fRadius is the glass's 39 less the 3 pixels kept clear. Captions start at row 57, 12 below
    // the lens's centre at 45.
    const double fTop = 57, fCentre = 45, fRadius = 36;
    const Face face = Face::SansBold;
    const Rgba ink = rgba(30, 20, 10);
    // A line's box fits when its corners farther from the centre do.
    const auto fits = [&](const std::string& sLine, int nSize, double fLineTop) {
        const std::pair<int, int> size = Canvas::measure(sLine, face, nSize);
        // dy is the larger of the line's top and bottom distances from the centre, so the check
        // uses the corners that lie farther out.
        const double dy = std::max(std::abs(fLineTop - fCentre), std::abs(fLineTop + size.second - fCentre));
        return dy < fRadius && size.first / 2.0 <= std::sqrt(fRadius * fRadius - dy * dy);
    };
    // One line is tried only at sizes 9 and 8. Anything smaller falls through to two lines.
    for (int nSize = 9; nSize >= 8; --nSize) {
        if (fits(sText, nSize, fTop)) {
            c.text(sText, face, nSize, fCentre, fTop, Align::Centre, ink);
            return;
        }
    }
    // The blank nearest the middle wins, and on a tie the earlier one stays because the test is
    // strict. For "Sealed letter" (13 characters, middle 6.5), the blank at 6 splits it into
    // "Sealed" and "letter".
    size_t nBreak = std::string::npos;
    for (size_t i = 0; i < sText.size(); ++i) {
        const auto away = [&](size_t k) { return std::abs(static_cast<double>(k) - sText.size() / 2.0); };
        if (sText[i] == ' ' && (nBreak == std::string::npos || away(i) < away(nBreak)))
            nBreak = i;
    }
    // Without a blank, nBreak stays npos: the first line is the whole text and the second is
    // empty.
    const std::string sFirst = sText.substr(0, nBreak);
    const std::string sSecond = nBreak == std::string::npos ? "" : sText.substr(nBreak + 1);
    int nSize = 9;
    // The second line starts one measured line height of the first line below it, and that height
    // is measured again after every size step.
    int nLine = Canvas::measure(sFirst, face, nSize).second;
    // The size shrinks until both lines fit, but never below 6. At size 6 the text is drawn
    // whether or not it fits.
    while (nSize > 6 && !(fits(sFirst, nSize, fTop) && fits(sSecond, nSize, fTop + nLine)))
        nLine = Canvas::measure(sFirst, face, --nSize).second;
    c.text(sFirst, face, nSize, fCentre, fTop, Align::Centre, ink);
    c.text(sSecond, face, nSize, fCentre, fTop + nLine, Align::Centre, ink);
}

// An item on a 90 x 90 canvas, as large as the lens it lies on: its own
// picture, a little smaller than drawn, in the lens's upper part, and its
// name under it inside the lens's rim (lensCaption).
Canvas itemPicture(const Evidence& item)
{
    // The item is first drawn at full scale on a canvas of its own, so that shrunk can then scale
    // it as a whole.
    Canvas picture(90, 90);
    item.pfnDraw(picture, item.colour);
    // The item is reduced to 0.78 of its size, and the point (45, 38) it was drawn round is moved
    // to (45, 34.5). This lifts the item so it clears the caption rows from 57 downward.
    Canvas c = picture.shrunk(0.78, { kItemX, kItemY }, { 45, 34.5 }, picture.width(), picture.height(), 4,
        Canvas::Rounding::Nearest);
    lensCaption(c, item.pszText);
    // The key is drawn last, after the caption, on the finished picture.
    c.nameTag(item.pszKey);
    return c;
}

// --- Animations ---

// The arrow over the continue button: three frames bobbing down.
Canvas arrowFrame(int nFrame)
{
    // The frame is 52 tall for an arrow 40 tall. The top y is 4, 8 and 12 for frames 0 to 2, so
    // frame 2's tip reaches exactly row 52.
    Canvas c(40, 52);
    const double y = 4 + nFrame * 4;
    c.fillPolygon(
        { { 12, y }, { 28, y }, { 28, y + 20 }, { 38, y + 20 }, { 20, y + 40 }, { 2, y + 20 }, { 12, y + 20 } },
        rgba(250, 210, 60));
    // These names must match the frame names that numberedFrames builds from "tip_arrow_", with
    // frames numbered 0 to 2 here.
    c.nameTag("tip_arrow_" + std::to_string(nFrame));
    return c;
}

// "load" and "add" lines of an animation of frames named base + number,
// centred on their sprite's position.
std::string animation(const std::string& sTitle, const std::string& sBase, int nFrames, int nFps, bool bLoop,
    int nHalfWidth, int nHalfHeight)
{
    // The origin is given as minus the half-width and minus the half-height. tip_arrow passes 20
    // and 96, so the 52-tall frames are drawn well above the anchor point, over the button beneath
    // it.
    return frameAnimation(sTitle + ", written by tools/demodata.", numberedFrames(sBase, nFrames),
        "default " + std::string(bLoop ? "loop " : "") + "fps " + std::to_string(nFps),
        "-" + std::to_string(nHalfWidth) + " -" + std::to_string(nHalfHeight));
}

std::string suspectsFile()
{
    // The category words here must match each Person's pszColumn and pszRow. ColNames and RowNames
    // name messages whose texts list the same columns and rows, in the same order, separated by
    // "|".
    std::string s = "# The demo case's line-up, written by tools/demodata.\n"
                    "StartSpeech SPEECH_LINEUP_START\n"
                    "ColCats docks theatre bank\n"
                    "RowCats young old\n"
                    "ColNames LINEUP_COLUMNS\n"
                    "RowNames LINEUP_ROWS\n";
    // Suspects are written in kPeople's order, one block each, and their message keys are built
    // from the same id tail that writeSuspectsStageData uses.
    for (const Person& who : kPeople) {
        const std::string sId = who.pszId;
        // The id minus its "demo_" prefix: "demo_edgar" gives "edgar", and so LINEUP_NAME_edgar.
        const std::string sKey = sId.substr(5);
        // Only demo_edgar is marked "Culprit"; the other five are marked "Suspect".
        s += std::string(sId == "demo_edgar" ? "Culprit " : "Suspect ") + sId + " " + who.pszColumn + " " + who.pszRow
            + "\n";
        s += "Text LINEUP_TEXT_" + sKey + "\nName LINEUP_NAME_" + sKey + "\nDesc LINEUP_DESC_" + sKey + "\n";
        // The clue is written as raw text, while the other fields are message keys.
        s += std::string("Clue ") + who.pszClue + "\n";
        s += "Field LINEUP_AGE_" + sKey + "\nField LINEUP_JOB_" + sKey + "\nField LINEUP_HEIGHT_" + sKey + "\n";
        s += std::string("Items ") + who.pszItem + "\n";
    }
    return s;
}

} // namespace

// Pictures are written in no particular order. The keys used here must agree with the names drawn
// on the pictures and with the keys in the two line-up files.
void writeSuspectsStageData(DataSet& data)
{
    // The cork board covers the whole screen under the stage.
    data.addPicture(kChrome, "wallpaper", wallpaper(), true);
    // Both caption plates come from captionPlate, so the faded one has the same size and band and
    // can replace the bright one in place.
    data.addPicture(kChrome, "ssp_character_label", captionPlate(false, "ssp_character_label"));
    data.addPicture(kChrome, "ssp_character_label_des", captionPlate(true, "ssp_character_label_des"));
    // The column headers stand on the cut-scenes' name plate "ssp_top_label".
    data.addPicture(kChrome, "ssp_side_label", plate(34, 150, 0, 150, false, "ssp_side_label"));
    // The category markers are 46-pixel rings, red for wrong and green for a hint. The 80-pixel
    // red ring with the cross is a separate marker.
    data.addPicture(kChrome, "wrong_category", ring(46, rgba(210, 40, 40), false, "wrong_category"));
    data.addPicture(kChrome, "hint_suspects", ring(46, rgba(60, 170, 80), false, "hint_suspects"));
    data.addPicture(kChrome, "wrong_cross", ring(80, rgba(210, 40, 40), true, "wrong_cross"));
    // The lens is written under the same key that lens() draws on it.
    data.addPicture(kChrome, "sg_magnifying_bg", lens());
    // The continue button is 150 x 40 in a green tone. The arrow animation below is drawn over it.
    addButton(data, kChrome, "susp_btn_continue", "Continue", 150, 40, rgba(70, 110, 60));
    for (int i = 0; i < 3; ++i)
        data.addPicture(kChrome, "tip_arrow_" + std::to_string(i), arrowFrame(i));
    // Above the point it is given: the button it points at stands there.
    data.add(kChrome, "tip_arrow.anim", animation("The arrow over a button", "tip_arrow_", 3, 6, true, 20, 96));
    // The changed item sparkles with the scenes' "hint_sparkle.anim".

    for (const Person& who : kPeople) {
        // The faded twin is made from this very picture, so the two match pixel for pixel apart
        // from colour.
        const Canvas picture = portrait(who);
        data.addPicture(kCase, who.pszId, picture);
        data.addPicture(kCase, std::string(who.pszId) + "_ds", faded(picture, std::string(who.pszId) + "_ds"));
        // The first name is the text up to the first blank, for example "Dora" from "Dora Quill".
        // A name without a blank would be used whole.
        const std::string sKey = std::string(who.pszId).substr(5);
        const std::string sFirst = std::string(who.pszName).substr(0, std::string(who.pszName).find(' '));
        data.addMessage("LINEUP_TEXT_" + sKey, sFirst);
        data.addMessage("LINEUP_NAME_" + sKey, who.pszName);
        data.addMessage("LINEUP_DESC_" + sKey, who.pszDesc);
        data.addMessage("LINEUP_AGE_" + sKey, who.pszAge);
        data.addMessage("LINEUP_JOB_" + sKey, who.pszJob);
        data.addMessage("LINEUP_HEIGHT_" + sKey, who.pszHeight);
    }
    // Both line-up files hold the same text, built twice from kPeople.
    data.add(kCase, "demo_lineup_suspects.txt", suspectsFile());
    // The demo case ends on the city map with the same line-up.
    data.add(kCase, "c01_s3_suspects.txt", suspectsFile());
    // Every item in kEvidence gets a picture, a message with its caption and a line in this list,
    // in table order.
    std::string sEvidence = "# Every evidence item of the game, written by tools/demodata.\n";
    // The item count comes from the array's size, so the loop follows any entry added to
    // kEvidence.
    for (int i = 0; i < static_cast<int>(sizeof kEvidence / sizeof kEvidence[0]); ++i) {
        // Item pictures go to the shared archive, so any case can show them.
        data.addPicture(kChrome, kEvidence[i].pszKey, itemPicture(kEvidence[i]));
        data.addMessage(kEvidence[i].pszKey, kEvidence[i].pszText);
        sEvidence += std::string(kEvidence[i].pszKey) + "\n";
    }
    data.add(kChrome, "evidence-items.txt", sEvidence);

    // The columns and rows are in the order of ColCats and RowCats, docks, theatre and bank, then
    // young and old.
    data.addMessage("LINEUP_COLUMNS", "Docks | Theatre | Bank");
    data.addMessage("LINEUP_ROWS", "Under 40 | 40 and over");
    // The text of the StartSpeech key named at the top of each line-up file.
    data.addMessage("SPEECH_LINEUP_START",
        "Six people passed down Lantern Street the night the lamps went out. Let us sort them by where they work and "
        "how old they are.");
    // Status bar and help texts for the line-up game.
    data.addMessage("GT_SUSPECTS_status_bar", "The suspects");
    data.addMessage("HT_GT_SUSPECTS",
        "Sort the suspects into the grid: each belongs in the column and row of its categories. Click one suspect, "
        "then another to swap them. Then remember each suspect's item; when an item changes, click its suspect.");
    // Instructions for the three steps in turn: sort, memorise, then find the changed item.
    data.addMessage("InstructionsSuspects", "Swap the suspects until each stands under its own column and row.");
    data.addMessage("InstructionsSuspectsMemorize", "Remember the item each suspect holds, then press Continue.");
    data.addMessage("InstructionsSuspectsEliminate", "One item has changed. Click the suspect whose item changed.");
    // Short prompts and a first-time tip for the sort and elimination steps.
    data.addMessage("UI_SuspectsSort", "Click two suspects to swap them");
    data.addMessage("UI_SuspectsElimination", "Whose item changed?");
    data.addMessage("StartSuspectsItems", "Each of them carried something. Remember who held what.");
    data.addMessage("TIP_SuspectsModeSwap",
        "Click a suspect, then another, to swap their places. Pale suspects stand in a wrong row or column.");
    // Help text for the memorising step.
    data.addMessage("HELP_Memorize", "Take your time to remember the items, then press Continue.");

    // Each sound is a short tone sequence. A swap rises from 440 to 554.4, and the fade falls from
    // 523.3 to 392.
    data.add(kAudio, "sfx_suspect_select.ogg", toneOgg({ { 660.0, 0.0, 0.08 } }, 0.3));
    data.add(kAudio, "sfx_suspect_swap.ogg", toneOgg({ { 440.0, 0.0, 0.1 }, { 554.4, 0.08, 0.12 } }, 0.3));
    data.add(kAudio, "sfx_suspect_right.ogg", toneOgg({ { 659.3, 0.0, 0.1 }, { 880.0, 0.08, 0.2 } }, 0.35));
    data.add(kAudio, "sfx_suspect_fade.ogg", toneOgg({ { 523.3, 0.0, 0.2 }, { 392.0, 0.12, 0.25 } }, 0.25));
    data.add(kAudio, "sfx_evidence_appear.ogg", toneOgg({ { 392.0, 0.0, 0.15 }, { 523.3, 0.1, 0.2 } }, 0.25));
    // The reveal is the longest sound, three tones starting at 0, 0.3 and 0.6.
    data.add(kAudio, "sfx_culprit_reveal.ogg",
        toneOgg({ { 196.0, 0.0, 0.5 }, { 233.1, 0.3, 0.5 }, { 293.7, 0.6, 0.9 } }, 0.4));
    // A bright two-tone chime at 987.8 and 1318.5.
    data.add(kAudio, "sfx_foundclue.ogg", toneOgg({ { 987.8, 0.0, 0.08 }, { 1318.5, 0.05, 0.12 } }, 0.25));
    // The detective's and the assistant's voices: short spoken-like tones.
    for (int n = 136; n <= 143; ++n)
        data.add(kAudio, "zav" + std::to_string(n) + ".ogg",
            toneOgg({ { 160.0 + (n - 136) * 8, 0.0, 0.25 }, { 200.0 + (n - 136) * 8, 0.2, 0.3 } }, 0.35));
    // Seventeen lines, qem78 to qem94. The first nine, up to 86, rise by a factor of 1.25 and the
    // rest fall to 0.8 of the base tone.
    for (int n = 78; n <= 94; ++n) {
        const bool bRight = n <= 86;
        // n % 9 repeats across the two groups, so qem78 and qem87 share the base 300 + 6 * 12 =
        // 372. The first rises to 465 and the second falls to 297.6.
        const double f = 300.0 + (n % 9) * 12;
        data.add(kAudio, "qem" + std::to_string(n) + ".ogg",
            toneOgg({ { f, 0.0, 0.2 }, { bRight ? f * 1.25 : f * 0.8, 0.15, 0.25 } }, 0.35));
    }
}
