// The chrome of the case screens: the frame and the left panel, the hint
// pipe with its counter digits and steam, the menu, magnifying-glass and
// suspects buttons, the case clock (dial, hands, digits, gears, relaxed
// ribbon), the story bar, the item panel's marker, strike line and palette,
// the pause menu, their sounds and texts.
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

const char* const kChrome = "common.dat";

const Rgba kWalnut = rgba(74, 45, 26);
const Rgba kWalnutDark = rgba(44, 27, 16);
const Rgba kBrass = rgba(196, 156, 72);
const Rgba kBrassDark = rgba(120, 88, 36);
const Rgba kParchment = rgba(244, 231, 199);
const Rgba kInk = rgba(52, 32, 18);

// Walnut boards with a grain of darker lines, over the rectangle.
void walnut(Canvas& c, int x0, int y0, int x1, int y1)
{
    c.verticalGradient(x0, y0, x1, y1, kWalnut, kWalnutDark);
    for (int x = x0 + 5; x < x1; x += 11)
        c.line(x, y0, x + ((x / 11) % 3) - 1, y1, 1.0, rgba(30, 18, 10, 60));
}

// --- The frame ---

void addFrame(DataSet& data)
{
    // The outer frame lies under everything: a dark rim around the window.
    Canvas top(800, 600), right(800, 600), bottom(800, 600);
    top.fillRect(0, 0, 800, 14, rgba(28, 18, 11));
    right.fillRect(784, 0, 800, 600, rgba(28, 18, 11));
    bottom.fillRect(0, 552, 800, 600, rgba(28, 18, 11));
    data.addPlacedPicture(kChrome, "outerframe_top", top);
    data.addPlacedPicture(kChrome, "outerframe_right", right, false);
    data.addPlacedPicture(kChrome, "outerframe_bottom", bottom);

    // The left panel: walnut, a leather field for the item list, a brass
    // edge toward the scene.
    Canvas left(800, 600);
    walnut(left, 0, 0, 150, 600);
    left.fillRoundRect(6, 150, 144, 468, 10, rgba(30, 18, 12));
    left.fillRoundRect(9, 153, 141, 465, 8, rgba(58, 30, 24));
    left.bevel(9, 153, 141, 465, 2, rgba(30, 16, 10), rgba(110, 70, 45), true);
    left.fillRect(146, 0, 150, 600, kBrass);
    left.fillRect(146, 0, 147, 600, kBrassDark);
    data.addPlacedPicture(kChrome, "levelback", left);

    Canvas rightEdge(800, 600);
    walnut(rightEdge, 786, 0, 800, 600);
    rightEdge.fillRect(786, 0, 789, 600, kBrass);
    data.addPlacedPicture(kChrome, "levelback_right", rightEdge, false);

    Canvas topEdge(800, 600);
    walnut(topEdge, 150, 0, 800, 12);
    topEdge.fillRect(150, 9, 800, 12, kBrass);
    data.addPlacedPicture(kChrome, "levelback_top", topEdge);

    // The bottom bar with the parchment slot of the status line.
    Canvas bar(800, 600);
    walnut(bar, 150, 556, 800, 600);
    bar.fillRect(150, 556, 800, 559, kBrass);
    bar.fillRoundRect(219, 565, 719, 596, 8, kBrassDark);
    bar.fillRoundRect(221, 567, 717, 594, 7, kParchment);
    bar.bevel(221, 567, 717, 594, 2, rgba(170, 140, 100), rgba(255, 250, 235), true);
    data.addPlacedPicture(kChrome, "levelback_bottom", bar);
}

// --- The HUD's buttons ---

// The menu plate: a walnut-and-brass bar with its caption.
Canvas menuFace(ButtonState state)
{
    Canvas c = buttonFace(100, 40, "Menu", rgba(110, 60, 32), state);
    return c;
}

