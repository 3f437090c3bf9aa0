// The demo cash register, seating plan, ship knobs, pouring jars and
// shooting gallery (whack-a-mole) of the game's puzzles:
// "c03_s02_cashregister.txt" (case_3.dat), "c04_s01_seating.txt"
// (case_4.dat), "c05_s02_shipknobs.txt" (case_5.dat),
// "c09_s02_sodagallon.txt" (case_9.dat) and "c11_s02_whackamole.txt"
// (case_11.dat), each a complete, solvable puzzle with its pictures,
// animations and sounds made here.
//
// The register's keys, tabs, cover and drawer are drawn over the whole
// register and placed at its corner, as the puzzle places them; the knobs'
// highlights over the whole puzzle. Such overlays carry their name in tiny
// text on their own pixels where it fits (a corner tag would land on the
// same spot for all of them).
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include "corvane2/puzzles/RegisterKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kSounds = "audio.dat";
const int kScreenW = 800, kScreenH = 600;

// A backdrop: a soft gradient, a title and a line of help, both over the
// part of the screen the chrome leaves free.
Canvas backdrop(Rgba top, Rgba bottom, const std::string& sTitle, const std::string& sHelp)
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(top, bottom);
    c.text(sTitle, Face::SerifBold, 32, kPuzzleTextMidX, 14, Align::Centre, rgba(250, 240, 215), rgba(0, 0, 0, 160));
    c.wrappedText(sHelp, Face::Sans, 15, kPuzzleTextMidX, 56, kPuzzleTextWidth, rgba(235, 228, 210),
        rgba(0, 0, 0, 140));
    return c;
}

// --- The cash register -------------------------------------------------------
//
// The register stands with its corner at (250, 0); its pictures are 400 x 370
// and drawn relative to that corner. Tabs stand in the window (y 56 to 94)
// when at the corner; out of it they stand at the screen point (250, 43), 43
// pixels lower, behind the cover.

const char* const kRegisterPlace = "case_3.dat";
const int kRegW = 400, kRegH = 370;
// The window the tabs show in, and the width of one tab's place.
const int kWinX0 = 112, kWinY0 = 52, kWinX1 = 346, kWinY1 = 98;
const int kTabW = 26;
const Rgba kBrass = rgba(196, 150, 64);

// The register's body: the part under keys and tabs (the background).
Canvas registerBody()
{
    Canvas c(kRegW, kRegH);
    // The cabinet, the key bed sloping toward the player, the drawer.
    c.fillRoundRect(86, 24, 392, 322, 18, darker(kBrass, 0.35));
    c.fillRoundRect(92, 30, 386, 316, 14, kBrass);
    c.fillRoundRect(100, 232, 376, 316, 10, rgba(70, 46, 28));
    c.fillRoundRect(80, 318, 398, 366, 6, rgba(110, 72, 40));
    c.bevel(80, 318, 398, 366, 3, rgba(160, 110, 60), rgba(60, 36, 20), false);
    c.fillRoundRect(214, 334, 266, 346, 4, rgba(220, 190, 110));
    // The window's dark slot, where the tabs stand.
    c.fillRect(kWinX0, kWinY0, kWinX1, kWinY1, rgba(24, 20, 18));
    return c;
}

// A key's face inside its rectangle: ivory when up, pressed in and darker
// when down.
Canvas keyPicture(const int* rect, const std::string& sCaption, bool bDown, Rgba face)
{
    Canvas c(kRegW, kRegH);
    double x0 = rect[0], y0 = rect[1], x1 = rect[2] - 1, y1 = rect[3] - 1;
    c.fillRoundRect(x0, y0 + (bDown ? 3 : 0), x1, y1, 7, rgba(40, 28, 20));
    Rgba top = bDown ? darker(face, 0.25) : face;
    c.fillRoundRect(x0 + 2, y0 + (bDown ? 4 : 1), x1 - 2, y1 - (bDown ? 2 : 4), 6, top);
    // Low keys (the reset key) get a smaller caption.
    const int nSize = y1 - y0 < 24 ? 12 : 16;
    c.text(sCaption, Face::SansBold, nSize, (x0 + x1) / 2, y0 + (bDown ? 5 : 2) + (y1 - y0 - 4 - nSize) / 2,
        Align::Centre, rgba(50, 30, 20));
    return c;
}

// Tab n: a white flag with its number in its own place of the window, so
// the window fills from left to right as the right keys are pressed.
Canvas tabPicture(int n)
{
    Canvas c(kRegW, kRegH);
    double x0 = kWinX0 + 2 + kTabW * (n - 1), x1 = x0 + kTabW - 2;
    c.fillRoundRect(x0, kWinY0 + 4, x1, kWinY1 - 2, 3, rgba(250, 246, 232));
    c.fillRect(static_cast<int>(x0), kWinY0 + 4, static_cast<int>(x1), kWinY0 + 9, rgba(200, 40, 40));
    c.text(std::to_string(n), Face::SerifBold, 20, (x0 + x1) / 2, kWinY0 + 12, Align::Centre, rgba(40, 30, 30));
    return c;
}

Canvas noSaleTab()
{
    Canvas c(kRegW, kRegH);
    c.fillRoundRect(kWinX0 + 2, kWinY0 + 3, kWinX1 - 2, kWinY1 - 2, 4, rgba(205, 45, 40));
    c.text("NO SALE", Face::SansBold, 26, (kWinX0 + kWinX1) / 2.0, kWinY0 + 8, Align::Centre, rgba(255, 250, 235),
        rgba(0, 0, 0, 150));
    tinyTag(c, "c03_s02_register_tab_no_sale_up", (kWinX0 + kWinX1) / 2.0, kWinY1 - 12);
    return c;
}

// The cover: the cabinet's front around the window (the tabs out of the
// window hide behind it) with the maker's plate.
Canvas registerCover()
{
    Canvas c(kRegW, kRegH);
    c.fillRoundRect(92, 30, 386, 52, 10, kBrass);
    c.fillRect(92, 98, 386, 232, kBrass);
    c.fillRect(92, 44, kWinX0, 100, kBrass);
    c.fillRect(kWinX1, 44, 386, 100, kBrass);
    c.bevel(kWinX0 - 4, kWinY0 - 4, kWinX1 + 4, kWinY1 + 4, 4, darker(kBrass, 0.4), lighter(kBrass, 0.4), true);
    // The maker's plate and a scroll of brass.
    c.fillRoundRect(150, 126, 328, 176, 10, darker(kBrass, 0.3));
    c.fillRoundRect(154, 130, 324, 172, 8, rgba(240, 222, 170));
    c.text("CASEWICK & SON", Face::SerifBold, 14, 239, 135, Align::Centre, rgba(90, 60, 30));
    c.text("Registers", Face::Serif, 12, 239, 153, Align::Centre, rgba(90, 60, 30));
    for (int i = 0; i < 7; ++i)
        c.fillEllipse(118 + 40 * i, 206, 9, 9, darker(kBrass, 0.2));
    tinyTag(c, "c03_s02_registercover", 239, 188);
    return c;
}

