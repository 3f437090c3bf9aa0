// The demo bonus puzzle ("bonusgame.txt", finalpuzzle.dat): a laboratory
// wall of glass pipes fed by a red, a yellow and a blue flask, a splitter
// that takes turns and two turnable valves, three outlets over the floor,
// and the trolley with its five test tubes, their colour labels, the
// coloured layers a tube fills with, and the smoke of a tube that bursts;
// the clock, the menu button, the sounds and the results' texts.
//
// Pictures that stand at their place on the screen (valves, the clock's
// frame, the menu button, the foreground) are drawn on the whole screen and
// stored trimmed with their place. Every picture of the trolley is drawn in
// one common frame of kFrameW x kFrameH, the body's lower edge at kBodyBottom
// in its middle, so the game gives them all one insertion point.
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

const char* const kPlace = "finalpuzzle.dat";
const char* const kSounds = "audio.dat";
const int kScreenW = 800, kScreenH = 600;

const char* const kColourNames[] = { "red", "yellow", "blue" };
const Rgba kColours[] = { rgba(215, 45, 45), rgba(245, 205, 40), rgba(45, 95, 220) };

// The network: flasks, the splitter, the valves (their centres) and the
// outlets; every pipe runs between centres, so a drop glides into a valve
// and out again.
const int kFlaskY = 60;
const int kRedX = 340, kYellowX = 400, kBlueX = 460;
const int kSplitX = 400, kSplitY = 150;
const int kValve1X = 340, kValve1Y = 240, kValve2X = 460, kValve2Y = 300;
const int kValveR = 26;
const int kOutletY = 390;
const int kOutlets[] = { 280, 400, 520 };

struct Pipe {
    const char* pszFrom;
    const char* pszFromSide;
    const char* pszTo;
    const char* pszToSide;
    std::vector<std::pair<int, int>> points;
};

const std::vector<Pipe>& pipes()
{
    static const std::vector<Pipe> s_pipes = {
        { "red", "down", "valve1", "up", { { kRedX, kFlaskY }, { kValve1X, kValve1Y } } },
        { "yellow", "down", "split", "up", { { kYellowX, kFlaskY }, { kSplitX, kSplitY } } },
        { "blue", "down", "valve2", "up", { { kBlueX, kFlaskY }, { kValve2X, kValve2Y } } },
        { "split", "left", "valve1", "up", { { kSplitX, kSplitY }, { kValve1X, kSplitY }, { kValve1X, kValve1Y } } },
        { "split", "right", "valve2", "up", { { kSplitX, kSplitY }, { kValve2X, kSplitY }, { kValve2X, kValve2Y } } },
        { "valve1", "left", "outlet1", "up",
            { { kValve1X, kValve1Y }, { kOutlets[0], kValve1Y }, { kOutlets[0], kOutletY } } },
        { "valve1", "right", "outlet2", "up",
            { { kValve1X, kValve1Y }, { kOutlets[1], kValve1Y }, { kOutlets[1], kOutletY } } },
        { "valve2", "left", "outlet2", "up",
            { { kValve2X, kValve2Y }, { kOutlets[1], kValve2Y }, { kOutlets[1], kOutletY } } },
        { "valve2", "right", "outlet3", "up",
            { { kValve2X, kValve2Y }, { kOutlets[2], kValve2Y }, { kOutlets[2], kOutletY } } },
    };
    return s_pipes;
}

// The trolley: its common frame, the middle of the body's lower edge, and
// the tubes' places (index order of the game: "03", "02", "04", "01", "05").
const int kFrameW = 400, kFrameH = 240, kMiddle = 200, kBodyBottom = 200;
const int kTubeOffsets[] = { 0, -60, 60, -120, 120 };
const char* const kTubePlaces[] = { "03", "02", "04", "01", "05" };
const int kTubeTop = 55, kTubeBottom = 163, kTubeHalf = 16;
const int kLayerTop = 68, kLayerBottom = 158, kLayers = 4;
// Where the trolley may rest: outlets and tube mouths meet at several.
const int kSnapPositions[] = { 160, 220, 280, 340, 400, 460, 520, 580, 640 };

