// The demo outline animation, outline painting and piano sheet puzzles of
// the game, each complete and solvable with its pictures drawn here and its
// sounds: a pocket watch to trace that comes alive when traced
// ("c06_s03_outline.txt" with "c06_outline_solved.anim", case_6.dat), a
// picture to paint with a brush dipped in yellow, red and blue paint and
// water ("c07_s02_music.txt", case_7.dat) and a piano whose melody is shown
// on a sheet that unrolls ("c07_s03_piano.txt", case_7.dat).
//
// Pictures laid over a board (masks, keys, overlays, the solved animation's
// frames) are drawn on the whole screen and stored trimmed with their place
// (DataSet::addPlacedPicture), without the name tag in their corner: the
// puzzles test masks, keys and the bottle boundary by their pixels, so
// those carry none; the others write their name on themselves where it
// does not hide anything.
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const int kScreenW = 800, kScreenH = 600;

// --- Closed paths to trace ---

// A closed path as its corners (a circle as many); traced all the way round.
struct Path {
    Points points;
};

Path circlePath(double cx, double cy, double r)
{
    Path path;
    for (int i = 0; i < 72; ++i) {
        double a = 2 * kPi * i / 72 - kPi / 2;
        path.points.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
    }
    return path;
}

// The point's distance from the path and how far along the path (0 to 1)
// the nearest point lies.
double nearestOnPath(const Path& path, double x, double y, double* pfAlong)
{
    double fTotal = 0;
    size_t n = path.points.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = path.points[i];
        const auto& b = path.points[(i + 1) % n];
        fTotal += std::hypot(b.first - a.first, b.second - a.second);
    }
    double fBest = 1e9, fBestAlong = 0, fSoFar = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = path.points[i];
        const auto& b = path.points[(i + 1) % n];
        double dx = b.first - a.first, dy = b.second - a.second;
        double fLength = std::hypot(dx, dy);
        double t = fLength > 0 ? ((x - a.first) * dx + (y - a.second) * dy) / (fLength * fLength) : 0;
        t = std::max(0.0, std::min(1.0, t));
        double d = std::hypot(x - (a.first + t * dx), y - (a.second + t * dy));
        if (d < fBest) {
            fBest = d;
            fBestAlong = (fSoFar + t * fLength) / fTotal;
        }
        fSoFar += fLength;
    }
    *pfAlong = fBestAlong;
    return fBest;
}

// The mask: a band 24 pixels wide along the path in three sections (red,
// green, blue) by the distance along it; under the background, never seen.
Canvas maskOf(const Path& path)
{
    const Rgba sections[] = { rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255) };
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : path.points) {
        x0 = std::min(x0, p.first);
        y0 = std::min(y0, p.second);
        x1 = std::max(x1, p.first);
        y1 = std::max(y1, p.second);
    }
    Canvas c(kScreenW, kScreenH);
    for (int y = std::max(0, static_cast<int>(y0) - 14); y < std::min(kScreenH, static_cast<int>(y1) + 15); ++y)
        for (int x = std::max(0, static_cast<int>(x0) - 14); x < std::min(kScreenW, static_cast<int>(x1) + 15); ++x) {
            double fAlong = 0;
            if (nearestOnPath(path, x + 0.5, y + 0.5, &fAlong) <= 12.0)
                c.setPixel(x, y, sections[std::min(2, static_cast<int>(fAlong * 3))]);
        }
    return c;
}

// The path as a dashed guide line.
void drawGuide(Canvas& c, const Path& path, Rgba colour)
{
    size_t n = path.points.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = path.points[i];
        const auto& b = path.points[(i + 1) % n];
        double fLength = std::hypot(b.first - a.first, b.second - a.second);
        int nDashes = std::max(1, static_cast<int>(fLength / 14));
        for (int d = 0; d < nDashes; ++d) {
            double t0 = static_cast<double>(d) / nDashes, t1 = (d + 0.55) / nDashes;
            c.line(a.first + (b.first - a.first) * t0, a.second + (b.second - a.second) * t0,
                a.first + (b.first - a.first) * t1, a.second + (b.second - a.second) * t1, 4, colour);
        }
    }
}

// A sparkle: a slim five-pointed star.
void drawSparkle(Canvas& c, double cx, double cy, double r, Rgba colour) { drawStar(c, cx, cy, r, r * 0.4, colour); }