Canvas openDrawer()
{
    Canvas c(kRegW, kRegH);
    c.fillRoundRect(62, 318, 392, 368, 6, rgba(90, 58, 32));
    c.fillRect(70, 322, 384, 340, rgba(40, 28, 18));
    // Coins and notes in their trays.
    const Rgba coins[] = { rgba(230, 200, 90), rgba(200, 200, 210), rgba(190, 120, 70) };
    for (int i = 0; i < 6; ++i)
        c.fillEllipse(100 + 24 * i, 330, 9, 5, coins[i % 3]);
    c.fillRect(260, 324, 330, 338, rgba(120, 180, 120));
    c.fillRoundRect(214, 350, 266, 362, 4, rgba(220, 190, 110));
    tinyTag(c, "c03_s02_register_open", 300, 352);
    return c;
}

std::string registerScript()
{
    return "# The cash register: the keys in their one order open the drawer.\n"
           "Background c03_s02_shop 0 0\n"
           "Background c03_s02_register_body 250 0\n"
           "TimeToEnd 1.5\n"
           "SfxWin sfx_register_open\n";
}

void writeRegister(DataSet& data)
{
    // The shop's wall, the counter, and the day's receipt pinned beside the
    // register.
    Canvas shop(kScreenW, kScreenH);
    shop.verticalGradient(rgba(92, 60, 44), rgba(40, 26, 20));
    shop.verticalGradient(0, 380, kScreenW, kScreenH, rgba(120, 80, 50), rgba(70, 44, 28));
    shop.fillRect(0, 376, kScreenW, 384, rgba(160, 112, 70));
    // The receipt between the puzzle chrome's help column (x below 140)
    // and the register.
    shop.fillRoundRect(146, 90, 326, 330, 6, rgba(248, 244, 230));
    shop.text("The cash register", Face::SerifBold, 17, 236, 100, Align::Centre, rgba(60, 40, 30));
    shop.wrappedText("The drawer opens when the nine number keys are rung up in the order of the last sale. "
                     "A wrong key shows NO SALE and starts over; so does the key marked R.",
        Face::Sans, 12, 236, 128, 164, rgba(60, 50, 40));
    shop.text("Last sale:", Face::Sans, 12, 236, 262, Align::Centre, rgba(60, 50, 40));
    shop.text("4 3 8 7 9 6 5 1 2", Face::SansBold, 15, 236, 282, Align::Centre, rgba(150, 40, 30));
    shop.fillEllipse(236, 94, 5, 5, rgba(200, 40, 40));
    shop.nameTag("c03_s02_shop");
    data.addPicture(kRegisterPlace, "c03_s02_shop", shop, true);

    Canvas body = registerBody();
    tinyTag(body, "c03_s02_register_body", 150, 240);
    data.addPicture(kRegisterPlace, "c03_s02_register_body", body);
    for (int n = 1; n <= 9; ++n) {
        for (bool bDown : { false, true }) {
            data.addPlacedPicture(kRegisterPlace, "c03_s02_register_btn" + std::to_string(n) + (bDown ? "_dn" : "_up"),
                keyPicture(g_anRegisterKeyRects[n - 1], std::to_string(n), bDown, rgba(246, 238, 214)), false);
        }
        data.addPlacedPicture(kRegisterPlace, "c03_s02_register_tab_" + std::to_string(n) + "_up", tabPicture(n),
            false);
    }
    for (bool bDown : { false, true })
        data.addPlacedPicture(kRegisterPlace, std::string("c03_s02_register_btn_reset") + (bDown ? "_dn" : "_up"),
            keyPicture(g_anRegisterResetRect, "R", bDown, rgba(220, 90, 70)), false);
    data.addPlacedPicture(kRegisterPlace, "c03_s02_register_tab_no_sale_up", noSaleTab(), false);
    data.addPlacedPicture(kRegisterPlace, "c03_s02_registercover", registerCover(), false);
    data.addPlacedPicture(kRegisterPlace, "c03_s02_register_open", openDrawer(), false);
    data.add(kRegisterPlace, "c03_s02_cashregister.txt", registerScript());

    data.add(kSounds, "sfx_register_key.ogg", toneOgg({ { 1318.5, 0.0, 0.05 } }, 0.3));
    // "sfx_item_correct" is the shelf's, shared.
    data.add(kSounds, "sfx_puzzle_incorrect_match.ogg", toneOgg({ { 233.1, 0.0, 0.2 }, { 220.0, 0.15, 0.3 } }, 0.35));
    data.add(kSounds, "sfx_register_open.ogg",
        toneOgg({ { 2093.0, 0.0, 0.4 }, { 1568.0, 0.05, 0.5 }, { 523.3, 0.3, 0.4 } }, 0.35));
}

// --- The seating plan --------------------------------------------------------

const char* const kSeatingPlace = "case_4.dat";
const int kSeats[6][4] = {
    { 394, 255, 518, 325 },
    { 524, 255, 648, 325 },
    { 651, 362, 775, 431 },
    { 524, 467, 648, 535 },
    { 394, 466, 517, 535 },
    { 266, 362, 390, 431 },
};

struct Guest {
    const char* pszName;
    const char* pszCaption;
    Rgba colour;
    // 0 the captain's cap, 1 a top hat, 2 a bonnet, 3 a bowler.
    int nHat;
};
const Guest kGuests[] = {
    { "captain", "The Captain", rgba(40, 70, 140), 0 },
    { "mr_collinsworth", "Mr Collinsworth", rgba(70, 130, 80), 1 },
    { "mr_rutledge", "Mr Rutledge", rgba(150, 60, 60), 1 },
    { "mrs_collinsworth", "Mrs Collinsworth", rgba(70, 130, 80), 2 },
    { "mrs_rutledge", "Mrs Rutledge", rgba(150, 60, 60), 2 },
    { "ruggles", "Mr Ruggles", rgba(120, 100, 60), 3 },
};

