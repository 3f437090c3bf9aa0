// The demo rotation match, logic lock and maze puzzles of the game, each
// complete and solvable with its pictures drawn here and its sounds: two
// brass needles on a star chart that pick out the pairs of moons and stars
// ("c12_s03_rotation.txt", case_12.dat), a lock of four sockets whose wires
// light when neighbouring gems share a sign ("c05_s03_logiclock.txt",
// case_5.dat), and a carriage led home through a foggy street maze
// ("c16_s02_maze.txt", case_16.dat, with its music context).
//
// Pictures laid over a board (items, wires, the lock's frames, the maze's
// corridors) are drawn on the whole screen and stored trimmed with their
// place (DataSet::addPlacedPicture); pictures the puzzles turn or move (the
// needles, the gems, the carriage, the fog) have canvases of their own.
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kScreenW = 800, kScreenH = 600;
const char* const kSounds = "audio.dat";

// A crescent moon opening to the right.
void drawMoon(Canvas& c, double cx, double cy, double r, Rgba colour, Rgba background)
{
    c.fillEllipse(cx, cy, r, r, colour);
    c.fillEllipse(cx + r * 0.45, cy - r * 0.15, r * 0.85, r * 0.85, background);
}

// A sun: a disc with twelve rays.
void drawSun(Canvas& c, double cx, double cy, double r, Rgba colour)
{
    for (int i = 0; i < 12; ++i) {
        double a = 2 * kPi * i / 12;
        c.line(cx + r * 1.15 * std::cos(a), cy + r * 1.15 * std::sin(a), cx + r * 1.6 * std::cos(a),
            cy + r * 1.6 * std::sin(a), 3, colour);
    }
    c.fillEllipse(cx, cy, r, r, colour);
}

// --- The star chart (rotation match) ---

const char* const kChartPlace = "case_12.dat";
// The needles turn about these points; the chart stands right of the
// puzzle chrome's help column (x below 140).
const double kNeedle1X = 310, kNeedle1Y = 340, kNeedle2X = 610, kNeedle2Y = 340;
const int kNeedleSize = 170;
// The signs: a moon and a star by each corner, in pairs across the chart.
struct Sign {
    const char* pszName;
    double x, y;
    bool bMoon;
};
const Sign kSigns[] = {
    { "c12_s03_moon1", 186, 200, true },
    { "c12_s03_moon2", 750, 480, true },
    { "c12_s03_star1", 186, 480, false },
    { "c12_s03_star2", 750, 200, false },
};

Canvas chartBackground()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(18, 26, 58), rgba(40, 30, 70));
    for (int i = 0; i < 90; ++i) {
        double x = std::fmod(i * 173.3, kScreenW), y = 60 + std::fmod(i * 97.7, kScreenH - 120);
        c.fillEllipse(x, y, 1.2, 1.2, rgba(230, 230, 255, 120 + (i * 37) % 120));
    }
    c.text("The star chart", Face::SerifBold, 32, 470, 14, Align::Centre, rgba(240, 225, 170), rgba(0, 0, 0, 200));
    c.wrappedText("Turn each brass needle by dragging round it. When both point at a matching pair of signs, "
                  "the pair fades from the chart.",
        Face::Sans, 15, 470, 60, 600, rgba(210, 205, 230));
    for (double cx : { kNeedle1X, kNeedle2X }) {
        c.fillEllipse(cx, kNeedle1Y, 92, 92, rgba(70, 55, 35));
        c.ring(cx, kNeedle1Y, 92, 84, rgba(200, 160, 80));
        for (int i = 0; i < 16; ++i) {
            double a = 2 * kPi * i / 16;
            double r0 = i % 4 == 0 ? 66 : 74;
            c.line(cx + r0 * std::cos(a), kNeedle1Y + r0 * std::sin(a), cx + 82 * std::cos(a),
                kNeedle1Y + 82 * std::sin(a), i % 4 == 0 ? 3 : 1.5, rgba(220, 190, 120));
        }
    }
    for (const Sign& sign : kSigns)
        c.ring(sign.x, sign.y, 44, 40, rgba(120, 110, 170, 180));
    c.nameTag("c12_s03_chart_bg");
    return c;
}

