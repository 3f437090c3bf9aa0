// The suspects stage of the demo case: its 3 x 2 suspects file, the
// evidence list with an item picture and name for each key, the six
// portraits (and their faded twins), the board, labels, markers, the
// continue button, the arrow animation, sounds, voices and texts.
#include "Art.h"
#include "Canvas.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kChrome = "common.dat";
const char* const kCase = "case_1.dat";
const char* const kAudio = "audio.dat";

// --- The board and its pieces ---

// A cork board in a dark wooden frame, pinned with a few notes.
Canvas wallpaper()
{
    Canvas c(800, 600);
    c.verticalGradient(rgba(84, 54, 32), rgba(60, 38, 22));
    c.fillRect(140, 40, 780, 520, rgba(176, 132, 84));
    for (int y = 44; y < 516; y += 6)
        for (int x = 144 + (y % 12); x < 776; x += 12)
            c.blend(x, y, rgba(150, 108, 66), 0.6);
    c.bevel(140, 40, 780, 520, 6, rgba(120, 84, 50), rgba(40, 24, 14), false);
    const struct {
        int x, y;
        Rgba paper;
    } kNotes[] = { { 700, 470, rgba(240, 232, 190) }, { 160, 470, rgba(214, 230, 240) } };
    for (const auto& n : kNotes) {
        c.fillRect(n.x, n.y, n.x + 60, n.y + 40, n.paper);
        c.fillEllipse(n.x + 30, n.y + 4, 4, 4, rgba(190, 40, 40));
    }
    c.text("LINE-UP", Face::SerifBold, 18, 460, 500, Align::Centre, rgba(70, 44, 24), rgba(220, 190, 140));
    c.nameTag("wallpaper");
    return c;
}

// A brass plate with a darker rim in the rows from nTop to nBottom;
// bFaded gives the grey plate of a misplaced suspect.
Canvas plate(int nWidth, int nHeight, int nTop, int nBottom, bool bFaded, const std::string& sName)
{
    Canvas c(nWidth, nHeight);
    const Rgba rim = bFaded ? rgba(90, 90, 90) : rgba(110, 76, 28);
    const Rgba face = bFaded ? rgba(176, 176, 170) : rgba(222, 186, 104);
    c.fillRoundRect(0, nTop, nWidth, nBottom, 6, rim);
    c.fillRoundRect(2, nTop + 2, nWidth - 2, nBottom - 2, 5, face);
    c.nameTag(sName);
    return c;
}

// The caption plate under a portrait: the stage centres the picture 75
// pixels below the portrait's centre and the caption 78 below, so the
// brass band (rows 17 to 41) holds the caption and the picture's name sits
// under the band, clear of it.
Canvas captionPlate(bool bFaded, const std::string& sName) { return plate(130, 52, 17, 41, bFaded, sName); }

Canvas ring(int nSize, Rgba colour, bool bCross, const std::string& sName)
{
    Canvas c(nSize, nSize);
    const double r = nSize / 2.0;
    c.ring(r, r, r - 1, r - 6, colour);
    if (bCross) {
        c.line(r - r * 0.5, r - r * 0.5, r + r * 0.5, r + r * 0.5, 6, colour);
        c.line(r + r * 0.5, r - r * 0.5, r - r * 0.5, r + r * 0.5, 6, colour);
    }
    c.nameTag(sName);
    return c;
}

// The magnifier's round lens the evidence items lie on.
Canvas lens()
{
    Canvas c(90, 90);
    c.fillEllipse(45, 45, 44, 44, rgba(120, 86, 40));
    c.fillEllipse(45, 45, 39, 39, rgba(236, 240, 236));
    c.glow(34, 32, 20, rgba(255, 255, 255, 120));
    c.nameTag("sg_magnifying_bg");
    return c;
}

// --- Suspects ---

struct Person {
    const char* pszId;
    const char* pszName;
    const char* pszColumn;
    const char* pszRow;
    const char* pszItem;
    Rgba coat;
    Rgba hair;
    const char* pszAge;
    const char* pszJob;
    const char* pszHeight;
    const char* pszClue;
    const char* pszDesc;
};