// A guest's place card, 120 x 66: a bust in the family's colour and the
// name.
Canvas guestCard(const Guest& guest, const std::string& sName)
{
    Canvas c(120, 66);
    c.fillRoundRect(0, 0, 120, 66, 6, rgba(120, 100, 70));
    c.fillRoundRect(2, 2, 118, 64, 5, rgba(250, 244, 226));
    c.fillRect(2, 2, 118, 8, guest.colour);
    // The bust: shoulders, a head and the guest's hat.
    c.fillEllipse(22, 56, 15, 10, guest.colour);
    c.fillEllipse(22, 37, 8, 9, rgba(236, 200, 170));
    Rgba hat = darker(guest.colour, 0.45);
    switch (guest.nHat) {
    case 0:
        c.fillRoundRect(12, 24, 32, 31, 3, rgba(30, 40, 80));
        c.fillRect(12, 30, 36, 32, rgba(20, 20, 30));
        c.fillEllipse(22, 27, 2, 2, rgba(230, 200, 80));
        break;
    case 1:
        c.fillRect(15, 14, 29, 30, rgba(30, 30, 34));
        c.fillRect(11, 29, 33, 32, rgba(30, 30, 34));
        break;
    case 2:
        c.fillEllipse(22, 31, 12, 8, lighter(guest.colour, 0.5));
        c.fillEllipse(22, 29, 9, 5, hat);
        break;
    default:
        c.fillEllipse(22, 29, 9, 6, rgba(60, 40, 30));
        c.fillRect(10, 30, 34, 32, rgba(60, 40, 30));
        break;
    }
    c.wrappedText(guest.pszCaption, Face::SerifBold, 11, 77, 16, 80, rgba(50, 36, 26));
    c.text(sName, Face::Sans, 6, 117, 57, Align::Right, rgba(120, 100, 80));
    return c;
}

void writeSeating(DataSet& data)
{
    Canvas room = backdrop(rgba(70, 40, 50), rgba(30, 20, 26), "The captain's table",
        "Drag the guests' cards onto the six chairs so that every rule below holds.");
    // The rules on a card on the left, right of the puzzle chrome's help
    // column (x below 140).
    room.fillRoundRect(146, 96, 374, 300, 8, rgba(248, 242, 224));
    room.text("Seating rules", Face::SerifBold, 16, 260, 104, Align::Centre, rgba(70, 40, 30));
    const char* const aRules[] = {
        "No husband beside his wife.",
        "The Captain neither beside nor facing Mr Ruggles.",
        "The two wives not facing each other.",
        "Every gentleman beside a lady.",
        "Every chair taken.",
    };
    int y = 130;
    for (const char* pszRule : aRules) {
        room.fillEllipse(158, y + 8, 3, 3, rgba(150, 60, 40));
        y += room.wrappedText(pszRule, Face::Sans, 12, 266, y, 196, rgba(50, 40, 34)) + 6;
    }
    // The table with its cloth and candles, and the six chairs.
    room.fillRoundRect(396, 330, 648, 462, 50, rgba(90, 56, 34));
    room.fillRoundRect(402, 336, 642, 456, 46, rgba(236, 232, 220));
    for (int i = 0; i < 3; ++i) {
        room.fillRect(470 + 50 * i, 376, 476 + 50 * i, 400, rgba(250, 248, 235));
        room.glow(473 + 50 * i, 372, 10, rgba(255, 210, 90, 220));
    }
    for (int s = 0; s < 6; ++s) {
        const int* r = kSeats[s];
        room.fillRoundRect(r[0], r[1], r[2], r[3], 10, rgba(110, 40, 46));
        room.fillRoundRect(r[0] + 4, r[1] + 4, r[2] - 4, r[3] - 4, 8, rgba(150, 62, 66));
        room.text("chair " + std::to_string(s + 1), Face::Sans, 11, (r[0] + r[2]) / 2.0, (r[1] + r[3]) / 2.0 - 7,
            Align::Centre, rgba(240, 210, 200));
    }
    // The pile's tray.
    room.fillRoundRect(160, 356, 312, 528, 10, rgba(60, 44, 40));
    room.text("guests", Face::Sans, 11, 236, 532, Align::Centre, rgba(220, 200, 190));
    room.nameTag("c04_s01_seating_bg");
    data.addPicture(kSeatingPlace, "c04_s01_seating_bg", room, true);

    for (const Guest& guest : kGuests) {
        std::string sName = std::string("c04_s01_seating_") + guest.pszName;
        data.addPicture(kSeatingPlace, sName, guestCard(guest, sName));
    }
    data.add(kSeatingPlace, "c04_s01_seating.txt",
        "# The captain's table: six guests on six chairs under five rules.\n"
        "Background c04_s01_seating_bg\n"
        "TimeToEnd 1.5\n"
        "SfxWin sfx_seating_win\n");
    // The help column under the name the developer launcher gives it.
    data.addMessage("HT_c04_s01_seating.txt",
        "Drag the guests' cards onto the six chairs so that every rule on the card holds.");
    data.add(kSounds, "sfx_puzzle_piece_pickup.ogg", toneOgg({ { 659.3, 0.0, 0.07 } }, 0.25));
    data.add(kSounds, "sfx_puzzle_piece_place.ogg", toneOgg({ { 440.0, 0.0, 0.06 }, { 587.3, 0.05, 0.08 } }, 0.3));
    data.add(kSounds, "sfx_seating_win.ogg",
        toneOgg({ { 523.3, 0.0, 0.2 }, { 659.3, 0.15, 0.2 }, { 784.0, 0.3, 0.2 }, { 1046.5, 0.45, 0.4 } }, 0.35));
}

// --- The ship knobs ----------------------------------------------------------
//
// The puzzle's corner is (90, 20), so the board stands right of the puzzle
// chrome's help column (x below 140): ships at (210 + 107 c, 164 + 99 r)
// when down, 39 pixels higher when up; column knobs at (217 + 103 k, 520),
// row knobs at (608, 137 + 101 r).

const char* const kShipsPlace = "case_5.dat";
const int kShipsX = 90, kShipsY = 20;
// Clicking knobs 0, 2 and 5 from all down meets them.
const int kRequirements[8] = { 3, 1, 3, 1, 2, 2, 2, 2 };

double shipX(int c) { return kShipsX + 120 + 107 * c; }
double shipY(int r) { return kShipsY + 144 + 99 * r; }
double knobX(int k) { return k < 4 ? kShipsX + 127 + 103 * k : kShipsX + 518; }
double knobY(int k) { return k < 4 ? kShipsY + 500 : kShipsY + 117 + 101 * (k - 4); }

Canvas shipPicture(Rgba hull, const std::string& sName)
{
    Canvas c(64, 44);
    c.fillPolygon({ { 4, 28 }, { 60, 28 }, { 50, 42 }, { 14, 42 } }, hull);
    c.fillRect(6, 28, 58, 31, darker(hull, 0.4));
    c.fillRect(31, 4, 33, 28, rgba(80, 60, 40));
    c.fillPolygon({ { 34, 6 }, { 54, 24 }, { 34, 24 } }, rgba(250, 248, 236));
    c.fillPolygon({ { 30, 8 }, { 30, 24 }, { 14, 24 } }, rgba(236, 232, 216));
    c.text(sName.substr(14), Face::Sans, 6, 32, 34, Align::Centre, rgba(255, 255, 240));
    return c;
}

