// The demo case played on the city map: its step file "c01.txt" (case_1.dat),
// the map (map.dat: sky, clouds, boats, the river, the places of the case
// with their pins, the scroll under a place's name, "map_locations.txt"),
// and its own puzzle, the statue with eight arms ("c03_s01_arms.txt",
// engine "kalistatue", case_3.dat), a complete, solvable puzzle with its
// pictures, remarks, help, hint and sounds made here.
//
// Every picture of the statue is drawn over the whole screen (transparent
// but for its part), so each stands where it was drawn with the statue's
// point at (0, 0) and hit tests only its own pixels. Parts carry their name
// in tiny text on their own pixels (a corner tag would land on the same
// spot for all of them).
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>

namespace {

const char* const kSounds = "audio.dat";
const char* const kStatuePlace = "case_3.dat";
const int kScreenW = 800, kScreenH = 600;

const char* const kStatueHelp =
    "Click an arm to swing it. Set every arm on its faint shadow and the statue gives up its box.";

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
    double a = kAngles[nAngle] * M_PI / 180.0;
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

// The hint's picture, pinned beside its note: the statue set, each pair of
// arms on its own shadow, a third of its size.
Canvas statueHintPicture(const std::string& sName)
{
    Canvas c(150, 146);
    c.fillRect(0, 0, 150, 146, rgba(245, 240, 225));
    c.fillRect(6, 6, 144, 108, rgba(40, 30, 54));
    const double s = 0.31;
    auto at = [s](double x, double y) { return std::make_pair(75 + (x - 400) * s, 58 + (y - 291) * s); };
    const auto body = at(400, 320), head = at(400, 175);
    c.fillEllipse(body.first, body.second, 56 * s, 114 * s, kStone);
    c.fillEllipse(head.first, head.second, 40 * s, 44 * s, kStone);
    for (int k = 0; k < 4; ++k)
        for (bool bLeft : { true, false }) {
            const auto shoulder = at(bLeft ? kShoulderLeftX : kShoulderRightX, shoulderY(k));
            const std::pair<double, double> hand = handPoint(bLeft, k, k);
            const auto h = at(hand.first, hand.second);
            c.line(shoulder.first, shoulder.second, h.first, h.second, 4, kArmColours[k]);
            c.fillEllipse(h.first, h.second, 3.5, 3.5, lighter(kArmColours[k], 0.3));
        }
    c.text("set like this", Face::Serif, 12, 75, 111, Align::Centre, rgba(60, 40, 20));
    c.nameTag(sName);
    return c;
}

void writeStatue(DataSet& data)
{
    Canvas bg(kScreenW, kScreenH);
    bg.verticalGradient(rgba(52, 40, 70), rgba(22, 18, 30));
    // Title and instructions clear of the chrome's help column.
    bg.text("The statue of many arms", Face::SerifBold, 30, kPuzzleTextMidX, 14, Align::Centre, rgba(250, 236, 210),
        rgba(0, 0, 0, 160));
    bg.wrappedText(kStatueHelp, Face::Sans, 15, kPuzzleTextMidX, 54, kPuzzleTextWidth, rgba(230, 222, 205),
        rgba(0, 0, 0, 140));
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
    // The chrome asks for the help and the hint under the puzzle's name: the
    // case's, the developer page's (whose help the launcher's data gives)
    // and the launcher's, named after the script. The hint's picture is
    // named after it too ("::" as "_", in lower case).
    const struct {
        const char* pszName;
        const char* pszPicture;
        bool bHelp;
    } kNames[] = { { "kalistatue::c01_statue", "kalistatue_c01_statue_hint", true },
        { "kalistatue::demo", "kalistatue_demo_hint", false }, { "c03_s01_arms.txt", "c03_s01_arms.txt_hint", true } };
    for (const auto& name : kNames) {
        if (name.bHelp)
            data.addMessage(std::string("HT_") + name.pszName, kStatueHelp);
        data.addMessage(std::string("HINT_PUZZLE_") + name.pszName,
            "Each pair of arms has its own colour and its own shadow. The top pair points up, each pair below it a "
            "step lower, the bottom pair down.");
        data.addPicture(kStatuePlace, name.pszPicture, statueHintPicture(name.pszPicture));
    }
    data.addMessage("c03s01_kalitaildn", "The tail will not move while the arms are wrong.");
    data.addMessage("c03s01_drawer", "The drawer is locked fast. Something else must open first.");
    data.addShared(kSounds, "sfx_puzzle_twist.ogg", toneOgg({ { 440.0, 0.0, 0.05 }, { 523.3, 0.05, 0.07 } }, 0.3));
    data.addShared(kSounds, "sfx_display_open.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.15, 0.2 }, { 784.0, 0.3, 0.4 } }, 0.35));
}

// --- The city map ------------------------------------------------------------
//
// The map fills the screen right of the case screens' left panel; its top
// band is open sky where the two cloud layers drift (they stand below the
// map picture). The river winds from the bottom left to the harbour on the
// right, under the boats' paths.

const char* const kMapPlace = "map.dat";
const char* const kCasePlace = "case_1.dat";
const Rgba kParchment = rgba(226, 210, 170);
const Rgba kWater = rgba(92, 140, 170);
const int kHorizon = 118;

// The river's middle line, bottom left to the right edge.
const Points kRiver = { { 150, 600 }, { 230, 560 }, { 300, 480 }, { 380, 410 }, { 470, 335 }, { 560, 318 },
    { 650, 355 }, { 720, 362 }, { 800, 368 } };

// The places of the demo case: the picture's name, its point, its caption,
// the string key of its name and the name.
struct Place {
    const char* pszName;
    int x, y;
    Rgba roof;
    const char* pszKey;
    const char* pszLabel;
};
const Place kPlaces[] = {
    { "map_loc_lantern", 250, 250, rgba(170, 60, 40), "LOC_LANTERN", "Lantern Street" },
    { "map_loc_gallery", 560, 200, rgba(60, 90, 160), "LOC_GALLERY", "The Harbour Gallery" },
    { "map_loc_museum", 420, 470, rgba(120, 80, 150), "LOC_MUSEUM", "The Museum of Curiosities" },
    { "map_loc_dock", 700, 450, rgba(60, 130, 80), "LOC_DOCK", "The Old Dock" },
};

void riverPath(Canvas& c, double fWidth, Rgba colour)
{
    for (size_t i = 1; i < kRiver.size(); ++i)
        c.line(kRiver[i - 1].first, kRiver[i - 1].second, kRiver[i].first, kRiver[i].second, fWidth, colour);
    for (const auto& p : kRiver)
        c.fillEllipse(p.first, p.second, fWidth / 2, fWidth / 2, colour);
}

Canvas mapBackground()
{
    Canvas c(kScreenW, kScreenH);
    // The parchment land under the sky band, its edge a soft hill line.
    Points land = { { 0, kScreenH } };
    for (int x = 0; x <= kScreenW; x += 20)
        land.push_back({ x, kHorizon + 8 * std::sin(x / 60.0) });
    land.push_back({ kScreenW, kScreenH });
    c.fillPolygon(land, kParchment);
    // Streets: a loose grid of pale lanes.
    for (int x = 180; x < kScreenW; x += 90)
        c.line(x, kHorizon + 20, x - 30, kScreenH, 5, rgba(240, 228, 196));
    for (int y = 170; y < kScreenH; y += 80)
        c.line(140, y, kScreenW, y - 20, 5, rgba(240, 228, 196));
    // Parks.
    c.fillEllipse(330, 170, 46, 26, rgba(150, 180, 110));
    c.fillEllipse(690, 540, 60, 30, rgba(150, 180, 110));
    // The river with its banks.
    riverPath(c, 74, rgba(130, 110, 80));
    riverPath(c, 62, kWater);
    // Bridges.
    c.fillRect(355, 380, 405, 440, rgba(150, 120, 90));
    c.fillRect(540, 290, 580, 350, rgba(150, 120, 90));
    c.text("N", Face::SerifBold, 22, 770, 140, Align::Centre, rgba(90, 60, 40));
    c.line(770, 168, 770, 200, 3, rgba(90, 60, 40));
    return c;
}

Canvas mapSky()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(120, 170, 215), rgba(220, 230, 235));
    c.nameTag("map_bg");
    return c;
}

