// The main menu: the night street in layers ("titlescreen_background" with
// the sky and the far houses, "titlescreen_middle_ground_c" with the near
// houses and the street lamp, the lamp's glow
// "titlescreen_adjustable_highlight_b", three fogs that scroll, the
// signboard "titlescreen_menu_layer_a" and the title), the five picture
// buttons, the couple and the carriage that pass now and then
// ("mm_couple.anim", "mm_carriage.anim", "sfx_carriage"), the music and
// the menu's texts; and the developer page's picture and note.
//
// The layers and buttons are screen-sized pictures drawn in place; the
// buttons keep only their drawn pixels (DataSet::addPlacedPicture), so a
// sprite of one at (0, 0) stands where it was drawn.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const int kW = 800, kH = 600;
// Where the street meets the houses' feet, and the lamp's lantern.
const int kStreetTop = 392;
const double kLampX = 520, kLampY = 236;
// The signboard with the four buttons, and the name plate.
const int kBoardLeft = 36, kBoardRight = 276, kBoardTop = 190, kBoardBottom = 470;
const int kButtonLeft = 56, kButtonRight = 256, kButtonTop = 214, kButtonStep = 62, kButtonHeight = 46;
const int kPlateLeft = 556, kPlateRight = 784, kPlateTop = 514, kPlateBottom = 560;
const int kChangeLeft = 575, kChangeRight = 765, kChangeTop = 456, kChangeBottom = 492;

const Rgba kWood = rgba(92, 56, 30);
const Rgba kGold = rgba(220, 182, 92);

// Sky, stars, moon and the far roofs, down to the street.
Canvas background()
{
    Canvas c(kW, kH);
    c.verticalGradient(rgba(8, 12, 38), rgba(52, 50, 92));
    unsigned int nSeed = 4242u;
    auto next = [&nSeed]() {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<int>((nSeed >> 8) & 0xFFFF);
    };
    for (int i = 0; i < 80; ++i)
        c.fillEllipse(next() % kW, next() % 260, 1.1, 1.1, rgba(255, 255, 230, 110 + (i * 37) % 130));
    c.glow(640, 96, 90, rgba(255, 250, 210, 80));
    c.fillEllipse(640, 96, 34, 34, rgba(248, 243, 214));
    const Rgba far = rgba(46, 44, 74);
    int x = -10;
    for (int i = 0; x < kW; ++i) {
        const int w = 70 + (i * 37) % 50, h = 120 + (i * 53) % 70;
        const int top = kStreetTop - h;
        c.fillRect(x, top, x + w, kStreetTop, far);
        c.fillPolygon({ { x - 4.0, top + 0.0 }, { x + w / 2.0, top - 26.0 }, { x + w + 4.0, top + 0.0 } }, far);
        for (int wy = top + 16; wy < kStreetTop - 20; wy += 30)
            for (int wx = x + 12; wx < x + w - 16; wx += 26)
                if ((wx * 7 + wy * 3) % 5 == 0)
                    c.fillRect(wx, wy, wx + 8, wy + 12, rgba(200, 160, 90, 160));
        x += w + 6;
    }
    // The street: cobbles in rows, darker towards the viewer.
    c.verticalGradient(0, kStreetTop, kW, kH, rgba(58, 56, 72), rgba(24, 22, 30));
    for (int row = 0, y = kStreetTop + 6; y < kH; ++row, y += 8 + row * 2)
        for (int cx = (row % 2) * 14; cx < kW; cx += 28 + row * 2)
            c.fillRoundRect(cx, y, cx + 22 + row * 2, y + 5 + row, 3, rgba(80, 78, 96, 70));
    // No name tag: the near houses cover the corner, and carry theirs.
    return c;
}