// The hint pipe: a brass boiler with a chimney, a gauge window for the two
// counter digits (at 44..64 x 34..48 of the picture) and "Hints" on it.
Canvas hintPipe(ButtonState state)
{
    Canvas c(72, 76);
    Rgba body = kBrass;
    if (state == ButtonState::Pressed)
        body = darker(kBrass, 0.2);
    else if (state == ButtonState::Highlight)
        body = lighter(kBrass, 0.25);
    // Chimney and pipe.
    c.fillRect(14, 2, 26, 30, darker(body, 0.35));
    c.fillRect(11, 0, 29, 6, darker(body, 0.45));
    c.fillRoundRect(4, 22, 70, 74, 12, darker(body, 0.45));
    c.fillRoundRect(6, 24, 68, 72, 10, body);
    c.glow(24, 36, 26, rgba(255, 245, 200, 90));
    // Rivets.
    for (int x : { 12, 36, 60 })
        c.fillEllipse(x, 66, 2.2, 2.2, darker(body, 0.5));
    // The gauge window for the digits.
    c.fillRoundRect(41, 31, 67, 51, 4, rgba(30, 22, 14));
    c.fillRoundRect(43, 33, 65, 49, 3, rgba(12, 10, 8));
    c.text("Hints", Face::SansBold, 10, 22, 38, Align::Centre, rgba(60, 36, 12));
    return c;
}

// A counter digit for the gauge window: amber on the dark glass.
Canvas hintDigit(int n)
{
    Canvas c(10, 14);
    c.text(std::to_string(n), Face::SansBold, 12, 5, 0, Align::Centre, rgba(255, 196, 70));
    return c;
}

Canvas magnifierFace(int nWidth, ButtonState state)
{
    Rgba plate = rgba(52, 74, 96);
    Canvas c = buttonFace(nWidth, 38, "", plate, state);
    Rgba glass = state == ButtonState::Disabled ? rgba(170, 170, 170) : rgba(235, 205, 120);
    drawMagnifier(c, nWidth / 2.0, 19, nWidth == 44 ? 26 : 34, glass);
    return c;
}

// The suspects button: three silhouettes of heads and shoulders.
Canvas suspectsFace(ButtonState state)
{
    Canvas c = buttonFace(46, 32, "", rgba(96, 40, 40), state);
    Rgba k = state == ButtonState::Disabled ? rgba(150, 150, 150) : rgba(245, 225, 190);
    for (int i = 0; i < 3; ++i) {
        double cx = 12 + 11 * i, cy = 13 + (i == 1 ? -2 : 0);
        c.fillEllipse(cx, cy, 4, 4.5, k);
        c.fillEllipse(cx, cy + 10, 6.5, 5, k);
    }
    return c;
}

// The steam that rises from the pipe's chimney while a hint is spent or
// won: twelve frames of 72 x 60 over the pipe, the first and the last
// empty (the idle look).
Canvas steamFrame(int nFrame)
{
    Canvas c(72, 60);
    if (nFrame == 0 || nFrame == 11)
        return c;
    const double t = (nFrame - 1) / 9.0;
    for (int i = 0; i < 4; ++i) {
        const double age = t - i * 0.15;
        if (age < 0.0 || age > 0.8)
            continue;
        const double r = 5 + age * 14;
        const int a = static_cast<int>(200 * (1.0 - age / 0.8));
        c.fillEllipse(20 + std::sin(age * 6 + i) * 5, 52 - age * 55, r, r * 0.8, rgba(235, 235, 240, a));
    }
    // A glint on the gauge window while the count changes.
    if (nFrame >= 8 && nFrame <= 10)
        c.glow(54, 55, 12, rgba(255, 230, 150, 150));
    return c;
}

