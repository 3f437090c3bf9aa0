// The player dialogs: the player list "changeplayer_bg" with its scroll
// arrows, scroll bar and thumb and the New, Delete, Cancel and Play
// buttons; the new-player card "create_bg" (and "create_corrupted_bg" after
// a damaged settings file) with its option bullets; the deletion question
// "delete_bg" with its buttons; the dialogs' sound, the name rule, the
// words for a damaged settings file that could not be kept and the notice
// of a damaged player store.
//
// The dialogs put their parts at fixed places on the 800 x 600 screen; the
// cards are drawn for them (the places are noted at each card).
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <string>

namespace {

const Rgba kInk = rgba(70, 42, 20);
const Rgba kRule = rgba(140, 100, 60);
const Rgba kBrass = rgba(190, 150, 70);

// A card with its own title line at the top (the paper card's title sits
// lower than these dialogs leave room for).
Canvas titledCard(int nWidth, int nHeight, const std::string& sTitle, int nTitleTop)
{
    Canvas card = paperCard(nWidth, nHeight, "");
    card.text(sTitle, Face::SerifBold, 23, nWidth / 2.0, nTitleTop, Align::Centre, kInk);
    card.line(nWidth * 0.18, nTitleTop + 36, nWidth * 0.82, nTitleTop + 36, 1.5, kRule);
    return card;
}

// A sunken panel of darker paper.
void panel(Canvas& c, int x0, int y0, int x1, int y1)
{
    c.fillRect(x0, y0, x1, y1, rgba(222, 202, 160));
    c.bevel(x0, y0, x1, y1, 2, rgba(150, 115, 70), rgba(250, 240, 215), true);
}

// The player list, centred on (400, 300), 420 x 476 (190..610 x 62..538):
// the rows from (258, 154) 43 apart, the arrows at x 553 (152 and 385),
// the thumb's groove at x 564 from 175, the buttons at y 424 and Play at
// (321, 470).
Canvas playerListCard()
{
    Canvas card = titledCard(420, 476, "Who is on the case?", 18);
    card.text("Choose a detective, or add a new one.", Face::Serif, 13, 210, 62, Align::Centre, kRule);
    panel(card, 60, 86, 356, 354);
    // The scroll column beside the list.
    panel(card, 361, 86, 395, 354);
    card.nameTag("changeplayer_bg");
    return card;
}

// A brass square with a triangle pointing up or down.
Canvas arrowFace(bool bUp, bool bPressed)
{
    const int w = 30, h = 23;
    Canvas c(w, h);
    const Rgba brass = bPressed ? rgba(150, 112, 50) : kBrass;
    c.fillRoundRect(0, 0, w, h, 5, rgba(90, 60, 25));
    c.fillRoundRect(2, 2, w - 2, h - 2, 4, brass);
    c.bevel(2, 2, w - 2, h - 2, 1, rgba(240, 210, 140), rgba(110, 80, 30), bPressed);
    const double s = bPressed ? 1.0 : 0.0;
    if (bUp)
        c.fillPolygon({ { w / 2.0 + s, 6 + s }, { w / 2.0 + 8 + s, 16 + s }, { w / 2.0 - 8 + s, 16 + s } },
            rgba(60, 36, 14));
    else
        c.fillPolygon({ { w / 2.0 + s, 17 + s }, { w / 2.0 + 8 + s, 7 + s }, { w / 2.0 - 8 + s, 7 + s } },
            rgba(60, 36, 14));
    return c;
}

// The thumb: a brass knob with grip lines, 20 x 18.
Canvas thumb()
{
    Canvas c(20, 18);
    c.fillRoundRect(0, 0, 20, 18, 5, rgba(90, 60, 25));
    c.fillRoundRect(2, 2, 18, 16, 4, kBrass);
    for (int y : { 6, 9, 12 })
        c.line(5, y, 15, y, 1.0, rgba(110, 80, 30));
    return c;
}

// The groove the thumb runs in: 8 wide, drawn at 0.6 of its 350 pixels.
Canvas groove()
{
    Canvas c(8, 350);
    c.fillRoundRect(0, 0, 8, 350, 4, rgba(90, 62, 34));
    c.fillRoundRect(2, 2, 6, 348, 2, rgba(50, 32, 16));
    return c;
}

// An option bullet: an empty ring, or the ring with its dot.
Canvas bullet(bool bChecked)
{
    Canvas c(24, 24);
    c.fillEllipse(12, 12, 11, 11, rgba(250, 242, 222));
    c.ring(12, 12, 11, 8.5, rgba(110, 70, 35));
    if (bChecked)
        c.fillEllipse(12, 12, 5.5, 5.5, rgba(150, 40, 30));
    return c;
}

// The new-player card, its bottom centre at (400, 540), 460 wide (170..630):
// the name box at (268, 170) 250 wide, in a sunken panel (262..548) that
// holds the box's whole picture: the text, its padding and, past a text
// 250 wide, the caret. The option bullets at x 315 (timed
// 244, relaxed 287, the suspect options 367 and 409), OK and Cancel at
// y 449. The damaged-settings card is 60 taller and says why it shows.
Canvas createCard(bool bDamaged)
{
    const int nExtra = bDamaged ? 60 : 0;
    const int w = 460, h = 440 + nExtra;
    // Screen y of the card's top: 100, or 40.
    const int nTop = 540 - h;
    auto y = [nTop](int nScreenY) { return static_cast<double>(nScreenY - nTop); };
    auto x = [](int nScreenX) { return static_cast<double>(nScreenX - 170); };
    Canvas card = titledCard(w, h, "A new detective", static_cast<int>(y(112)));
    if (bDamaged) {
        card.fillRoundRect(x(200), y(50), x(600), y(100), 6, rgba(190, 50, 40, 40));
        card.wrappedText("The settings file was damaged and could not be read: the game starts afresh.", Face::Serif,
            14, w / 2.0, y(56), 380, rgba(160, 30, 25));
    }
    card.text("Name:", Face::SerifBold, 16, x(258), y(176), Align::Right, kInk);
    panel(card, static_cast<int>(x(262)), static_cast<int>(y(166)), static_cast<int>(x(548)), static_cast<int>(y(204)));
    card.text("How do you like to play?", Face::SerifBold, 16, w / 2.0, y(214), Align::Centre, kInk);
    card.text("Timed: race the case clock", Face::Serif, 15, x(348), y(247), Align::Left, kInk);
    card.text("Relaxed: no time limit", Face::Serif, 15, x(348), y(290), Align::Left, kInk);
    card.line(x(220), y(330), x(580), y(330), 1.0, kRule);
    card.text("When a witness names a suspect:", Face::SerifBold, 16, w / 2.0, y(338), Align::Centre, kInk);
    card.text("The suspect joins the suspect bar", Face::Serif, 15, x(348), y(370), Align::Left, kInk);
    card.text("... and the suspects button blinks", Face::Serif, 15, x(348), y(412), Align::Left, kInk);
    card.nameTag(bDamaged ? "create_corrupted_bg" : "create_bg");
    return card;
}

// The deletion question, centred on (400, 300), 360 x 240 (220..580 x
// 180..420): the name stands centred at y 292, Delete at (257, 345) and
// Cancel at (400, 345).
Canvas deleteCard()
{
    Canvas card = titledCard(360, 240, "Delete this detective?", 14);
    card.text("Every case solved and every score of", Face::Serif, 14, 180, 80, Align::Centre, kInk);
    card.text("will be lost for good.", Face::Serif, 14, 180, 140, Align::Centre, kInk);
    card.nameTag("delete_bg");
    return card;
}

} // namespace