// The near houses at both edges and the lamp post, in front of the street.
Canvas middleGround()
{
    Canvas c(kW, kH);
    const Rgba wall = rgba(28, 22, 32), lit = rgba(250, 205, 100);
    auto house = [&](int x0, int x1, int top) {
        c.fillRect(x0, top, x1, kH, wall);
        c.fillPolygon({ { x0 - 8.0, top + 0.0 }, { (x0 + x1) / 2.0, top - 40.0 }, { x1 + 8.0, top + 0.0 } }, wall);
        for (int wy = top + 20; wy < kH - 40; wy += 46)
            for (int wx = x0 + 18; wx < x1 - 24; wx += 40) {
                const bool bLit = ((wx * 13 + wy * 7) / 10) % 3 != 0;
                c.fillRect(wx, wy, wx + 16, wy + 24, bLit ? lit : rgba(50, 44, 60));
                c.fillRect(wx + 7, wy, wx + 9, wy + 24, wall);
            }
    };
    house(300, 420, 250);
    house(690, 800, 200);
    // The lamp post: a dark iron pole with a glass lantern.
    const Rgba iron = rgba(20, 20, 24);
    c.fillRect(static_cast<int>(kLampX) - 4, static_cast<int>(kLampY) + 20, static_cast<int>(kLampX) + 4, 470, iron);
    c.fillRect(static_cast<int>(kLampX) - 12, 462, static_cast<int>(kLampX) + 12, 474, iron);
    c.fillPolygon({ { kLampX - 18, kLampY - 10 }, { kLampX + 18, kLampY - 10 }, { kLampX + 12, kLampY + 22 },
                      { kLampX - 12, kLampY + 22 } },
        iron);
    c.fillPolygon({ { kLampX - 14, kLampY - 6 }, { kLampX + 14, kLampY - 6 }, { kLampX + 9, kLampY + 18 },
                      { kLampX - 9, kLampY + 18 } },
        rgba(255, 226, 150));
    c.fillPolygon({ { kLampX - 22, kLampY - 10 }, { kLampX, kLampY - 28 }, { kLampX + 22, kLampY - 10 } }, iron);
    c.nameTag("titlescreen_middle_ground_c");
    return c;
}

// The lamp's warm light, added to what is below it.
Canvas highlight()
{
    Canvas c(kW, kH);
    c.glow(kLampX, kLampY + 6, 150, rgba(255, 200, 110, 150));
    c.glow(kLampX, kLampY + 6, 60, rgba(255, 230, 170, 200));
    // Its pool of light on the cobbles.
    c.fillEllipse(kLampX, 486, 130, 26, rgba(255, 200, 120, 40));
    return c;
}

// A fog twice the screen's width that repeats every screen width, so that
// scrolling it left by half its width and starting again shows no seam.
Canvas fog(int nBands, int nTop, int nBottom, int nAlpha, unsigned int nSeed)
{
    Canvas c(2 * kW, kH);
    for (int b = 0; b < nBands; ++b) {
        nSeed = nSeed * 1103515245u + 12345u;
        const double cx = static_cast<double>((nSeed >> 8) % kW);
        const double cy = nTop + static_cast<double>((nSeed >> 4) % static_cast<unsigned>(nBottom - nTop));
        const double rx = 140 + (nSeed >> 12) % 120, ry = 18 + (nSeed >> 16) % 20;
        for (int copy = -1; copy <= 2; ++copy)
            c.fillEllipse(cx + copy * kW, cy, rx, ry, rgba(200, 205, 225, nAlpha));
    }
    return c;
}

// The hanging signboard behind the four buttons, the name plate below the
// change-player button.
Canvas menuLayer()
{
    Canvas c(kW, kH);
    // Chains from the top edge of the picture's board.
    for (int x : { kBoardLeft + 30, kBoardRight - 30 })
        c.line(x, kBoardTop - 40, x, kBoardTop + 4, 3, rgba(40, 36, 34));
    c.fillRoundRect(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, 10, darker(kWood, 0.35));
    c.fillRoundRect(kBoardLeft + 4, kBoardTop + 4, kBoardRight - 4, kBoardBottom - 4, 8, kWood);
    for (int y = kBoardTop + 14; y < kBoardBottom - 8; y += 22)
        c.line(kBoardLeft + 10, y, kBoardRight - 10, y + 2, 1, rgba(70, 40, 20, 120));
    c.fillRoundRect(kPlateLeft, kPlateTop, kPlateRight, kPlateBottom, 8, darker(kWood, 0.35));
    c.fillRoundRect(kPlateLeft + 3, kPlateTop + 3, kPlateRight - 3, kPlateBottom - 3, 6, kWood);
    c.text("Detective:", Face::Serif, 13, kPlateLeft + 10, kPlateTop - 17, Align::Left, rgba(240, 225, 190),
        rgba(0, 0, 0, 160));
    return c;
}

Canvas title()
{
    Canvas c(kW, kH);
    c.text("Casewick", Face::SerifBold, 64, 400, 22, Align::Centre, kGold, rgba(0, 0, 0, 200));
    c.text("A detective's casebook", Face::Serif, 22, 400, 104, Align::Centre, rgba(230, 220, 200), rgba(0, 0, 0, 180));
    return c;
}