// A sign on the whole screen, at its place.
Canvas signPicture(const Sign& sign)
{
    Canvas c(kScreenW, kScreenH);
    c.fillEllipse(sign.x, sign.y, 38, 38, rgba(30, 36, 80));
    if (sign.bMoon)
        drawMoon(c, sign.x - 4, sign.y, 26, rgba(245, 235, 170), rgba(30, 36, 80));
    else
        drawStar(c, sign.x, sign.y, 28, 12.6, rgba(250, 215, 90));
    c.text(sign.pszName, Face::Sans, 9, sign.x, sign.y + 40, Align::Centre, rgba(170, 170, 210));
    return c;
}

// A brass needle pointing up, turning about the middle of its canvas.
Canvas needlePicture()
{
    Canvas c(kNeedleSize, kNeedleSize);
    const double m = kNeedleSize / 2.0;
    c.fillPolygon({ { m, 8.0 }, { m + 12, m }, { m, m + 8 }, { m - 12, m } }, rgba(215, 170, 70));
    c.fillPolygon({ { m, 8.0 }, { m + 12, m }, { m, m } }, rgba(245, 210, 120));
    c.fillPolygon({ { m, kNeedleSize - 30.0 }, { m + 8, m }, { m, m - 4 }, { m - 8, m } }, rgba(120, 90, 50));
    c.fillEllipse(m, m, 11, 11, rgba(90, 70, 40));
    c.fillEllipse(m, m, 5, 5, rgba(240, 220, 160));
    c.text("c12_s03_needle", Face::Sans, 8, m, kNeedleSize - 14, Align::Centre, rgba(200, 180, 130));
    return c;
}

void writeRotationMatch(DataSet& data)
{
    data.addPicture(kChartPlace, "c12_s03_chart_bg", chartBackground(), true);
    data.addPicture(kChartPlace, "c12_s03_needle", needlePicture());
    for (const Sign& sign : kSigns)
        data.addPlacedPicture(kChartPlace, sign.pszName, signPicture(sign), false);
    char szScript[1024];
    std::snprintf(szScript, sizeof szScript,
        "# Two needles on a star chart: point one at a moon and the other at the\n"
        "# other moon, then the same with the stars.\n"
        "Background c12_s03_chart_bg\n"
        "Offset %d %d\n"
        "RotationElement c12_s03_needle\n"
        "Offset %d %d\n"
        "RotationElement c12_s03_needle\n"
        "Offset 0 0\n"
        "SfxDragStart c12_needle_grab\n"
        "SfxDrag c12_needle_tick\n"
        "SfxSelect c12_sign_select\n"
        "SfxMatch c12_sign_match\n"
        "SfxError c12_sign_wrong\n"
        "Pair c12_s03_moon1 c12_s03_moon2\n"
        "Pair c12_s03_star1 c12_s03_star2\n"
        "TimeToEnd 1.5\n",
        static_cast<int>(kNeedle1X) - kNeedleSize / 2, static_cast<int>(kNeedle1Y) - kNeedleSize / 2,
        static_cast<int>(kNeedle2X) - kNeedleSize / 2, static_cast<int>(kNeedle2Y) - kNeedleSize / 2);
    data.add(kChartPlace, "c12_s03_rotation.txt", szScript);
    data.add(kSounds, "c12_needle_grab.ogg", toneOgg({ { 392.0, 0.0, 0.12 } }, 0.3));
    data.add(kSounds, "c12_needle_tick.ogg", toneOgg({ { 1568.0, 0.0, 0.04 } }, 0.15));
    data.add(kSounds, "c12_sign_select.ogg", toneOgg({ { 659.3, 0.0, 0.15 } }, 0.3));
    data.add(kSounds, "c12_sign_match.ogg",
        toneOgg({ { 784.0, 0.0, 0.15 }, { 987.8, 0.1, 0.15 }, { 1174.7, 0.2, 0.4 } }, 0.35));
    data.add(kSounds, "c12_sign_wrong.ogg", toneOgg({ { 233.1, 0.0, 0.2 }, { 220.0, 0.15, 0.3 } }, 0.35));
    data.addMessage("rotationmatch_tip", "Drag round a needle to turn it; two needles on a pair take it away.");
}

// --- The lock of four sockets (logic lock) ---