Canvas mapFrame()
{
    // A dark wooden frame round the map, inside the screen's edges.
    Canvas c(kScreenW, kScreenH);
    c.fillRect(0, 0, kScreenW, 8, rgba(70, 45, 25));
    c.fillRect(0, kScreenH - 8, kScreenW, kScreenH, rgba(70, 45, 25));
    c.fillRect(kScreenW - 8, 0, kScreenW, kScreenH, rgba(70, 45, 25));
    c.bevel(0, 0, kScreenW, kScreenH, 8, rgba(130, 90, 55), rgba(40, 25, 12), false);
    c.text("map_frame", Face::Sans, 7, kScreenW - 40, kScreenH - 8, Align::Centre, rgba(240, 230, 210));
    // The dark rim the case screens' outer frame shows inside the brass
    // edges (top to y 12, right from x 786, bottom from y 556), drawn over
    // the whole map: the sky lies under the outer frame and the land over
    // it, so without this the rim showed only as a sliver beside the sky.
    const Rgba rim = rgba(28, 18, 11);
    c.fillRect(150, 12, 786, 14, rim);
    c.fillRect(784, 12, 786, 556, rim);
    c.fillRect(150, 552, 786, 556, rim);
    return c;
}

Canvas clouds(int nWidth, int nHeight, Rgba colour, int nSeed, const std::string& sName)
{
    Canvas c(nWidth, nHeight);
    for (int i = 0; i < 5; ++i) {
        double cx = (i + 0.5) * nWidth / 5.0 + ((nSeed * 37 + i * 53) % 40) - 20;
        double cy = nHeight / 2.0 + ((nSeed * 17 + i * 29) % 20) - 10;
        for (int k = 0; k < 3; ++k)
            c.fillEllipse(cx + (k - 1) * 22, cy - (k == 1 ? 8 : 0), 28, 16, colour);
    }
    c.text(sName, Face::Sans, 7, nWidth - 40, nHeight - 10, Align::Centre, rgba(90, 100, 120));
    return c;
}

