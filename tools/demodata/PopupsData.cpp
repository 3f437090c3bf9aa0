// The game's small pop-ups: the message card "popup_generic" (also the
// tutorial question's), the time's-up card "popup_times_up", the abandon
// question "popup_new_case", the shared OK and Cancel buttons
// "cpd_btn_ok_*" and "cpd_btn_cancel_*", and their texts.
#include "Art.h"
#include "DataSet.h"
#include "Topics.h"

#include <cmath>

namespace {

const Rgba kInk = rgba(80, 50, 25);
const Rgba kRule = rgba(140, 100, 60);

// A small gold diamond between two short rules: the cards' top ornament.
void ornament(Canvas& c, double cx, double y)
{
    c.line(cx - 70, y, cx - 10, y, 1.5, kRule);
    c.line(cx + 10, y, cx + 70, y, 1.5, kRule);
    c.fillPolygon({ { cx, y - 6 }, { cx + 6, y }, { cx, y + 6 }, { cx - 6, y } }, rgba(200, 155, 70));
}

// The message card: its text (wrapped by the pop-up) stands 20 above its
// centre, the OK button 50 below it; the tutorial question and its Yes and
// No buttons use it too.
Canvas genericCard()
{
    Canvas card = paperCard(420, 270, "");
    ornament(card, 210, 32);
    card.nameTag("popup_generic");
    return card;
}

// A pocket watch whose hands stand at twelve.
void drawWatch(Canvas& c, double cx, double cy, double r)
{
    c.fillEllipse(cx, cy - r - 6, 7, 7, rgba(150, 110, 50));
    c.ring(cx, cy - r - 6, 7, 3.5, rgba(110, 75, 30));
    c.fillEllipse(cx, cy, r, r, rgba(150, 110, 50));
    c.fillEllipse(cx, cy, r - 5, r - 5, rgba(250, 245, 230));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6.0;
        c.line(cx + std::sin(a) * (r - 12), cy - std::cos(a) * (r - 12), cx + std::sin(a) * (r - 8),
            cy - std::cos(a) * (r - 8), i % 3 == 0 ? 2.5 : 1.2, kInk);
    }
    c.line(cx, cy, cx, cy - r + 14, 3, rgba(40, 30, 20));
    c.line(cx, cy, cx + 2, cy - r + 22, 4, rgba(40, 30, 20));
    c.fillEllipse(cx, cy, 3.5, 3.5, rgba(170, 40, 30));
}

// Time's up: the card centred on (400, 300), 420 x 320; its OK button
// stands at (330, 330), 190 below the card's top.
Canvas timesUpCard()
{
    Canvas card = paperCard(420, 320, "Time's up!");
    drawWatch(card, 210, 120, 36);
    card.wrappedText("The case clock has run out.", Face::Serif, 17, 210, 166, 360, kInk);
    card.nameTag("popup_times_up");
    return card;
}

// The abandon question: centred on (400, 300), 460 x 280; OK and Cancel
// stand side by side from 320 on the screen, 160 below the card's top.
Canvas newCaseCard()
{
    Canvas card = paperCard(460, 280, "Start a new case?");
    card.wrappedText("The case in progress will be abandoned: its clock, score and clues are lost.", Face::Serif, 17,
        230, 80, 380, kInk);
    card.nameTag("popup_new_case");
    return card;
}

} // namespace

void writePopupsData(DataSet& data)
{
    data.addPicture("common.dat", "popup_generic", genericCard());
    data.addPicture("common.dat", "popup_times_up", timesUpCard());
    data.addPicture("common.dat", "popup_new_case", newCaseCard());
    // 112 wide, so that OK and Cancel stand apart both in the abandon
    // question (259 and 391) and in the new-player card (266 and 386). The
    // new-player card greys OK out until the name will do.
    const ButtonSuffixes kOkFaces = { { "_normal", "_pressed", "_high", "_greyedout" } };
    const ButtonSuffixes kFaces = { { "_normal", "_pressed", "_high", nullptr } };
    addButton(data, "common.dat", "cpd_btn_ok", "OK", 112, 42, rgba(60, 110, 60), kOkFaces);
    addButton(data, "common.dat", "cpd_btn_cancel", "Cancel", 112, 42, rgba(130, 50, 40), kFaces);

    data.addMessage("TutorialOption", "Shall the game show tips that explain each new screen?");
    data.addMessage("TUBES_TEXT_INFO", "The vials stay locked until every case is solved.");
}