Canvas knobPicture()
{
    Canvas c(40, 40);
    c.fillEllipse(20, 20, 19, 19, rgba(90, 60, 30));
    c.fillEllipse(20, 20, 16, 16, rgba(200, 150, 70));
    // The grip across and a pointer, so a half turn shows.
    c.fillRoundRect(6, 16, 34, 24, 4, rgba(120, 80, 40));
    c.fillPolygon({ { 20, 2 }, { 25, 10 }, { 15, 10 } }, rgba(250, 240, 200));
    return c;
}

// The glow round knob k, drawn over the whole puzzle (its corner at the
// puzzle's corner).
Canvas knobHighlight(int k, const std::string& sName)
{
    Canvas c(640, 560);
    double x = knobX(k) - kShipsX, y = knobY(k) - kShipsY;
    c.glow(x, y, 34, rgba(255, 240, 120, 230));
    c.ring(x, y, 26, 21, rgba(255, 250, 200, 255));
    // Above a column knob (its number stands beside it), below a row knob.
    tinyTag(c, sName.substr(14), x, k < 4 ? y - 40 : y + 26);
    return c;
}

void writeShipKnobs(DataSet& data)
{
    Canvas sea = backdrop(rgba(40, 90, 140), rgba(16, 40, 70), "The harbour model",
        "Each knob turns its column or row of ships: ships down rise, ships up sink. The number by a knob is how "
        "many of its ships must be up.");
    // The board with a slot for every ship, and the knobs' gouges.
    sea.fillRoundRect(kShipsX + 70, kShipsY + 80, kShipsX + 470, kShipsY + 470, 14, rgba(110, 76, 44));
    sea.fillRoundRect(kShipsX + 76, kShipsY + 86, kShipsX + 464, kShipsY + 464, 12, rgba(60, 120, 170));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double x = shipX(c), y = shipY(r);
            sea.fillRoundRect(x - 4, y - 44, x + 4, y + 6, 4, rgba(30, 70, 110));
            // The waves the ships ride on.
            for (int w = 0; w < 3; ++w)
                sea.fillEllipse(x - 30 + 30 * w, y + 20, 16, 4, rgba(150, 200, 230, 160));
        }
    }
    for (int k = 0; k < 8; ++k) {
        double x = knobX(k), y = knobY(k);
        sea.fillEllipse(x, y, 27, 27, rgba(70, 46, 26));
        std::string sNeed = std::to_string(kRequirements[k]);
        sea.text(sNeed, Face::SerifBold, 20, x + 32, y - 12, Align::Left, rgba(255, 235, 150), rgba(0, 0, 0, 160));
    }
    sea.nameTag("c05_s02_ships_bg");
    data.addPicture(kShipsPlace, "c05_s02_ships_bg", sea, true);

    data.addPicture(kShipsPlace, "c05_s02_ships_red", shipPicture(rgba(200, 50, 44), "c05_s02_ships_red"));
    data.addPicture(kShipsPlace, "c05_s02_ships_green", shipPicture(rgba(50, 150, 70), "c05_s02_ships_green"));
    data.addPicture(kShipsPlace, "c05_s02_ships_knob", knobPicture());
    for (int k = 0; k < 8; ++k) {
        std::string sName = "c05_s02_ships_gouge_highlight" + std::to_string(k + 1);
        data.addPlacedPicture(kShipsPlace, sName, knobHighlight(k, sName), false);
    }

    std::string sScript = "# The harbour model: turn the knobs until each sees its number of ships up.\n"
                          "Offset "
        + std::to_string(kShipsX) + " " + std::to_string(kShipsY)
        + "\n"
          "Background c05_s02_ships_bg "
        + std::to_string(-kShipsX) + " " + std::to_string(-kShipsY)
        + "\nTimeToEnd 1.5\nSfxSelect sfx_knob_turn\nSfxShip sfx_ships_move\nSfxWin sfx_ships_win\n";
    // Red and green ships in a checker, all down.
    for (int i = 0; i < 16; ++i)
        sScript += std::string("Ship c05_s02_ships_") + ((i / 4 + i % 4) % 2 ? "green" : "red") + "\n";
    for (int n : kRequirements)
        sScript += "KnobRequirement " + std::to_string(n) + "\n";
    data.add(kShipsPlace, "c05_s02_shipknobs.txt", sScript);
    data.add(kSounds, "sfx_knob_turn.ogg", toneOgg({ { 330.0, 0.0, 0.06 }, { 294.0, 0.06, 0.06 } }, 0.3));
    data.add(kSounds, "sfx_ships_move.ogg", toneOgg({ { 196.0, 0.0, 0.45 } }, 0.2));
    data.add(kSounds, "sfx_ships_win.ogg",
        toneOgg({ { 392.0, 0.0, 0.25 }, { 523.3, 0.2, 0.25 }, { 659.3, 0.4, 0.25 }, { 784.0, 0.6, 0.5 } }, 0.35));
}

// --- The pouring jars --------------------------------------------------------
//
// The puzzle's corner is at (110, 0), so that the pot and the jars stand
// right of the puzzle chrome's help column (x below 140); the kitchen's
// picture is placed on the screen. From the corner, the pot boils on the
// left over its fire, its opening round (150, 240) where the bubbles rise;
// the jars stand on the table to the right, their bottoms at y 470. Jar pictures, their
// glows, marks and pours are drawn over the whole screen and stored
// trimmed.

const char* const kJarsPlace = "case_9.dat";
const int kJarCount = 3;
const int kJarCapacity[kJarCount] = { 8, 5, 3 };
const int kJarsOffsetX = 110;
const int kJarCentre[kJarCount] = { 330, 470, 590 };
const int kJarWidth[kJarCount] = { 100, 84, 70 };
const int kJarBottom = 470;
const Rgba kSoda = rgba(120, 200, 230, 220);

int jarHeight(int n) { return 40 + 26 * kJarCapacity[n]; }
int jarTop(int n) { return kJarBottom - jarHeight(n); }
// The liquid's surface in jar n holding the amount.
double surfaceY(int n, int nAmount)
{
    const double fInner = jarHeight(n) - 36;
    return kJarBottom - 6 - fInner * nAmount / kJarCapacity[n];
}

// The corners of a w x h rectangle centred on (cx, cy), turned by the angle
// (radians, clockwise on the screen); the top edge first.
Points turnedRect(double cx, double cy, double w, double h, double fAngle)
{
    Points points;
    const double c = std::cos(fAngle), s = std::sin(fAngle);
    for (auto corner : { std::make_pair(-0.5, -0.5), std::make_pair(0.5, -0.5), std::make_pair(0.5, 0.5),
             std::make_pair(-0.5, 0.5) }) {
        double x = corner.first * w, y = corner.second * h;
        points.push_back({ cx + x * c - y * s, cy + x * s + y * c });
    }
    return points;
}