const char* const kLockPlace = "case_5.dat";
// The sockets: "a" holds the fixed sun; the tray's three start sockets hold
// the gems at first.
struct Socket {
    const char* pszName;
    int x, y;
};
// All right of the puzzle chrome's help column (x below 140).
const Socket kNamed[] = { { "a", 230, 250 }, { "b", 390, 250 }, { "c", 550, 250 }, { "d", 710, 250 } };
const Socket kTray[] = { { "", 350, 470 }, { "", 470, 470 }, { "", 590, 470 } };
// The gems in the order they start on the tray, with their signs.
struct Gem {
    const char* pszName;
    const char* pszSigns;
    Rgba colour;
};
const Gem kGems[] = {
    { "c05_s03_gem_star", "star", rgba(70, 110, 220) },
    { "c05_s03_gem_sunmoon", "sun moon", rgba(230, 150, 40) },
    { "c05_s03_gem_moonstar", "moon star", rgba(140, 70, 190) },
};
const int kLockFrames = 6;

void drawSigns(Canvas& c, const std::string& sSigns, double cx, double cy, Rgba background)
{
    std::vector<std::string> signs;
    size_t nStart = 0;
    while (nStart < sSigns.size()) {
        size_t nEnd = sSigns.find(' ', nStart);
        if (nEnd == std::string::npos)
            nEnd = sSigns.size();
        signs.push_back(sSigns.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    double fStep = 20, x = cx - fStep * (static_cast<double>(signs.size()) - 1) / 2;
    for (const std::string& s : signs) {
        if (s == "sun")
            drawSun(c, x, cy, 6, rgba(255, 230, 90));
        else if (s == "moon")
            drawMoon(c, x, cy, 9, rgba(250, 245, 200), background);
        else
            drawStar(c, x, cy, 10, 4.5, rgba(255, 250, 210));
        x += fStep;
    }
}

Canvas gemPicture(const Gem& gem)
{
    Canvas c(64, 64);
    c.fillPolygon({ { 32.0, 2.0 }, { 62.0, 22.0 }, { 50.0, 62.0 }, { 14.0, 62.0 }, { 2.0, 22.0 } }, gem.colour);
    c.fillPolygon({ { 32.0, 2.0 }, { 62.0, 22.0 }, { 32.0, 24.0 } }, lighter(gem.colour, 0.35));
    c.ring(32, 36, 20, 17, rgba(255, 255, 255, 90));
    drawSigns(c, gem.pszSigns, 32, 36, gem.colour);
    return c;
}

// The wire from socket i to socket i + 1, in one of its looks.
Canvas wirePicture(int i, Rgba colour, bool bGlow, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    double x0 = kNamed[i].x + 36, x1 = kNamed[i + 1].x - 36, y = kNamed[i].y;
    if (bGlow)
        c.line(x0, y, x1, y, 18, rgba(colour.r, colour.g, colour.b, 90));
    c.line(x0, y, x1, y, 8, colour);
    c.line(x0, y - 2, x1, y - 2, 2, lighter(colour, 0.4));
    c.text(sName, Face::Sans, 9, (x0 + x1) / 2, y + 12, Align::Centre, rgba(200, 190, 170));
    return c;
}

// Frame f of the lock opening: the shackle rises and swings, the last
// frame says so. Its name is written small on the lock.
Canvas lockFrame(int f, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    const double cx = 470, cy = 112;
    double fLift = 18.0 * f / (kLockFrames - 1);
    double fShift = f >= kLockFrames / 2 ? 14.0 * (f - kLockFrames / 2 + 1) : 0.0;
    c.ring(cx + fShift, cy - 30 - fLift, 30, 22, rgba(190, 190, 200));
    c.fillRoundRect(cx - 46, cy - 30, cx + 46, cy + 40, 10, rgba(190, 140, 50));
    c.bevel(static_cast<int>(cx - 46), static_cast<int>(cy - 30), static_cast<int>(cx + 46), static_cast<int>(cy + 40),
        4, rgba(240, 200, 110), rgba(120, 80, 20), false);
    c.fillEllipse(cx, cy, 8, 8, rgba(50, 30, 10));
    c.fillRect(static_cast<int>(cx - 3), static_cast<int>(cy), static_cast<int>(cx + 3), static_cast<int>(cy + 20),
        rgba(50, 30, 10));
    if (f == kLockFrames - 1)
        c.text("Unlocked!", Face::SerifBold, 26, cx, cy + 48, Align::Centre, rgba(255, 235, 150), rgba(0, 0, 0, 200));
    c.text(sName, Face::Sans, 9, cx, cy + 26, Align::Centre, rgba(90, 60, 20));
    return c;
}

Canvas lockBackground()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(60, 64, 70), rgba(30, 32, 38));
    c.fillRoundRect(160, 170, 780, 330, 18, rgba(80, 70, 60));
    c.bevel(160, 170, 780, 330, 5, rgba(130, 115, 95), rgba(40, 34, 28), false);
    c.fillRoundRect(290, 420, 650, 520, 14, rgba(70, 60, 50));
    c.bevel(290, 420, 650, 520, 4, rgba(120, 105, 85), rgba(35, 30, 25), true);
    for (const Socket& s : kNamed) {
        c.fillEllipse(s.x, s.y, 38, 38, rgba(35, 30, 28));
        c.ring(s.x, s.y, 40, 36, rgba(170, 150, 110));
    }
    for (const Socket& s : kTray)
        c.fillEllipse(s.x, s.y, 36, 36, rgba(45, 40, 35));
    // The fixed sun in socket "a".
    c.fillEllipse(kNamed[0].x, kNamed[0].y, 30, 30, rgba(120, 40, 30));
    drawSun(c, kNamed[0].x, kNamed[0].y, 11, rgba(255, 210, 80));
    c.text("The gem lock", Face::SerifBold, 28, 260, 14, Align::Centre, rgba(240, 220, 180), rgba(0, 0, 0, 200));
    c.wrappedText("Drag the gems into the sockets. A wire lights when the gems at both its ends share a sign; "
                  "light all three.",
        Face::Sans, 14, 470, 350, 600, rgba(220, 210, 190));
    c.nameTag("c05_s03_lock_bg");
    return c;
}

