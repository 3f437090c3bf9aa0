// The case selection: the study with its bookcase "case_selection_bg", the
// four story volumes of the case journal ("story1_" .. "story4_") and the
// plain books that stand in their place in other languages
// ("placeholder_books"), the demo case's ribbon "case_ribbon_01", the rack
// of vials "bonus_vials_" with its lock "bonus_lock" and the lock's opening
// "bonus_lock.anim", the pipe's smoke "pipe_smoke.anim", the menu plaque
// "btn_menu", the congratulation card, the shelf's sounds and texts.
//
// Everything stands where it is drawn on the 800 x 600 screen: the placed
// pictures hold only their drawn pixels, and their ".spec" puts them back
// (see DataSet::addPlacedPicture). The demo case's book ("demo_book",
// written with the case page) stands at 120..184 x 180..370 on the middle
// shelf.
#include "Art.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>

namespace {

// The bookcase: outer frame, the shelves' plank tops, its inside.
const int kCaseLeft = 50, kCaseRight = 570, kCaseTop = 30, kCaseBottom = 575;
const int kInnerLeft = 70, kInnerRight = 550;
const int kTopPlank = 150, kMiddlePlank = 370, kBottomPlank = 550;
const int kPlankDepth = 14;

// The story volumes on the top shelf: four books standing on it.
const int kStoryLeft = 96, kStoryStep = 48, kStoryWidth = 42, kStoryHeight = 84;

// The rack of vials on its wall shelf, the padlock's centre, the pipe's
// bowl on the side table, the menu plaque.
const int kRackLeft = 612, kRackRight = 770, kRackTop = 250, kRackBase = 318, kRackShelf = 336;
const double kLockX = 691, kLockY = 306;
const double kPipeX = 700, kPipeY = 452;
const int kPlaqueLeft = 610, kPlaqueTop = 522, kPlaqueRight = 770, kPlaqueBottom = 578;

const Rgba kWood = rgba(96, 58, 32);
const Rgba kWoodDark = rgba(58, 34, 18);
const Rgba kGold = rgba(215, 175, 85);
const Rgba kBrass = rgba(190, 150, 70);

// A plank seen from the front: its top lit, its edge darker below.
void plank(Canvas& c, int x0, int x1, int y)
{
    c.fillRect(x0, y, x1, y + kPlankDepth, kWood);
    c.fillRect(x0, y, x1, y + 3, lighter(kWood, 0.3));
    c.fillRect(x0, y + kPlankDepth - 2, x1, y + kPlankDepth, kWoodDark);
    // The shadow it casts on the back panel below.
    for (int i = 0; i < 10; ++i)
        c.fillRect(x0, y + kPlankDepth + i, x1, y + kPlankDepth + i + 1, rgba(0, 0, 0, 90 - i * 9));
}

// A plain book seen on its spine, standing with its foot at footY.
void plainBook(Canvas& c, double x, double footY, double w, double h, Rgba leather, bool bBands)
{
    c.fillRoundRect(x, footY - h, x + w, footY, 3, darker(leather, 0.35));
    c.fillRoundRect(x + 1.5, footY - h + 1.5, x + w - 1.5, footY - 1.5, 2, leather);
    c.fillRect(static_cast<int>(x + 2), static_cast<int>(footY - h + 2), static_cast<int>(x + w * 0.35),
        static_cast<int>(footY - 2), rgba(255, 255, 255, 25));
    if (bBands) {
        for (double fy : { 0.12, 0.2, 0.8, 0.88 })
            c.fillRect(static_cast<int>(x + 2), static_cast<int>(footY - h * (1 - fy)), static_cast<int>(x + w - 2),
                static_cast<int>(footY - h * (1 - fy) + 2), mix(leather, kGold, 0.6));
    }
}

// The study: green wallpaper, the wood-panelled dado, the bookcase with
// its shelves and a few things on them, a framed street map, the wall
// shelf for the vials and the side table with the pipe.
Canvas studyRoom()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(46, 70, 58), rgba(30, 46, 38));
    for (int x = 0; x < 800; x += 24)
        c.fillRect(x, 0, x + 2, 470, rgba(255, 255, 255, 10));
    c.verticalGradient(0, 470, 800, 600, rgba(92, 56, 30), rgba(60, 36, 20));
    for (int x = 0; x < 800; x += 100)
        c.bevel(x + 8, 482, x + 92, 590, 2, rgba(130, 84, 48), rgba(44, 26, 14), true);
    c.fillRect(0, 466, 800, 472, kWoodDark);

    // The bookcase.
    c.fillRect(kCaseLeft + 6, kCaseTop + 6, kCaseRight + 6, kCaseBottom + 4, rgba(0, 0, 0, 70));
    c.fillRect(kCaseLeft, kCaseTop, kCaseRight, kCaseBottom, kWood);
    c.verticalGradient(kInnerLeft, kCaseTop + 22, kInnerRight, kBottomPlank, rgba(52, 32, 18), rgba(40, 24, 13));
    c.bevel(kCaseLeft, kCaseTop, kCaseRight, kCaseBottom, 3, lighter(kWood, 0.35), kWoodDark, false);
    c.bevel(kInnerLeft, kCaseTop + 22, kInnerRight, kBottomPlank, 2, rgba(30, 18, 10), lighter(kWood, 0.2), true);
    c.text("CASEBOOKS", Face::SerifBold, 13, (kCaseLeft + kCaseRight) / 2.0, kCaseTop + 3, Align::Centre, kGold,
        rgba(0, 0, 0, 140));
    plank(c, kInnerLeft, kInnerRight, kTopPlank);
    plank(c, kInnerLeft, kInnerRight, kMiddlePlank);
    plank(c, kInnerLeft, kInnerRight, kBottomPlank);

    // Top shelf, right of the story volumes: a carriage clock and a bust.
    c.fillRoundRect(360, 96, 410, 150, 6, kBrass);
    c.fillEllipse(385, 118, 17, 17, rgba(250, 244, 225));
    c.ring(385, 118, 17, 15, kWoodDark);
    c.line(385, 118, 385, 106, 2, kWoodDark);
    c.line(385, 118, 394, 122, 2, kWoodDark);
    c.fillEllipse(470, 88, 17, 21, rgba(190, 185, 170));
    c.fillPolygon({ { 446, 150 }, { 452, 112 }, { 488, 112 }, { 494, 150 } }, rgba(175, 170, 155));
    c.fillRect(456, 140, 484, 150, rgba(150, 145, 130));

    // Middle shelf, right of the demo case: a bookend, a few old volumes
    // and a stack lying down with a candle on it.
    c.fillRect(196, 300, 204, kMiddlePlank, kBrass);
    c.fillPolygon({ { 204, 300 }, { 222, kMiddlePlank * 1.0 }, { 204, kMiddlePlank * 1.0 } }, darker(kBrass, 0.2));
    const Rgba aOld[] = { rgba(90, 50, 45), rgba(70, 78, 60), rgba(85, 70, 50), rgba(60, 62, 82) };
    for (int i = 0; i < 4; ++i)
        plainBook(c, 330 + i * 34, kMiddlePlank, 30, 150 - (i % 2) * 18, aOld[i], true);
    for (int i = 0; i < 3; ++i)
        c.fillRoundRect(466 - i * 4, kMiddlePlank - 18 * (i + 1), 540 + i * 2, kMiddlePlank - 18 * i - 1, 3,
            aOld[(i + 1) % 4]);
    c.fillRect(496, kMiddlePlank - 100, 508, kMiddlePlank - 54, rgba(240, 232, 210));
    c.fillEllipse(502, kMiddlePlank - 104, 3, 6, rgba(255, 210, 110));
    c.glow(502, kMiddlePlank - 104, 26, rgba(255, 220, 140, 80));

    // Bottom compartment: archive boxes and a globe.
    for (int i = 0; i < 3; ++i) {
        const int x = 92 + i * 92;
        c.fillRect(x, 420, x + 80, kBottomPlank, rgba(150, 128, 92));
        c.bevel(x, 420, x + 80, kBottomPlank, 2, rgba(190, 168, 130), rgba(100, 82, 56), false);
        c.fillRoundRect(x + 16, 448, x + 64, 476, 3, rgba(245, 238, 220));
        c.text("Archive", Face::Serif, 11, x + 40, 455, Align::Centre, rgba(70, 50, 30));
        c.ring(x + 40, 510, 8, 5, rgba(90, 70, 45));
    }
    c.fillRect(452, 530, 500, kBottomPlank, kWoodDark);
    c.line(476, 530, 476, 500, 4, kBrass);
    c.fillEllipse(476, 462, 40, 40, rgba(60, 110, 150));
    c.fillEllipse(466, 450, 14, 20, rgba(110, 150, 80));
    c.fillEllipse(492, 476, 12, 9, rgba(110, 150, 80));
    c.ring(476, 462, 44, 40, kBrass);

    // The framed street map over the vials.
    c.fillRect(604, 46, 772, 190, kWoodDark);
    c.fillRect(612, 54, 764, 182, rgba(236, 222, 188));
    for (int i = 0; i < 5; ++i)
        c.line(618, 70 + i * 26, 758, 62 + i * 28, 1.5, rgba(150, 120, 80));
    c.line(660, 58, 650, 178, 2.5, rgba(130, 95, 60));
    c.line(720, 58, 740, 178, 2.5, rgba(130, 95, 60));
    c.line(700, 110, 716, 126, 3, rgba(190, 35, 30));
    c.line(716, 110, 700, 126, 3, rgba(190, 35, 30));
    c.text("Casewick", Face::SerifBold, 12, 688, 160, Align::Centre, rgba(90, 60, 30));

    // The wall shelf for the vials, on two brackets.
    c.fillRect(596, kRackShelf, 786, kRackShelf + 10, kWood);
    c.fillRect(596, kRackShelf, 786, kRackShelf + 2, lighter(kWood, 0.3));
    for (int x : { 616, 760 })
        c.fillPolygon(
            { { x - 4.0, kRackShelf + 10.0 }, { x + 4.0, kRackShelf + 10.0 }, { x + 4.0, kRackShelf + 40.0 } },
            kWoodDark);

    // The side table with an ashtray and the pipe resting in it.
    c.fillRect(680, 470, 700, 600, kWoodDark);
    c.fillEllipse(690, 462, 92, 14, kWood);
    c.fillEllipse(690, 458, 92, 12, lighter(kWood, 0.15));
    c.fillEllipse(668, 456, 26, 6, rgba(120, 115, 110));
    c.fillEllipse(668, 454, 20, 4, rgba(70, 66, 62));
    c.line(650, 452, 690, 456, 4, rgba(40, 26, 16));
    c.fillRoundRect(690, kPipeY - 14, 710, kPipeY + 6, 4, rgba(110, 60, 30));
    c.fillEllipse(kPipeX, kPipeY - 13, 9, 3, rgba(40, 20, 10));
    c.fillEllipse(kPipeX, kPipeY - 13, 5, 2, rgba(240, 120, 40));
    c.nameTag("case_selection_bg");
    return c;
}