// A glass pipe along the points: a pale tube with a bright rim.
void drawPipe(Canvas& c, const std::vector<std::pair<int, int>>& points)
{
    for (size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].first, y0 = points[i - 1].second;
        const double x1 = points[i].first, y1 = points[i].second;
        c.line(x0, y0, x1, y1, 18, rgba(150, 165, 175));
        c.line(x0, y0, x1, y1, 12, rgba(215, 230, 235));
    }
    for (const std::pair<int, int>& p : points)
        c.fillEllipse(p.first, p.second, 9, 9, rgba(215, 230, 235));
}

// A round flask of the colour with a neck down into its pipe.
void drawFlask(Canvas& c, int x, Rgba colour)
{
    c.fillRect(x - 7, 34, x + 7, kFlaskY + 6, rgba(200, 215, 220));
    c.fillEllipse(x, 24, 24, 20, rgba(225, 235, 240));
    c.fillEllipse(x, 27, 19, 14, colour);
    c.fillEllipse(x - 8, 18, 5, 4, rgba(255, 255, 255, 180));
}

Canvas background()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(58, 70, 78), rgba(36, 44, 50));
    // Tiles of the laboratory wall.
    for (int y = 0; y < 560; y += 40)
        c.line(0, y, kScreenW, y, 1, rgba(70, 84, 92));
    for (int y = 0; y < 560; y += 40)
        for (int x = (y / 40) % 2 ? 0 : 40; x < kScreenW; x += 80)
            c.line(x, y, x, y + 40, 1, rgba(70, 84, 92));
    // The floor the trolley rolls on.
    c.verticalGradient(0, 560, kScreenW, kScreenH, rgba(110, 78, 48), rgba(80, 54, 32));
    c.line(0, 560, kScreenW, 560, 3, rgba(60, 40, 24));
    for (const Pipe& pipe : pipes())
        drawPipe(c, pipe.points);
    // The splitter: a brass knot that sends drops left and right in turn.
    c.fillEllipse(kSplitX, kSplitY, 17, 17, rgba(180, 140, 60));
    c.ring(kSplitX, kSplitY, 17, 12, rgba(230, 195, 110));
    c.text("splitter", Face::Sans, 10, kSplitX, kSplitY + 20, Align::Centre, rgba(220, 215, 190));
    // The outlets: brass nozzles over the floor.
    for (int x : kOutlets) {
        c.fillRect(x - 11, kOutletY - 18, x + 11, kOutletY + 4, rgba(170, 130, 60));
        c.fillPolygon({ { x - 11.0, kOutletY + 4.0 }, { x + 11.0, kOutletY + 4.0 }, { x + 5.0, kOutletY + 14.0 },
                          { x - 5.0, kOutletY + 14.0 } },
            rgba(140, 105, 45));
    }
    const int kFlasks[] = { kRedX, kYellowX, kBlueX };
    for (int i = 0; i < 3; ++i)
        drawFlask(c, kFlasks[i], kColours[i]);
    // How to play, on a card to the left.
    c.fillRoundRect(18, 130, 242, 330, 10, rgba(235, 225, 200, 235));
    c.text("The colour lab", Face::SerifBold, 20, 130, 140, Align::Centre, rgba(70, 45, 25));
    c.wrappedText("Drag the trolley under the outlets. Click a valve to turn it. Fill each tube with the colours "
                  "shown on its labels: a wrong drop makes it burst. A full tray brings a bigger one and 20 seconds "
                  "more.",
        Face::Sans, 13, 130, 172, 205, rgba(60, 45, 30));
    c.nameTag("final_puzzle_bg");
    return c;
}

