// The demo case's evidence scene "c01_s01" (the lamplighter's lodging at
// night, drawn at twice the size it is shown at) with eight items in three
// versions each, its clues, its task line and the hidden pipe; and what
// every evidence scene names: the magnifying glass and the scene cursors,
// the explosion and hint sparkle animations, the smoke trail, the sounds of
// finds, misses and the penalty, the portrait of a missing dialog and the
// scene's tip texts.
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Archives each piece goes into: the shared chrome and the texts' neighbours in kChrome, the
// scene's own picture, layers and script in kScenePlace, and every tone in kSounds.
const char* const kChrome = "common.dat";
const char* const kScenePlace = "case_1.dat";
const char* const kSounds = "audio.dat";

// The picture is shown at half size from (141, 3): twice the play area.
const int kWidth = 1290;
// Half of 1290 x 1100 is 645 x 550, the area the picture fills on screen; every item layer below
// is drawn on a canvas of this full size, so its coordinates are those of the background.
const int kHeight = 1100;

// One version of an item: where it lies on the picture, its size and
// colour.
struct Place {
    // x and y are the item's centre on the full-size picture; fSize is the scale handed to the
    // draw function, which sizes every part of the silhouette from it.
    double x, y, fSize;
    Rgba colour;
};
// An item and its three versions; addScene writes version v under the item's name with "_a_f",
// "_b_f" or "_c_f" appended, so the key becomes c01_s01_key_a_f, c01_s01_key_b_f and
// c01_s01_key_c_f.
struct Item {
    const char* pszName;
    Place aVersions[3];
};

// Eight items, each named to match a Group's Item line in sceneScript; every centre lies inside
// the 1290 x 1100 picture, for example the pipe's second version at (1210, 1020).
const Item kItems[] = {
    { "c01_s01_key",
        { { 250, 935, 70, rgba(214, 172, 60) }, { 1010, 640, 64, rgba(214, 172, 60) },
            { 640, 1010, 66, rgba(180, 180, 190) } } },
    { "c01_s01_cup",
        { { 700, 585, 80, rgba(240, 240, 248) }, { 560, 585, 76, rgba(150, 200, 230) },
            { 1150, 900, 80, rgba(240, 220, 190) } } },
    { "c01_s01_hat",
        { { 1060, 250, 110, rgba(46, 40, 52) }, { 180, 420, 104, rgba(70, 50, 36) },
            { 940, 250, 108, rgba(46, 40, 52) } } },
    { "c01_s01_glass",
        { { 420, 800, 84, rgba(80, 80, 90) }, { 860, 860, 80, rgba(120, 80, 40) },
            { 320, 590, 80, rgba(80, 80, 90) } } },
    { "c01_s01_letter",
        { { 880, 575, 88, rgba(245, 236, 210) }, { 420, 990, 84, rgba(250, 246, 236) },
            { 770, 585, 88, rgba(230, 220, 250) } } },
    { "c01_s01_watch",
        { { 150, 700, 70, rgba(212, 176, 80) }, { 1180, 420, 68, rgba(200, 200, 210) },
            { 540, 250, 70, rgba(212, 176, 80) } } },
    { "c01_s01_glove",
        { { 1100, 960, 86, rgba(150, 40, 60) }, { 300, 250, 82, rgba(150, 40, 60) },
            { 120, 960, 86, rgba(120, 30, 80) } } },
    { "c01_s01_pipe",
        { { 620, 1040, 76, rgba(110, 66, 36) }, { 1210, 1020, 72, rgba(90, 56, 30) },
            { 1000, 560, 74, rgba(110, 66, 36) } } },
};

// The two wood shades of lodging's window frame, sill, shelves and table; kWoodDark also draws the
// skirting board.
const Rgba kWood = rgba(104, 66, 38);
const Rgba kWoodDark = rgba(66, 40, 22);

// --- Silhouettes the shared art lacks ---

void drawLetter(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // w and h are half extents: at s = 88 the envelope is 88 wide and about 56 tall. The dark
    // rectangle is drawn first and the coloured one inset by 2 pixels over it, leaving a border;
    // the two flap lines meet 0.2 h below the centre, where the seal sits.
    const double w = s * 0.5, h = s * 0.32;
    c.fillRect(static_cast<int>(cx - w), static_cast<int>(cy - h), static_cast<int>(cx + w), static_cast<int>(cy + h),
        rgba(90, 70, 50));
    c.fillRect(static_cast<int>(cx - w + 2), static_cast<int>(cy - h + 2), static_cast<int>(cx + w - 2),
        static_cast<int>(cy + h - 2), colour);
    c.line(cx - w + 3, cy - h + 3, cx, cy + h * 0.2, 2.0, rgba(150, 120, 90));
    c.line(cx + w - 3, cy - h + 3, cx, cy + h * 0.2, 2.0, rgba(150, 120, 90));
    c.fillEllipse(cx, cy + h * 0.2, s * 0.07, s * 0.07, rgba(170, 30, 30));
}