// --- The pocket watch that comes alive ---

const char* const kWatchPlace = "case_6.dat";
const double kWatchX = 400, kWatchY = 330, kWatchR = 120;
const int kWatchFrames = 10;

// Frame f of the solved animation: the case turns gold, the face and its
// hands appear and turn, sparkles circle it; the last frame says so. Its
// name is written small on the face.
Canvas watchFrame(int f, const std::string& sName)
{
    double t = static_cast<double>(f) / (kWatchFrames - 1);
    Canvas c(kScreenW, kScreenH);
    int nAlpha = static_cast<int>(80 + 175 * t);
    c.glow(kWatchX, kWatchY, kWatchR + 60, rgba(255, 230, 140, static_cast<int>(120 * t)));
    c.fillEllipse(kWatchX, kWatchY - kWatchR - 18, 16, 14, rgba(200, 150, 40, nAlpha));
    c.ring(kWatchX, kWatchY - kWatchR - 34, 18, 11, rgba(210, 165, 50, nAlpha));
    c.ring(kWatchX, kWatchY, kWatchR + 12, kWatchR - 8, rgba(215, 165, 45, nAlpha));
    c.ring(kWatchX, kWatchY, kWatchR + 6, kWatchR, rgba(250, 215, 110, nAlpha));
    c.fillEllipse(kWatchX, kWatchY, kWatchR - 8, kWatchR - 8, rgba(252, 248, 236, static_cast<int>(255 * t)));
    for (int h = 0; h < 12; ++h) {
        double a = 2 * kPi * h / 12;
        double r0 = h % 3 == 0 ? 88 : 96;
        c.line(kWatchX + r0 * std::sin(a), kWatchY - r0 * std::cos(a), kWatchX + 106 * std::sin(a),
            kWatchY - 106 * std::cos(a), h % 3 == 0 ? 5 : 3, rgba(60, 45, 30, static_cast<int>(255 * t)));
    }
    double fMinute = 2 * kPi * f / (kWatchFrames - 1);
    double fHour = kPi / 3 + fMinute / 12;
    c.line(kWatchX, kWatchY, kWatchX + 55 * std::sin(fHour), kWatchY - 55 * std::cos(fHour), 7,
        rgba(40, 30, 25, nAlpha));
    c.line(kWatchX, kWatchY, kWatchX + 85 * std::sin(fMinute), kWatchY - 85 * std::cos(fMinute), 4,
        rgba(40, 30, 25, nAlpha));
    c.fillEllipse(kWatchX, kWatchY, 7, 7, rgba(180, 40, 40, nAlpha));
    for (int s = 0; s < 6; ++s) {
        double a = 2 * kPi * s / 6 + f * 0.35;
        double r = kWatchR + 38;
        drawSparkle(c, kWatchX + r * std::cos(a), kWatchY + r * std::sin(a), 8 + 5 * ((f + s) % 3),
            rgba(255, 240, 150, 230));
    }
    if (f == kWatchFrames - 1)
        c.text("The watch ticks again!", Face::SerifBold, 28, kWatchX, kWatchY + kWatchR + 62, Align::Centre,
            rgba(110, 60, 20), rgba(255, 240, 200, 200));
    c.text(sName, Face::Sans, 9, kWatchX, kWatchY + 40, Align::Centre, rgba(150, 130, 110, static_cast<int>(255 * t)));
    return c;
}

