// The demo case's own puzzle, the statue with eight arms
// ("c03_s01_arms.txt", engine "kalistatue", case_3.dat): a complete,
// solvable puzzle with its pictures, remarks and sounds made here.
//
// Every picture of the statue is drawn over the whole screen (transparent
// but for its part), so each stands where it was drawn with the statue's
// point at (0, 0) and hit tests only its own pixels. Parts carry their name
// in tiny text on their own pixels (a corner tag would land on the same
// spot for all of them).
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>

namespace {

const char* const kSounds = "audio.dat";
const char* const kStatuePlace = "case_3.dat";
const int kScreenW = 800, kScreenH = 600;
const double kPi = 3.14159265358979323846;

// The statue: shoulders either side of the torso, one row of arms per
// height, each arm swinging through four angles (degrees above the
// horizontal, outward); arm k of a side belongs at angle k, so the set
// statue fans its arms from the top pair raised to the bottom pair lowered.
const double kShoulderLeftX = 368, kShoulderRightX = 432, kShoulderTopY = 238, kRowGap = 40;
const double kArmLength = 118;
const double kAngles[4] = { 50, 16, -18, -52 };
const Rgba kStone = rgba(150, 140, 125);
// One colour per height, the same on both sides, so pairs read as pairs.
const Rgba kArmColours[4] = { rgba(196, 92, 70), rgba(210, 170, 60), rgba(90, 160, 110), rgba(90, 130, 200) };

double shoulderY(int k) { return kShoulderTopY + kRowGap * k; }

// The hand's point of arm k of a side at the angle index.
std::pair<double, double> handPoint(bool bLeft, int k, int nAngle)
{
    double a = kAngles[nAngle] * kPi / 180.0;
    double x0 = bLeft ? kShoulderLeftX : kShoulderRightX;
    double dx = std::cos(a) * kArmLength;
    return { bLeft ? x0 - dx : x0 + dx, shoulderY(k) - std::sin(a) * kArmLength };
}

Canvas armPicture(bool bLeft, int k, int nPosition, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    double x0 = bLeft ? kShoulderLeftX : kShoulderRightX, y0 = shoulderY(k);
    std::pair<double, double> hand = handPoint(bLeft, k, nPosition);
    c.line(x0, y0, hand.first, hand.second, 17, darker(kArmColours[k], 0.35));
    c.line(x0, y0, hand.first, hand.second, 12, kArmColours[k]);
    c.fillEllipse(hand.first, hand.second, 13, 13, darker(kArmColours[k], 0.35));
    c.fillEllipse(hand.first, hand.second, 10, 10, lighter(kArmColours[k], 0.3));
    tinyTag(c, sName.substr(13), hand.first, hand.second + 12);
    return c;
}

void writeStatue(DataSet& data)
{
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(52, 40, 70), rgba(22, 18, 30));
    bg.text("The statue of many arms", Face::SerifBold, 30, 400, 14, Align::Centre, rgba(250, 236, 210),
        rgba(0, 0, 0, 160));
    bg.wrappedText("Click an arm to swing it. Set every arm on its faint shadow and the statue gives up its box.",
        Face::Sans, 15, 400, 54, 640, rgba(230, 222, 205), rgba(0, 0, 0, 140));
    // The alcove, the pedestal, the body and the head.
    bg.fillRoundRect(200, 110, 600, 560, 40, rgba(40, 30, 54));
    bg.fillRoundRect(250, 430, 550, 540, 10, darker(kStone, 0.25));
    bg.fillRoundRect(256, 436, 544, 534, 8, kStone);
    // The shadows of the arms' places: where each one belongs.
    for (int k = 0; k < 4; ++k)
        for (bool bLeft : { true, false }) {
            std::pair<double, double> hand = handPoint(bLeft, k, k);
            double x0 = bLeft ? kShoulderLeftX : kShoulderRightX;
            bg.line(x0, shoulderY(k), hand.first, hand.second, 12, mix(kArmColours[k], rgba(40, 30, 54), 0.72));
            bg.fillEllipse(hand.first, hand.second, 10, 10, mix(kArmColours[k], rgba(40, 30, 54), 0.72));
        }
    bg.fillEllipse(400, 320, 62, 120, darker(kStone, 0.2));
    bg.fillEllipse(400, 320, 56, 114, kStone);
    bg.fillEllipse(400, 175, 40, 44, kStone);
    bg.fillEllipse(386, 170, 5, 4, rgba(40, 30, 30));
    bg.fillEllipse(414, 170, 5, 4, rgba(40, 30, 30));
    bg.nameTag("c03_s01_arms_bg");
    data.addPicture(kStatuePlace, "c03_s01_arms_bg", bg, true);