// The pipe a hint leaves where it points: a small brass pipe, hot spot
// (10, 17) in the middle of its bowl.
Canvas hintMarker()
{
    Canvas c(24, 40);
    c.fillEllipse(10, 17, 9, 9, kBrassDark);
    c.fillEllipse(10, 17, 7, 7, kBrass);
    c.fillEllipse(10, 15, 4, 3, rgba(60, 30, 10));
    c.line(14, 23, 22, 38, 4, kBrassDark);
    return c;
}

Canvas smokePuff()
{
    Canvas c(24, 24);
    c.glow(12, 12, 12, rgba(240, 240, 245, 170));
    return c;
}

void addHud(DataSet& data)
{
    for (int i = 0; i < 3; ++i) {
        const ButtonState state = static_cast<ButtonState>(i);
        const std::string sSuffix = kSuffixesDnOv.apsz[i];
        Canvas menu = menuFace(state);
        menu.nameTag("ui_menu" + sSuffix);
        data.addPicture(kChrome, "ui_menu" + sSuffix, menu);
        Canvas pipe = hintPipe(state);
        pipe.nameTag("hints_pipe" + sSuffix);
        data.addPicture(kChrome, "hints_pipe" + sSuffix, pipe);
    }
    for (int n = 0; n < 10; ++n)
        data.addPicture(kChrome, "ui_" + std::to_string(n), hintDigit(n));

    const char* apszMag[4] = { "_normal", "_pressed", "_high", "_disabled" };
    const char* apszSuspects[4] = { "_normal", "_pressed", "_highlight", "_unselectable" };
    for (int i = 0; i < 4; ++i) {
        const ButtonState state = static_cast<ButtonState>(i);
        Canvas small = magnifierFace(44, state);
        small.nameTag(std::string("mag_small") + apszMag[i]);
        data.addPicture(kChrome, std::string("mag_small") + apszMag[i], small);
        Canvas large = magnifierFace(60, state);
        large.nameTag(std::string("mag_large") + apszMag[i]);
        data.addPicture(kChrome, std::string("mag_large") + apszMag[i], large);
        data.addPicture(kChrome, std::string("ui_suspects") + apszSuspects[i], suspectsFace(state));
    }

    const std::vector<std::string> steamFrames = numberedFrames("hint_change_", 12, 0, 2);
    for (int i = 0; i < 12; ++i)
        data.addPicture(kChrome, steamFrames[i], steamFrame(i));
    data.add(kChrome, "hint_change.anim",
        frameAnimation("The steam of the hint pipe, written by tools/demodata.", steamFrames, "default fps 14"));
    data.addPicture(kChrome, "hintpipe", hintMarker());
    data.addPicture(kChrome, "smoke_2", smokePuff());
    // A soft falling chime.
    data.add("audio.dat", "sfx_hint_used.ogg", toneOgg({ { 1174.7, 0.0, 0.2 }, { 880.0, 0.09, 0.35 } }, 0.35));
}

// --- The clock ---

// The dial's centre on the screen, where the hands turn.
const double kDialX = 72;
const double kDialY = 70;
const double kDialRadius = 50;
// The gears' window in the dial and where the gear picture lies.
const double kWindowX = 47;
const double kWindowY = 43;
const int kGearsX = 23;
const int kGearsY = 19;