void writeOutlineAnim(DataSet& data)
{
    Path watch = circlePath(kWatchX, kWatchY, kWatchR);
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(120, 80, 50), rgba(80, 50, 30));
    for (int i = 0; i < 9; ++i)
        bg.line(0, 40 + 70 * i, kScreenW, 48 + 70 * i, 2, rgba(95, 62, 38, 160));
    bg.fillRoundRect(150, 90, 650, 570, 24, rgba(236, 222, 190));
    bg.bevel(150, 90, 650, 570, 6, rgba(250, 240, 215), rgba(170, 140, 100), false);
    bg.text("Trace the pocket watch", Face::SerifBold, 32, 400, 24, Align::Centre, rgba(250, 235, 200),
        rgba(40, 25, 10, 200));
    bg.wrappedText("Hold the button down and follow the dashed ring all the way round.", Face::Sans, 15, 400, 104, 440,
        rgba(100, 70, 40));
    bg.ring(kWatchX, kWatchY - kWatchR - 34, 18, 13, rgba(190, 170, 140));
    drawGuide(bg, watch, rgba(150, 110, 70));
    bg.nameTag("c06_s03_outline_bg");
    data.addPicture(kWatchPlace, "c06_s03_outline_bg", bg, true);
    data.addPlacedPicture(kWatchPlace, "c06_s03_outline_mask", maskOf(watch), false);

    Canvas ink(12, 12);
    ink.fillEllipse(6, 6, 5.5, 5.5, rgba(150, 100, 20, 235));
    data.addPicture(kWatchPlace, "c06_s03_outline_ink", ink);
    Canvas pencil(32, 32);
    pencil.line(4, 28, 26, 6, 6, rgba(230, 180, 40));
    pencil.line(24, 8, 29, 3, 6, rgba(230, 120, 130));
    pencil.fillPolygon({ { 1.0, 31.0 }, { 2.0, 24.0 }, { 8.0, 30.0 } }, rgba(60, 40, 30));
    data.addPicture(kWatchPlace, "c06_s03_outline_pencil", pencil);

    const std::vector<std::string> watchFrames = numberedFrames("c06_outline_solved_", kWatchFrames, 1, 2);
    for (int f = 0; f < kWatchFrames; ++f)
        data.addPlacedPicture(kWatchPlace, watchFrames[f], watchFrame(f, watchFrames[f]), false);
    data.add(kWatchPlace, "c06_outline_solved.anim",
        frameAnimation("The pocket watch coming alive, written by tools/demodata.", watchFrames, "default fps 8"));

    data.add(kWatchPlace, "c06_s03_outline.txt",
        "# A pocket watch to trace: one ring of three sections under a dashed guide;\n"
        "# traced, the watch comes alive before the puzzle is solved.\n"
        "Background c06_s03_outline_bg\n"
        "Line c06_s03_outline_ink\n"
        "Cursor c06_s03_outline_pencil\n"
        "CursorHotSpot 2 29\n"
        "SfxOutline c06_outline_scratch\n"
        "SfxWrong c06_outline_wrong\n"
        "SfxEndTarget c06_outline_done\n"
        "SfxWin c06_outline_win\n"
        "TimeToEnd 1\n"
        "OutlineMask c06_s03_outline_mask\n"
        "Sections 3\n");
    data.add("audio.dat", "c06_outline_scratch.ogg", toneOgg({ { 246.9, 0.0, 0.6 } }, 0.15));
    data.add("audio.dat", "c06_outline_wrong.ogg", toneOgg({ { 220.0, 0.0, 0.18 }, { 164.8, 0.12, 0.3 } }, 0.4));
    data.add("audio.dat", "c06_outline_done.ogg", toneOgg({ { 880.0, 0.0, 0.15 }, { 1174.7, 0.1, 0.3 } }, 0.4));
    data.add("audio.dat", "c06_outline_win.ogg",
        toneOgg({ { 587.3, 0.0, 0.2 }, { 740.0, 0.15, 0.2 }, { 880.0, 0.3, 0.6 } }, 0.4));
    // The game's chime for a puzzle put right.
    data.add("audio.dat", "sfx_puzzle_correct_match.ogg",
        toneOgg({ { 1046.5, 0.0, 0.12 }, { 1318.5, 0.08, 0.12 }, { 1568.0, 0.16, 0.4 } }, 0.4));
    data.addMessage("outlineanim_tip", "Trace the watch's ring in one stroke, all the way round.");
}

// --- The painting ---

const char* const kPaintPlace = "case_7.dat";

// The brush's colours by number: 0 clean, 1 blue, 2 spoilt, 3 purple,
// 4 orange, 5 yellow, 6 green, 7 red.
const Rgba kPaints[8] = { rgba(235, 230, 215), rgba(40, 90, 210), rgba(110, 85, 55), rgba(130, 50, 160),
    rgba(240, 140, 30), rgba(245, 205, 30), rgba(50, 160, 60), rgba(210, 40, 40) };