// A brass-rimmed plate with its caption, in place on the screen.
Canvas menuButton(int x0, int y0, int x1, int y1, const std::string& sCaption, ButtonState state)
{
    Canvas c(kW, kH);
    Rgba face = rgba(52, 70, 110);
    Rgba rim = rgba(170, 140, 80);
    if (state == ButtonState::Highlight) {
        face = rgba(74, 98, 150);
        rim = kGold;
    } else if (state == ButtonState::Pressed) {
        face = rgba(36, 48, 80);
    }
    c.fillRoundRect(x0, y0, x1, y1, 9, rim);
    c.fillRoundRect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 7, face);
    c.bevel(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 2, lighter(face, 0.35), darker(face, 0.4), state == ButtonState::Pressed);
    const int nSize = y1 - y0 > 40 ? 22 : 16;
    const int nTextHeight = Canvas::measure(sCaption, Face::SerifBold, nSize).second;
    const int nShift = state == ButtonState::Pressed ? 1 : 0;
    // Centred above the name tag's strip along the bottom edge.
    c.text(sCaption, Face::SerifBold, nSize, (x0 + x1) / 2.0 + nShift, (y0 + y1 - 6 - nTextHeight) / 2.0 + nShift,
        Align::Centre, state == ButtonState::Highlight ? rgba(255, 240, 200) : rgba(240, 228, 200), rgba(0, 0, 0, 160));
    return c;
}

void addMenuButton(DataSet& data, const std::string& sBase, const std::string& sCaption, int x0, int y0, int x1, int y1)
{
    data.addPlacedPicture("mainmenu.dat", sBase, menuButton(x0, y0, x1, y1, sCaption, ButtonState::Normal));
    data.addPlacedPicture("mainmenu.dat", sBase + "_dn", menuButton(x0, y0, x1, y1, sCaption, ButtonState::Pressed));
    data.addPlacedPicture("mainmenu.dat", sBase + "_high",
        menuButton(x0, y0, x1, y1, sCaption, ButtonState::Highlight));
}

// A gentleman in a top hat and a lady with a parasol, seen from the side,
// in walking step k of four; feet at the bottom middle of 90 x 130.
Canvas coupleFrame(int k)
{
    Canvas c(90, 130);
    const Rgba coat = rgba(16, 14, 22), dress = rgba(60, 30, 50);
    const double swing = std::sin(k * 3.14159265 / 2.0) * 7.0;
    // Him: legs, coat, head, top hat.
    c.line(30, 92, 30 - swing, 128, 5, coat);
    c.line(30, 92, 30 + swing, 128, 5, coat);
    c.fillRoundRect(20, 44, 40, 96, 5, coat);
    c.fillEllipse(30, 36, 8, 9, rgba(210, 180, 150));
    c.fillRect(22, 8, 38, 28, coat);
    c.fillRect(17, 26, 43, 30, coat);
    // Her: the dress to the ground, head, parasol.
    c.fillPolygon({ { 58.0, 50.0 }, { 70.0, 50.0 }, { 80.0 + swing / 3, 128.0 }, { 48.0 - swing / 3, 128.0 } }, dress);
    c.fillEllipse(64, 40, 7, 8, rgba(215, 185, 155));
    c.line(72, 56, 80, 14, 2, coat);
    c.fillPolygon({ { 60.0, 18.0 }, { 80.0, 4.0 }, { 100.0, 18.0 } }, rgba(180, 60, 80));
    // Arm in arm.
    c.line(38, 58, 58, 62, 4, coat);
    return c;
}

// A closed carriage and its horse, driving left, wheels turned by step k;
// its wheels' feet at the bottom middle of 220 x 140.
Canvas carriageFrame(int k)
{
    Canvas c(220, 140);
    const Rgba body = rgba(30, 26, 34), horse = rgba(70, 50, 36);
    // The horse on the left, its legs stepping.
    const double step = std::sin(k * 3.14159265 / 2.0) * 6.0;
    c.fillEllipse(48, 76, 34, 16, horse);
    c.fillPolygon({ { 16.0, 70.0 }, { 6.0, 40.0 }, { 16.0, 34.0 }, { 28.0, 64.0 } }, horse);
    c.fillEllipse(8, 40, 9, 6, horse);
    for (int i = 0; i < 4; ++i) {
        const double lx = 24 + i * 16;
        c.line(lx, 86, lx + ((i % 2) ? step : -step), 138, 4, horse);
    }
    // The shafts and the box with a lit window.
    c.line(70, 78, 110, 84, 3, body);
    c.fillRoundRect(104, 34, 196, 108, 8, body);
    c.fillRect(120, 48, 150, 74, rgba(240, 200, 110));
    c.fillRect(158, 48, 184, 74, rgba(240, 200, 110));
    c.fillRect(100, 28, 200, 36, body);
    // Two wheels with turning spokes.
    for (double wx : { 124.0, 182.0 }) {
        c.ring(wx, 116, 22, 18, body);
        for (int s = 0; s < 4; ++s) {
            const double a = (s * 45 + k * 22.5) * 3.14159265 / 180.0;
            c.line(wx - std::cos(a) * 19, 116 - std::sin(a) * 19, wx + std::cos(a) * 19, 116 + std::sin(a) * 19, 2,
                body);
        }
    }
    return c;
}