// The colours of the four story volumes.
const Rgba kStoryColours[4] = { rgba(130, 40, 40), rgba(40, 96, 62), rgba(42, 62, 124), rgba(140, 100, 36) };

// A small padlock at (cx, cy), about s pixels high.
void padlock(Canvas& c, double cx, double cy, double s, double fShackleLift, Rgba body)
{
    c.ring(cx, cy - s * 0.28 - fShackleLift, s * 0.34, s * 0.22, darker(body, 0.15));
    c.fillRoundRect(cx - s * 0.5, cy - s * 0.25, cx + s * 0.5, cy + s * 0.5, s * 0.12, body);
    c.fillRoundRect(cx - s * 0.44, cy - s * 0.2, cx + s * 0.44, cy - s * 0.05, s * 0.05, lighter(body, 0.35));
    c.fillEllipse(cx, cy + s * 0.08, s * 0.09, s * 0.09, rgba(40, 28, 16));
    c.fillRect(static_cast<int>(cx - s * 0.04), static_cast<int>(cy + s * 0.08), static_cast<int>(cx + s * 0.04),
        static_cast<int>(cy + s * 0.3), rgba(40, 28, 16));
}

// Story volume i (0..3) in a button state, on the screen.
Canvas storyVolume(int i, ButtonState state)
{
    Canvas c(800, 600);
    const double x = kStoryLeft + i * kStoryStep, foot = kTopPlank;
    Rgba leather = kStoryColours[i];
    Rgba gold = kGold;
    switch (state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Pressed:
        leather = darker(leather, 0.3);
        break;
    case ButtonState::Highlight:
        c.fillRoundRect(x - 7, foot - kStoryHeight - 7, x + kStoryWidth + 7, foot + 3, 10, rgba(255, 215, 120, 70));
        c.fillRoundRect(x - 3, foot - kStoryHeight - 3, x + kStoryWidth + 3, foot + 1, 7, rgba(255, 225, 150, 120));
        leather = lighter(leather, 0.25);
        break;
    case ButtonState::Disabled:
        leather = mix(leather, rgba(110, 104, 96), 0.75);
        gold = rgba(170, 165, 150);
        break;
    }
    plainBook(c, x, foot, kStoryWidth, kStoryHeight, leather, false);
    c.fillRect(static_cast<int>(x + 3), static_cast<int>(foot - kStoryHeight + 8),
        static_cast<int>(x + kStoryWidth - 3), static_cast<int>(foot - kStoryHeight + 10), gold);
    c.fillRect(static_cast<int>(x + 3), static_cast<int>(foot - 12), static_cast<int>(x + kStoryWidth - 3),
        static_cast<int>(foot - 10), gold);
    static const char* const apszNumerals[4] = { "I", "II", "III", "IV" };
    c.text(apszNumerals[i], Face::SerifBold, 17, x + kStoryWidth / 2.0, foot - kStoryHeight + 16, Align::Centre, gold);
    c.text("Story", Face::Serif, 9, x + kStoryWidth / 2.0, foot - 30, Align::Centre, gold);
    if (state == ButtonState::Disabled)
        padlock(c, x + kStoryWidth / 2.0, foot - 48, 14, 0.0, rgba(150, 145, 135));
    return c;
}

