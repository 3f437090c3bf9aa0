// The demo case's compare scene "c01_s2" (the Halden gallery, drawn at twice
// the size it is shown at) with five differences in three versions each, and
// what every compare scene names: the frame between the two pictures, the
// system pointer's stand-in for the mirrored pointer, the clue counter's
// font texts, the found sound and the scene's tip.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {

const char* const kChrome = "common.dat";
const char* const kScenePlace = "case_1.dat";
const char* const kSounds = "audio.dat";

// Each copy is shown at half size: 645 x 280 from (141, 6) and (141, 289).
const int kWidth = 1290;
const int kHeight = 560;

const Rgba kGilt = rgba(196, 156, 64);
const Rgba kGiltDark = rgba(120, 88, 30);

// One difference: its place on the picture (the same in every version) and,
// for each version a, b, c, its colour in the upper and in the lower copy.
// A copy without the difference has no colour (alpha 0).
struct Difference {
    const char* pszName;
    double x, y, fSize;
    Rgba aUpper[3];
    Rgba aLower[3];
};

const Rgba kNone = rgba(0, 0, 0, 0);

const Difference kDifferences[] = {
    // The sun of the landscape: yellow above, another colour below.
    { "c01_s2_sun", 250, 130, 70, { rgba(255, 214, 60), rgba(255, 214, 60), rgba(255, 214, 60) },
        { rgba(230, 70, 50), rgba(240, 130, 200), rgba(240, 240, 250) } },
    // A bird over the landscape's hill, in the upper copy only.
    { "c01_s2_bird", 370, 170, 80, { rgba(30, 30, 40), rgba(60, 40, 120), rgba(140, 40, 40) },
        { kNone, kNone, kNone } },
    // The vase of the still life: blue above, another colour below.
    { "c01_s2_vase", 1050, 200, 90, { rgba(50, 90, 200), rgba(50, 90, 200), rgba(50, 90, 200) },
        { rgba(60, 170, 80), rgba(220, 140, 40), rgba(160, 60, 170) } },
    // The portrait's tie: red above, another colour below.
    { "c01_s2_tie", 645, 240, 60, { rgba(200, 40, 40), rgba(200, 40, 40), rgba(200, 40, 40) },
        { rgba(40, 110, 210), rgba(40, 160, 90), rgba(240, 200, 40) } },
    // A hat left on the bench, in the lower copy only.
    { "c01_s2_hat", 820, 405, 90, { kNone, kNone, kNone },
        { rgba(40, 120, 60), rgba(110, 50, 130), rgba(150, 40, 40) } },
};

// --- The differences' shapes ---

void drawSun(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.line(cx + std::cos(a) * s * 0.38, cy + std::sin(a) * s * 0.38, cx + std::cos(a) * s * 0.56,
            cy + std::sin(a) * s * 0.56, 5.0, colour);
    }
    c.fillEllipse(cx, cy, s * 0.32, s * 0.32, colour);
}

void drawBird(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // Two wings in flight and a small body between them.
    c.line(cx - s * 0.5, cy - s * 0.05, cx - s * 0.2, cy - s * 0.22, 10.0, colour);
    c.line(cx - s * 0.2, cy - s * 0.22, cx, cy + s * 0.05, 10.0, colour);
    c.line(cx, cy + s * 0.05, cx + s * 0.2, cy - s * 0.22, 10.0, colour);
    c.line(cx + s * 0.2, cy - s * 0.22, cx + s * 0.5, cy - s * 0.05, 10.0, colour);
    c.fillEllipse(cx, cy + s * 0.04, s * 0.12, s * 0.12, colour);
}

void drawVase(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillEllipse(cx, cy + s * 0.12, s * 0.32, s * 0.34, colour);
    c.fillRect(static_cast<int>(cx - s * 0.12), static_cast<int>(cy - s * 0.42), static_cast<int>(cx + s * 0.12),
        static_cast<int>(cy - s * 0.1), colour);
    c.fillEllipse(cx, cy - s * 0.42, s * 0.18, s * 0.06, darker(colour, 0.3));
    c.fillEllipse(cx - s * 0.1, cy + s * 0.02, s * 0.06, s * 0.14, rgba(255, 255, 255, 90));
}

void drawTie(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillPolygon({ { cx - s * 0.14, cy - s * 0.5 }, { cx + s * 0.14, cy - s * 0.5 }, { cx + s * 0.06, cy - s * 0.36 },
                      { cx - s * 0.06, cy - s * 0.36 } },
        darker(colour, 0.2));
    c.fillPolygon({ { cx - s * 0.06, cy - s * 0.36 }, { cx + s * 0.06, cy - s * 0.36 },
                      { cx + s * 0.18, cy + s * 0.36 }, { cx, cy + s * 0.5 }, { cx - s * 0.18, cy + s * 0.36 } },
        colour);
}