// Jar n standing, holding the amount: glass, soda, a scale of its units and
// its capacity on a paper label.
Canvas jarPicture(int n, int nAmount, bool bLitGold)
{
    Canvas c(kScreenW, kScreenH);
    const double x0 = kJarCentre[n] - kJarWidth[n] / 2.0, x1 = kJarCentre[n] + kJarWidth[n] / 2.0;
    const double y0 = jarTop(n), y1 = kJarBottom;
    if (bLitGold)
        c.glow(kJarCentre[n], (y0 + y1) / 2, kJarWidth[n] * 0.9, rgba(255, 220, 90, 200));
    c.fillRoundRect(x0, y0, x1, y1, 12, rgba(200, 230, 240, 90));
    c.fillRoundRect(x0 + 4, y0 + 16, x1 - 4, y1 - 4, 9, rgba(230, 245, 250, 60));
    if (nAmount > 0)
        c.fillRoundRect(x0 + 5, surfaceY(n, nAmount), x1 - 5, y1 - 5, 8, kSoda);
    // The neck's rim, the scale and the label.
    c.fillRoundRect(x0 - 3, y0, x1 + 3, y0 + 10, 4, rgba(170, 200, 215, 230));
    for (int u = 1; u < kJarCapacity[n]; ++u) {
        const double y = surfaceY(n, u);
        c.line(x0 + 5, y, x0 + 16, y, 1.5, rgba(40, 80, 110, 220));
    }
    // The capacity on a card in front of the jar, where no level hides it.
    const std::string sLabel = std::to_string(kJarCapacity[n]) + " cups";
    c.fillRoundRect(kJarCentre[n] - 26, y1 + 8, kJarCentre[n] + 26, y1 + 28, 4, rgba(250, 244, 222));
    c.text(sLabel, Face::SansBold, 11, kJarCentre[n], y1 + 11, Align::Centre, rgba(90, 60, 30));
    if (bLitGold)
        c.text("measured!", Face::SerifBold, 13, kJarCentre[n], y1 - 40, Align::Centre, rgba(130, 80, 0));
    return c;
}

void jarNameTag(Canvas& c, int n, const std::string& sName) { tinyTag(c, sName, kJarCentre[n], kJarBottom - 16); }

// Jar s tipped over jar t, its mouth above t's middle.
Canvas pouringJar(int t, int s)
{
    Canvas c(kScreenW, kScreenH);
    const double fAngle = (kJarCentre[t] > kJarCentre[s] ? 1 : -1) * 105.0 * kPi / 180.0;
    const double h = jarHeight(s), w = kJarWidth[s];
    const double mx = kJarCentre[t], my = jarTop(t) - 40;
    const double cx = mx - h / 2 * std::sin(fAngle), cy = my + h / 2 * std::cos(fAngle);
    c.fillPolygon(turnedRect(cx, cy, w, h, fAngle), rgba(200, 230, 240, 140));
    // The soda runs toward the mouth.
    c.fillPolygon(turnedRect(cx + h / 4 * std::sin(fAngle), cy - h / 4 * std::cos(fAngle), w - 12, h / 2 - 8, fAngle),
        kSoda);
    c.fillPolygon(turnedRect(mx, my, w + 6, 10, fAngle), rgba(170, 200, 215, 230));
    tinyTag(c, "c09_s02_column_" + std::to_string(t) + "_" + std::to_string(s), cx, cy);
    return c;
}

// Frame k of 6 of the stream falling into jar t.
Canvas pourFrame(int t, int k)
{
    Canvas c(kScreenW, kScreenH);
    const double x = kJarCentre[t], yTop = jarTop(t) - 40, yBottom = kJarBottom - 12;
    const double fReach = k < 3 ? (k + 1) / 3.0 : 1.0;
    const double fWidth = k == 5 ? 3 : 7;
    c.fillRoundRect(x - fWidth / 2, yTop, x + fWidth / 2, yTop + (yBottom - yTop) * fReach, fWidth / 2, kSoda);
    if (k >= 2 && k <= 4)
        for (int i = 0; i < 5; ++i)
            c.fillEllipse(x - 16 + 8 * i, yBottom - 6 - 4 * ((i + k) % 3), 3, 3, rgba(230, 250, 255, 230));
    return c;
}

// The two glows of a jar: a warm and a cool halo.
Canvas jarGlow(int n, bool bSecond)
{
    Canvas c(kScreenW, kScreenH);
    const double cy = (jarTop(n) + kJarBottom) / 2.0;
    c.glow(kJarCentre[n], cy, kJarWidth[n] * 0.85, bSecond ? rgba(150, 230, 255, 170) : rgba(255, 240, 150, 170));
    return c;
}

// The level mark of jar n holding the amount: a bright line on the surface
// and the amount in a bubble beside the jar.
Canvas levelMark(int n, int nAmount, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    const double y = surfaceY(n, nAmount), x1 = kJarCentre[n] + kJarWidth[n] / 2.0;
    c.line(kJarCentre[n] - kJarWidth[n] / 2.0 + 5, y, x1 - 5, y, 3, rgba(255, 255, 255, 230));
    c.fillEllipse(x1 + 14, y, 12, 11, rgba(40, 80, 120));
    c.text(std::to_string(nAmount), Face::SansBold, 13, x1 + 14, y - 8, Align::Centre, rgba(255, 255, 255));
    tinyTag(c, sName.substr(8), x1 + 14, y + 12);
    return c;
}

// The pot: frames of the murky brew bubbling ("default"), and of the
// measure turning it clear and fizzing ("right"); the pot's picture covers
// [60, 240) x [230, 390).
Canvas potFrame(double fClear, int k, const std::string& sName)
{
    Canvas c(180, 160);
    // The brew's surface, then the pot's iron body round it.
    c.fillEllipse(90, 20, 80, 14, mix(rgba(110, 90, 50), rgba(140, 215, 235), fClear));
    for (int i = 0; i < 4; ++i)
        c.fillEllipse(40 + 30 * i, 18 + 3 * ((i + k) % 2), 5 + 2 * ((i + k) % 3), 3, rgba(255, 255, 255, 120));
    c.fillPolygon({ { 6, 22 }, { 174, 22 }, { 160, 140 }, { 20, 140 } }, rgba(50, 46, 44));
    c.ring(90, 20, 86, 78, rgba(70, 66, 62));
    c.fillRoundRect(24, 138, 156, 150, 5, rgba(40, 36, 34));
    c.fillEllipse(6, 50, 6, 12, rgba(70, 66, 62));
    c.fillEllipse(174, 50, 6, 12, rgba(70, 66, 62));
    if (fClear > 0.5)
        c.text("fizz!", Face::SerifBold, 16, 90, 70, Align::Centre, rgba(160, 230, 250));
    tinyTag(c, sName, 90, 120);
    return c;
}