// An animation script of the frames, each drawn with its bottom middle on
// the sprite's position, looping at the rate.
std::string walkingAnimation(DataSet& data, const std::string& sBase, int nFrames, int nFps, Canvas (*fnFrame)(int))
{
    std::string sScript = "# " + sBase + ", written by tools/demodata.\n";
    for (int k = 0; k < nFrames; ++k) {
        const std::string sName = sBase + "_" + std::to_string(k);
        Canvas frame = fnFrame(k);
        data.addPicture("mainmenu.dat", sName, frame);
        sScript += "load " + sName + "\ninspos -" + std::to_string(frame.width() / 2) + " -"
            + std::to_string(frame.height()) + " " + sName + "\n";
    }
    sScript += "seq walk fps " + std::to_string(nFps) + " loop\n";
    for (int k = 0; k < nFrames; ++k)
        sScript += "add " + sBase + "_" + std::to_string(k) + "\n";
    return sScript + "default walk\n";
}

// The developer page: the street behind a card that says what it is.
Canvas developerPage()
{
    Canvas c = streetScene(kW, kH, rgba(10, 14, 40), rgba(60, 55, 95));
    Canvas card = paperCard(600, 300, "Developer page");
    card.text("Screens the game's own flow does not reach yet", Face::Serif, 18, 300, 80, Align::Centre,
        rgba(90, 60, 30));
    drawMagnifier(card, 300, 138, 64, rgba(110, 70, 35));
    c.paste(card, 100, 170);
    c.nameTag("developer_page_bg");
    return c;
}

} // namespace

void writeMainMenuData(DataSet& data)
{
    data.addPicture("mainmenu.dat", "titlescreen_background", background(), true);
    data.addPicture("mainmenu.dat", "titlescreen_middle_ground_c", middleGround());
    data.addPicture("mainmenu.dat", "titlescreen_adjustable_highlight_b", highlight());
    data.addPicture("mainmenu.dat", "titlescreen_fog_d", fog(10, 300, 420, 40, 11u));
    data.addPicture("mainmenu.dat", "titlescreen_fog_small", fog(14, 330, 460, 30, 23u));
    data.addPicture("mainmenu.dat", "titlescreen_fog_front", fog(8, 440, 590, 45, 37u));
    data.addPicture("mainmenu.dat", "titlescreen_menu_layer_a", menuLayer());
    data.addPicture("mainmenu.dat", "titlescreen_title", title());

    const char* const apszCaptions[] = { "Play", "Options", "High scores", "Quit" };
    const char* const apszNames[] = { "titlescreen_play", "titlescreen_options", "titlescreen_highscores",
        "titlescreen_quit" };
    for (int i = 0; i < 4; ++i) {
        const int y = kButtonTop + i * kButtonStep;
        addMenuButton(data, apszNames[i], apszCaptions[i], kButtonLeft, y, kButtonRight, y + kButtonHeight);
    }
    addMenuButton(data, "titlescreen_change_player", "Change player", kChangeLeft, kChangeTop, kChangeRight,
        kChangeBottom);

    data.add("mainmenu.dat", "mm_couple.anim", walkingAnimation(data, "mm_couple", 4, 6, coupleFrame));
    data.add("mainmenu.dat", "mm_carriage.anim", walkingAnimation(data, "mm_carriage", 4, 8, carriageFrame));
    // Hooves on cobbles: short low knocks in a trotting rhythm.
    std::vector<Note> hooves;
    for (int i = 0; i < 12; ++i)
        hooves.push_back({ i % 2 ? 196.0 : 220.0, i * 0.22, 0.07 });
    data.add("audio.dat", "sfx_carriage.ogg", toneOgg(hooves, 0.35));

    data.addMessage("SPD_DefaultPlayer", "(nobody yet)");

    data.addPicture("mainmenu.dat", "developer_page_bg", developerPage(), true);
}