// Four untitled books where the story volumes stand in English.
Canvas placeholderBooks()
{
    Canvas c(800, 600);
    const Rgba aColours[4] = { rgba(92, 70, 58), rgba(64, 74, 66), rgba(80, 66, 84), rgba(98, 84, 60) };
    for (int i = 0; i < 4; ++i)
        plainBook(c, kStoryLeft + i * kStoryStep, kTopPlank, kStoryWidth, kStoryHeight - (i % 2) * 10, aColours[i],
            true);
    return c;
}

// The red ribbon of a solved case with its gold seal, on the book's spine
// centred at x.
Canvas ribbon(double x)
{
    Canvas c(800, 600);
    const Rgba red = rgba(196, 30, 42);
    c.fillPolygon({ { x - 4, 324 }, { x - 16, 360 }, { x - 10, 354 }, { x - 4, 362 }, { x + 4, 328 } },
        darker(red, 0.2));
    c.fillPolygon({ { x + 4, 324 }, { x + 16, 360 }, { x + 10, 354 }, { x + 4, 362 }, { x - 4, 328 } }, red);
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6.0;
        c.fillEllipse(x + std::cos(a) * 10, 318 + std::sin(a) * 10, 7, 7, k % 2 ? red : darker(red, 0.15));
    }
    c.fillEllipse(x, 318, 9, 9, kGold);
    c.ring(x, 318, 9, 7, darker(kGold, 0.3));
    return c;
}