Canvas flameFrame(int k)
{
    Canvas c(160, 60);
    for (int i = 0; i < 5; ++i) {
        const double x = 20 + 30 * i, h = 30 + 12 * ((i + k) % 3);
        c.fillPolygon({ { x - 12, 58 }, { x + 12, 58 }, { x + 2, 58 - h } }, rgba(240, 120, 30, 230));
        c.fillPolygon({ { x - 6, 58 }, { x + 6, 58 }, { x + 1, 58 - h * 0.6 } }, rgba(255, 220, 80, 240));
    }
    return c;
}

Canvas steamFrame(int k)
{
    Canvas c(160, 110);
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + 40 * i + 6 * std::sin(k + i);
        for (int j = 0; j < 4; ++j)
            c.glow(x + 5 * std::sin(j + k * 0.8 + i), 95 - 26 * j, 14 + 2 * j, rgba(255, 255, 255, 110 - 20 * j));
    }
    return c;
}

// Frame k of 6: jar 2 set down on the table, from above.
Canvas introFrame(int k, bool bHighlight)
{
    Canvas c(kScreenW, kScreenH);
    if (bHighlight) {
        c.ring(kJarCentre[2], (jarTop(2) + kJarBottom) / 2.0, 80 - 6 * k, 72 - 6 * k,
            rgba(255, 240, 160, 200 - 30 * k));
        return c;
    }
    Canvas jar = jarPicture(2, 0, false);
    c.paste(jar.crop(0, 0, kScreenW, kScreenH - 120 + 24 * k), 0, 120 - 24 * k);
    return c;
}

void writeSodaGallon(DataSet& data)
{
    Canvas room = backdrop(rgba(90, 70, 60), rgba(40, 30, 26), "The soda water",
        "Measure exactly 2 cups into the pot. Click a jar, then the jar to pour it into: a pour stops when "
        "the first jar is empty or the second full. Then click the pot.");
    // The hearth behind the pot, the table under the jars.
    room.fillRoundRect(kJarsOffsetX + 38, 150, kJarsOffsetX + 264, 470, 20, rgba(70, 50, 44));
    room.fillRoundRect(kJarsOffsetX + 50, 164, kJarsOffsetX + 252, 470, 16, rgba(24, 18, 16));
    room.verticalGradient(0, 470, kScreenW, kScreenH, rgba(150, 100, 60), rgba(90, 58, 34));
    room.fillRect(0, 466, kScreenW, 472, rgba(190, 140, 90));
    room.nameTag("c09_s02_kitchen");
    data.addPicture(kJarsPlace, "c09_s02_kitchen", room, true);

    for (int n = 0; n < kJarCount; ++n) {
        const std::string sJar = "c09_s02_" + std::to_string(n);
        for (int a = 0; a <= kJarCapacity[n]; ++a) {
            Canvas jar = jarPicture(n, a, false);
            jarNameTag(jar, n, sJar + "_" + std::to_string(a));
            data.addPlacedPicture(kJarsPlace, sJar + "_" + std::to_string(a), jar, false);
        }
        Canvas correct = jarPicture(n, 0, true);
        jarNameTag(correct, n, "c09_s02_correct_" + std::to_string(n));
        data.addPlacedPicture(kJarsPlace, "c09_s02_correct_" + std::to_string(n), correct, false);
        data.addPlacedPicture(kJarsPlace, sJar + "_glow_01", jarGlow(n, false), false);
        data.addPlacedPicture(kJarsPlace, sJar + "_glow_02", jarGlow(n, true), false);
        for (int a = 1; a <= kJarCapacity[n]; ++a) {
            const std::string sMark = std::string("c09_s02_") + static_cast<char>('a' + n) + "_" + (a < 10 ? "0" : "")
                + std::to_string(a) + "_highlight";
            data.addPlacedPicture(kJarsPlace, sMark, levelMark(n, a, sMark), false);
        }
        for (int s = 0; s < kJarCount; ++s)
            if (s != n)
                data.addPlacedPicture(kJarsPlace, "c09_s02_column_" + std::to_string(n) + "_" + std::to_string(s),
                    pouringJar(n, s), false);
        for (int k = 0; k < 6; ++k)
            data.addPlacedPicture(kJarsPlace, "c09_s02_pour_" + std::to_string(n) + "_" + std::to_string(k),
                pourFrame(n, k), false);
    }
    // The stream into the target jar, the template's parameter.
    data.add(kJarsPlace, "c09_p03_sodapour.template",
        frameAnimation("The stream of a pour into jar (0).", numberedFrames("c09_s02_pour_(0)_", 6), "default fps 10"));

    std::string sPot = "# The pot: the murky brew, then the measure turning it clear.\n";
    for (int k = 0; k < 2; ++k) {
        const std::string sName = "c09_s02_pot_" + std::to_string(k);
        data.addPicture(kJarsPlace, sName, potFrame(0.0, k, sName));
        sPot += "load " + sName + "\ninspos -60 -230 " + sName + "\n";
    }
    for (int k = 0; k < 6; ++k) {
        const std::string sName = "c09_s02_pot_right_" + std::to_string(k);
        data.addPicture(kJarsPlace, sName, potFrame(k / 5.0, k, sName));
        sPot += "load " + sName + "\ninspos -60 -230 " + sName + "\n";
    }
    sPot += "seq default loop fps 4\nadd c09_s02_pot_0\nadd c09_s02_pot_1\nseq right fps 6\n";
    for (int k = 0; k < 6; ++k)
        sPot += "add c09_s02_pot_right_" + std::to_string(k) + "\n";
    sPot += "default default\n";
    data.add(kJarsPlace, "c09_s02_boil_wrong.anim", sPot);

    const std::vector<std::string> fireFrames = numberedFrames("c09_s02_fire_", 3);
    const std::vector<std::string> steamFrames = numberedFrames("c09_s02_steam_", 3);
    for (int k = 0; k < 3; ++k) {
        data.addPicture(kJarsPlace, fireFrames[k], flameFrame(k));
        data.addPicture(kJarsPlace, steamFrames[k], steamFrame(k));
    }
    data.add(kJarsPlace, "c09_s02_fire.anim",
        frameAnimation("The fire under the pot.", fireFrames, "default loop fps 8", "-70 -392"));
    data.add(kJarsPlace, "c09_s02_steam.anim",
        frameAnimation("The steam over the pot.", steamFrames, "default loop fps 3", "-70 -120"));

    const std::vector<std::string> introFrames = numberedFrames("c09_s02_intro_", 6);
    const std::vector<std::string> sparkleFrames = numberedFrames("c09_s02_intro_hi_", 6);
    for (int k = 0; k < 6; ++k) {
        data.addPlacedPicture(kJarsPlace, introFrames[k], introFrame(k, false), false);
        data.addPlacedPicture(kJarsPlace, sparkleFrames[k], introFrame(k, true), false);
    }
    data.add(kJarsPlace, "c09_s02_start_animation.anim",
        frameAnimation("Jar 2 set down on the table.", introFrames, "default fps 8"));
    data.add(kJarsPlace, "c09_s02_start_animation_highlight.anim",
        frameAnimation("The sparkle round jar 2.", sparkleFrames, "default fps 8"));

    Canvas bubble(12, 12);
    bubble.ring(6, 6, 5.5, 3.5, rgba(230, 250, 255, 220));
    data.addPicture(kJarsPlace, "c09_s02_bubble", bubble);
    data.add(kJarsPlace, "c09_s02_boil5.emitter",
        "# Bubbles over the pot's brew.\nimage c09_s02_bubble\ntype radial\nradiusrange 0 50\nemissionrate 14\n"
        "lifetimerange 0.6 1.2\nspeedtype absolute\nspeedrange -8 8 -50 -25\nfadefracrange 0.1 0.5\n"
        "startscalerange 0.5 1.0\n");

    data.add(kJarsPlace, "c09_s02_sodagallon.txt",
        "# The soda water: measure exactly two cups into the pot.\n"
        "Background c09_s02_kitchen\n"
        "Offset "
            + std::to_string(kJarsOffsetX)
            + " 0\n"
              "TimeToEnd 1.5\n"
              "SfxWin sfx_soda_win\n"
              "Jar 8 8\n"
              "Jar 0 5\n"
              "Jar 0 3\n");
    data.add(kSounds, "sfx_pour_flour.ogg", toneOgg({ { 880.0, 0.0, 0.5 }, { 660.0, 0.1, 0.5 } }, 0.15));
    data.add(kSounds, "sfx_boil_loop.ogg", toneOgg({ { 110.0, 0.0, 1.0 } }, 0.08));
    data.add(kSounds, "sfx_fizz_loop.ogg", toneOgg({ { 1760.0, 0.0, 1.0 } }, 0.05));
    data.add(kSounds, "sfx_soda_win.ogg",
        toneOgg({ { 659.3, 0.0, 0.2 }, { 784.0, 0.15, 0.2 }, { 1046.5, 0.3, 0.5 } }, 0.35));
}