void writeLogicLock(DataSet& data)
{
    data.addPicture(kLockPlace, "c05_s03_lock_bg", lockBackground(), true);
    for (const Gem& gem : kGems)
        data.addPicture(kLockPlace, gem.pszName, gemPicture(gem));
    std::string sConnectors;
    for (int i = 0; i < 3; ++i) {
        std::string sWire = "c05_s03_wire" + std::to_string(i + 1);
        data.addPlacedPicture(kLockPlace, sWire + "_lit", wirePicture(i, rgba(250, 210, 80), true, sWire + "_lit"),
            false);
        data.addPlacedPicture(kLockPlace, sWire + "_dark", wirePicture(i, rgba(70, 70, 75), false, sWire + "_dark"),
            false);
        data.addPlacedPicture(kLockPlace, sWire + "_flash", wirePicture(i, rgba(255, 255, 255), true, sWire + "_flash"),
            false);
        sConnectors += "Connector " + sWire + "_lit " + sWire + "_dark " + sWire + "_flash\nConnect sign "
            + kNamed[i].pszName + "\nConnect sign " + kNamed[i + 1].pszName + "\n";
    }
    const std::vector<std::string> lockFrames = numberedFrames("c05_s03_lock_", kLockFrames, 1, 2);
    for (int f = 0; f < kLockFrames; ++f)
        data.addPlacedPicture(kLockPlace, lockFrames[f], lockFrame(f, lockFrames[f]), false);
    data.add(kLockPlace, "c05_s03_lock_open.anim",
        frameAnimation("The padlock opening, written by tools/demodata.", lockFrames, "open fps 6"));

    std::string sScript = "# Four sockets in a row; the sun in the first is fixed. Put the gem with\n"
                          "# the sun and the moon next to it, then the moon and star, then the star.\n"
                          "Background c05_s03_lock_bg\n";
    sScript += "Container a " + std::to_string(kNamed[0].x) + " " + std::to_string(kNamed[0].y) + "\n";
    for (const Socket& s : kTray)
        sScript += "StartContainer " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    for (int i = 1; i < 4; ++i)
        sScript += std::string("Container ") + kNamed[i].pszName + " " + std::to_string(kNamed[i].x) + " "
            + std::to_string(kNamed[i].y) + "\n";
    sScript += "FakeItem\nConnect sign sun\n";
    for (const Gem& gem : kGems)
        sScript += std::string("Item ") + gem.pszName + "\nConnect sign " + gem.pszSigns + "\n";
    sScript += sConnectors;
    sScript += "EndAnim c05_s03_lock_open.anim\n"
               "SfxSelect c05_gem_pick\n"
               "SfxSnap c05_gem_snap\n"
               "SfxMatch c05_wire_hum\n"
               "SfxEndAnim c05_lock_open\n"
               "TimeToEnd 1\n";
    data.add(kLockPlace, "c05_s03_logiclock.txt", sScript);
    data.add(kSounds, "c05_gem_pick.ogg", toneOgg({ { 523.3, 0.0, 0.1 } }, 0.3));
    data.add(kSounds, "c05_gem_snap.ogg", toneOgg({ { 349.2, 0.0, 0.08 }, { 523.3, 0.05, 0.12 } }, 0.35));
    data.add(kSounds, "c05_wire_hum.ogg", toneOgg({ { 110.0, 0.0, 0.5 }, { 220.0, 0.0, 0.5 } }, 0.3));
    data.add(kSounds, "c05_lock_open.ogg",
        toneOgg({ { 392.0, 0.0, 0.15 }, { 523.3, 0.12, 0.15 }, { 659.3, 0.24, 0.15 }, { 784.0, 0.36, 0.5 } }, 0.4));
    data.addMessage("logiclock_tip", "Neighbouring gems must share a sign for the wire between them to light.");
}