Canvas clockFace()
{
    Canvas c(150, 150);
    c.fillEllipse(kDialX + 2, kDialY + 3, kDialRadius + 7, kDialRadius + 7, rgba(0, 0, 0, 90));
    c.fillEllipse(kDialX, kDialY, kDialRadius + 6, kDialRadius + 6, kBrassDark);
    c.fillEllipse(kDialX, kDialY, kDialRadius + 4, kDialRadius + 4, kBrass);
    c.ring(kDialX, kDialY, kDialRadius + 1, kDialRadius - 1, kBrassDark);
    c.fillEllipse(kDialX, kDialY, kDialRadius - 1, kDialRadius - 1, rgba(248, 241, 222));
    c.glow(kDialX - 14, kDialY - 18, 40, rgba(255, 255, 255, 70));
    for (int i = 0; i < 60; ++i) {
        const double a = i * kPi / 30;
        const double r0 = i % 5 == 0 ? kDialRadius - 9 : kDialRadius - 5;
        c.line(kDialX + std::sin(a) * r0, kDialY - std::cos(a) * r0, kDialX + std::sin(a) * (kDialRadius - 2),
            kDialY - std::cos(a) * (kDialRadius - 2), i % 5 == 0 ? 2.2 : 1.0, rgba(70, 50, 35));
    }
    // The window on the gears behind the dial: cut out, with a brass rim.
    c.ring(kWindowX, kWindowY, 13, 11, kBrassDark);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            const double dx = x + 0.5 - kWindowX, dy = y + 0.5 - kWindowY;
            if (dx * dx + dy * dy < 11 * 11)
                c.setPixel(x, y, rgba(0, 0, 0, 0));
        }
    c.nameTag("clock");
    return c;
}

// A gear of n teeth turned by the angle (radians).
void gear(Canvas& c, double cx, double cy, double r, int nTeeth, double angle, Rgba k)
{
    Points pts;
    for (int i = 0; i < nTeeth * 4; ++i) {
        const double a = angle + i * kPi / (nTeeth * 2);
        const double rr = (i % 4 < 2) ? r : r * 0.78;
        pts.push_back({ cx + std::cos(a) * rr, cy + std::sin(a) * rr });
    }
    c.fillPolygon(pts, k);
    c.fillEllipse(cx, cy, r * 0.3, r * 0.3, darker(k, 0.4));
}

// The gears behind the window: eight frames of one turn of a tooth.
Canvas gearsFrame(int nFrame)
{
    Canvas c(48, 48);
    c.fillRect(0, 0, 48, 48, rgba(40, 30, 22));
    const double step = 2 * kPi / 10 / 8;
    gear(c, kWindowX - kGearsX + 3, kWindowY - kGearsY + 3, 14, 10, nFrame * step, rgba(210, 170, 80));
    gear(c, kWindowX - kGearsX - 12, kWindowY - kGearsY - 10, 9, 10, -nFrame * step * 1.55, rgba(170, 130, 60));
    // Only what the window shows: the rest would stick out past the dial.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double dx = x + 0.5 - (kWindowX - kGearsX), dy = y + 0.5 - (kWindowY - kGearsY);
            if (dx * dx + dy * dy > 13 * 13)
                c.setPixel(x, y, rgba(0, 0, 0, 0));
        }
    return c;
}

// The four digits' plate, below the dial: minutes at 42 and 55, seconds at
// 73 and 86 (12 pixels each), the colon between.
Canvas numberPlate()
{
    Canvas c(150, 150);
    c.fillRoundRect(36, 118, 105, 145, 6, kBrassDark);
    c.fillRoundRect(38, 120, 103, 143, 5, rgba(20, 16, 12));
    c.fillEllipse(70, 128, 1.6, 1.6, rgba(255, 196, 70));
    c.fillEllipse(70, 136, 1.6, 1.6, rgba(255, 196, 70));
    c.nameTag("number_bg");
    return c;
}

Canvas clockDigit(int n, bool bChanged)
{
    Canvas c(12, 19);
    if (bChanged)
        c.glow(6, 9, 9, rgba(255, 240, 160, 150));
    c.text(std::to_string(n), Face::SansBold, 15, 6, 0, Align::Centre,
        bChanged ? rgba(255, 250, 220) : rgba(255, 190, 60));
    return c;
}

// The hands point up; their pivots are at (9, 47) and (8, 39).
Canvas minuteHand()
{
    Canvas c(18, 60);
    c.fillPolygon({ { 9, 2 }, { 12.5, 38 }, { 11.5, 58 }, { 6.5, 58 }, { 5.5, 38 } }, rgba(150, 24, 20));
    c.fillEllipse(9, 47, 5, 5, rgba(110, 16, 14));
    c.fillEllipse(9, 47, 2, 2, kBrass);
    return c;
}