void drawDifference(Canvas& c, const Difference& d, Rgba colour)
{
    const std::string sName = d.pszName;
    if (sName == "c01_s2_sun")
        drawSun(c, d.x, d.y, d.fSize, colour);
    else if (sName == "c01_s2_bird")
        drawBird(c, d.x, d.y, d.fSize, colour);
    else if (sName == "c01_s2_vase")
        drawVase(c, d.x, d.y, d.fSize, colour);
    else if (sName == "c01_s2_tie")
        drawTie(c, d.x, d.y, d.fSize, colour);
    else
        drawHat(c, d.x, d.y, d.fSize, colour);
}

// A gilt frame around the rectangle, its canvas filled by the caller.
void giltFrame(Canvas& c, int x0, int y0, int x1, int y1)
{
    c.fillRect(x0 - 18, y0 - 18, x1 + 18, y1 + 18, kGiltDark);
    c.fillRect(x0 - 14, y0 - 14, x1 + 14, y1 + 14, kGilt);
    c.bevel(x0 - 14, y0 - 14, x1 + 14, y1 + 14, 4, rgba(240, 210, 120), kGiltDark, false);
    c.fillRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, kGiltDark);
}

// The Halden gallery: a green wall over wainscot and parquet, three framed
// paintings (a landscape, a portrait, a still life), a bench before them,
// a rope between brass posts and a potted palm.
Canvas gallery()
{
    const int w = kWidth, h = kHeight;
    Canvas c(w, h);
    c.verticalGradient(0, 0, w, 380, rgba(56, 92, 78), rgba(44, 74, 62));
    for (int x = 0; x < w; x += 60)
        c.fillRect(x, 0, x + 4, 380, rgba(64, 104, 88));
    c.fillRect(0, 370, w, 430, rgba(110, 72, 44));
    c.fillRect(0, 370, w, 376, rgba(150, 104, 64));
    c.verticalGradient(0, 430, w, h, rgba(150, 104, 60), rgba(112, 74, 40));
    for (int x = -200; x < w; x += 70)
        c.line(x, 430, x + 130, h, 2.0, rgba(90, 58, 30, 120));

    // The landscape: sky, sea and green hills (the sun is a difference),
    // painted on a canvas of its own so nothing spills over the frame.
    giltFrame(c, 120, 70, 480, 300);
    Canvas landscape(360, 230);
    landscape.verticalGradient(0, 0, 360, 160, rgba(120, 180, 235), rgba(200, 225, 245));
    landscape.fillRect(0, 160, 360, 230, rgba(50, 110, 170));
    landscape.fillEllipse(260, 230, 150, 80, rgba(70, 150, 70));
    landscape.fillEllipse(60, 236, 110, 50, rgba(50, 120, 60));
    c.paste(landscape, 120, 70);

    // The portrait: a gentleman in a dark coat on a wine-red ground.
    giltFrame(c, 560, 60, 730, 310);
    Canvas portrait(170, 250, rgba(110, 30, 40));
    portrait.fillEllipse(85, 250, 70, 90, rgba(30, 30, 40));
    portrait.fillPolygon({ { 62, 150 }, { 108, 150 }, { 85, 205 } }, rgba(240, 240, 235));
    portrait.fillEllipse(85, 90, 34, 42, rgba(236, 196, 160));
    portrait.fillEllipse(85, 54, 36, 15, rgba(60, 40, 26));
    c.paste(portrait, 560, 60);

    // The still life: a table edge and a bowl of fruit (the vase is a
    // difference).
    giltFrame(c, 830, 80, 1170, 300);
    c.fillRect(830, 80, 1170, 300, rgba(236, 220, 180));
    c.fillRect(830, 250, 1170, 300, rgba(120, 70, 40));
    c.fillEllipse(930, 240, 60, 22, rgba(200, 200, 210));
    c.fillEllipse(905, 222, 20, 20, rgba(220, 60, 50));
    c.fillEllipse(940, 218, 20, 20, rgba(240, 190, 40));
    c.fillEllipse(960, 230, 16, 16, rgba(110, 170, 60));

    // The bench.
    c.fillRect(640, 440, 1000, 462, rgba(90, 52, 28));
    c.fillRect(640, 440, 1000, 446, rgba(130, 80, 44));
    c.fillRect(660, 462, 680, 520, rgba(60, 34, 18));
    c.fillRect(960, 462, 980, 520, rgba(60, 34, 18));

    // The rope between two brass posts.
    for (int x : { 90, 520 }) {
        c.fillRect(x - 6, 380, x + 6, 520, kGilt);
        c.fillEllipse(x, 378, 14, 14, kGilt);
        c.fillEllipse(x, 522, 26, 8, kGiltDark);
    }
    for (int i = 0; i < 40; ++i) {
        const double t0 = i / 40.0, t1 = (i + 1) / 40.0;
        const double y0 = 400 + std::sin(t0 * kPi) * 50, y1 = 400 + std::sin(t1 * kPi) * 50;
        c.line(90 + t0 * 430, y0, 90 + t1 * 430, y1, 6.0, rgba(170, 30, 40));
    }

    // The potted palm.
    c.fillPolygon({ { 1170, 520 }, { 1250, 520 }, { 1236, 430 }, { 1184, 430 } }, rgba(170, 90, 50));
    for (int i = 0; i < 7; ++i) {
        const double a = kPi * (0.9 + i * 0.2);
        c.line(1210, 430, 1210 + std::cos(a) * 110, 400 + std::sin(a) * 70, 10.0, rgba(50, 130, 60));
    }

    // The name at the lower left: the right edge of the picture lies under
    // the screen's frame.
    c.text("c01_s2_bg", Face::Sans, 20, 30, 528, Align::Left, rgba(255, 255, 255, 220), rgba(0, 0, 0, 160));
    return c;
}