// --- The foggy street (maze) ---

const char* const kMazePlace = "case_16.dat";
// The street plan: '.' street, '#' houses; the carriage starts top left
// and is at home bottom right.
const char* const kStreets[] = {
    "....#.......",
    "###.#.####.#",
    "....#....#.#",
    ".####.##.#..",
    "......#..##.",
    ".#.####.#...",
    ".#....#.#.#.",
    "...##...#.#.",
};
const int kColumns = 12, kRows = 8, kCell = 50, kGridX = 100, kGridY = 60;

bool isStreet(int c, int r) { return c >= 0 && r >= 0 && c < kColumns && r < kRows && kStreets[r][c] == '.'; }

// The streets where the carriage may go: the mask, under the plan.
Canvas corridors()
{
    Canvas c(kScreenW, kScreenH);
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col)
            if (isStreet(col, r))
                c.fillRect(kGridX + col * kCell, kGridY + r * kCell, kGridX + (col + 1) * kCell,
                    kGridY + (r + 1) * kCell, rgba(255, 255, 255));
    return c;
}

Canvas streetPlan()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(36, 44, 40), rgba(24, 28, 30));
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col) {
            int x = kGridX + col * kCell, y = kGridY + r * kCell;
            if (isStreet(col, r)) {
                c.fillRect(x, y, x + kCell, y + kCell, rgba(120, 112, 100));
                for (int k = 0; k < 3; ++k)
                    c.line(x + 6 + 16 * k, y + 8 + 13 * (k % 2), x + 14 + 16 * k, y + 8 + 13 * (k % 2), 2,
                        rgba(100, 94, 84));
            } else {
                c.fillRoundRect(x + 3, y + 3, x + kCell - 3, y + kCell - 3, 4, rgba(92, 58, 46));
                c.fillPolygon({ { x + 3.0, y + 16.0 }, { x + kCell / 2.0, y + 3.0 }, { x + kCell - 3.0, y + 16.0 } },
                    rgba(60, 40, 36));
                c.fillRect(x + 18, y + 26, x + 30, y + 38, rgba(240, 200, 110));
            }
        }
    c.text("Start", Face::SansBold, 12, kGridX + kCell / 2, kGridY + 4, Align::Centre, rgba(250, 240, 200));
    int hx = kGridX + (kColumns - 1) * kCell, hy = kGridY + (kRows - 1) * kCell;
    c.fillRoundRect(hx + 6, hy + 6, hx + kCell - 6, hy + kCell - 6, 6, rgba(60, 110, 60));
    c.text("Home", Face::SansBold, 12, hx + kCell / 2, hy + 16, Align::Centre, rgba(250, 250, 220));
    c.text("Lead the carriage home", Face::SerifBold, 26, kPuzzleTextMidX, 478, Align::Centre, rgba(235, 225, 190),
        rgba(0, 0, 0, 200));
    c.wrappedText("Arrow keys move it one street; a click on a street nearby sends it there. The fog lifts only "
                  "round the carriage, the start and home.",
        Face::Sans, 14, kPuzzleTextMidX, 512, kPuzzleTextWidth, rgba(210, 205, 190));
    c.nameTag("c16_s02_maze_bg");
    return c;
}