Canvas hourHand()
{
    Canvas c(16, 48);
    c.fillPolygon({ { 8, 4 }, { 12.5, 16 }, { 10.5, 36 }, { 11, 47 }, { 5, 47 }, { 5.5, 36 }, { 3.5, 16 } },
        rgba(28, 22, 20));
    c.fillEllipse(8, 16, 2.5, 4, rgba(248, 241, 222));
    c.fillEllipse(8, 39, 5.5, 5.5, rgba(28, 22, 20));
    return c;
}

// Relaxed play: a green ribbon over the digits, the dial left to show the
// time, which stands still.
Canvas relaxedRibbon()
{
    Canvas c(150, 150);
    c.fillPolygon({ { 20, 116 }, { 124, 116 }, { 132, 131 }, { 124, 147 }, { 20, 147 }, { 12, 131 } },
        rgba(30, 70, 40));
    c.fillPolygon({ { 23, 119 }, { 121, 119 }, { 128, 131 }, { 121, 144 }, { 23, 144 }, { 16, 131 } },
        rgba(70, 140, 80));
    c.text("Relaxed", Face::SansBold, 14, 72, 123, Align::Centre, rgba(250, 250, 230), rgba(0, 40, 0, 180));
    return c;
}

void addClock(DataSet& data)
{
    data.addPicture(kChrome, "clock", clockFace());
    data.addPicture(kChrome, "number_bg", numberPlate());
    data.addPlacedPicture(kChrome, "ui_relaxed_overlay", relaxedRibbon());
    for (int n = 0; n < 10; ++n) {
        data.addPicture(kChrome, "digit1_" + std::to_string(n), clockDigit(n, false));
        data.addPicture(kChrome, "digit1_" + std::to_string(n) + "a", clockDigit(n, true));
    }
    data.addPicture(kChrome, "minute_hand", minuteHand());
    data.addPicture(kChrome, "hour_hand", hourHand());
    const std::vector<std::string> gearFrames = numberedFrames("clockgears_", 8);
    for (int i = 0; i < 8; ++i)
        data.addPicture(kChrome, gearFrames[i], gearsFrame(i));
    data.add(kChrome, "clockgears.anim",
        frameAnimation("The clock's gears, written by tools/demodata.", gearFrames, "default loop fps 10"));
    // Tick ... tock, about a second, played back to back in the last minute.
    data.add("audio.dat", "sfx_time_low.ogg", toneOgg({ { 1318.5, 0.0, 0.07 }, { 987.8, 0.5, 0.4 } }, 0.3));
}

// --- The story bar, the item panel, the pause menu ---

// A parchment scroll of 653 x 97 with a slot for the item's picture at
// 20..84 x 10..74 and the text from x 94.
Canvas storyBar()
{
    Canvas c(653, 97);
    c.fillRoundRect(0, 4, 653, 97, 14, rgba(90, 58, 30));
    c.fillRoundRect(4, 8, 649, 97, 11, kParchment);
    c.verticalGradient(6, 10, 647, 30, rgba(255, 248, 225), kParchment);
    c.fillEllipse(10, 52, 8, 44, rgba(200, 175, 130));
    c.fillEllipse(643, 52, 8, 44, rgba(200, 175, 130));
    c.fillRoundRect(18, 12, 86, 80, 6, rgba(160, 125, 80));
    c.fillRoundRect(20, 14, 84, 78, 5, rgba(250, 242, 220));
    c.nameTag("ui_story_popup");
    return c;
}