void drawWatch(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // The bow's ring sits 0.42 s above the centre, just outside the case (radius 0.36 s); the face
    // (0.3 s) covers the case's middle. Twelve ticks, one every 30 degrees, run from 0.24 s to
    // 0.28 s, and the two hands start at the centre.
    c.ring(cx, cy - s * 0.42, s * 0.1, s * 0.06, colour);
    c.fillEllipse(cx, cy, s * 0.36, s * 0.36, colour);
    c.fillEllipse(cx, cy, s * 0.3, s * 0.3, rgba(250, 246, 232));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.line(cx + std::cos(a) * s * 0.24, cy + std::sin(a) * s * 0.24, cx + std::cos(a) * s * 0.28,
            cy + std::sin(a) * s * 0.28, 1.5, rgba(40, 40, 40));
    }
    c.line(cx, cy, cx, cy - s * 0.2, 2.5, rgba(30, 30, 30));
    c.line(cx, cy, cx + s * 0.14, cy + s * 0.06, 2.5, rgba(30, 30, 30));
}

void drawGlove(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // Palm first, then four fingers 0.113 s apart from 0.17 s left of centre; the outer two (i 0
    // and 3) start 0.08 s lower, so they are shorter. The thumb reaches out to the right, and the
    // light cuff band is drawn last over the palm's lower edge.
    c.fillRoundRect(cx - s * 0.22, cy - s * 0.05, cx + s * 0.22, cy + s * 0.38, s * 0.08, colour);
    for (int i = 0; i < 4; ++i) {
        const double fx = cx - s * 0.17 + i * s * 0.113;
        c.fillRoundRect(fx - s * 0.045, cy - s * 0.4 + (i == 0 || i == 3 ? s * 0.08 : 0.0), fx + s * 0.045,
            cy + s * 0.02, s * 0.04, colour);
    }
    c.fillPolygon({ { cx + s * 0.2, cy + s * 0.05 }, { cx + s * 0.42, cy - s * 0.12 }, { cx + s * 0.46, cy - s * 0.04 },
                      { cx + s * 0.22, cy + s * 0.2 } },
        colour);
    c.fillRect(static_cast<int>(cx - s * 0.24), static_cast<int>(cy + s * 0.32), static_cast<int>(cx + s * 0.24),
        static_cast<int>(cy + s * 0.42), rgba(240, 230, 200));
}

void drawPipe(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // The stem is drawn first as a thick line ending inside the bowl, so the bowl covers its end;
    // the dark ellipse on the bowl's top edge is its opening.
    c.line(cx - s * 0.5, cy - s * 0.12, cx + s * 0.05, cy + s * 0.08, s * 0.09, rgba(30, 24, 20));
    c.fillRoundRect(cx, cy - s * 0.2, cx + s * 0.3, cy + s * 0.25, s * 0.08, colour);
    c.fillEllipse(cx + s * 0.15, cy - s * 0.2, s * 0.15, s * 0.05, rgba(40, 26, 16));
}