const Person kPeople[] = {
    { "demo_dora", "Dora Quill", "docks", "young", "ev_rope", rgba(40, 90, 130), rgba(90, 50, 20), "Age 27", "Rigger",
        "5 ft 6", "Her boots still smell of tar and salt water.", "Ties the ships' rigging.\\nKnows every knot." },
    { "demo_ada", "Ada Wren", "theatre", "young", "ev_fan", rgba(150, 40, 60), rgba(70, 40, 20), "Age 24", "Actress",
        "5 ft 4", "Carries a programme from last night's play.", "Plays the maid in\\nevery comedy in town." },
    { "demo_cleo", "Cleo Marsh", "bank", "young", "ev_ledger", rgba(60, 130, 70), rgba(200, 150, 60), "Age 31",
        "Teller", "5 ft 7", "Ink on her cuffs, counting under her breath.", "Counts the coins at\\nthe city bank." },
    { "demo_bram", "Bram Holt", "docks", "old", "ev_hook", rgba(70, 70, 90), rgba(200, 200, 200), "Age 58", "Docker",
        "6 ft 1", "Calloused hands and a sailor's rolling walk.", "Forty years of\\nloading cargo." },
    { "demo_felix", "Felix Lark", "theatre", "old", "ev_mask", rgba(120, 60, 140), rgba(180, 180, 180), "Age 63",
        "Stage manager", "5 ft 9", "Sawdust from the stage on his sleeves.",
        "Has run the\\nRoyal's stage\\nsince his youth." },
    { "demo_edgar", "Edgar Vane", "bank", "old", "ev_coin", rgba(30, 30, 30), rgba(150, 150, 150), "Age 55",
        "Bank manager", "5 ft 11", "A gold watch chain and an impatient frown.",
        "Holds the keys\\nto the bank vault." },
};

// Head and shoulders in an oval frame, 100 x 120.
Canvas portrait(const Person& who)
{
    Canvas c(100, 120);
    c.fillEllipse(50, 60, 49, 59, rgba(196, 156, 72));
    c.fillEllipse(50, 60, 45, 55, rgba(236, 226, 200));
    c.fillEllipse(50, 102, 34, 22, who.coat);
    c.fillEllipse(50, 50, 19, 23, rgba(232, 190, 150));
    c.fillEllipse(50, 32, 20, 11, who.hair);
    c.fillEllipse(43, 50, 2.5, 2.5, rgba(40, 30, 20));
    c.fillEllipse(57, 50, 2.5, 2.5, rgba(40, 30, 20));
    c.line(44, 63, 56, 63, 2, rgba(150, 80, 70));
    c.ring(50, 60, 49, 45, rgba(150, 112, 48));
    c.nameTag(who.pszId);
    return c;
}

// The same picture in greys, paler.
Canvas faded(const Canvas& picture, const std::string& sName)
{
    Canvas c(picture.width(), picture.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = picture.pixel(x, y);
            const int g = (p.r * 30 + p.g * 59 + p.b * 11) / 100;
            const int l = 60 + g * 3 / 4;
            c.setPixel(x, y, rgba(l, l, l, p.a));
        }
    c.nameTag(sName);
    return c;
}

// --- Evidence ---

struct Evidence {
    const char* pszKey;
    const char* pszText;
    Rgba colour;
};

// The suspects' own items first, then the decoys.
const Evidence kEvidence[] = {
    { "ev_rope", "Coil of rope", rgba(190, 150, 90) },
    { "ev_fan", "Lace fan", rgba(200, 60, 110) },
    { "ev_ledger", "Ledger", rgba(40, 110, 60) },
    { "ev_hook", "Cargo hook", rgba(110, 110, 120) },
    { "ev_mask", "Theatre mask", rgba(230, 200, 60) },
    { "ev_coin", "Gold coin", rgba(220, 170, 30) },
    { "ev_key", "Brass key", rgba(200, 160, 60) },
    { "ev_cup", "Teacup", rgba(80, 120, 200) },
    { "ev_hat", "Bowler hat", rgba(50, 50, 50) },
    { "ev_glove", "White glove", rgba(230, 230, 220) },
    { "ev_watch", "Pocket watch", rgba(190, 190, 200) },
    { "ev_letter", "Sealed letter", rgba(240, 230, 200) },
    { "ev_ring", "Ruby ring", rgba(200, 30, 40) },
    { "ev_umbrella", "Umbrella", rgba(60, 40, 100) },
    { "ev_book", "Blue book", rgba(40, 70, 160) },
    { "ev_candle", "Candle", rgba(250, 240, 210) },
    { "ev_bottle", "Green bottle", rgba(40, 150, 80) },
    { "ev_pen", "Fountain pen", rgba(20, 20, 60) },
    { "ev_button", "Red button", rgba(220, 50, 40) },
    { "ev_ticket", "Tram ticket", rgba(240, 200, 120) },
    { "ev_spoon", "Silver spoon", rgba(200, 200, 210) },
    { "ev_bell", "Hand bell", rgba(210, 170, 50) },
    { "ev_feather", "Quill feather", rgba(120, 170, 200) },
    { "ev_scissors", "Scissors", rgba(150, 150, 160) },
    { "ev_dice", "Pair of dice", rgba(245, 245, 245) },
    { "ev_flower", "Pressed flower", rgba(230, 110, 160) },
};