// The bottles: the dip rectangles of the puzzle, their paint, the overlay
// picture and the caption.
struct Bottle {
    int l, t, r, b;
    Rgba paint;
    const char* pszOverlay;
    const char* pszCaption;
};
const Bottle kBottles[4] = {
    { 29, 414, 88, 447, rgba(245, 205, 30), "c07_s02_music_yellow_overlay", "Yellow" },
    { 136, 415, 194, 452, rgba(210, 40, 40), "c07_s02_music_red_overlay", "Red" },
    { 250, 415, 308, 453, rgba(40, 90, 210), "c07_s02_music_blue_overlay", "Blue" },
    { 355, 403, 409, 457, rgba(150, 200, 235, 200), "c07_s02_music_water_overlay", "Water" },
};

// The jar around a bottle's rectangle: its mouth 12 pixels above it, its
// floor 14 below, 8 to each side.
void jarBox(const Bottle& b, double* px0, double* py0, double* px1, double* py1)
{
    *px0 = b.l - 8;
    *py0 = b.t - 12;
    *px1 = b.r + 8;
    *py1 = b.b + 14;
}

// The puzzle's offset: the bottles, outlines and paintings stand from here,
// right of the puzzle chrome's help column (x below 140); the background
// is placed on the screen itself.
const int kPaintOffsetX = 150;

// The three outlines: their path, colour number, name and painted picture.
// Each is drawn where it first stood on a wider easel and moved left by
// dx to fit the easel's place from the offset.
struct Painting {
    const char* pszName;
    int nColor;
    Path path;
    int dx;
};

// The path moved right by dx.
Path shifted(const Path& path, double dx)
{
    Path moved = path;
    for (auto& point : moved.points)
        point.first += dx;
    return moved;
}

// The whole-screen picture moved right by dx (left for a negative one).
Canvas shifted(const Canvas& c, int dx)
{
    Canvas moved(c.width(), c.height());
    moved.paste(c, dx, 0);
    return moved;
}

std::vector<Painting> paintings()
{
    Path tree;
    tree.points = { { 420, 110 }, { 500, 200 }, { 420, 290 }, { 340, 200 } };
    Path roof;
    roof.points = { { 640, 120 }, { 730, 250 }, { 550, 250 } };
    return { { "sun", 5, circlePath(175, 190, 52), -75 }, { "tree", 6, tree, -150 }, { "roof", 7, roof, -150 } };
}

Canvas paintedPicture(const Painting& p)
{
    Canvas c(kScreenW, kScreenH);
    Rgba colour = kPaints[p.nColor];
    if (std::string(p.pszName) == "sun") {
        for (int i = 0; i < 12; ++i) {
            double a = 2 * kPi * i / 12;
            c.line(175 + 60 * std::cos(a), 190 + 60 * std::sin(a), 175 + 80 * std::cos(a), 190 + 80 * std::sin(a), 6,
                colour);
        }
        c.fillEllipse(175, 190, 52, 52, colour);
        c.fillEllipse(155, 178, 6, 8, rgba(120, 80, 10));
        c.fillEllipse(195, 178, 6, 8, rgba(120, 80, 10));
        c.line(155, 208, 175, 218, 4, rgba(120, 80, 10));
        c.line(175, 218, 195, 208, 4, rgba(120, 80, 10));
    } else if (std::string(p.pszName) == "tree") {
        c.fillRect(408, 280, 432, 370, rgba(120, 80, 40));
        c.fillPolygon(p.path.points, colour);
        c.line(420, 130, 420, 270, 3, darker(colour, 0.3));
        c.line(420, 200, 470, 170, 3, darker(colour, 0.3));
        c.line(420, 230, 370, 200, 3, darker(colour, 0.3));
    } else {
        c.fillRect(570, 250, 710, 360, rgba(240, 225, 190));
        c.fillRect(620, 300, 660, 360, rgba(120, 80, 40));
        c.fillRect(580, 270, 610, 295, rgba(150, 200, 235));
        c.fillPolygon(p.path.points, colour);
    }
    double fBottom = 0;
    for (const auto& point : p.path.points)
        fBottom = std::max(fBottom, point.second);
    c.text(std::string("c07_s02_music_reveal_") + p.pszName, Face::Sans, 9, p.path.points[0].first, fBottom + 30,
        Align::Centre, rgba(90, 80, 70));
    return shifted(c, p.dx);
}