// The rack of five vials in a button state, on its wall shelf.
Canvas vialRack(ButtonState state)
{
    Canvas c(800, 600);
    Rgba wood = rgba(120, 76, 40);
    const Rgba aLiquids[5] = { rgba(210, 50, 50), rgba(235, 165, 40), rgba(70, 180, 80), rgba(60, 120, 220),
        rgba(150, 70, 190) };
    double fLiquidMix = 0.0;
    switch (state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Pressed:
        wood = darker(wood, 0.25);
        break;
    case ButtonState::Highlight:
        c.fillRoundRect(kRackLeft - 8, kRackTop - 16, kRackRight + 8, kRackShelf + 4, 12, rgba(255, 220, 130, 60));
        c.fillRoundRect(kRackLeft - 3, kRackTop - 11, kRackRight + 3, kRackShelf, 9, rgba(255, 230, 160, 70));
        wood = lighter(wood, 0.2);
        break;
    case ButtonState::Disabled:
        fLiquidMix = 0.7;
        break;
    }
    // Uprights, the base and the top rail with its holes.
    c.fillRect(kRackLeft, kRackTop, kRackLeft + 8, kRackShelf, darker(wood, 0.2));
    c.fillRect(kRackRight - 8, kRackTop, kRackRight, kRackShelf, darker(wood, 0.2));
    c.fillRect(kRackLeft, kRackBase, kRackRight, kRackShelf, wood);
    c.bevel(kRackLeft, kRackBase, kRackRight, kRackShelf, 2, lighter(wood, 0.3), darker(wood, 0.4), false);
    c.text("BONUS", Face::SansBold, 10, kRackLeft + 12, kRackBase + 4, Align::Left, kGold);
    for (int i = 0; i < 5; ++i) {
        const double cx = 632 + i * 29;
        const Rgba liquid = mix(aLiquids[i], rgba(120, 120, 120), fLiquidMix);
        // The glass, its liquid with a rounded bottom, the highlight.
        c.fillRoundRect(cx - 9, kRackTop - 6, cx + 9, kRackBase + 2, 9, rgba(220, 235, 240, 110));
        c.fillRoundRect(cx - 7, 278 + (i % 3) * 6, cx + 7, kRackBase, 7, liquid);
        c.fillEllipse(cx, 278 + (i % 3) * 6, 7, 2.5, lighter(liquid, 0.3));
        c.line(cx - 4, kRackTop, cx - 4, kRackBase - 6, 2, rgba(255, 255, 255, 120));
        c.fillRect(static_cast<int>(cx - 10), kRackTop - 8, static_cast<int>(cx + 10), kRackTop - 4,
            rgba(180, 150, 110));
    }
    c.fillRect(kRackLeft, 264, kRackRight, 272, wood);
    c.fillRect(kRackLeft, 264, kRackRight, 266, lighter(wood, 0.3));
    return c;
}