// The item's name under its shape, inside the lens's glass (radius 39
// about the picture's centre, 3 pixels of it kept clear): on one line at
// size 9 or 8 when it fits there, else on two lines broken at the blank
// nearest the middle, at the largest size from 9 down to 6 that fits.
void lensCaption(Canvas& c, const std::string& sText)
{
    const double fTop = 57, fCentre = 45, fRadius = 36;
    const Face face = Face::SansBold;
    const Rgba ink = rgba(30, 20, 10);
    // A line's box fits when its corners farther from the centre do.
    const auto fits = [&](const std::string& sLine, int nSize, double fLineTop) {
        const std::pair<int, int> size = Canvas::measure(sLine, face, nSize);
        const double dy = std::max(std::abs(fLineTop - fCentre), std::abs(fLineTop + size.second - fCentre));
        return dy < fRadius && size.first / 2.0 <= std::sqrt(fRadius * fRadius - dy * dy);
    };
    for (int nSize = 9; nSize >= 8; --nSize) {
        if (fits(sText, nSize, fTop)) {
            c.text(sText, face, nSize, fCentre, fTop, Align::Centre, ink);
            return;
        }
    }
    size_t nBreak = std::string::npos;
    for (size_t i = 0; i < sText.size(); ++i) {
        const auto away = [&](size_t k) { return std::abs(static_cast<double>(k) - sText.size() / 2.0); };
        if (sText[i] == ' ' && (nBreak == std::string::npos || away(i) < away(nBreak)))
            nBreak = i;
    }
    const std::string sFirst = sText.substr(0, nBreak);
    const std::string sSecond = nBreak == std::string::npos ? "" : sText.substr(nBreak + 1);
    int nSize = 9;
    int nLine = Canvas::measure(sFirst, face, nSize).second;
    while (nSize > 6 && !(fits(sFirst, nSize, fTop) && fits(sSecond, nSize, fTop + nLine)))
        nLine = Canvas::measure(sFirst, face, --nSize).second;
    c.text(sFirst, face, nSize, fCentre, fTop, Align::Centre, ink);
    c.text(sSecond, face, nSize, fCentre, fTop + nLine, Align::Centre, ink);
}

// An item on a 90 x 90 canvas (it lies on the lens): a shape of its own
// colour, by its index one of five kinds, and its name.
Canvas itemPicture(const Evidence& item, int nIndex)
{
    Canvas c(90, 90);
    const Rgba edge = rgba(40, 30, 20);
    const double cx = 45;
    const double cy = 34;
    switch (nIndex % 5) {
    case 0:
        c.fillEllipse(cx, cy, 22, 22, edge);
        c.fillEllipse(cx, cy, 19, 19, item.colour);
        break;
    case 1:
        c.fillRoundRect(cx - 20, cy - 20, cx + 20, cy + 20, 4, edge);
        c.fillRoundRect(cx - 17, cy - 17, cx + 17, cy + 17, 3, item.colour);
        break;
    case 2:
        c.fillPolygon({ { cx, cy - 24 }, { cx + 24, cy + 18 }, { cx - 24, cy + 18 } }, edge);
        c.fillPolygon({ { cx, cy - 18 }, { cx + 19, cy + 15 }, { cx - 19, cy + 15 } }, item.colour);
        break;
    case 3:
        c.fillPolygon({ { cx, cy - 24 }, { cx + 22, cy }, { cx, cy + 24 }, { cx - 22, cy } }, edge);
        c.fillPolygon({ { cx, cy - 19 }, { cx + 17, cy }, { cx, cy + 19 }, { cx - 17, cy } }, item.colour);
        break;
    default:
        c.fillRoundRect(cx - 24, cy - 12, cx + 24, cy + 12, 10, edge);
        c.fillRoundRect(cx - 21, cy - 9, cx + 21, cy + 9, 8, item.colour);
        break;
    }
    lensCaption(c, item.pszText);
    c.nameTag(item.pszKey);
    return c;
}

// --- Animations ---