void writeProfileDialogsData(DataSet& data)
{
    data.addPicture("mainmenu.dat", "changeplayer_bg", playerListCard());
    for (int up = 0; up < 2; ++up)
        for (int pressed = 0; pressed < 2; ++pressed)
            data.addPicture("mainmenu.dat",
                std::string(up ? "arrow_up_" : "arrow_down_") + (pressed ? "pressed" : "normal"),
                arrowFace(up != 0, pressed != 0));
    data.addPicture("mainmenu.dat", "scrollbar_slider", thumb());
    data.addPicture("mainmenu.dat", "scroll_bar", groove());
    addButton(data, "mainmenu.dat", "spd_btn_new", "New", 94, 40, rgba(50, 100, 60));
    addButton(data, "mainmenu.dat", "spd_btn_delete", "Delete", 92, 40, rgba(140, 55, 40));
    addButton(data, "mainmenu.dat", "spd_btn_cancel", "Cancel", 94, 40, rgba(70, 80, 110));
    addButton(data, "mainmenu.dat", "spd_btn_play", "Play", 158, 44, rgba(40, 90, 55));

    data.addPicture("mainmenu.dat", "create_bg", createCard(false));
    data.addPicture("mainmenu.dat", "create_corrupted_bg", createCard(true));
    data.addPicture("mainmenu.dat", "bullet_normal", bullet(false));
    data.addPicture("mainmenu.dat", "bullet_pressed", bullet(true));

    data.addPicture("mainmenu.dat", "delete_bg", deleteCard());
    const ButtonSuffixes kFaces = { { "_normal", "_pressed", "_high", nullptr } };
    addButton(data, "mainmenu.dat", "del_btn_delete", "Delete", 136, 40, rgba(150, 45, 35), kFaces);
    addButton(data, "mainmenu.dat", "del_btn_cancel", "Cancel", 136, 40, rgba(70, 80, 110), kFaces);

    // A soft chime as the new-player card comes up.
    data.add("audio.dat", "zoz149.ogg", toneOgg({ { 587.3, 0.0, 0.3 }, { 880.0, 0.12, 0.5 } }, 0.35));

    data.addMessage("CPD_MaxNameLength", "20");
    // On a strip over the damaged card's notice (400 x 50) when the damaged
    // settings file could not be kept aside: two lines at most.
    data.addMessage("CPD_SettingsNotKept",
        "The settings file was damaged and could not be kept aside: nothing will be saved this time.");
    // On the message card over the main menu after a damaged player store:
    // short enough for the card's five lines above its OK button.
    data.addMessage("PM_DamagedProfiles",
        "The stored players were damaged. Every one that could be read is here; the stored data is kept as it was.");
}
