// The talk pop-ups: the speech window "popup_window" with its overlay, row
// spacer, next and OK buttons, the speakers' portraits and the demo
// conversation; the puzzle hint's note, magnifying glass and the demo hint's
// picture; the help box, its small variant and the two arrow pictures; the
// dialogs' mask "mask_dialogs_puzzle"; and the pop-ups' sounds.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>

namespace {

const Rgba kInk = rgba(76, 47, 3);
const Rgba kRule = rgba(150, 110, 60);
const Rgba kGold = rgba(200, 160, 80);

// --- The speech pop-up ---

// The paper window, 590 x 480, placed at (170, 58): the rows' lines stand
// from y 140 to 450 of the screen (82 to 392 here), the portraits at 27 and
// 559 from its left edge, the next/OK button centred 424 below its top.
Canvas speechWindow()
{
    Canvas c = paperCard(590, 480, "");
    c.line(60, 40, 530, 40, 1.5, kRule);
    c.fillPolygon({ { 295.0, 33.0 }, { 302.0, 40.0 }, { 295.0, 47.0 }, { 288.0, 40.0 } }, kGold);
    c.line(60, 402, 530, 402, 1.5, kRule);
    c.nameTag("popup_window");
    return c;
}

// Over the rows: soft shadows along the paper's inner edges and brass
// corners, so the portraits look tucked under the window's frame.
Canvas speechOverlay()
{
    Canvas c(590, 480);
    for (int i = 0; i < 10; ++i) {
        const Rgba shade = rgba(60, 35, 15, 40 - i * 4);
        c.fillRect(12 + i, 12, 13 + i, 468, shade);
        c.fillRect(577 - i, 12, 578 - i, 468, shade);
        c.fillRect(12, 12 + i, 578, 13 + i, shade);
    }
    for (const auto& corner : { std::make_pair(16.0, 16.0), std::make_pair(574.0, 16.0), std::make_pair(16.0, 464.0),
             std::make_pair(574.0, 464.0) }) {
        c.fillEllipse(corner.first, corner.second, 9, 9, rgba(150, 110, 45));
        c.fillEllipse(corner.first - 2, corner.second - 2, 4, 4, rgba(235, 205, 130));
    }
    return c;
}

// The rule between two rows of a page.
Canvas speechSpacer()
{
    Canvas c(300, 14);
    c.line(10, 7, 130, 7, 1.2, kRule);
    c.line(170, 7, 290, 7, 1.2, kRule);
    c.fillEllipse(150, 7, 4, 4, kGold);
    c.fillEllipse(138, 7, 2, 2, kRule);
    c.fillEllipse(162, 7, 2, 2, kRule);
    return c;
}

// A speaker in an oval frame: head and shoulders in the colours given, a
// hat or a cap on top. No caption: the pop-up shows a portrait mirrored on
// every second row.
Canvas portrait(const std::string& sName, Rgba coat, Rgba skin, Rgba hair, int nHat)
{
    Canvas c(120, 120);
    c.fillEllipse(60, 52, 56, 50, rgba(120, 80, 35));
    c.fillEllipse(60, 52, 51, 45, rgba(235, 222, 190));
    c.fillEllipse(60, 52, 51, 45, rgba(190, 170, 130, 90));
    // Shoulders, neck and head.
    c.fillEllipse(60, 100, 38, 26, coat);
    c.fillRect(54, 64, 66, 78, skin);
    c.fillEllipse(60, 50, 17, 21, skin);
    c.fillEllipse(60, 34, 18, 9, hair);
    if (nHat == 1) {
        // A bowler.
        c.fillEllipse(60, 32, 26, 5, rgba(30, 28, 30));
        c.fillEllipse(60, 25, 16, 12, rgba(30, 28, 30));
    } else if (nHat == 2) {
        // A maid's white cap.
        c.fillEllipse(60, 29, 20, 7, rgba(250, 250, 245));
        c.line(42, 31, 78, 31, 2, rgba(200, 200, 210));
    } else {
        // Grey side-whiskers.
        c.fillEllipse(44, 56, 4, 9, hair);
        c.fillEllipse(76, 56, 4, 9, hair);
    }
    c.fillEllipse(53, 50, 2, 2, rgba(40, 30, 25));
    c.fillEllipse(67, 50, 2, 2, rgba(40, 30, 25));
    c.line(55, 61, 65, 61, 1.5, rgba(120, 60, 50));
    // The shoulders end at the frame.
    for (int y = 52; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if ((x - 60) * (x - 60) / (56.0 * 56.0) + (y - 52) * (y - 52) / (50.0 * 50.0) > 1.0)
                c.setPixel(x, y, rgba(0, 0, 0, 0));
    c.ring(60, 52, 56, 51, rgba(120, 80, 35));
    c.nameTag(sName);
    return c;
}

// The dialogs' mask: it darkens the case screen's frame (the left panel up
// to x 140 and the bottom bar from y 557) as the shade of a pop-up darkens
// the play area, so the whole screen dims evenly.
Canvas dialogsMask()
{
    Canvas c(800, 600);
    c.fillRect(0, 0, 140, 600, rgba(0, 0, 0, 128));
    c.fillRect(140, 557, 800, 600, rgba(0, 0, 0, 128));
    return c;
}

void addSpeech(DataSet& data)
{
    data.addPicture("common.dat", "popup_window", speechWindow());
    data.addPicture("common.dat", "ui_dialogue_bg_overlay", speechOverlay());
    data.addPicture("common.dat", "speech_dialogue_spacer", speechSpacer());
    data.addPicture("common.dat", "mask_dialogs_puzzle", dialogsMask());
    addButton(data, "common.dat", "ui_next", "Next", 140, 40, rgba(110, 70, 35));
    addButton(data, "common.dat", "ui_ok", "OK", 140, 40, rgba(60, 110, 60));
    data.addPicture("common.dat", "InspectorPU",
        portrait("InspectorPU", rgba(40, 50, 75), rgba(235, 200, 170), rgba(70, 50, 35), 1));
    data.addPicture("common.dat", "MaidPU",
        portrait("MaidPU", rgba(40, 40, 45), rgba(240, 210, 185), rgba(150, 80, 40), 2));
    data.addPicture("common.dat", "ButlerPU",
        portrait("ButlerPU", rgba(25, 25, 30), rgba(225, 195, 165), rgba(170, 170, 170), 0));
    // A page turned up: a soft rising pair; closed: the pair falling.
    data.add("audio.dat", "sfx_speech_popup_open.ogg", toneOgg({ { 523.3, 0.0, 0.3 }, { 659.3, 0.1, 0.35 } }, 0.35));
    data.add("audio.dat", "sfx_speech_popup_close.ogg", toneOgg({ { 659.3, 0.0, 0.3 }, { 523.3, 0.1, 0.35 } }, 0.35));

    // Five entries: three short ones fill the first page, a long one and
    // a short one the second.
    data.addMessage("SPEECH_STANDIN_DEMO",
        "Inspector|Good evening. I am told the silver went missing between nine and ten last night."
        "%Maid|It did, sir. I laid the table at nine and it was all there."
        "%Butler|And at ten the case stood empty, sir. I locked the pantry myself."
        "%Inspector|Then somebody had a key, or somebody was let in. Tell me who came to the kitchen door "
        "after nine, and leave nobody out, not even the boy with the bread."
        "%Maid|Only the lamplighter, sir. He asked for a light for his pipe.");
}

// --- The puzzle hint ---

// The note, 350 x 360, centred on the hint's place: the text in 270 x 144
// from 140 left of and 64 above the centre, the OK button 128 below it.
Canvas hintNote()
{
    Canvas c(350, 360);
    c.fillRoundRect(0, 0, 350, 360, 16, rgba(28, 40, 34));
    c.fillRoundRect(5, 5, 345, 355, 13, rgba(40, 62, 52));
    c.bevel(5, 5, 345, 355, 3, rgba(90, 120, 100), rgba(15, 25, 20), false);
    c.text("A hint", Face::SerifBold, 22, 175, 52, Align::Centre, rgba(235, 215, 150), rgba(0, 0, 0, 160));
    c.line(60, 84, 290, 84, 1.5, rgba(200, 170, 100));
    c.nameTag("ui_hint_bg");
    return c;
}

Canvas hintGlass()
{
    Canvas c(120, 120);
    drawMagnifier(c, 60, 60, 110, rgba(196, 156, 72));
    c.nameTag("ui_hint_magnifyglass");
    return c;
}

// The demo hint's own picture: a photograph of a safe's dial pinned beside
// the note, the arrow on the number to start from.
Canvas hintPicture()
{
    Canvas c(150, 130);
    c.fillRect(0, 0, 150, 130, rgba(245, 240, 225));
    c.fillRect(8, 8, 142, 108, rgba(60, 60, 70));
    c.fillEllipse(75, 58, 40, 40, rgba(150, 150, 160));
    c.fillEllipse(75, 58, 31, 31, rgba(90, 90, 100));
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5.0;
        c.line(75 + std::sin(a) * 33, 58 - std::cos(a) * 33, 75 + std::sin(a) * 39, 58 - std::cos(a) * 39, 2,
            rgba(240, 240, 240));
    }
    c.fillPolygon({ { 75.0, 12.0 }, { 69.0, 2.0 }, { 81.0, 2.0 } }, rgba(210, 40, 30));
    c.text("start at 7", Face::Serif, 13, 10, 110, Align::Left, rgba(60, 40, 20));
    c.fillEllipse(75, 4, 4, 4, rgba(200, 30, 30));
    c.nameTag("case1_safe_hint");
    return c;
}

void addPuzzleHint(DataSet& data)
{
    data.addPicture("common.dat", "ui_hint_bg", hintNote());
    data.addPicture("common.dat", "ui_hint_magnifyglass", hintGlass());
    // The hint of the puzzle "Case1::Safe": its picture's name has "_" for
    // "::" and is lower case.
    data.addPicture("case_1.dat", "case1_safe_hint", hintPicture());
    data.addMessage("HINT_PUZZLE_Case1::Safe",
        "The dial turns right first. Start from the number the red pin shows, then follow the dates on the letter.");
}

// --- The help tips ---

// The help box, 320 x 380: the text in 270 x 250 around a point 14 above
// its centre, the OK button 137 below the centre.
Canvas helpBox(int nWidth, int nHeight, const std::string& sName)
{
    Canvas c(nWidth, nHeight);
    c.fillRoundRect(0, 0, nWidth, nHeight, 18, rgba(150, 115, 45));
    c.fillRoundRect(4, 4, nWidth - 4, nHeight - 4, 15, rgba(30, 55, 45));
    c.glow(nWidth / 2.0, 0, nWidth * 0.45, rgba(120, 200, 150, 60));
    c.text("Help", Face::SerifBold, 15, nWidth / 2.0, 6, Align::Centre, rgba(235, 205, 120));
    c.line(30, 26, nWidth - 30, 26, 1.5, rgba(200, 165, 80));
    c.nameTag(sName);
    return c;
}

// An arrow pointing down, its tip on the bottom row's centre; the two
// pictures differ in brightness, so the arrows blink between them.
Canvas helpArrow(Rgba fill, Rgba rim)
{
    Canvas c(44, 64);
    const Points shape = { { 14.0, 2.0 }, { 30.0, 2.0 }, { 30.0, 34.0 }, { 42.0, 34.0 }, { 22.0, 63.0 }, { 2.0, 34.0 },
        { 14.0, 34.0 } };
    c.fillPolygon(shape, rim);
    const Points inner = { { 17.0, 5.0 }, { 27.0, 5.0 }, { 27.0, 37.0 }, { 35.0, 37.0 }, { 22.0, 57.0 }, { 9.0, 37.0 },
        { 17.0, 37.0 } };
    c.fillPolygon(inner, fill);
    return c;
}

void addHelpTips(DataSet& data)
{
    data.addPicture("common.dat", "ui_help_bg", helpBox(320, 380, "ui_help_bg"));
    // The small box, 250 x 270: its text in 200 x 190 about the centre and
    // its OK button (144 x 40) from 82 below the centre keep a margin of
    // the board's rim.
    data.addPicture("common.dat", "popup_general_small", helpBox(250, 270, "popup_general_small"));
    // Arrows carry no name tag: it would cover them.
    data.addPicture("common.dat", "ui_help_arrow_1", helpArrow(rgba(255, 215, 60), rgba(120, 70, 10)));
    data.addPicture("common.dat", "ui_help_arrow_2", helpArrow(rgba(255, 150, 40), rgba(90, 40, 5)));
}

} // namespace

void writeTalkData(DataSet& data)
{
    addSpeech(data);
    addPuzzleHint(data);
    addHelpTips(data);
}