// The brush: a wooden handle, a silver ferrule and bristles of the colour,
// the tip at the bottom middle (8, 79).
Canvas brushPicture(int nColor)
{
    Canvas c(16, 80);
    c.line(8, 2, 8, 46, 7, rgba(150, 95, 45));
    c.fillRect(4, 44, 12, 56, rgba(200, 200, 210));
    c.fillPolygon({ { 3.0, 55.0 }, { 13.0, 55.0 }, { 10.5, 76.0 }, { 8.0, 80.0 }, { 5.5, 76.0 } }, kPaints[nColor]);
    c.line(8, 58, 8, 76, 1, darker(kPaints[nColor], 0.25));
    return c;
}

void writePainting(DataSet& data)
{
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(200, 215, 225), rgba(170, 185, 200));
    // The easel's paper, and the shelf of bottles.
    bg.fillRect(kPaintOffsetX - 6, 50, 794, 390, rgba(110, 75, 45));
    bg.fillRect(kPaintOffsetX + 4, 60, 784, 380, rgba(250, 246, 232));
    bg.text("Paint the picture", Face::SerifBold, 28, 470, 8, Align::Centre, rgba(60, 50, 70),
        rgba(255, 255, 255, 160));
    bg.fillRect(0, 468, kScreenW, 600, rgba(130, 90, 55));
    bg.fillRect(0, 468, kScreenW, 476, rgba(160, 115, 70));
    for (const Bottle& b : kBottles) {
        double x0, y0, x1, y1;
        jarBox(b, &x0, &y0, &x1, &y1);
        x0 += kPaintOffsetX;
        x1 += kPaintOffsetX;
        bg.fillRoundRect(x0, y0, x1, y1, 8, rgba(225, 235, 240, 120));
        bg.fillRoundRect(x0 + 3, (y0 + y1) / 2 - 6, x1 - 3, y1 - 3, 6, b.paint);
        bg.text(b.pszCaption, Face::SansBold, 14, (x0 + x1) / 2, 482, Align::Centre, rgba(250, 240, 220));
    }
    bg.wrappedText("Yellow and red make orange, yellow and blue green, red and blue purple. A third paint spoils "
                   "the brush: wash it in the water.",
        Face::Sans, 14, 470, 506, 620, rgba(250, 236, 210), rgba(40, 20, 10, 160));
    for (const Painting& p : paintings()) {
        const Path onScreen = shifted(p.path, p.dx + kPaintOffsetX);
        drawGuide(bg, onScreen, mix(kPaints[p.nColor], rgba(250, 246, 232), 0.45));
        bg.fillEllipse(onScreen.points[0].first + 24, onScreen.points[0].second - 8, 8, 8, kPaints[p.nColor]);
    }
    bg.nameTag("c07_s02_music_bg");
    data.addPicture(kPaintPlace, "c07_s02_music_bg", bg, true);

    // The jars' glass fronts over the brush, and their walls that the brush
    // cannot cross: it goes in and out only through the mouths.
    Canvas boundary(kScreenW, kScreenH);
    for (const Bottle& b : kBottles) {
        double x0, y0, x1, y1;
        jarBox(b, &x0, &y0, &x1, &y1);
        Canvas front(kScreenW, kScreenH);
        front.fillRoundRect(x0 + 4, y0 + 14, x1 - 4, y1 - 4, 6, rgba(255, 255, 255, 40));
        front.line(x0 + 9, y0 + 16, x0 + 9, y1 - 10, 3, rgba(255, 255, 255, 150));
        front.fillRoundRect(x0 + 6, y1 - 22, x1 - 6, y1 - 8, 3, rgba(250, 240, 210, 230));
        front.text(b.pszCaption, Face::Sans, 9, (x0 + x1) / 2, y1 - 21, Align::Centre, rgba(80, 60, 40));
        data.addPlacedPicture(kPaintPlace, b.pszOverlay, front, false);
        boundary.line(x0, y0, x0, y1, 4, rgba(70, 90, 100, 220));
        boundary.line(x1, y0, x1, y1, 4, rgba(70, 90, 100, 220));
        boundary.line(x0, y1, x1, y1, 4, rgba(70, 90, 100, 220));
        boundary.line(x0 - 3, y0, x0 + 4, y0, 4, rgba(70, 90, 100, 220));
        boundary.line(x1 - 4, y0, x1 + 3, y0, 4, rgba(70, 90, 100, 220));
    }
    data.addPlacedPicture(kPaintPlace, "c07_s02_music_bottle_boundry", boundary, false);

    const Bottle& water = kBottles[3];
    double wx0, wy0, wx1, wy1;
    jarBox(water, &wx0, &wy0, &wx1, &wy1);
    Canvas glow(kScreenW, kScreenH);
    glow.glow((wx0 + wx1) / 2, (wy0 + wy1) / 2, 60, rgba(120, 200, 255, 200));
    data.addPlacedPicture(kPaintPlace, "c07_s02_music_water_highlight", glow, false);
    Canvas sparkle(kScreenW, kScreenH);
    drawSparkle(sparkle, wx0 - 6, wy0 + 6, 9, rgba(200, 240, 255));
    drawSparkle(sparkle, wx1 + 8, wy0 + 20, 7, rgba(200, 240, 255));
    sparkle.text("Wash the brush!", Face::SansBold, 16, wx1 + 20, wy0 + 24, Align::Left, rgba(20, 80, 140),
        rgba(255, 255, 255, 200));
    data.addPlacedPicture(kPaintPlace, "c07_s02_music_water_highlight_front", sparkle, false);

    for (int n = 0; n <= 7; ++n) {
        data.addPicture(kPaintPlace, "c07_s02_music_brush_" + std::to_string(n), brushPicture(n));
        if (n == 0)
            continue;
        Canvas dot(16, 16);
        dot.fillEllipse(8, 8, 7.5, 7.5, kPaints[n]);
        data.addPicture(kPaintPlace, "c07_s02_tag_line_" + std::to_string(n), dot);
    }

    std::string sScript = "# A sun, a tree and a roof to paint yellow, green and red with a brush\n"
                          "# dipped in the bottles below the picture.\n"
                          "Background c07_s02_music_bg\n"
                          "Offset "
        + std::to_string(kPaintOffsetX)
        + " 0\n"
          "Line c07_s02_tag_line_5\n"
          "CursorHotSpot 8 79\n"
          "SfxOutline c07_music_stroke\n"
          "SfxWrong c07_music_wrong\n"
          "SfxEndTarget c07_music_done\n"
          "SfxWin c07_music_win\n"
          "SfxFreePaint c07_music_dab\n"
          "SfxCollision c07_music_clink\n"
          "TimeToEnd 2\n";
    for (const Painting& p : paintings()) {
        std::string sName = p.pszName;
        data.addPlacedPicture(kPaintPlace, "c07_s02_music_mask_" + sName, maskOf(shifted(p.path, p.dx)), false);
        data.addPlacedPicture(kPaintPlace, "c07_s02_music_reveal_" + sName, paintedPicture(p), false);
        sScript += "OutlineMask c07_s02_music_mask_" + sName + "\nSections 3\nOutlineColor " + std::to_string(p.nColor)
            + "\nOutlineReveal c07_s02_music_reveal_" + sName + "\n";
    }
    data.add(kPaintPlace, "c07_s02_music.txt", sScript);

    data.add("audio.dat", "sfx_paint_dip.ogg", toneOgg({ { 392.0, 0.0, 0.08 }, { 523.3, 0.05, 0.12 } }, 0.3));
    data.add("audio.dat", "c07_music_stroke.ogg", toneOgg({ { 311.1, 0.0, 0.6 } }, 0.12));
    data.add("audio.dat", "c07_music_wrong.ogg", toneOgg({ { 207.7, 0.0, 0.18 }, { 155.6, 0.12, 0.3 } }, 0.4));
    data.add("audio.dat", "c07_music_done.ogg", toneOgg({ { 659.3, 0.0, 0.15 }, { 987.8, 0.1, 0.3 } }, 0.4));
    data.add("audio.dat", "c07_music_win.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.15, 0.2 }, { 784.0, 0.3, 0.2 }, { 1046.5, 0.45, 0.6 } }, 0.4));
    data.add("audio.dat", "c07_music_dab.ogg", toneOgg({ { 174.6, 0.0, 0.4 } }, 0.1));
    data.add("audio.dat", "c07_music_clink.ogg", toneOgg({ { 1760.0, 0.0, 0.08 }, { 2349.3, 0.04, 0.12 } }, 0.3));
    data.addMessage("outlinemusic_tip",
        "Dip the brush in the bottles to mix its colour, then paint each outline in the colour of its dot.");
}