// In front of the drops: the flasks' glass and the nozzles' mouths, so a
// drop seems to leave its flask and vanish into its outlet.
Canvas foreground()
{
    Canvas c(kScreenW, kScreenH);
    for (int x : kOutlets) {
        c.fillRect(x - 11, kOutletY - 18, x + 11, kOutletY + 4, rgba(170, 130, 60));
        c.fillRect(x - 11, kOutletY - 18, x - 6, kOutletY + 4, rgba(210, 170, 90));
    }
    const int kFlasks[] = { kRedX, kYellowX, kBlueX };
    for (int i = 0; i < 3; ++i) {
        c.fillRect(kFlasks[i] - 8, 34, kFlasks[i] + 8, kFlaskY + 8, rgba(190, 205, 212));
        c.fillRect(kFlasks[i] - 8, 34, kFlasks[i] - 4, kFlaskY + 8, rgba(235, 242, 245));
    }
    return c;
}

// A valve at its place: a brass disc with two curved channels, joining up
// with right and left with down (its first turn).
Canvas valve(int cx, int cy, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    c.fillEllipse(cx, cy, kValveR, kValveR, rgba(150, 110, 45));
    c.ring(cx, cy, kValveR, kValveR - 4, rgba(225, 185, 95));
    const double r = kValveR;
    const int kSteps = 24;
    for (int corner = 0; corner < 2; ++corner) {
        // Quarter circles about the top-right and the bottom-left corners.
        const double ox = corner == 0 ? cx + r : cx - r, oy = corner == 0 ? cy - r : cy + r;
        const double a0 = corner == 0 ? kPi / 2 : 3 * kPi / 2;
        for (int k = 0; k < kSteps; ++k) {
            const double a = a0 + kPi / 2 * k / kSteps, b = a0 + kPi / 2 * (k + 1) / kSteps;
            c.line(ox + r * std::cos(a), oy + r * std::sin(a), ox + r * std::cos(b), oy + r * std::sin(b), 10,
                rgba(215, 230, 235));
        }
    }
    c.fillEllipse(cx, cy, 4, 4, rgba(90, 60, 25));
    c.text(sName.substr(sName.size() - 1), Face::SansBold, 9, cx - 12, cy + 8, Align::Centre, rgba(60, 35, 15));
    return c;
}

// A drop of the colour, centred on its own small canvas.
Canvas drop(Rgba colour)
{
    Canvas c(16, 20);
    c.fillPolygon({ { 8.0, 1.0 }, { 13.0, 10.0 }, { 3.0, 10.0 } }, colour);
    c.fillEllipse(8, 12.5, 6, 6.5, colour);
    c.fillEllipse(6, 12, 1.8, 2.2, rgba(255, 255, 255, 170));
    return c;
}

// The clock's frame under its four digits (x 28, 47, 75, 94; y 54).
Canvas clockFrame()
{
    Canvas c(kScreenW, kScreenH);
    c.fillRoundRect(14, 30, 128, 94, 8, rgba(40, 30, 22));
    c.bevel(14, 30, 128, 94, 3, rgba(200, 160, 90), rgba(90, 60, 30), false);
    c.fillRect(24, 50, 118, 86, rgba(15, 12, 10));
    c.text("time", Face::Sans, 10, 71, 35, Align::Centre, rgba(220, 190, 130));
    c.fillEllipse(69, 62, 2.5, 2.5, rgba(250, 180, 60));
    c.fillEllipse(69, 74, 2.5, 2.5, rgba(250, 180, 60));
    c.text("final_puzzle_ui_digit_frame", Face::Sans, 8, 71, 96, Align::Centre, rgba(200, 200, 200));
    return c;
}

Canvas digit(char cDigit)
{
    Canvas c(17, 28);
    c.text(std::string(1, cDigit), Face::SansBold, 24, 8.5, -1, Align::Centre, rgba(250, 180, 60));
    return c;
}

// --- The trolley, in its common frame ---

int tubeX(int nTube) { return kMiddle + kTubeOffsets[nTube]; }

