// What the game opens at start: the window's icon and caption, the cursors,
// the splash picture and logo video.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>

namespace {

// A 32 x 32 icon: a dark disc, a gold ring round its edge, and a magnifier of size 24 centred just
// off the middle.
Canvas icon()
{
    Canvas c(32, 32);
    c.fillEllipse(16, 16, 15.5, 15.5, rgba(40, 50, 90));
    c.ring(16, 16, 15.5, 14, rgba(230, 190, 90));
    drawMagnifier(c, 17, 17, 24, rgba(240, 220, 160));
    return c;
}

// An arrow pointing up-left, its tip at (1, 1).
Canvas arrowCursor()
{
    Canvas c(32, 32);
    // The dark outline's corners, starting at the tip (1, 1); they are copied point by point into
    // outline, which is then filled.
    Points arrow = { { 1, 1 }, { 1, 23 }, { 7, 18 }, { 11, 28 }, { 15, 26 }, { 11, 17 }, { 19, 17 } };
    Points outline;
    for (const auto& p : arrow)
        outline.push_back({ p.first * 1.0, p.second * 1.0 });
    c.fillPolygon(outline, rgba(30, 20, 10));
    // A lighter shape set about 1.5 pixels inside the outline, so a dark border is left round the
    // arrow.
    Points inner = { { 2.5, 4.5 }, { 2.5, 20 }, { 7.5, 15.8 }, { 11.8, 26 }, { 13.6, 25.2 }, { 9.4, 15.6 },
        { 16, 15.6 } };
    c.fillPolygon(inner, rgba(250, 235, 200));
    return c;
}

// A closed hand for dragging: a round fist with a gold rim; hot spot in
// its middle.
Canvas dragCursor()
{
    Canvas c(32, 32);
    // A lighter ellipse 1.5 pixels smaller laid over the dark one leaves a thin dark edge round
    // the fist.
    c.fillEllipse(16, 17, 11, 10, rgba(30, 20, 10));
    c.fillEllipse(16, 17, 9.5, 8.5, rgba(250, 235, 200));
    // Four knuckles along the top, 4.3 pixels apart: x runs from 9.5 to 22.4; the loop below
    // insets a lighter centre in each one.
    for (int i = 0; i < 4; ++i)
        c.fillEllipse(9.5 + i * 4.3, 10, 2.6, 3.2, rgba(30, 20, 10));
    for (int i = 0; i < 4; ++i)
        c.fillEllipse(9.5 + i * 4.3, 10.3, 1.5, 2.0, rgba(250, 235, 200));
    return c;
}

// The engine's logo picture: gears and the engine's name on deep blue.
Canvas splashPicture()
{
    Canvas c(800, 600);
    // With no rectangle given, the gradient covers the whole 800 x 600 canvas.
    c.verticalGradient(rgba(12, 22, 48), rgba(4, 8, 20));
    c.glow(400, 260, 330, rgba(70, 110, 190, 110));
    // A gear has 12 teeth, one every 30 degrees, each a thick line from 0.7 r to 1.15 r, plus a
    // ring from r down to 0.45 r; for r = 70 the teeth run from 49 to 80.5 and are 19.6 wide.
    auto gear = [&](double cx, double cy, double r, Rgba k) {
        for (int t = 0; t < 12; ++t) {
            double a = t * M_PI / 6.0;
            c.line(cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7, cx + std::cos(a) * r * 1.15,
                cy + std::sin(a) * r * 1.15, r * 0.28, k);
        }
        c.ring(cx, cy, r, r * 0.45, k);
    };
    gear(340, 230, 70, rgba(205, 170, 90));
    gear(455, 300, 48, rgba(160, 190, 220));
    c.text("Halvern Tessel", Face::SerifBold, 48, 400, 380, Align::Centre, rgba(240, 230, 200), rgba(0, 0, 0, 180));
    c.text("the engine under Casewick", Face::Serif, 22, 400, 445, Align::Centre, rgba(180, 195, 220));
    c.nameTag("splash1");
    return c;
}

// The logo video: a lantern's light grows over the night street while the
// studio's name fades in.
std::string logoVideo()
{
    const int nWidth = 640, nHeight = 360, nFps = 25, nFrames = 60;
    Canvas street = streetScene(nWidth, nHeight, rgba(8, 12, 35), rgba(40, 45, 85));
    return videoOgv(nWidth, nHeight, nFps, nFrames,
        [&](int nFrame, Canvas& frame) {
            // t runs from 0 on the first frame to 1 on frame 59; 60 frames at 25 fps last 2.4
            // seconds.
            double t = static_cast<double>(nFrame) / (nFrames - 1);
            frame.paste(street, 0, 0);
            // The dark veil starts at alpha 150 and is gone by the last frame.
            frame.fillRect(0, 0, nWidth, nHeight, rgba(0, 0, 0, static_cast<int>(150 * (1.0 - t))));
            // The glow's radius grows from 90 to 180 while it brightens.
            frame.glow(nWidth / 2.0, 150, 90 + 90 * t, rgba(255, 210, 120, static_cast<int>(200 * t)));
            // The name stays hidden until t = 0.25 and is fully shown from t = 0.75; at t = 0.5
            // the alpha is 127.
            int nAlpha = static_cast<int>(255 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.5)));
            frame.text("OSTREL", Face::SerifBold, 64, nWidth / 2.0, 110, Align::Centre, rgba(255, 240, 200, nAlpha),
                rgba(0, 0, 0, nAlpha * 2 / 3));
            frame.text("games for the curious", Face::Serif, 20, nWidth / 2.0, 190, Align::Centre,
                rgba(220, 220, 240, nAlpha));
            frame.nameTag("ostrel.ogv");
        },
        { { 392.0, 0.3, 0.9 }, { 494.0, 0.8, 0.9 }, { 587.0, 1.3, 1.1 } });
}

} // namespace

void writeStartupData(DataSet& data)
{
    data.addPicture("common.dat", "icon", icon());
    data.addPicture("common.dat", "cursor_default", arrowCursor());
    data.addPicture("common.dat", "cursor_drag", dragCursor());
    data.addPicture("common.dat", "splash1", splashPicture(), true);
    data.add("common.dat", "ostrel.ogv", logoVideo());

    data.addMessage("Caption", "Casewick");
    data.addMessage("GOD_CantToggle", "The display could not be switched to a window.");
    data.addMessage("GOD_CantToggleFullScreen", "The display could not be switched to full screen.");
    // Unlike the messages above, the title is added as nontranslated.
    data.addNontranslated("GameTitle", "Casewick");
}