// --- The piano and its sheet ---

const char* const kPianoPlace = "case_7.dat";
const char* const kNoteNames[7] = { "C", "D", "E", "F", "G", "A", "B" };
const double kNoteHz[7] = { 261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88 };
const Rgba kNoteColours[7] = { rgba(210, 50, 50), rgba(235, 130, 30), rgba(215, 180, 20), rgba(60, 160, 60),
    rgba(30, 150, 150), rgba(50, 90, 210), rgba(140, 60, 170) };
// The puzzle's offset: the keys, the sheet, its buttons and the wrong-note
// picture stand from here, right of the puzzle chrome's help column (x
// below 140).
const int kPianoOffsetX = 150;
// The keys stand side by side from here (from the offset), each this wide
// with a gap, above the chrome's button bar (y from 557 on).
const int kKeyLeft = 10, kKeyTop = 420, kKeyBottom = 545, kKeyWidth = 78, kKeyStep = 82;
// The sheet: its size, and the rows that show while it is rolled up.
const int kPaperW = 560, kPaperH = 190, kRolled = 70;

// Key k on the whole screen: ivory, pressed (darker and lower) or lit.
Canvas keyPicture(int k, int nLook)
{
    Canvas c(kScreenW, kScreenH);
    int x0 = kKeyLeft + kKeyStep * k, y0 = kKeyTop + (nLook == 1 ? 4 : 0);
    Rgba ivory = nLook == 1 ? rgba(215, 210, 195) : nLook == 2 ? rgba(255, 246, 210) : rgba(250, 248, 238);
    c.fillRoundRect(x0, y0, x0 + kKeyWidth, kKeyBottom, 8, ivory);
    c.bevel(x0, y0, x0 + kKeyWidth, kKeyBottom, 3, rgba(255, 255, 255), rgba(170, 160, 140), nLook == 1);
    if (nLook == 2)
        c.ring(x0 + kKeyWidth / 2.0, kKeyBottom - 40, 22, 18, kNoteColours[k]);
    c.fillEllipse(x0 + kKeyWidth / 2.0, kKeyBottom - 40, 16, 16, kNoteColours[k]);
    c.text(kNoteNames[k], Face::SansBold, 18, x0 + kKeyWidth / 2.0, kKeyBottom - 51, Align::Centre,
        rgba(255, 255, 255));
    return c;
}