Canvas trolleyBody()
{
    Canvas c(kFrameW, kFrameH);
    c.fillRoundRect(30, kBodyBottom - 36, kFrameW - 30, kBodyBottom, 6, rgba(150, 100, 55));
    c.bevel(30, kBodyBottom - 36, kFrameW - 30, kBodyBottom, 3, rgba(200, 150, 95), rgba(95, 60, 30), false);
    // The tube rack's rail.
    c.fillRect(40, kTubeBottom - 4, kFrameW - 40, kTubeBottom + 2, rgba(120, 120, 130));
    c.text("final_puzzle_trolley", Face::Sans, 8, kMiddle, kBodyBottom - 11, Align::Centre, rgba(60, 35, 15));
    return c;
}

Canvas wheel(int cx)
{
    Canvas c(kFrameW, kFrameH);
    c.fillEllipse(cx, kBodyBottom, 15, 15, rgba(40, 40, 45));
    c.fillEllipse(cx, kBodyBottom, 6, 6, rgba(160, 160, 170));
    // Spokes, so that the rolling shows.
    for (int i = 0; i < 3; ++i) {
        const double a = kPi * i / 3;
        c.line(cx - 12 * std::cos(a), kBodyBottom - 12 * std::sin(a), cx + 12 * std::cos(a),
            kBodyBottom + 12 * std::sin(a), 2, rgba(150, 150, 160));
    }
    return c;
}

Canvas tubeGlass(int nTube)
{
    Canvas c(kFrameW, kFrameH);
    const int x = tubeX(nTube);
    c.fillRoundRect(x - kTubeHalf, kTubeTop, x + kTubeHalf, kTubeBottom, 12, rgba(200, 225, 240, 70));
    c.fillRect(x - kTubeHalf, kTubeTop, x - kTubeHalf + 2, kTubeBottom - 10, rgba(230, 245, 255, 200));
    c.fillRect(x + kTubeHalf - 2, kTubeTop, x + kTubeHalf, kTubeBottom - 10, rgba(230, 245, 255, 200));
    c.fillRect(x - kTubeHalf - 3, kTubeTop - 3, x + kTubeHalf + 3, kTubeTop + 2, rgba(230, 245, 255, 220));
    c.fillRect(x - kTubeHalf + 5, kTubeTop + 8, x - kTubeHalf + 8, kTubeBottom - 20, rgba(255, 255, 255, 120));
    return c;
}

Canvas graduations(int nTube)
{
    Canvas c(kFrameW, kFrameH);
    const int x = tubeX(nTube);
    const double fLayer = (kLayerBottom - kLayerTop) / static_cast<double>(kLayers);
    for (int k = 1; k <= kLayers; ++k) {
        const double y = kLayerBottom - fLayer * k;
        c.line(x + 6, y, x + kTubeHalf - 3, y, 1.5, rgba(40, 60, 80, 220));
    }
    return c;
}

// Layer n (from 1, counted from the bottom) of a colour in a tube.
Canvas layer(int nTube, int n, Rgba colour)
{
    Canvas c(kFrameW, kFrameH);
    const int x = tubeX(nTube);
    const double fLayer = (kLayerBottom - kLayerTop) / static_cast<double>(kLayers);
    const double yBottom = kLayerBottom - fLayer * (n - 1), yTop = kLayerBottom - fLayer * n;
    if (n == 1)
        c.fillRoundRect(x - kTubeHalf + 4, yTop, x + kTubeHalf - 4, yBottom, 8, colour);
    else
        c.fillRect(x - kTubeHalf + 4, static_cast<int>(yTop), x + kTubeHalf - 4, static_cast<int>(yBottom), colour);
    c.line(x - kTubeHalf + 5, yTop + 1, x + kTubeHalf - 5, yTop + 1, 1.5, lighter(colour, 0.4));
    return c;
}