// --- Whack-a-mole --------------------------------------------------------------
//
// A shooting gallery at the fair, its corner the screen's. Places 0 to 8 in
// three rows (back, middle, front) of three; a target's disc stands over its
// stick with its middle at (kGalleryX[c], kGalleryRowY[r] - 45). A row's
// targets share their z-order with the overlay of the same number and are
// drawn over it, so the overlays are layered for that: overlay 1 is the
// booth's back wall behind the back row, overlay 2 the rail in front of the
// back row (hiding its targets once they have dropped 135 pixels), overlay
// 3 the rail in front of the middle row; the front row drops below the
// screen's edge.

const char* const kGalleryPlace = "case_11.dat";
const int kGalleryX[3] = { 230, 400, 570 };
const int kGalleryRowY[3] = { 230, 360, 560 };

struct Target {
    const char* pszName;
    const char* pszPoints;
    int nPoints;
    Rgba face;
    Rgba ring;
};
const Target kTargets[] = {
    { "duck", "2", 2, rgba(250, 210, 60), rgba(230, 120, 30) },
    { "star", "5", 5, rgba(90, 170, 240), rgba(250, 250, 250) },
    { "bomb", "-3", -3, rgba(50, 50, 56), rgba(220, 60, 50) },
};

// A target standing in place p (or knocked over, tilted back and dimmed),
// drawn over the whole screen.
Canvas galleryTarget(int p, const Target& target, bool bHit)
{
    Canvas c(kScreenW, kScreenH);
    const double x = kGalleryX[p % 3], base = kGalleryRowY[p / 3];
    const double cy = base - 45, ry = bHit ? 12 : 32;
    c.fillRect(static_cast<int>(x) - 3, static_cast<int>(cy), static_cast<int>(x) + 3, static_cast<int>(base) + 40,
        rgba(120, 90, 60));
    c.fillEllipse(x, cy, 34, ry + 2, darker(target.ring, 0.4));
    c.fillEllipse(x, cy, 32, ry, bHit ? darker(target.ring, 0.3) : target.ring);
    c.fillEllipse(x, cy, 24, ry * 0.75, bHit ? darker(target.face, 0.3) : target.face);
    if (!bHit) {
        // The kind's mark: a duck's head, a star, a bomb's fuse.
        if (std::string(target.pszName) == "duck") {
            c.fillEllipse(x - 4, cy + 4, 13, 8, rgba(240, 170, 30));
            c.fillEllipse(x + 7, cy - 7, 7, 7, rgba(240, 170, 30));
            c.fillPolygon({ { x + 13, cy - 8 }, { x + 21, cy - 5 }, { x + 13, cy - 3 } }, rgba(230, 100, 30));
        } else if (std::string(target.pszName) == "star") {
            drawStar(c, x, cy, 19, 8, rgba(255, 240, 120));
        } else {
            c.fillEllipse(x, cy + 2, 14, 14, rgba(20, 20, 24));
            c.line(x + 8, cy - 10, x + 15, cy - 19, 2, rgba(200, 170, 120));
            c.glow(x + 16, cy - 20, 6, rgba(255, 200, 60, 240));
        }
        c.text(std::string(target.nPoints > 0 ? "+" : "") + target.pszPoints, Face::SansBold, 10, x, cy + 16,
            Align::Centre, rgba(255, 255, 255), rgba(0, 0, 0, 160));
    }
    tinyTag(c, "position" + std::to_string(p + 1) + "_" + target.pszName + (bHit ? "_hit" : "_up"), x, base + 22);
    return c;
}

// Overlay n: the back wall with its lights (1), or the striped rail in
// front of the back (2) or the middle row (3). The booth stands between
// the puzzle chrome's help column (x below 140) and the scoreboard.
const int kBoothLeft = 150, kBoothRight = 630;
Canvas galleryOverlay(int n, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    if (n == 1) {
        c.fillRect(kBoothLeft, 120, kBoothRight, kScreenH, rgba(60, 90, 120));
        for (int x = kBoothLeft + 10; x < kBoothRight; x += 40)
            c.glow(x, 128, 9, rgba(255, 230, 120, 230));
        tinyTag(c, sName, 210, 140);
        return c;
    }
    const int y0 = n == 2 ? 240 : 372, y1 = n == 2 ? 372 : 545;
    c.verticalGradient(kBoothLeft, y0, kBoothRight, y1, rgba(170 - 30 * n, 60, 50), rgba(100 - 15 * n, 30, 30));
    for (int x = kBoothLeft; x < kBoothRight; x += 40)
        c.fillRect(x, y0, x + 20, y0 + 12, rgba(240, 220, 180));
    c.fillRect(kBoothLeft, y0 + 12, kBoothRight, y0 + 16, rgba(60, 30, 20));
    tinyTag(c, sName, 590, y0 + 22);
    return c;
}