// The chains across the rack and the padlock holding them; fOpen 0 shut,
// 1 the shackle lifted out and the chains slipped down.
Canvas rackLock(double fOpen)
{
    Canvas c(800, 600);
    const Rgba steel = rgba(205, 205, 215);
    const double fDrop = 22.0 * fOpen * fOpen;
    for (int k = 0; k < 12; ++k) {
        const double t = k / 11.0;
        for (int side = 0; side < 2; ++side) {
            const double x = kRackLeft + 6 + t * (kRackRight - kRackLeft - 12);
            const double y = (side == 0 ? 262 + t * 50 : 312 - t * 50) + fDrop * (0.3 + 0.7 * std::sin(t * M_PI));
            c.ring(x, y, 5.0, 1.8, rgba(40, 40, 48));
            c.ring(x, y, 4.2, 2.4, k % 2 ? steel : darker(steel, 0.25));
        }
    }
    padlock(c, kLockX, kLockY + fDrop * 0.5, 34, 12.0 * std::min(1.0, fOpen * 2.0), rgba(200, 160, 60));
    return c;
}

// One frame of the smoke over the pipe: four puffs rising and spreading,
// each a step further on.
Canvas smokeFrame(int nFrame, int nFrames)
{
    Canvas c(800, 600);
    for (int j = 0; j < 4; ++j) {
        const double t = std::fmod((nFrame + j * nFrames / 4.0) / nFrames, 1.0);
        const double y = kPipeY - 18 - t * 80;
        const double x = kPipeX + std::sin(t * 5.0 + j) * 6 + t * 10;
        const double r = 4 + t * 12;
        const int nAlpha = static_cast<int>(150 * (1.0 - t) * std::min(1.0, t * 6.0));
        c.fillEllipse(x, y, r, r * 0.8, rgba(225, 225, 230, nAlpha));
        c.fillEllipse(x - r * 0.4, y + r * 0.3, r * 0.6, r * 0.5, rgba(235, 235, 240, nAlpha / 2));
    }
    return c;
}