// The brass bar between the two copies, over the edge where they meet.
Canvas compareFrame()
{
    Canvas c(800, 600);
    c.fillRect(150, 284, 786, 292, rgba(184, 140, 60));
    c.fillRect(150, 284, 786, 285, rgba(120, 88, 30));
    c.fillRect(150, 291, 786, 292, rgba(120, 88, 30));
    return c;
}

// The plain arrow that stands for the system pointer.
Canvas systemPointer()
{
    Canvas c(32, 32);
    c.fillPolygon({ { 1, 1 }, { 1, 24 }, { 7, 18 }, { 12, 29 }, { 16, 27 }, { 11, 17 }, { 19, 17 } }, rgba(0, 0, 0));
    c.fillPolygon({ { 3, 5 }, { 3, 20 }, { 7, 15 }, { 12, 25 }, { 13, 24 }, { 9, 15 }, { 15, 15 } },
        rgba(255, 255, 255));
    return c;
}

std::string sceneScript()
{
    std::string s = "# The demo case's compare scene, written by tools/demodata.\n"
                    "# Both copies show the same picture; each item is a difference.\n"
                    "Background c01_s2_bg c01_s2_bg\n";
    for (const Difference& d : kDifferences) {
        std::string sGroup = std::string("G_") + d.pszName;
        for (char& ch : sGroup)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        s += "Group " + sGroup + "\nItem " + d.pszName + "\nHintable true\n";
    }
    s += "Global\nAction Start\nDo setstatustext CMP_C01_STATUS\n";
    return s;
}

void addScene(DataSet& data)
{
    data.addPicture(kScenePlace, "c01_s2_bg", gallery(), true);
    const char acLetters[3] = { 'a', 'b', 'c' };
    for (const Difference& d : kDifferences) {
        for (int v = 0; v < 3; ++v) {
            for (int nHalf = 0; nHalf < 2; ++nHalf) {
                const Rgba colour = nHalf == 0 ? d.aUpper[v] : d.aLower[v];
                if (colour.a == 0)
                    continue;
                Canvas layer(kWidth, kHeight);
                drawDifference(layer, d, colour);
                data.addPlacedPicture(kScenePlace,
                    std::string(d.pszName) + (nHalf == 0 ? "_u_" : "_l_") + acLetters[v] + "_f", layer, false);
            }
        }
    }
    data.add(kScenePlace, "c01_s2.hos", sceneScript());
}

void addFixedNames(DataSet& data)
{
    data.addPlacedPicture(kChrome, "ui_compare_frame", compareFrame(), false);
    data.addPicture(kChrome, "cursor_system", systemPointer());
    data.add(kSounds, "sfx_difference_found.ogg", toneOgg({ { 659.3, 0.0, 0.1 }, { 987.8, 0.07, 0.2 } }, 0.3));
}

void addTexts(DataSet& data)
{
    data.addMessage("GT_COMPARE_status_bar", "Find the differences between the two pictures.");
    data.addMessage("CMP_C01_STATUS", "The Harbour Gallery: what changed while the lamps were out?");
    data.addMessage("CLUES_FOUND_FMT", "Found %d of %d");
    data.addMessage("NO_CLUES_LEFT_FMT", "All differences found");
    data.addMessage("G_C01_S2_SUN", "The sun");
    data.addMessage("G_C01_S2_BIRD", "A bird");
    data.addMessage("G_C01_S2_VASE", "The vase");
    data.addMessage("G_C01_S2_TIE", "The tie");
    data.addMessage("G_C01_S2_HAT", "A hat");
    data.addMessage("TIP_CompareMode",
        "The two pictures differ in a few places. Click a difference in either picture; the arrow in the other "
        "picture shows the same spot.");
}

} // namespace

void writeCompareSceneData(DataSet& data)
{
    addScene(data);
    addFixedNames(data);
    addTexts(data);
}