// A place of the scoreboard (1 sign, 2 tens, 3 units) showing the value.
Canvas scoreCell(int nPlace, int nValue, const std::string& sName)
{
    Canvas c(kScreenW, kScreenH);
    const double x0 = 650 + 44 * (nPlace - 1), y0 = 100;
    c.fillRoundRect(x0, y0, x0 + 40, y0 + 56, 6, rgba(30, 24, 20));
    std::string sText = nPlace == 1 ? (nValue < 0 ? "\xe2\x88\x92" : "") : std::to_string(nValue);
    if (!sText.empty())
        c.text(sText, Face::SansBold, 38, x0 + 20, y0 + 4, Align::Centre, rgba(255, 200, 60));
    tinyTag(c, sName.substr(8), x0 + 20, y0 + 46);
    return c;
}

void writeWhackAMole(DataSet& data)
{
    Canvas fair = backdrop(rgba(40, 30, 70), rgba(90, 40, 60), "The shooting gallery",
        "Press on a target as it pops up to throw a ball at it. Ducks bring 2 points, stars 5; a bomb takes 3 "
        "away. Reach 20 points.");
    // The scoreboard's frame.
    fair.fillRoundRect(640, 90, 786, 166, 10, rgba(110, 70, 40));
    fair.text("score", Face::Sans, 12, 713, 170, Align::Centre, rgba(240, 220, 200));
    fair.nameTag("c11_s02_gallery");
    data.addPicture(kGalleryPlace, "c11_s02_gallery", fair, true);

    for (int p = 0; p < 9; ++p)
        for (const Target& target : kTargets)
            for (bool bHit : { false, true })
                data.addPlacedPicture(kGalleryPlace,
                    "c11_s02_ball_position" + std::to_string(p + 1) + "_" + target.pszName + (bHit ? "_hit" : "_up"),
                    galleryTarget(p, target, bHit), false);
    for (int n = 1; n <= 3; ++n) {
        const std::string sName = "c11_s02_ball_overlay" + std::to_string(n);
        data.addPlacedPicture(kGalleryPlace, sName, galleryOverlay(n, sName), false);
    }
    for (const Target& target : kTargets) {
        Canvas points(60, 34);
        points.text(std::string(target.nPoints > 0 ? "+" : "\xe2\x88\x92") + std::to_string(std::abs(target.nPoints)),
            Face::SerifBold, 28, 30, 0, Align::Centre, target.nPoints > 0 ? rgba(255, 240, 120) : rgba(255, 90, 70),
            rgba(0, 0, 0, 200));
        data.addPicture(kGalleryPlace, std::string("c11_s02_ball_") + target.pszPoints + "_points", points);
    }
    for (int nPlace = 1; nPlace <= 3; ++nPlace) {
        for (int v = nPlace == 1 ? -1 : 0; v <= (nPlace == 1 ? 0 : 9); ++v) {
            const std::string sName = "c11_s02_score_" + std::to_string(nPlace) + "_" + std::to_string(v);
            data.addPlacedPicture(kGalleryPlace, sName, scoreCell(nPlace, v, sName), false);
        }
    }
    // The ball flies off, smaller and smaller, centred where it was thrown.
    std::string sBall = "# The thrown ball.\n";
    for (int k = 0; k < 5; ++k) {
        const std::string sName = "c11_s02_ball_" + std::to_string(k);
        Canvas ball(40, 40);
        const double r = 18 - 3 * k;
        ball.fillEllipse(20, 20, r, r, rgba(240, 240, 235));
        ball.line(20 - r * 0.7, 20, 20 + r * 0.7, 20, 1.5, rgba(200, 40, 40));
        data.addPicture(kGalleryPlace, sName, ball);
        sBall += "load " + sName + "\ninspos center center " + sName + "\n";
    }
    sBall += "seq throw fps 12\nadd c11_s02_ball_0\nadd c11_s02_ball_1\nadd c11_s02_ball_2\nadd c11_s02_ball_3\n"
             "add c11_s02_ball_4\n";
    data.add(kGalleryPlace, "c11_s02_ball.anim", sBall);

    data.add(kGalleryPlace, "c11_s02_whackamole.txt",
        "# The shooting gallery: throw at the targets until the score shows 20.\n"
        "Background c11_s02_gallery\n"
        "GoalScore 20\n"
        "Mole duck 2 50\n"
        "Mole star 5 25\n"
        "Mole bomb -3 25\n"
        "ScoreAssetsFormat c11_s02_score_%d_%d\n"
        "SfxMole sfx_gallery_pop\n"
        "SfxBall sfx_gallery_throw\n"
        "SfxHit sfx_gallery_hit\n"
        "SfxCorrect sfx_gallery_up\n"
        "SfxWrong sfx_gallery_down\n"
        "SfxWin sfx_gallery_win\n"
        "TimeToEnd 1.5\n");
    data.add(kSounds, "sfx_gallery_pop.ogg", toneOgg({ { 523.3, 0.0, 0.06 }, { 784.0, 0.04, 0.06 } }, 0.25));
    data.add(kSounds, "sfx_gallery_throw.ogg", toneOgg({ { 1200.0, 0.0, 0.08 } }, 0.15));
    data.add(kSounds, "sfx_gallery_hit.ogg", toneOgg({ { 330.0, 0.0, 0.1 }, { 165.0, 0.05, 0.15 } }, 0.35));
    data.add(kSounds, "sfx_gallery_up.ogg", toneOgg({ { 1568.0, 0.0, 0.04 } }, 0.2));
    data.add(kSounds, "sfx_gallery_down.ogg", toneOgg({ { 392.0, 0.0, 0.06 } }, 0.2));
    data.add(kSounds, "sfx_gallery_win.ogg",
        toneOgg({ { 523.3, 0.0, 0.15 }, { 659.3, 0.12, 0.15 }, { 784.0, 0.24, 0.15 }, { 1046.5, 0.36, 0.5 } }, 0.35));
}

} // namespace

void writeShopAndHarbourPuzzlesData(DataSet& data)
{
    writeRegister(data);
    writeSeating(data);
    writeShipKnobs(data);
    writeSodaGallon(data);
    writeWhackAMole(data);
}