// The brass menu plaque: normal, pressed and lit.
Canvas menuPlaque(ButtonState state)
{
    Canvas c(800, 600);
    Rgba brass = kBrass;
    int nShift = 0;
    if (state == ButtonState::Pressed) {
        brass = darker(brass, 0.25);
        nShift = 1;
    } else if (state == ButtonState::Highlight) {
        c.fillRoundRect(kPlaqueLeft - 6, kPlaqueTop - 6, kPlaqueRight + 6, kPlaqueBottom + 6, 14,
            rgba(255, 220, 130, 90));
        brass = lighter(brass, 0.25);
    }
    c.fillRoundRect(kPlaqueLeft, kPlaqueTop, kPlaqueRight, kPlaqueBottom, 9, darker(brass, 0.45));
    c.fillRoundRect(kPlaqueLeft + 3, kPlaqueTop + 3, kPlaqueRight - 3, kPlaqueBottom - 3, 7, brass);
    c.bevel(kPlaqueLeft + 3, kPlaqueTop + 3, kPlaqueRight - 3, kPlaqueBottom - 3, 2, lighter(brass, 0.4),
        darker(brass, 0.4), state == ButtonState::Pressed);
    for (double sx : { kPlaqueLeft + 11.0, kPlaqueRight - 11.0 })
        for (double sy : { kPlaqueTop + 11.0, kPlaqueBottom - 11.0 })
            c.fillEllipse(sx, sy, 3, 3, darker(brass, 0.5));
    c.text("Main menu", Face::SerifBold, 20, (kPlaqueLeft + kPlaqueRight) / 2.0 + nShift, kPlaqueTop + 14 + nShift,
        Align::Centre, rgba(60, 38, 16), rgba(255, 240, 190, 120));
    return c;
}

// Every case solved: a card with a laurel and a star; the text stands in
// its middle, the OK button 150 below its centre.
Canvas congratulationsCard()
{
    Canvas card = paperCard(420, 380, "Congratulations!");
    const double cx = 210, cy = 124;
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 7; ++k) {
            const double a = M_PI * (0.62 + k * 0.1);
            const double x = cx + side * std::cos(a) * -38, y = cy + std::sin(a) * 30 - 4;
            card.fillEllipse(x, y, 7, 4, rgba(90, 130, 60));
        }
    drawStar(card, cx, cy, 19, 8, kGold);
    card.nameTag("popup_congratulations");
    return card;
}

} // namespace