// The carriage from above, facing up (too small for a name tag); with its
// lamps lit when it stands.
Canvas carriage(bool bLamps)
{
    Canvas c(40, 44);
    c.fillRoundRect(8, 10, 32, 42, 5, rgba(60, 40, 90));
    c.fillRoundRect(11, 14, 29, 38, 3, rgba(90, 70, 130));
    c.fillRect(4, 14, 8, 22, rgba(30, 30, 30));
    c.fillRect(32, 14, 36, 22, rgba(30, 30, 30));
    c.fillRect(4, 32, 8, 40, rgba(30, 30, 30));
    c.fillRect(32, 32, 36, 40, rgba(30, 30, 30));
    c.fillEllipse(20, 5, 5, 5, rgba(150, 110, 70));
    if (bLamps) {
        c.glow(10, 10, 8, rgba(255, 230, 120, 230));
        c.glow(30, 10, 8, rgba(255, 230, 120, 230));
    }
    return c;
}

// A soft grey cloud, 48 pixels square: one texture tile of the driver, so
// that the fog of one picture is drawn in one go, and small enough that the
// blobs, 20 pixels apart, cover the window about six times over rather
// than ten.
Canvas fogBlob(int n)
{
    Canvas c(48, 48);
    c.glow(24, 24, 24, rgba(205, 210, 220, 150));
    c.glow(20 + 3 * n, 21, 16, rgba(225, 228, 235, 70));
    return c;
}

Canvas menuBar()
{
    Canvas c(kScreenW, 40);
    c.verticalGradient(rgba(70, 50, 34), rgba(40, 28, 18));
    c.line(0, 1, kScreenW, 1, 2, rgba(150, 115, 70));
    c.text("Fog over the old town", Face::Serif, 16, 20, 11, Align::Left, rgba(230, 210, 170));
    c.nameTag("case_16_mazegame_menubar");
    return c;
}

void writeMaze(DataSet& data)
{
    data.addPicture(kMazePlace, "c16_s02_maze_bg", streetPlan(), true);
    data.addPlacedPicture(kMazePlace, "c16_s02_maze_streets", corridors(), false);
    data.addPicture(kMazePlace, "c16_s02_carriage", carriage(false));
    data.addPicture(kMazePlace, "c16_s02_carriage_rest", carriage(true));
    for (int n = 1; n <= 3; ++n)
        data.addPicture(kMazePlace, "case_16_mazegame_fogblob_" + std::to_string(n), fogBlob(n));
    data.addPicture(kMazePlace, "case_16_mazegame_menubar", menuBar(), true);
    char szScript[1024];
    std::snprintf(szScript, sizeof szScript,
        "# The carriage goes home through the foggy streets; the mask comes first,\n"
        "# so that the street plan covers it.\n"
        "MovementMask c16_s02_maze_streets\n"
        "Background c16_s02_maze_bg\n"
        "MovementGrid %d %d %d %d %d %d\n"
        "Piece c16_s02_carriage c16_s02_carriage_rest\n"
        "StartGridPosition 0 0\n"
        "EndGridPosition %d %d\n"
        "MaxMovement 2\n"
        "TimeToEnd 1.5\n",
        kColumns, kRows, kCell, kCell, kGridX, kGridY, kColumns - 1, kRows - 1);
    data.add(kMazePlace, "c16_s02_maze.txt", szScript);
    std::vector<Note> hooves;
    for (int i = 0; i < 8; ++i)
        hooves.push_back({ i % 2 ? 146.8 : 130.8, i * 0.25, 0.08 });
    data.add(kSounds, "sfx_maze_carriage_loop.ogg", toneOgg(hooves, 0.3));
    data.addMessage("maze_tip", "Use the arrow keys, or click a street near the carriage.");
}

} // namespace

void writeRotationLockMazeData(DataSet& data)
{
    writeRotationMatch(data);
    writeLogicLock(data);
    writeMaze(data);
}