// A round brass button with a double chevron: "later", "away".
Canvas laterButton(ButtonState state)
{
    Canvas c(40, 40);
    Rgba plate = state == ButtonState::Pressed ? darker(rgba(70, 110, 70), 0.25)
        : state == ButtonState::Highlight      ? lighter(rgba(70, 110, 70), 0.25)
                                               : rgba(70, 110, 70);
    c.fillEllipse(20, 20, 19, 19, state == ButtonState::Highlight ? rgba(235, 190, 70) : kBrassDark);
    c.fillEllipse(20, 20, 16, 16, plate);
    c.glow(15, 13, 12, rgba(255, 255, 255, 60));
    for (int i = 0; i < 2; ++i) {
        double x = 12 + i * 9 + (state == ButtonState::Pressed ? 1 : 0);
        c.line(x, 12, x + 7, 20, 3, rgba(250, 245, 225));
        c.line(x + 7, 20, x, 28, 3, rgba(250, 245, 225));
    }
    return c;
}

// The panel's marker: a small magnifying glass left of each name.
Canvas listMarker()
{
    Canvas c(16, 16);
    drawMagnifier(c, 8, 8, 15, rgba(225, 190, 110));
    return c;
}

// The strike line: a red ink stroke, tinted by the palette as it grows.
Canvas strikeLine()
{
    Canvas c(100, 5);
    c.line(1, 3, 99, 2, 2.6, rgba(230, 60, 40));
    return c;
}

// The colours a finished name runs through: a flash of gold, then the
// muted parchment tone it keeps.
Canvas fadePalette()
{
    const Rgba stops[] = { rgba(255, 255, 255), rgba(255, 236, 120), rgba(255, 170, 60), rgba(255, 226, 140),
        rgba(205, 190, 160) };
    const int n = 32;
    Canvas c(n, 1);
    for (int x = 0; x < n; ++x) {
        const double f = x / double(n - 1) * 4;
        const int i = std::min(3, static_cast<int>(f));
        c.setPixel(x, 0, mix(stops[i], stops[i + 1], f - i));
    }
    return c;
}

void addPanels(DataSet& data)
{
    data.addPicture(kChrome, "ui_story_popup", storyBar());
    const char* apszLater[3] = { "_normal", "_pressed", "_high" };
    for (int i = 0; i < 3; ++i)
        data.addPicture(kChrome, std::string("pz_btn_solvelater") + apszLater[i],
            laterButton(static_cast<ButtonState>(i)));
    data.addPicture(kChrome, "mag_glass_list_active", listMarker());
    data.addPicture(kChrome, "evidence_strikethrough", strikeLine());
    data.addPicture(kChrome, "label_fade_palette", fadePalette());

    Canvas board = paperCard(260, 230, "");
    board.text("Paused", Face::SerifBold, 22, 130, 22, Align::Centre, rgba(70, 40, 20));
    board.line(52, 56, 208, 56, 2, rgba(140, 100, 60));
    board.nameTag("smallmenu_bg");
    data.addPicture(kChrome, "smallmenu_bg", board);
    const ButtonSuffixes kMenuSuffixes = { { "_normal", "_pressed", "_high", nullptr } };
    addButton(data, kChrome, "igm_btn_continue", "Continue", 190, 38, rgba(60, 100, 60), kMenuSuffixes);
    addButton(data, kChrome, "igm_btn_options", "Options", 190, 38, rgba(60, 80, 120), kMenuSuffixes);
    addButton(data, kChrome, "igm_btn_save", "Save and leave", 190, 38, rgba(120, 70, 40), kMenuSuffixes);
}

void addTexts(DataSet& data)
{
    data.addMessage("Tooltip_Hint", "A hint: the pipe shows where something lies.");
    data.addMessage("Tooltip_MagnifyingGlass", "The magnifying glass");
    data.addMessage("Tooltip_SuspectList", "The suspects");
    data.addMessage("CMPR_Item_Of", "%d of %d");
}

} // namespace

void writeCaseScreenData(DataSet& data)
{
    addFrame(data);
    addHud(data);
    addClock(data);
    addPanels(data);
    addTexts(data);
}