// Label n of a tube: a colour dot on the trolley's front under the tube,
// two to a row.
Canvas label(int nTube, int n, Rgba colour)
{
    Canvas c(kFrameW, kFrameH);
    const double x = tubeX(nTube) - 8 + 16 * ((n - 1) % 2), y = kBodyBottom - 27 + 13 * ((n - 1) / 2);
    c.fillEllipse(x, y, 6.5, 6.5, rgba(30, 20, 10));
    c.fillEllipse(x, y, 5, 5, colour);
    return c;
}

// A puff of smoke at frame k of kSmokeFrames, centred on a 136 x 136
// canvas; the animation puts its middle over the tube.
const int kSmokeFrames = 8;
Canvas smoke(int k)
{
    Canvas c(136, 136);
    const double f = (k + 1) / static_cast<double>(kSmokeFrames);
    const int nAlpha = static_cast<int>(230 * (1.0 - 0.8 * f));
    const double r = 18 + 40 * f;
    const double aPuffs[][2] = { { 0, 0 }, { -0.6, -0.3 }, { 0.6, -0.25 }, { -0.3, 0.45 }, { 0.35, 0.5 } };
    for (const auto& puff : aPuffs)
        c.fillEllipse(68 + puff[0] * r, 68 + puff[1] * r, r * 0.62, r * 0.62, rgba(200, 200, 195, nAlpha));
    if (k < 3)
        c.fillEllipse(68, 68, 12 + 6 * k, 12 + 6 * k, rgba(255, 200, 80, 200 - 60 * k));
    return c;
}

std::string script()
{
    std::string s = "# The demo bonus puzzle, written by tools/demodata.\n"
                    "Background final_puzzle_bg\n"
                    "Foreground final_puzzle_fg\n"
                    "Source red red\nSource yellow yellow\nSource blue blue\n"
                    "YJunction split\n"
                    "FourWay valve1 final_puzzle_fourway_1\nFourWay valve2 final_puzzle_fourway_2\n";
    for (int i = 0; i < 3; ++i)
        s += "Sink outlet" + std::to_string(i + 1) + " " + std::to_string(kOutlets[i]) + "\n";
    for (const Pipe& pipe : pipes()) {
        s += std::string("Path ") + pipe.pszFrom + " " + pipe.pszFromSide + " " + pipe.pszTo + " " + pipe.pszToSide
            + "\n";
        for (const std::pair<int, int>& p : pipe.points)
            s += "Point " + std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
    }
    for (int x : kSnapPositions)
        s += "SnapPosition " + std::to_string(x) + "\n";
    for (int nOffset : kTubeOffsets)
        s += "TrolleyTube " + std::to_string(nOffset) + "\n";
    return s;
}

// The trolley's pictures, each stored trimmed with its place in the common
// frame.
void writeTrolley(DataSet& data)
{
    data.addPlacedPicture(kPlace, "final_puzzle_trolley", trolleyBody(), false);
    data.addPlacedPicture(kPlace, "final_puzzle_trolley_wheel_left", wheel(70), false);
    data.addPlacedPicture(kPlace, "final_puzzle_trolley_wheel_right", wheel(kFrameW - 70), false);
    for (int t = 0; t < 5; ++t) {
        const std::string sPlace = kTubePlaces[t];
        data.addPlacedPicture(kPlace, "final_puzzle_testtube_pos_" + sPlace, tubeGlass(t), false);
        data.addPlacedPicture(kPlace, "final_puzzle_graduations_pos_" + sPlace, graduations(t), false);
        for (int nColour = 0; nColour < 3; ++nColour)
            for (int n = 1; n <= kLayers; ++n) {
                char szSuffix[32];
                std::snprintf(szSuffix, sizeof szSuffix, "_pos_%s_%02d", kTubePlaces[t], n);
                const std::string sColour = kColourNames[nColour];
                data.addPlacedPicture(kPlace, "final_puzzle_" + sColour + szSuffix, layer(t, n, kColours[nColour]),
                    false);
                data.addPlacedPicture(kPlace, "final_puzzle_" + sColour + "_label" + szSuffix,
                    label(t, n, kColours[nColour]), false);
            }
    }
    const std::vector<std::string> smokeFrames = numberedFrames("fp_smoke_", kSmokeFrames);
    for (int k = 0; k < kSmokeFrames; ++k)
        data.addPicture(kPlace, smokeFrames[k], smoke(k));
    data.add(kPlace, "fp_smoke.anim",
        frameAnimation("A bursting test tube's smoke, written by tools/demodata.", smokeFrames, "default fps 12",
            "0 158", "default"));
}

} // namespace