void drawItem(Canvas& c, const std::string& sName, const Place& p)
{
    // Chooses the silhouette by the item's name; any name not matched here is drawn as a pipe.
    if (sName == "c01_s01_key")
        drawKey(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_cup")
        drawCup(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_hat")
        drawHat(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_glass")
        drawMagnifier(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_letter")
        drawLetter(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_watch")
        drawWatch(c, p.x, p.y, p.fSize, p.colour);
    else if (sName == "c01_s01_glove")
        drawGlove(c, p.x, p.y, p.fSize, p.colour);
    else
        drawPipe(c, p.x, p.y, p.fSize, p.colour);
}

// The lamplighter's lodging at night: striped wallpaper, a window on the
// lit street, a fireplace, shelves, a table with a lamp, and a rug on the
// boards.
Canvas lodging()
{
    // Later fills paint over earlier ones, so the order matters: wall gradient and 8-pixel stripes
    // every 44 pixels down to y 700, floor gradient with board lines every 34 pixels below it,
    // then the skirting board at 690 to 712 over the seam between them.
    const int w = kWidth, h = kHeight;
    Canvas c(w, h);
    c.verticalGradient(0, 0, w, 700, rgba(70, 84, 74), rgba(52, 64, 56));
    for (int x = 0; x < w; x += 44)
        c.fillRect(x, 0, x + 8, 700, rgba(82, 98, 86));
    c.verticalGradient(0, 700, w, h, rgba(118, 78, 46), rgba(82, 52, 30));
    for (int y = 724; y < h; y += 34)
        c.line(0, y, w, y, 2.0, rgba(60, 38, 22, 140));
    c.fillRect(0, 690, w, 712, kWoodDark);
    // The window on the street.
    c.fillRect(460, 70, 800, 420, kWoodDark);
    // The 320 x 330 street pasted at (470, 80) ends at (790, 410), leaving a 10-pixel frame of the
    // dark rectangle on every side; the mullion and transom drawn next cross it at x 625 to 635
    // and y 240 to 250.
    Canvas street = streetScene(320, 330, rgba(12, 16, 40), rgba(40, 46, 84));
    c.paste(street, 470, 80);
    c.fillRect(625, 80, 635, 410, kWoodDark);
    c.fillRect(470, 240, 790, 250, kWoodDark);
    c.fillRect(440, 410, 820, 432, kWood);
    // The fireplace with its glow.
    c.fillRect(60, 420, 400, 700, rgba(120, 110, 100));
    c.fillRect(40, 400, 420, 440, rgba(150, 140, 128));
    c.fillRect(130, 500, 330, 700, rgba(30, 22, 18));
    c.glow(230, 650, 110, rgba(255, 140, 40, 120));
    c.fillEllipse(230, 670, 70, 24, rgba(255, 150, 50));
    c.fillEllipse(230, 660, 40, 30, rgba(255, 210, 90));
    // The shelves.
    c.fillRect(880, 120, 1240, 520, kWood);
    // Five spine colours, picked in turn and shifted by one for each shelf.
    const Rgba books[] = { rgba(150, 44, 44), rgba(44, 84, 130), rgba(64, 120, 64), rgba(160, 128, 52),
        rgba(96, 54, 120) };
    for (int shelf = 0; shelf < 3; ++shelf) {
        const int y0 = 140 + shelf * 124;
        c.fillRect(890, y0 + 104, 1230, y0 + 118, kWoodDark);
        // Books fill each shelf from x 900 while x is under 1200; on the middle shelf (shelf 1)
        // the row also stops once x passes 1080, leaving a gap. Widths run from 18 to 31: on shelf
        // 0 book 0 is 18 wide with its top at y0 + 20, book 1 is 25 wide with its top 9 lower; (i
        // * 9) % 24 varies the heights by up to 23 pixels.
        for (int i = 0, x = 900; x < 1200 && !(shelf == 1 && x > 1080); ++i) {
            const int bw = 18 + (i * 7 + shelf * 5) % 14;
            c.fillRect(x, y0 + 20 + (i * 9) % 24, x + bw, y0 + 104, books[(i + shelf) % 5]);
            x += bw + 4;
        }
    }
    // The table, its cloth and the lamp.
    c.fillRect(480, 620, 1000, 650, kWood);
    c.fillRect(500, 650, 530, 900, kWoodDark);
    c.fillRect(950, 650, 980, 900, kWoodDark);
    c.fillRect(520, 600, 960, 624, rgba(170, 60, 60));
    c.fillRect(640, 470, 660, 600, rgba(60, 60, 66));
    c.fillPolygon({ { 590, 480 }, { 710, 480 }, { 680, 420 }, { 620, 420 } }, rgba(230, 200, 120));
    c.glow(650, 470, 260, rgba(255, 220, 140, 50));
    // The rug.
    c.fillEllipse(650, 980, 420, 90, rgba(200, 160, 80));
    c.fillEllipse(650, 980, 400, 80, rgba(60, 80, 120));
    c.fillEllipse(650, 980, 330, 58, rgba(74, 96, 140));
    // The background's name tag, right-aligned 30 pixels from the picture's right edge.
    c.text("c01_s01_bg", Face::Sans, 18, w - 30, 30, Align::Right, rgba(255, 255, 255, 200), rgba(0, 0, 0, 160));
    return c;
}

// The glass's rim: 150 x 150 with the lens (radius 58 about the centre)
// left open.
Canvas glassRim()
{
    // Dark outer ring from 58 to 66, a gold band from 60 to 64 over it, and a faint highlight at
    // the lens edge; nothing is drawn inside radius 57.
    Canvas c(150, 150);
    c.ring(75, 75, 66, 58, rgba(70, 56, 40));
    c.ring(75, 75, 64, 60, rgba(200, 166, 90));
    c.ring(75, 75, 58.5, 57, rgba(255, 255, 255, 90));
    return c;
}

Canvas magnifyingCursor()
{
    // The handle goes first, from (17, 17) to (29, 29), so the lens ring at (11, 11) and its
    // translucent fill sit over its inner end.
    Canvas c(32, 32);
    c.line(17, 17, 29, 29, 4.0, rgba(70, 44, 24));
    c.ring(11, 11, 10, 7, rgba(40, 40, 44));
    c.fillEllipse(11, 11, 7, 7, rgba(200, 230, 255, 120));
    return c;
}

Canvas hourglassCursor()
{
    // Top and bottom caps, the glass pinched to 2 pixels at y 16, and sand in its lower half.
    Canvas c(32, 32);
    c.fillRect(6, 2, 26, 6, rgba(90, 56, 30));
    c.fillRect(6, 26, 26, 30, rgba(90, 56, 30));
    c.fillPolygon({ { 9, 6 }, { 23, 6 }, { 17, 16 }, { 23, 26 }, { 9, 26 }, { 15, 16 } }, rgba(220, 230, 240, 220));
    c.fillPolygon({ { 11, 22 }, { 21, 22 }, { 23, 26 }, { 9, 26 } }, rgba(220, 180, 90));
    return c;
}

// A burst of gold rays growing and fading over the frames.
Canvas explosionFrame(int k, int nFrames)
{
    // f runs from 1/nFrames to 1, so the last frame has the full size. With 6 frames, frame 0 has
    // f of about 0.167 and alpha 199, the last f = 1 and alpha 46; the glow (radius 20 + 36 f)
    // uses half that alpha. Ten rays 36 degrees apart turn by 0.6 f radians and run from 12 f to
    // 54 f.
    Canvas c(120, 120);
    const double f = (k + 1.0) / nFrames;
    const int a = static_cast<int>(230 * (1.0 - f * 0.8));
    c.glow(60, 60, 20 + 36 * f, rgba(255, 230, 140, static_cast<unsigned char>(a / 2)));
    for (int i = 0; i < 10; ++i) {
        const double ang = i * kPi / 5 + f * 0.6;
        c.line(60 + std::cos(ang) * 12 * f, 60 + std::sin(ang) * 12 * f, 60 + std::cos(ang) * 54 * f,
            60 + std::sin(ang) * 54 * f, 3.0, rgba(255, 200, 80, static_cast<unsigned char>(a)));
    }
    return c;
}

// A four-pointed star that swells and shrinks.
Canvas sparkleFrame(int k, int nFrames)
{
    // f follows half a sine wave, so the first and last frames match. With 8 frames, r is about
    // 13.9 at frames 0 and 7 and about 37.4 at frames 3 and 4. The star's four tips lie r from the
    // centre, with its inner corners 4 pixels from it on the diagonals.
    Canvas c(80, 80);
    const double f = std::sin((k + 0.5) / nFrames * kPi);
    const double r = 8 + 30 * f;
    c.glow(40, 40, r, rgba(255, 255, 200, 120));
    c.fillPolygon({ { 40, 40 - r }, { 44, 36 }, { 40 + r, 40 }, { 44, 44 }, { 40, 40 + r }, { 36, 44 }, { 40 - r, 40 },
                      { 36, 36 } },
        rgba(255, 250, 210, 230));
    return c;
}

// An animation of the frames, each centred on the sprite's position: the
// insertion point is the frame's hot spot, its middle.
std::string centredAnimation(const std::string& sBase, int nFrames, int nWidth, int nHeight, int nFps)
{
    // The hot spot is half the frame's size in whole pixels: 120 x 120 gives "60 60", 80 x 80
    // gives "40 40", and an odd width such as 81 would give 40.
    return frameAnimation("Written by tools/demodata.", numberedFrames(sBase + "_", nFrames),
        "default fps " + std::to_string(nFps), std::to_string(nWidth / 2) + " " + std::to_string(nHeight / 2));
}

// The portrait of a line whose dialog is missing: the agency's seal.
Canvas agencySeal()
{
    // A 150 x 170 portrait: the seal disc (radius 66) centred at (75, 80), its gold ring and
    // letter, and the name below it at y 152.
    Canvas c(150, 170);
    c.fillEllipse(75, 80, 66, 66, rgba(120, 30, 30));
    c.ring(75, 80, 60, 54, rgba(230, 200, 120));
    c.text("C", Face::SerifBold, 64, 75, 40, Align::Centre, rgba(230, 200, 120));
    c.text("CorvanePU", Face::Sans, 11, 75, 152, Align::Centre, rgba(60, 40, 30));
    return c;
}

std::string sceneScript()
{
    // The Group keys, TASK_C01_TIME and EV_C01_STATUS, EV_C01_LETTER and EV_C01_ADA all get their
    // texts in addTexts, and each Item names an entry of kItems. The letter's and glove's speech
    // tags refer to the SpeechMark and SuspectMark declared at the top. Only the watch has a Click
    // action: it finds the item, crosses off the task c01_time and plays sfx_watch_tick, written
    // in addFixedNames. The pipe has no Hintable line and carries the pipe tag.
    return "# The demo case's evidence scene, written by tools/demodata.\n"
           "Background c01_s01_bg\n"
           "SpeechMark c01_letter EV_C01_LETTER\n"
           "SuspectMark demo_suspect_ada EV_C01_ADA\n"
           "Taskline c01_time TASK_C01_TIME\n"
           "Group G_C01_KEY\nItem c01_s01_key\nHintable true\n"
           "Group G_C01_CUP\nItem c01_s01_cup\nHintable true\n"
           "Group G_C01_HAT\nItem c01_s01_hat\nHintable true\n"
           "Group G_C01_GLASS\nItem c01_s01_glass\nHintable true\n"
           "Group G_C01_LETTER\nItem c01_s01_letter\nHintable true\nTag speech c01_letter\n"
           "Group G_C01_WATCH\nItem c01_s01_watch\nHintable true\n"
           "Action Click\nDo find\nDo scratchtask c01_time\nDo playsample sfx_watch_tick wait\n"
           "Group G_C01_GLOVE\nItem c01_s01_glove\nHintable true\nTag speech demo_suspect_ada\n"
           "Group G_C01_PIPE\nItem c01_s01_pipe\nTag pipe\n"
           "Global\nAction Start\nDo setstatustext EV_C01_STATUS\n";
}

void addScene(DataSet& data)
{
    // Each version is drawn alone at its place on a canvas as large as the background, so the
    // layer lines up with it: 8 items times 3 versions give 24 layers.
    data.addPicture(kScenePlace, "c01_s01_bg", lodging(), true);
    const char acLetters[3] = { 'a', 'b', 'c' };
    for (const Item& item : kItems) {
        for (int v = 0; v < 3; ++v) {
            Canvas whole(kWidth, kHeight);
            drawItem(whole, item.pszName, item.aVersions[v]);
            data.addPlacedPicture(kScenePlace, std::string(item.pszName) + "_" + acLetters[v] + "_f", whole, false);
        }
    }
    data.add(kScenePlace, "c01_s01.hos", sceneScript());
}

void addFixedNames(DataSet& data)
{
    // The names every evidence scene uses, all in kChrome apart from the tones; cursor_mag_big is
    // the 150 x 150 rim of glassRim.
    Canvas rim = glassRim();
    data.addPicture(kChrome, "cursor_mag_big", rim);
    data.addPicture(kChrome, "cursor_magnifying", magnifyingCursor());
    data.addPicture(kChrome, "cursor_hourglass", hourglassCursor());

    // Six burst frames at 14 frames a second last about 0.43 seconds; the eight sparkle frames
    // below at 8 a second last one second. Each animation's size matches its frames' canvas: 120 x
    // 120 and 80 x 80.
    const int nBurst = 6;
    for (int k = 0; k < nBurst; ++k)
        data.addPicture(kChrome, "item_explosion_" + std::to_string(k), explosionFrame(k, nBurst));
    data.add(kChrome, "item_explosion.anim", centredAnimation("item_explosion", nBurst, 120, 120, 14));
    const int nSparkle = 8;
    for (int k = 0; k < nSparkle; ++k)
        data.addPicture(kChrome, "hint_sparkle_" + std::to_string(k), sparkleFrame(k, nSparkle));
    data.add(kChrome, "hint_sparkle.anim", centredAnimation("hint_sparkle", nSparkle, 80, 80, 8));
    data.add(kChrome, "smoketrail.emitter",
        "# The smoke behind the hidden pipe on its way to the hint pipe.\nimage smoke_2\ntype radial\n"
        "radiusrange 0 6\nemissionrate 30\nlifetimerange 0.4 0.8\nspeedtype absolute\nspeedrange -10 10 -30 -10\n"
        "fadefracrange 0.2 0.6\nstartscalerange 0.3 0.6\n");
    // The agency seal is stored under the name it shows, CorvanePU.
    data.addPicture(kChrome, "CorvanePU", agencySeal());

    // Each sound is built by toneOgg from its list of tones; sfx_watch_tick is the sample the
    // watch's Click action in sceneScript plays with wait.
    data.add(kSounds, "sfx_object_found.ogg", toneOgg({ { 784.0, 0.0, 0.12 }, { 1046.5, 0.08, 0.2 } }, 0.3));
    data.add(kSounds, "sfx_wrong_click.ogg", toneOgg({ { 180.0, 0.0, 0.12 } }, 0.25));
    data.add(kSounds, "sfx_random_click_penalty.ogg",
        toneOgg({ { 220.0, 0.0, 0.2 }, { 185.0, 0.15, 0.2 }, { 147.0, 0.3, 0.35 } }, 0.3));
    data.add(kSounds, "sfx_lose_time.ogg", toneOgg({ { 392.0, 0.0, 0.2 }, { 261.6, 0.18, 0.4 } }, 0.3));
    data.add(kSounds, "sfx_special_found.ogg",
        toneOgg({ { 523.3, 0.0, 0.15 }, { 659.3, 0.1, 0.15 }, { 784.0, 0.2, 0.15 }, { 1046.5, 0.3, 0.3 } }, 0.3));
    data.add(kSounds, "sfx_watch_tick.ogg",
        toneOgg({ { 2000.0, 0.0, 0.03 }, { 1800.0, 0.25, 0.03 }, { 2000.0, 0.5, 0.03 } }, 0.3));
}

void addTexts(DataSet& data)
{
    // The status line, the eight clue names, the task and the two remarks named in sceneScript,
    // then the three suspects' info lines and the tips shown in evidence scenes.
    data.addMessage("GT_EVIDENCE_status_bar", "Find the items on the list. Right click: the magnifying glass.");
    data.addMessage("EV_C01_STATUS", "The lamplighter's lodging: what did he leave behind?");
    data.addMessage("G_C01_KEY", "Door key");
    data.addMessage("G_C01_CUP", "Teacup");
    data.addMessage("G_C01_HAT", "Top hat");
    data.addMessage("G_C01_GLASS", "Magnifier");
    data.addMessage("G_C01_LETTER", "Letter");
    data.addMessage("G_C01_WATCH", "Pocket watch");
    data.addMessage("G_C01_GLOVE", "Glove");
    data.addMessage("G_C01_PIPE", "Pipe");
    data.addMessage("TASK_C01_TIME", "Learn the hour");
    data.addMessage("EV_C01_LETTER",
        "Inspector | \"Meet me under the third lamp at ten.\" No name, only a "
        "lantern drawn where the signature should be.");
    data.addMessage("EV_C01_ADA", "Inspector | A lady's glove, embroidered with an A. Ada was here tonight.");
    data.addMessage("demo_suspect_ada_info",
        "Ada left her glove by the hearth: she was here after the lamps went out.");
    data.addMessage("demo_suspect_bram_info", "Bram unloads the night boats at the Old Dock.");
    data.addMessage("demo_suspect_cleo_info", "Cleo counts the coins at the city bank.");
    data.addMessage("TIP_EvidenceMode",
        "Find the items named on the list at the left. Move the magnifying glass over the picture to see it "
        "closer; a right click puts the glass away and brings it back.");
    data.addMessage("TIP_EvidenceDialog",
        "Some finds tell you more: read what the inspector says, and watch the suspects bar.");
    data.addMessage("TIP_CloserLook", "Take a closer look: the glass shows the picture at its full size.");
    data.addMessage("TIP_WrongClicks", "Clicking at random costs you three minutes on the case clock.");
    data.addMessage("TIP_FoundPipe", "A hidden pipe! Every pipe you find gives you one more hint.");
    data.addMessage("HELP_GetPipe", "There is a pipe hidden in this room. Find it for an extra hint.");
}

} // namespace

// Adds the scene, then the shared names, then the texts, all into the one DataSet that main writes
// out after every topic has run.
void writeEvidenceSceneData(DataSet& data)
{
    addScene(data);
    addFixedNames(data);
    addTexts(data);
}