    for (int k = 0; k < 4; ++k)
        for (int p = 0; p < 4; ++p)
            for (bool bLeft : { true, false }) {
                std::string sName = std::string("c03_s01_arms_") + (bLeft ? "l" : "r") + std::to_string(k + 1) + "_"
                    + std::to_string(p + 1);
                data.addPicture(kStatuePlace, sName, armPicture(bLeft, k, p, sName));
            }

    // The shoulder caps over the arms' roots.
    Canvas overlay(kScreenW, kScreenH);
    for (int k = 0; k < 4; ++k)
        for (double x : { kShoulderLeftX, kShoulderRightX }) {
            overlay.fillEllipse(x, shoulderY(k), 14, 14, darker(kStone, 0.3));
            overlay.fillEllipse(x, shoulderY(k), 11, 11, lighter(kStone, 0.15));
        }
    data.addPicture(kStatuePlace, "c03_s01_arms_front_overlay", overlay);

    // The tail, curled down on the pedestal or raised over it.
    for (bool bUp : { false, true }) {
        Canvas tail(kScreenW, kScreenH);
        Points curl;
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            double x = 470 + 90 * t;
            double y = bUp ? 420 - 170 * t + 40 * t * t : 420 + 60 * t * t;
            curl.push_back({ x, y });
        }
        for (size_t i = 1; i < curl.size(); ++i)
            tail.line(curl[i - 1].first, curl[i - 1].second, curl[i].first, curl[i].second, 12 - 6.0 * i / curl.size(),
                rgba(120, 96, 70));
        tail.fillEllipse(curl.back().first, curl.back().second, 9, 9, rgba(170, 60, 50));
        std::string sName = bUp ? "c03_s01_arms_tail_up" : "c03_s01_arms_tail_down";
        tinyTag(tail, sName.substr(13), curl.back().first, curl.back().second + 10);
        data.addPicture(kStatuePlace, sName, tail);
    }

    // The drawer in the pedestal's front.
    Canvas drawer(kScreenW, kScreenH);
    drawer.fillRoundRect(330, 470, 470, 520, 4, rgba(96, 70, 44));
    drawer.bevel(330, 470, 470, 520, 3, rgba(150, 120, 80), rgba(50, 34, 20), false);
    drawer.fillEllipse(400, 495, 8, 5, rgba(220, 190, 100));
    tinyTag(drawer, "drawer", 400, 504);
    data.addPicture(kStatuePlace, "c03_s01_drawer", drawer);

    // The box that opens on the pedestal when the arms are set, a key in it.
    Canvas box(kScreenW, kScreenH);
    box.fillRect(360, 400, 440, 436, rgba(120, 80, 40));
    box.fillPolygon({ { 360, 400 }, { 440, 400 }, { 452, 366 }, { 372, 366 } }, rgba(160, 110, 56));
    box.glow(400, 404, 40, rgba(255, 230, 140, 160));
    drawKey(box, 400, 412, 26, rgba(240, 200, 80));
    tinyTag(box, "box_open", 400, 422);
    data.addPicture(kStatuePlace, "c03_s01_arms_box_open", box);

    data.add(kStatuePlace, "c03_s01_arms.txt",
        "# The statue of many arms: swing each arm onto its shadow.\n"
        "Background c03_s01_arms_bg 0 0\n"
        "TimeToEnd 2\n");
    data.addMessage("c03s01_kalitaildn", "The tail will not move while the arms are wrong.");
    data.addMessage("c03s01_drawer", "The drawer is locked fast. Something else must open first.");
    data.addShared(kSounds, "sfx_puzzle_twist.ogg", toneOgg({ { 440.0, 0.0, 0.05 }, { 523.3, 0.05, 0.07 } }, 0.3));
    data.addShared(kSounds, "sfx_display_open.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.15, 0.2 }, { 784.0, 0.3, 0.4 } }, 0.35));
}

} // namespace

void writeDemoCaseData(DataSet& data) { writeStatue(data); }