Canvas boat(Rgba sail, bool bLeft, const std::string& sName)
{
    Canvas c(34, 28);
    Points hull = { { 2, 18 }, { 32, 18 }, { 26, 26 }, { 8, 26 } };
    c.fillPolygon(hull, rgba(110, 70, 40));
    c.line(17, 4, 17, 18, 2, rgba(60, 40, 20));
    if (bLeft)
        c.fillPolygon({ { 16, 4 }, { 16, 17 }, { 4, 17 } }, sail);
    else
        c.fillPolygon({ { 18, 4 }, { 18, 17 }, { 30, 17 } }, sail);
    (void)sName;
    return c;
}

// The river's shimmer: light streaks along the water, shifted per frame.
Canvas riverFrame(int nFrame, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    for (size_t i = 1; i < kRiver.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            double t = (k + nFrame / 3.0) / 3.0;
            double x = kRiver[i - 1].first + (kRiver[i].first - kRiver[i - 1].first) * t;
            double y = kRiver[i - 1].second + (kRiver[i].second - kRiver[i - 1].second) * t;
            c.line(x - 8, y + ((k + i) % 3 - 1) * 12, x + 8, y + ((k + i) % 3 - 1) * 12, 2, rgba(220, 240, 250, 170));
        }
    }
    (void)sName;
    return c;
}

// A place's building on the map, and its pin over it (plain or lit).
Canvas placePicture(const Place& place)
{
    Canvas c(kScreenW, kScreenH);
    c.fillRect(place.x - 26, place.y - 6, place.x + 26, place.y + 24, rgba(200, 180, 150));
    c.fillPolygon(
        { { place.x - 32.0, place.y - 4.0 }, { place.x + 32.0, place.y - 4.0 }, { place.x + 0.0, place.y - 30.0 } },
        place.roof);
    c.fillRect(place.x - 6, place.y + 8, place.x + 6, place.y + 24, rgba(90, 60, 40));
    tinyTag(c, std::string(place.pszName).substr(8), place.x, place.y + 26);
    return c;
}

// The pin over a place, with a ring round the whole building: the pin's
// picture reaches down to the building's foot, so the place's name stands
// under the building.
Canvas pinPicture(const Place& place, bool bLit)
{
    Canvas c(kScreenW, kScreenH);
    const Rgba red = bLit ? rgba(250, 120, 40) : rgba(200, 40, 40);
    if (bLit)
        c.glow(place.x, place.y, 52, rgba(255, 230, 120, 150));
    c.ring(place.x, place.y, 44, 40, red);
    double x = place.x, y = place.y - 62;
    c.fillPolygon({ { x - 12, y - 6 }, { x + 12, y - 6 }, { x, y + 24 } }, red);
    c.fillEllipse(x, y - 8, 14, 14, red);
    c.fillEllipse(x, y - 8, 6, 6, rgba(255, 245, 230));
    return c;
}

Canvas scrollPicture()
{
    // 80 x 44: a paper scroll with rolled ends; the map stretches it to the
    // label's width.
    Canvas c(80, 44);
    c.fillRoundRect(6, 4, 74, 40, 4, rgba(245, 232, 196));
    c.fillRoundRect(0, 2, 9, 42, 4, rgba(210, 185, 140));
    c.fillRoundRect(71, 2, 80, 42, 4, rgba(210, 185, 140));
    return c;
}