// The note for key k on the sheet (30 x 50): its head higher for a higher
// key; lit while it sounds.
Canvas notePicture(int k, bool bLit)
{
    Canvas c(30, 50);
    double fHead = 40 - 4.0 * k;
    if (bLit)
        c.glow(13, fHead, 15, rgba(255, 230, 120, 220));
    Rgba colour = bLit ? lighter(kNoteColours[k], 0.25) : kNoteColours[k];
    c.fillEllipse(12, fHead, 8, 6, colour);
    c.line(19, fHead, 19, fHead - 30 < 2 ? 2 : fHead - 30, 2.5, colour);
    return c;
}

Canvas paperPicture()
{
    Canvas c(kPaperW, kPaperH);
    c.verticalGradient(0, 0, kPaperW, kPaperH - 22, rgba(252, 246, 228), rgba(240, 228, 200));
    c.text("Melody", Face::SerifBold, 22, kPaperW / 2.0, 10, Align::Centre, rgba(90, 60, 40));
    // The staff where the notes stand (rows 70 to 120 of the sheet).
    for (int i = 0; i < 5; ++i)
        c.line(110, 84 + 8 * i, 430, 84 + 8 * i, 1.5, rgba(120, 100, 90));
    c.text("\xe2\x99\xab", Face::Serif, 40, 128, 74, Align::Centre, rgba(90, 60, 40));
    c.text("c07_s03_piano_paper_down", Face::Sans, 9, 10, kPaperH - 36, Align::Left, rgba(150, 130, 110));
    // The roller the sheet hangs from, and its pull tab.
    c.verticalGradient(0, kPaperH - 22, kPaperW, kPaperH, rgba(170, 110, 60), rgba(100, 60, 30));
    c.fillRoundRect(480, kPaperH - 62, 556, kPaperH - 24, 6, rgba(200, 60, 50));
    c.text("Pull", Face::SansBold, 16, 518, kPaperH - 54, Align::Centre, rgba(255, 240, 220));
    return c;
}