// The arrow over the continue button: three frames bobbing down.
Canvas arrowFrame(int nFrame)
{
    Canvas c(40, 52);
    const double y = 4 + nFrame * 4;
    c.fillPolygon(
        { { 12, y }, { 28, y }, { 28, y + 20 }, { 38, y + 20 }, { 20, y + 40 }, { 2, y + 20 }, { 12, y + 20 } },
        rgba(250, 210, 60));
    c.nameTag("tip_arrow_" + std::to_string(nFrame));
    return c;
}

// "load" and "add" lines of an animation of frames named base + number,
// centred on their sprite's position.
std::string animation(const std::string& sTitle, const std::string& sBase, int nFrames, int nFps, bool bLoop,
    int nHalfWidth, int nHalfHeight)
{
    return frameAnimation(sTitle + ", written by tools/demodata.", numberedFrames(sBase, nFrames),
        "default " + std::string(bLoop ? "loop " : "") + "fps " + std::to_string(nFps),
        "-" + std::to_string(nHalfWidth) + " -" + std::to_string(nHalfHeight));
}

std::string suspectsFile()
{
    std::string s = "# The demo case's line-up, written by tools/demodata.\n"
                    "StartSpeech SPEECH_LINEUP_START\n"
                    "ColCats docks theatre bank\n"
                    "RowCats young old\n"
                    "ColNames LINEUP_COLUMNS\n"
                    "RowNames LINEUP_ROWS\n";
    for (const Person& who : kPeople) {
        const std::string sId = who.pszId;
        const std::string sKey = sId.substr(5);
        s += std::string(sId == "demo_edgar" ? "Culprit " : "Suspect ") + sId + " " + who.pszColumn + " " + who.pszRow
            + "\n";
        s += "Text LINEUP_TEXT_" + sKey + "\nName LINEUP_NAME_" + sKey + "\nDesc LINEUP_DESC_" + sKey + "\n";
        s += std::string("Clue ") + who.pszClue + "\n";
        s += "Field LINEUP_AGE_" + sKey + "\nField LINEUP_JOB_" + sKey + "\nField LINEUP_HEIGHT_" + sKey + "\n";
        s += std::string("Items ") + who.pszItem + "\n";
    }
    return s;
}

} // namespace