void writeMap(DataSet& data)
{
    data.addPicture(kMapPlace, "map_bg", mapSky(), true);
    Canvas background = mapBackground();
    background.nameTag("map_background");
    data.addPicture(kMapPlace, "map_background", background);
    data.addPicture(kMapPlace, "map_frame", mapFrame());
    data.addPicture(kMapPlace, "map_clouds_back", clouds(800, 90, rgba(250, 250, 255, 200), 1, "map_clouds_back"));
    data.addPicture(kMapPlace, "map_clouds_front", clouds(800, 70, rgba(255, 255, 255, 235), 2, "map_clouds_front"));
    const struct {
        const char* pszName;
        Rgba sail;
        bool bLeft;
    } kBoats[] = { { "map_boat_1", rgba(240, 240, 230), true }, { "map_boat_6", rgba(240, 240, 230), false },
        { "map_boat_3", rgba(200, 80, 60), true }, { "map_boat_7", rgba(200, 80, 60), false },
        { "map_boat_2", rgba(230, 200, 90), true }, { "map_boat_9", rgba(230, 200, 90), false } };
    for (const auto& b : kBoats)
        data.addPicture(kMapPlace, b.pszName, boat(b.sail, b.bLeft, b.pszName));
    const std::vector<std::string> riverFrames = numberedFrames("map_river_", 3);
    for (int k = 0; k < 3; ++k)
        data.addPicture(kMapPlace, riverFrames[k], riverFrame(k, riverFrames[k]));
    data.add(kMapPlace, "map_river.anim", frameAnimation("The river's shimmer.", riverFrames, "default loop fps 3"));
    data.addPicture(kMapPlace, "map_scroll", scrollPicture());
    data.add(kMapPlace, "map_scroll.anim",
        "# The scroll behind a location's name, centred on its point.\n"
        "load map_scroll\ninspos 40 22 map_scroll\nseq default fps 10\nadd map_scroll\n");
    // The pin of a location (0): its plain and lit pictures.
    data.add(kMapPlace, "map_location_minimal_cv2.template",
        "# The pin over location (0): pulsing, lit while the pointer is on it.\n"
        "load (0)_pin\nload (0)_pin_lit\nseq active loop fps 2\nadd (0)_pin\nseq selected loop fps 2\nadd "
        "(0)_pin_lit\n");
    std::string sLocations = "# The places of the city map, each a picture over the whole map.\n";
    for (const Place& place : kPlaces) {
        // Placed pictures: a pin's data rectangle is where a click finds it
        // and what its label stands under.
        data.addPlacedPicture(kMapPlace, place.pszName, placePicture(place), false);
        data.addPlacedPicture(kMapPlace, std::string(place.pszName) + "_pin", pinPicture(place, false), false);
        data.addPlacedPicture(kMapPlace, std::string(place.pszName) + "_pin_lit", pinPicture(place, true), false);
        data.addMessage(place.pszKey, place.pszLabel);
        sLocations += std::string(place.pszName) + "\n";
    }
    data.add(kMapPlace, "map_locations.txt", sLocations);
    data.addMessage("InstructionsLocations", "Click the marked place on the map to go there.");
    data.addMessage("GT_CASEMAP_status_bar", "The city map");
}

// The demo case's step file: the evidence scene at Lantern Street, a short
// cut-scene, the compare scene at the gallery, the statue at the museum, the
// demo video, and the suspects stage at the dock.
const char* const kCaseSteps = "# The Lantern Street Affair, played from the city map.\n"
                               "suspects demo_suspect_ada demo_suspect_bram demo_suspect_cleo\n"
                               "map map_loc_lantern LOC_LANTERN\n"
                               "scene evidence c01_s01\n"
                               "cutscene demo_cutscene.txt\n"
                               "map map_loc_gallery LOC_GALLERY\n"
                               "scene compare c01_s2\n"
                               "map map_loc_museum LOC_MUSEUM\n"
                               "minigame kalistatue c01_statue c03_s01_arms.txt\n"
                               "video demo_video.ogv\n"
                               "map map_loc_dock LOC_DOCK\n"
                               "scene suspects c01_s3\n";

void writeCase(DataSet& data) { data.add(kCasePlace, "c01.txt", kCaseSteps); }

} // namespace

void writeDemoCaseData(DataSet& data)
{
    writeStatue(data);
    writeMap(data);
    writeCase(data);
}