void writeBonusPuzzleData(DataSet& data)
{
    data.add(kPlace, "bonusgame.txt", script());
    data.addPicture(kPlace, "final_puzzle_bg", background(), true);
    data.addPlacedPicture(kPlace, "final_puzzle_fg", foreground(), false);
    data.addPlacedPicture(kPlace, "final_puzzle_fourway_1", valve(kValve1X, kValve1Y, "final_puzzle_fourway_1"), false);
    data.addPlacedPicture(kPlace, "final_puzzle_fourway_2", valve(kValve2X, kValve2Y, "final_puzzle_fourway_2"), false);
    for (int i = 0; i < 3; ++i)
        data.addPicture(kPlace, std::string("final_puzzle_drop_") + kColourNames[i], drop(kColours[i]));
    data.addPlacedPicture(kPlace, "final_puzzle_ui_digit_frame", clockFrame(), false);
    for (char cDigit = '0'; cDigit <= '9'; ++cDigit)
        data.addPicture(kPlace, std::string("ui_digit_") + cDigit + "_lg_a", digit(cDigit));
    const ButtonState kStates[] = { ButtonState::Normal, ButtonState::Pressed, ButtonState::Highlight };
    const char* const kFaces[] = { "_normal", "_pressed", "_high" };
    for (int i = 0; i < 3; ++i) {
        Canvas screen(kScreenW, kScreenH);
        screen.paste(buttonFace(100, 36, "Menu", rgba(120, 80, 40), kStates[i]), 684, 18);
        data.addPlacedPicture(kPlace, std::string("final_puzzle_button_menu") + kFaces[i], screen, false);
    }
    writeTrolley(data);

    data.add(kSounds, "sfx_slide.ogg", toneOgg({ { 82.0, 0.0, 0.35 }, { 87.0, 0.05, 0.3 } }, 0.3));
    data.add(kSounds, "sfx_drip1.ogg", toneOgg({ { 1318.5, 0.0, 0.06 }, { 987.8, 0.05, 0.08 } }, 0.35));
    data.add(kSounds, "sfx_drip2.ogg", toneOgg({ { 1174.7, 0.0, 0.06 }, { 880.0, 0.05, 0.08 } }, 0.35));
    data.add(kSounds, "sfx_drip3.ogg", toneOgg({ { 1396.9, 0.0, 0.05 }, { 1046.5, 0.04, 0.09 } }, 0.35));
    data.add(kSounds, "sfx_drip_correct.ogg", toneOgg({ { 880.0, 0.0, 0.08 }, { 1318.5, 0.07, 0.16 } }, 0.4));
    data.add(kSounds, "sfx_chemistry_reaction.ogg",
        toneOgg({ { 98.0, 0.0, 0.25 }, { 73.4, 0.08, 0.35 }, { 196.0, 0.0, 0.08 } }, 0.5));
    data.addShared(kSounds, "sfx_puzzle_correct_match.ogg",
        toneOgg({ { 523.3, 0.0, 0.12 }, { 659.3, 0.1, 0.12 }, { 784.0, 0.2, 0.25 } }, 0.45));

    data.addMessage("BMGoodTubes", "Tubes filled");
    data.addMessage("BMGoodTrays", "Trays filled");
    data.addMessage("BMExplosions", "Tubes burst");
    data.addMessage("BMWastedDrops", "Drops wasted");
    data.addMessage("BMYourScore", "Your score");
    data.addMessage("TIP_BonusGame",
        "Drag the trolley so its tubes stand under the outlets, and click the valves to turn the drops' way.");
}