void writePiano(DataSet& data)
{
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(70, 60, 90), rgba(120, 95, 110));
    // The piano's body round the keys; the title and help between the
    // unrolled sheet (down to y 200) and the Ready button (from y 372).
    bg.fillRect(kPianoOffsetX, 330, kPianoOffsetX + 600, 554, rgba(50, 30, 25));
    bg.fillRect(kPianoOffsetX + 6, 390, kPianoOffsetX + 594, 550, rgba(25, 15, 12));
    bg.bevel(kPianoOffsetX, 330, kPianoOffsetX + 600, 554, 6, rgba(100, 70, 55), rgba(30, 15, 10), false);
    bg.text("Play it back", Face::SerifBold, 26, 450, 214, Align::Centre, rgba(255, 240, 200), rgba(20, 10, 20, 200));
    bg.wrappedText("Watch the notes on the sheet, then play them back on the keys. Ready ends the showing at once.",
        Face::Sans, 15, 450, 256, 520, rgba(240, 230, 240));
    bg.nameTag("c07_s03_piano_bg");
    data.addPicture(kPianoPlace, "c07_s03_piano_bg", bg, true);
    data.addPicture(kPianoPlace, "c07_s03_piano_paper_down", paperPicture());

    std::string sScript = "# Seven keys and the notes that stand for them on the sheet; the melody\n"
                          "# is made anew each time.\n"
                          "Background c07_s03_piano_bg\n"
                          "Offset "
        + std::to_string(kPianoOffsetX)
        + " 0\n"
          "KeyDownTime 0.7\n"
          "KeyDownTimeDecrease 0.1\n"
          "WrongForeground c07_s03_piano_wrong\n"
          "TimeToEnd 2\n";
    const char* apszLooks[3] = { "", "_dn", "_hi" };
    for (int k = 0; k < 7; ++k) {
        std::string sKey = "c07_s03_piano_key_" + std::to_string(k);
        std::string sNote = "c07_s03_piano_note_" + std::to_string(k);
        std::string sTone = "c07_piano_tone_" + std::to_string(k);
        for (int nLook = 0; nLook < 3; ++nLook)
            data.addPlacedPicture(kPianoPlace, sKey + apszLooks[nLook], keyPicture(k, nLook), false);
        data.addPicture(kPianoPlace, sNote, notePicture(k, false));
        data.addPicture(kPianoPlace, sNote + "_lit", notePicture(k, true));
        data.add("audio.dat", sTone + ".ogg", toneOgg({ { kNoteHz[k], 0.0, 0.6 } }, 0.45));
        sScript += "Key " + sKey + " " + sKey + "_dn " + sKey + "_hi " + sTone + "\n";
        sScript += "HighlightKey " + sNote + " " + sNote + "_lit " + sNote + " " + sTone + "\n";
    }
    data.add(kPianoPlace, "c07_s03_piano.txt", sScript);

    const ButtonSuffixes play = { { "_normal", "_pressed", "_highlight", nullptr } };
    addButton(data, kPianoPlace, "c07_s03_piano_btn_play", "Ready", 100, 36, rgba(60, 130, 70), play);

    Canvas wrong(kScreenW, kScreenH);
    // Placed at the offset: over the middle of the keys on the screen.
    wrong.fillRoundRect(70, 230, 530, 320, 14, rgba(150, 20, 20, 210));
    wrong.text("Wrong note!", Face::SerifBold, 30, 300, 240, Align::Centre, rgba(255, 235, 225));
    wrong.text("Pull the sheet down for a new melody.", Face::Sans, 15, 300, 284, Align::Centre, rgba(255, 220, 210));
    wrong.text("c07_s03_piano_wrong", Face::Sans, 9, 520, 305, Align::Right, rgba(240, 190, 180));
    data.addPlacedPicture(kPianoPlace, "c07_s03_piano_wrong", wrong, false);
    data.addMessage("pianosheet_tip", "Watch the notes on the sheet, then play them back on the piano keys.");
}

} // namespace

void writeOutlineAndPianoData(DataSet& data)
{
    writeOutlineAnim(data);
    writePainting(data);
    writePiano(data);
}