void writeShelfData(DataSet& data)
{
    data.addPicture("cases.dat", "case_selection_bg", studyRoom(), true);

    // Story volumes: "story<n>_normal", "_pressed", "_high", "_disabled".
    // Small pieces: a name tag would cover them.
    const char* const apszFaces[4] = { "normal", "pressed", "high", "disabled" };
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 4; ++s)
            data.addPlacedPicture("cases.dat", "story" + std::to_string(i + 1) + "_" + apszFaces[s],
                storyVolume(i, static_cast<ButtonState>(s)), false);
    data.addPlacedPicture("cases.dat", "placeholder_books", placeholderBooks());
    data.addPlacedPicture("cases.dat", "case_ribbon_01", ribbon(152), false);

    for (int s = 0; s < 4; ++s)
        data.addPlacedPicture("cases.dat", std::string("bonus_vials_") + apszFaces[s],
            vialRack(static_cast<ButtonState>(s)));
    data.addPlacedPicture("cases.dat", "bonus_lock", rackLock(0.0), false);
    // The lock opening: every frame cut to one rectangle around the rack.
    const int nCropX = 596, nCropY = 236, nCropW = 194, nCropH = 130;
    const int nLockFrames = 6;
    const std::vector<std::string> lockFrames = numberedFrames("bonus_lock_open_", nLockFrames);
    for (int k = 0; k < nLockFrames; ++k)
        data.addPicture("cases.dat", lockFrames[k],
            rackLock(k / (nLockFrames - 1.0)).crop(nCropX, nCropY, nCropW, nCropH));
    data.add("cases.dat", "bonus_lock.anim",
        frameAnimation("The bonus lock opening, written by tools/demodata.", lockFrames, "open fps 10",
            "-" + std::to_string(nCropX) + " -" + std::to_string(nCropY), "open"));

    // The pipe's smoke, looping for as long as the shelf shows.
    const int nSmokeX = 640, nSmokeY = 330, nSmokeW = 120, nSmokeH = 120;
    const int nSmokeFrames = 12;
    const std::vector<std::string> smokeFrames = numberedFrames("pipe_smoke_", nSmokeFrames);
    for (int k = 0; k < nSmokeFrames; ++k)
        data.addPicture("cases.dat", smokeFrames[k],
            smokeFrame(k, nSmokeFrames).crop(nSmokeX, nSmokeY, nSmokeW, nSmokeH));
    data.add("cases.dat", "pipe_smoke.anim",
        frameAnimation("The pipe's smoke, written by tools/demodata.", smokeFrames, "smoke fps 8 loop",
            "-" + std::to_string(nSmokeX) + " -" + std::to_string(nSmokeY), "smoke"));

    // The menu plaque: "btn_menu" is both the picture under the button and
    // the button's normal face; "_dn" pressed, "_high" lit.
    data.addPlacedPicture("cases.dat", "btn_menu", menuPlaque(ButtonState::Normal));
    data.addPlacedPicture("cases.dat", "btn_menu_dn", menuPlaque(ButtonState::Pressed));
    data.addPlacedPicture("cases.dat", "btn_menu_high", menuPlaque(ButtonState::Highlight));

    data.addPicture("common.dat", "popup_congratulations", congratulationsCard());

    // A bright two-note "correct", a shimmer as a book lights up, and a
    // chain's rattle as the vials open.
    data.add("audio.dat", "sfx_item_correct.ogg", toneOgg({ { 784.0, 0.0, 0.18 }, { 1174.7, 0.1, 0.35 } }, 0.4));
    data.add("audio.dat", "sfx_book_title_unlock.ogg",
        toneOgg({ { 1318.5, 0.0, 0.25 }, { 1568.0, 0.06, 0.25 }, { 2093.0, 0.12, 0.4 } }, 0.25));
    std::vector<Note> rattle;
    for (int k = 0; k < 9; ++k)
        rattle.push_back({ k % 2 ? 880.0 : 740.0, k * 0.06, 0.08 });
    rattle.push_back({ 523.3, 0.6, 0.6 });
    data.add("audio.dat", "sfx_unlock_chain.ogg", toneOgg(rattle, 0.35));

    data.addMessage("TUBES_TEXT", "The bonus puzzle: mix the vials");
    data.addMessage("TUBES_TEXT_LOCKED", "Locked until every case is solved");
    data.addMessage("ALL_CASES_COMPLETE",
        "Every case is solved! The vials on the shelf are unlocked: one last puzzle awaits you.");
    data.addMessage("TIP_SelectCase",
        "This is your case shelf. Each book is a case: click one to open its page. Solving every case of a shelf "
        "opens the books of the next.");
}