void writeSuspectsStageData(DataSet& data)
{
    data.addPicture(kChrome, "wallpaper", wallpaper(), true);
    data.addPicture(kChrome, "ssp_character_label", captionPlate(false, "ssp_character_label"));
    data.addPicture(kChrome, "ssp_character_label_des", captionPlate(true, "ssp_character_label_des"));
    // The column headers stand on the cut-scenes' name plate "ssp_top_label".
    data.addPicture(kChrome, "ssp_side_label", plate(34, 150, 0, 150, false, "ssp_side_label"));
    data.addPicture(kChrome, "wrong_category", ring(46, rgba(210, 40, 40), false, "wrong_category"));
    data.addPicture(kChrome, "hint_suspects", ring(46, rgba(60, 170, 80), false, "hint_suspects"));
    data.addPicture(kChrome, "wrong_cross", ring(80, rgba(210, 40, 40), true, "wrong_cross"));
    data.addPicture(kChrome, "sg_magnifying_bg", lens());
    addButton(data, kChrome, "susp_btn_continue", "Continue", 150, 40, rgba(70, 110, 60));
    for (int i = 0; i < 3; ++i)
        data.addPicture(kChrome, "tip_arrow_" + std::to_string(i), arrowFrame(i));
    // Above the point it is given: the button it points at stands there.
    data.add(kChrome, "tip_arrow.anim", animation("The arrow over a button", "tip_arrow_", 3, 6, true, 20, 96));
    // The changed item sparkles with the scenes' "hint_sparkle.anim".

    for (const Person& who : kPeople) {
        const Canvas picture = portrait(who);
        data.addPicture(kCase, who.pszId, picture);
        data.addPicture(kCase, std::string(who.pszId) + "_ds", faded(picture, std::string(who.pszId) + "_ds"));
        const std::string sKey = std::string(who.pszId).substr(5);
        const std::string sFirst = std::string(who.pszName).substr(0, std::string(who.pszName).find(' '));
        data.addMessage("LINEUP_TEXT_" + sKey, sFirst);
        data.addMessage("LINEUP_NAME_" + sKey, who.pszName);
        data.addMessage("LINEUP_DESC_" + sKey, who.pszDesc);
        data.addMessage("LINEUP_AGE_" + sKey, who.pszAge);
        data.addMessage("LINEUP_JOB_" + sKey, who.pszJob);
        data.addMessage("LINEUP_HEIGHT_" + sKey, who.pszHeight);
    }
    data.add(kCase, "demo_lineup_suspects.txt", suspectsFile());
    // The demo case ends on the city map with the same line-up.
    data.add(kCase, "c01_s3_suspects.txt", suspectsFile());
    std::string sEvidence = "# Every evidence item of the game, written by tools/demodata.\n";
    for (int i = 0; i < static_cast<int>(sizeof kEvidence / sizeof kEvidence[0]); ++i) {
        data.addPicture(kChrome, kEvidence[i].pszKey, itemPicture(kEvidence[i], i));
        data.addMessage(kEvidence[i].pszKey, kEvidence[i].pszText);
        sEvidence += std::string(kEvidence[i].pszKey) + "\n";
    }
    data.add(kChrome, "evidence-items.txt", sEvidence);

    data.addMessage("LINEUP_COLUMNS", "Docks | Theatre | Bank");
    data.addMessage("LINEUP_ROWS", "Under 40 | 40 and over");
    data.addMessage("SPEECH_LINEUP_START",
        "Six people were near the vault that night. Let us sort them by where they work and how old they are.");
    data.addMessage("GT_SUSPECTS_status_bar", "The suspects");
    data.addMessage("HT_GT_SUSPECTS",
        "Sort the suspects into the grid: each belongs in the column and row of its categories. Click one suspect, "
        "then another to swap them. Then remember each suspect's item; when an item changes, click its suspect.");
    data.addMessage("InstructionsSuspects", "Swap the suspects until each stands under its own column and row.");
    data.addMessage("InstructionsSuspectsMemorize", "Remember the item each suspect holds, then press Continue.");
    data.addMessage("InstructionsSuspectsEliminate", "One item has changed. Click the suspect whose item changed.");
    data.addMessage("UI_SuspectsSort", "Click two suspects to swap them");
    data.addMessage("UI_SuspectsElimination", "Whose item changed?");
    data.addMessage("StartSuspectsItems", "Each of them carried something. Remember who held what.");
    data.addMessage("TIP_SuspectsModeSwap",
        "Click a suspect, then another, to swap their places. Pale suspects stand in a wrong row or column.");
    data.addMessage("HELP_Memorize", "Take your time to remember the items, then press Continue.");

    data.add(kAudio, "sfx_suspect_select.ogg", toneOgg({ { 660.0, 0.0, 0.08 } }, 0.3));
    data.add(kAudio, "sfx_suspect_swap.ogg", toneOgg({ { 440.0, 0.0, 0.1 }, { 554.4, 0.08, 0.12 } }, 0.3));
    data.add(kAudio, "sfx_suspect_right.ogg", toneOgg({ { 659.3, 0.0, 0.1 }, { 880.0, 0.08, 0.2 } }, 0.35));
    data.add(kAudio, "sfx_suspect_fade.ogg", toneOgg({ { 523.3, 0.0, 0.2 }, { 392.0, 0.12, 0.25 } }, 0.25));
    data.add(kAudio, "sfx_evidence_appear.ogg", toneOgg({ { 392.0, 0.0, 0.15 }, { 523.3, 0.1, 0.2 } }, 0.25));
    data.add(kAudio, "sfx_culprit_reveal.ogg",
        toneOgg({ { 196.0, 0.0, 0.5 }, { 233.1, 0.3, 0.5 }, { 293.7, 0.6, 0.9 } }, 0.4));
    data.add(kAudio, "sfx_foundclue.ogg", toneOgg({ { 987.8, 0.0, 0.08 }, { 1318.5, 0.05, 0.12 } }, 0.25));
    // The detective's and the assistant's voices: short spoken-like tones.
    for (int n = 136; n <= 143; ++n)
        data.add(kAudio, "zav" + std::to_string(n) + ".ogg",
            toneOgg({ { 160.0 + (n - 136) * 8, 0.0, 0.25 }, { 200.0 + (n - 136) * 8, 0.2, 0.3 } }, 0.35));
    for (int n = 78; n <= 94; ++n) {
        const bool bRight = n <= 86;
        const double f = 300.0 + (n % 9) * 12;
        data.add(kAudio, "qem" + std::to_string(n) + ".ogg",
            toneOgg({ { f, 0.0, 0.2 }, { bRight ? f * 1.25 : f * 0.8, 0.15, 0.25 } }, 0.35));
    }
}
