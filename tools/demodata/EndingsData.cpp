// The endings the game draws over some finished puzzles, for the launcher's
// rows that carry them: the clock box opening on a note, the letter picked
// up from the mail, the automaton waking and printing a ticket, the
// notebook opened, the wallpaper's tiles turning gold, the fireplace
// sliding apart and the completed playbill. Each layer is drawn where it
// stands relative to its puzzle's offset and written as a placed picture,
// so only its pixels count for the clicks. Also the letters' own puzzle
// and the fireplace's sliding blocks, the endings' sounds, and the status
// lines of the puzzles that count in them.
#include "Art.h"
#include "Canvas.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

const char* const kPlace = "common.dat";
const Rgba kInk = rgba(60, 35, 20);
const Rgba kGold = rgba(225, 180, 70);

// A sheet of paper with a few lines of handwriting, centred on (cx, cy).
void drawNote(Canvas& c, double cx, double cy, int nWidth, int nHeight, const std::string& sTitle,
    const std::string& sText)
{
    const double x0 = cx - nWidth / 2.0, y0 = cy - nHeight / 2.0;
    c.fillRoundRect(x0 + 4, y0 + 6, x0 + nWidth + 4, y0 + nHeight + 6, 6, rgba(0, 0, 0, 90));
    c.fillRoundRect(x0, y0, x0 + nWidth, y0 + nHeight, 6, rgba(248, 240, 215));
    c.bevel(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + nWidth), static_cast<int>(y0 + nHeight),
        2, rgba(255, 252, 240), rgba(190, 170, 130), false);
    c.text(sTitle, Face::SerifBold, 22, cx, y0 + 18, Align::Centre, kInk);
    c.wrappedText(sText, Face::Serif, 17, cx, y0 + 60, nWidth - 40, kInk);
}

// --- Clock box (over the star chart, offset 0 0) ---

Canvas clockBoxBackground()
{
    Canvas c(800, 600);
    c.fillRoundRect(150, 30, 790, 550, 12, rgba(70, 45, 30));
    c.bevel(150, 30, 790, 550, 4, rgba(120, 85, 55), rgba(35, 20, 10), false);
    // The open box: its walls and its dark inside.
    c.fillRect(290, 190, 610, 430, rgba(140, 90, 50));
    c.fillRect(305, 205, 595, 415, rgba(55, 30, 20));
    c.text("The clock box is open", Face::SerifBold, 22, 470, 460, Align::Centre, rgba(245, 225, 190));
    return c;
}

Canvas clockBoxLid()
{
    Canvas c(800, 600);
    c.fillRect(290, 70, 610, 190, rgba(150, 100, 55));
    c.bevel(290, 70, 610, 190, 3, rgba(190, 140, 90), rgba(80, 50, 25), false);
    c.fillEllipse(450, 130, 48, 48, rgba(245, 235, 210));
    c.ring(450, 130, 48, 43, kGold);
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        c.line(450 + std::cos(a) * 36, 130 + std::sin(a) * 36, 450 + std::cos(a) * 42, 130 + std::sin(a) * 42, 2, kInk);
    }
    return c;
}

// The lid's clock hands, one frame a quarter turn on.
Canvas clockHands(int nFrame)
{
    Canvas c(800, 600);
    const double a = -M_PI / 2 + nFrame * M_PI / 2, b = -M_PI / 2 + nFrame * M_PI / 8;
    c.line(450, 130, 450 + std::cos(a) * 34, 130 + std::sin(a) * 34, 3, rgba(30, 30, 40));
    c.line(450, 130, 450 + std::cos(b) * 22, 130 + std::sin(b) * 22, 5, rgba(30, 30, 40));
    c.fillEllipse(450, 130, 5, 5, kGold);
    return c;
}

Canvas foldedNote()
{
    Canvas c(800, 600);
    c.fillPolygon({ { 380, 280 }, { 520, 270 }, { 530, 345 }, { 390, 355 } }, rgba(245, 236, 205));
    c.line(385, 318, 526, 308, 2, rgba(200, 185, 150));
    c.fillRect(445, 272, 457, 352, rgba(170, 40, 40));
    return c;
}

// --- Letter (the mail table, offset 0 0) ---

const int kLetterX[] = { 240, 420, 300, 500 };
const int kLetterY[] = { 200, 180, 360, 350 };
const Rgba kStamp[] = { rgba(200, 50, 50), rgba(60, 110, 190) };

Canvas mailTable()
{
    Canvas c(800, 600, rgba(60, 40, 28));
    c.fillRoundRect(160, 120, 780, 540, 10, rgba(95, 130, 85));
    c.bevel(160, 120, 780, 540, 4, rgba(140, 175, 130), rgba(40, 65, 40), true);
    c.text("Match the envelopes by their stamps", Face::SerifBold, 22, 470, 70, Align::Centre, rgba(245, 230, 200),
        rgba(0, 0, 0, 160));
    c.nameTag("c02_s01_mail_bg");
    return c;
}

// Envelope n (0 to 3) where it lies; selected ones have a gold rim.
Canvas envelope(int n, bool bSelected)
{
    Canvas c(800, 600);
    const int x = kLetterX[n], y = kLetterY[n];
    if (bSelected)
        c.fillRoundRect(x - 6, y - 6, x + 126, y + 86, 6, kGold);
    c.fillRect(x, y, x + 120, y + 80, rgba(235, 220, 180));
    c.fillPolygon({ { x * 1.0, y * 1.0 }, { x + 60.0, y + 45.0 }, { x + 120.0, y * 1.0 } }, rgba(215, 195, 150));
    c.fillRect(x + 92, y + 8, x + 112, y + 32, kStamp[n % 2]);
    c.line(x + 12, y + 60, x + 70, y + 60, 1.5, rgba(120, 100, 80));
    return c;
}

// --- Automaton (over the gears, offset 0 0) ---

Canvas automatonBody()
{
    Canvas c(800, 600);
    c.fillRoundRect(340, 110, 460, 215, 14, rgba(170, 170, 185));
    c.fillRoundRect(315, 215, 485, 470, 10, rgba(150, 150, 170));
    c.bevel(315, 215, 485, 470, 3, rgba(210, 210, 225), rgba(80, 80, 100), false);
    c.fillRect(330, 260, 470, 380, rgba(40, 35, 45));
    c.text("The automaton wakes", Face::SerifBold, 20, 400, 70, Align::Centre, rgba(245, 235, 210), rgba(0, 0, 0, 160));
    return c;
}

Canvas automatonDoor()
{
    Canvas c(800, 600);
    c.fillPolygon({ { 330, 260 }, { 285, 250 }, { 285, 390 }, { 330, 380 } }, rgba(120, 120, 140));
    c.fillEllipse(295, 320, 4, 4, kGold);
    for (int i = 0; i < 3; ++i)
        c.line(345, 285 + i * 30, 455, 285 + i * 30, 3, rgba(190, 150, 60));
    return c;
}

Canvas automatonJaw()
{
    Canvas c(800, 600);
    c.fillRect(370, 185, 430, 205, rgba(30, 20, 20));
    c.fillRect(368, 205, 432, 215, rgba(130, 130, 150));
    return c;
}

Canvas automatonEyes()
{
    Canvas c(800, 600);
    for (double x : { 378.0, 422.0 }) {
        c.glow(x, 150, 16, rgba(255, 230, 120, 200));
        c.fillEllipse(x, 150, 7, 7, rgba(255, 245, 170));
    }
    return c;
}

// The automaton's arm, raised a little more in each frame.
Canvas automatonArm(int nFrame)
{
    Canvas c(800, 600);
    const double a = M_PI / 2 - nFrame * M_PI / 7;
    const double x1 = 485 + std::cos(a) * 110, y1 = 230 + std::sin(a) * 110;
    c.line(485, 230, x1, y1, 18, rgba(160, 160, 180));
    c.fillEllipse(x1, y1, 16, 16, rgba(190, 190, 205));
    c.fillEllipse(485, 230, 12, 12, kGold);
    return c;
}

// --- Notebook (over the paper pile, offset 300 180) ---

Canvas notebookDesk()
{
    Canvas c(420, 320);
    c.fillRoundRect(0, 0, 410, 310, 10, rgba(60, 75, 95));
    c.bevel(0, 0, 410, 310, 3, rgba(100, 120, 145), rgba(30, 40, 55), true);
    return c;
}

Canvas openNotebook()
{
    Canvas c(420, 320);
    c.fillRoundRect(25, 30, 205, 280, 4, rgba(250, 245, 228));
    c.fillRoundRect(205, 30, 385, 280, 4, rgba(244, 238, 218));
    c.line(205, 30, 205, 280, 3, rgba(150, 120, 80));
    for (int y = 70; y < 270; y += 18) {
        c.line(40, y, 192, y, 1, rgba(170, 190, 215));
        c.line(218, y, 372, y, 1, rgba(170, 190, 215));
    }
    c.text("Tuesday", Face::SerifBold, 17, 115, 40, Align::Centre, kInk);
    c.wrappedText("The key lies under the third stair.", Face::Serif, 15, 115, 72, 150, kInk);
    c.line(150, 20, 270, 300, 2, rgba(180, 140, 90));
    c.text("the twine is cut", Face::Sans, 12, 295, 240, Align::Centre, rgba(120, 80, 50));
    return c;
}

// --- Wallpaper (around the tiles, offset 0 0) ---

Canvas wallpaper()
{
    Canvas c(800, 600);
    for (int x = 150; x < 790; x += 40)
        c.fillRect(x, 20, x + 20, 560, rgba(150, 60, 70));
    for (int x = 170; x < 790; x += 40)
        c.fillRect(x, 20, x + 20, 560, rgba(175, 80, 85));
    // The tiles' place stays open.
    c.fillRect(290, 190, 510, 410, rgba(40, 25, 25));
    return c;
}

// The tiles turning gold, one more each frame.
Canvas goldTiles(int nFrame)
{
    Canvas c(800, 600);
    for (int i = 0; i <= nFrame && i < 4; ++i) {
        const int x = 300 + (i % 2) * 100, y = 200 + (i / 2) * 100;
        c.fillRect(x + 4, y + 4, x + 96, y + 96, kGold);
        c.ring(x + 50, y + 50, 30, 24, rgba(150, 100, 30));
    }
    return c;
}

// --- Fireplace (its own sliding blocks, offset 0 0) ---

// The hearth wall with the sliding-block board at (100, 100): 6 x 6 cells
// of 64 pixels, walls all round, its way out on the right in rows 3 and 4.
Canvas hearth()
{
    Canvas c(800, 600, rgba(110, 55, 45));
    for (int y = 0; y < 600; y += 24)
        for (int x = (y / 24) % 2 * 30; x < 800; x += 60)
            c.fillRect(x + 2, y + 2, x + 58, y + 22, rgba(130, 68, 55));
    drawKlotskiBoard(c, 100, 100, rgba(45, 35, 30));
    c.text("Slide the red block out: the fireplace opens", Face::SerifBold, 20, 470, 526, Align::Centre,
        rgba(250, 235, 210), rgba(0, 0, 0, 160));
    c.nameTag("c13_s01_fireplace_bg");
    return c;
}

// One half of the fireplace's stone surround: a jamb and half the mantel.
Canvas surround(bool bLeft)
{
    Canvas c(800, 600);
    const Rgba stone = rgba(190, 180, 160), edge = rgba(120, 110, 95);
    if (bLeft) {
        c.fillRect(40, 40, 292, 96, stone);
        c.fillRect(40, 96, 96, 520, stone);
        c.bevel(40, 40, 292, 96, 3, lighter(stone, 0.2), edge, false);
        c.bevel(40, 96, 96, 520, 3, lighter(stone, 0.2), edge, false);
    } else {
        c.fillRect(292, 40, 530, 96, stone);
        c.fillRect(488, 96, 530, 520, stone);
        c.bevel(292, 40, 530, 96, 3, lighter(stone, 0.2), edge, false);
        c.bevel(488, 96, 530, 520, 3, lighter(stone, 0.2), edge, false);
    }
    return c;
}

Canvas goldBar()
{
    Canvas c(100, 14);
    c.fillRoundRect(0, 0, 100, 14, 6, kGold);
    c.line(6, 4, 94, 4, 2, rgba(255, 235, 160));
    return c;
}

Canvas copperPlaque()
{
    Canvas c(80, 34);
    c.fillRoundRect(0, 0, 80, 34, 6, rgba(190, 110, 60));
    c.bevel(0, 0, 80, 34, 2, rgba(230, 160, 110), rgba(120, 60, 30), false);
    c.text("1887", Face::SerifBold, 16, 40, 7, Align::Centre, rgba(90, 40, 20));
    return c;
}

// --- Playbill (over the jigsaw, offset 40 60) ---

Canvas playbill()
{
    Canvas c(720, 500);
    const double cx = 360, x0 = cx - 150, y0 = 20;
    c.fillRect(static_cast<int>(x0 + 6), 26, static_cast<int>(x0 + 306), 476, rgba(0, 0, 0, 90));
    c.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + 300), 470, rgba(240, 225, 185));
    c.fillRect(static_cast<int>(x0 + 12), 32, static_cast<int>(x0 + 288), 458, rgba(250, 238, 200));
    c.text("THE ROYAL", Face::SerifBold, 34, cx, 50, Align::Centre, rgba(150, 30, 30));
    c.text("Tonight only", Face::Serif, 20, cx, 110, Align::Centre, kInk);
    c.fillEllipse(cx, 220, 60, 60, rgba(60, 60, 90));
    c.fillEllipse(cx, 205, 22, 22, rgba(240, 220, 190));
    c.text("The Casewick Affair", Face::SerifBold, 24, cx, 300, Align::Centre, kInk);
    c.text("Curtain at eight", Face::Serif, 18, cx, 350, Align::Centre, kInk);
    c.text("Box office opens at seven", Face::Serif, 15, cx, 400, Align::Centre, rgba(110, 80, 50));
    return c;
}

} // namespace

void writeEndingsData(DataSet& data)
{
    data.addPlacedPicture(kPlace, "c08_s03_clockbox_bg", clockBoxBackground());
    data.addPlacedPicture(kPlace, "c08_s03_clockbox_solved", clockBoxLid());
    data.addPlacedPicture(kPlace, "c08_s03_clockbox_note_p", foldedNote());
    Canvas popup(800, 600);
    drawNote(popup, 470, 290, 380, 300, "A note", "Meet me at the harbour at nine. Bring the other key. - E.");
    data.addPlacedPicture(kPlace, "c08_s03_clockbox_note_popup", popup);
    const std::vector<std::string> handFrames = numberedFrames("c08_s03_clockbox_hands", 6);
    for (int i = 0; i < 6; ++i)
        data.addPlacedPicture(kPlace, handFrames[i], clockHands(i));
    data.add(kPlace, "c08_s03_clockbox.anim", frameAnimation("", handFrames, "default fps 6"));

    data.addPicture(kPlace, "c02_s01_mail_bg", mailTable(), true);
    for (int n = 0; n < 4; ++n) {
        const std::string sName = "c02_s01_envelope" + std::to_string(n + 1);
        data.addPlacedPicture(kPlace, sName, envelope(n, false));
        data.addPlacedPicture(kPlace, sName + "_sel", envelope(n, true));
    }
    Canvas closeUp(800, 600);
    drawNote(closeUp, 470, 300, 360, 420, "Dear Edmund,",
        "The dog knows the way to the cellar. Follow it on Friday and you will see who keeps the ledger.");
    data.addPlacedPicture(kPlace, "c02_s01_mail_closeup", closeUp);
    // Envelopes 1 and 3 carry red stamps, 2 and 4 blue; matched ones stay
    // on the table, so the first one can be picked up.
    std::string sLetters = "# The mail: match the envelopes by their stamps; the first letter is then\n"
                           "# picked up and read.\n"
                           "Background c02_s01_mail_bg\n"
                           "SfxSelect pairs_select\nSfxMatch pairs_match\nSfxError pairs_error\n"
                           "Alternatives\n"
                           "RemoveOnEnd false\n";
    for (const char* pszPair : { "13", "24" }) {
        sLetters += "Group\n";
        for (const char* pszN = pszPair; *pszN; ++pszN) {
            const std::string sName = std::string("c02_s01_envelope") + *pszN;
            sLetters += "Item " + sName + " " + sName + "_sel " + sName + " " + sName + "\n";
        }
    }
    data.add(kPlace, "c02_s01_remove_letters.txt", sLetters + "TimeToEnd 1\n");
    data.addMessage("HT_c02_s01_remove_letters.txt",
        "Click two envelopes with stamps of one colour. Then pick up the glittering letter and read it.");

    data.addPlacedPicture(kPlace, "c08_s01_automaton_overlay", automatonBody());
    data.addPlacedPicture(kPlace, "c08_s01_automaton_door_open", automatonDoor());
    data.addPlacedPicture(kPlace, "c08_s01_automaton_jaw_open", automatonJaw());
    data.addPlacedPicture(kPlace, "c08_s01_automaton_eye_light", automatonEyes());
    const std::vector<std::string> armFrames = numberedFrames("c08_s01_automaton_arm", 5);
    for (int i = 0; i < 5; ++i)
        data.addPlacedPicture(kPlace, armFrames[i], automatonArm(i));
    data.add(kPlace, "c08_s01_automaton.anim", frameAnimation("", armFrames, "default fps 5"));
    Canvas ticket(800, 600);
    drawNote(ticket, 400, 300, 230, 290, "ADMIT ONE", "Gallery, eight o'clock. Seat 14, row C.");
    data.addPlacedPicture(kPlace, "c08_s01_automaton_paper", ticket);

    data.addPlacedPicture(kPlace, "c10_s03_notebook_bg", notebookDesk());
    data.addPlacedPicture(kPlace, "c10_s03_notebook_opened", openNotebook());

    data.addPlacedPicture(kPlace, "c13_s02_wallpaper_bg", wallpaper());
    const std::vector<std::string> tileFrames = numberedFrames("c13_s02_tiles", 4);
    for (int i = 0; i < 4; ++i)
        data.addPlacedPicture(kPlace, tileFrames[i], goldTiles(i));
    data.add(kPlace, "c13_s02_tiles.anim", frameAnimation("", tileFrames, "default fps 4"));

    data.addPicture(kPlace, "c13_s01_fireplace_bg", hearth(), true);
    data.addPlacedPicture(kPlace, "c13_s01_fireplace_left", surround(true));
    data.addPlacedPicture(kPlace, "c13_s01_fireplace_right", surround(false));
    data.addPicture(kPlace, "c13_s01_fireplace_gold_h", goldBar());
    data.addPicture(kPlace, "c13_s01_fireplace_copper", copperPlaque());
    // The launcher's sliding blocks of the demo, moved into the fireplace;
    // one gold bar left of x 400, one right of it.
    data.add(kPlace, "c13_s01_klotski.txt",
        "# The fireplace: slide the tall block down to the way out, and the\n"
        "# fireplace slides apart.\n"
        "Background c13_s01_fireplace_bg\n"
        "Background c13_s01_fireplace_left\n"
        "Background c13_s01_fireplace_right\n"
        "Background c13_s01_fireplace_gold_h 170 500\n"
        "Background c13_s01_fireplace_gold_h 410 500\n"
        "Background c13_s01_fireplace_copper 252 51\n"
        "Board 6 6 64 64 100 100\n"
        "Row 1 1 1 1 1 1\nRow 1 0 0 0 0 1\nRow 1 0 0 0 0 1\n"
        "Row 1 0 0 0 2 1\nRow 1 0 0 0 2 1\nRow 1 1 1 1 1 1\n"
        "Piece lp_tall b target\nRow 4\nRow 4\nPosition 1 1\n"
        "GoalSprite lp_tall 356 292\n"
        "Piece lp_wide h\nRow 1 1\nPosition 3 3\n"
        "SfxMatch cy_correct\nSfxWrong cy_wrong\nSfxSlide jig_drop\nSfxSelect jig_pick\n"
        "TimeToEnd 2\n");

    data.addPlacedPicture(kPlace, "c16_s1_playbill_complete", playbill());

    // The counters' status lines, for the puzzles the cases open with them.
    data.addMessage("removepairs%truffles::c09_truffles_status_bar", "Truffle basket %d of 2");
    data.addMessage("oddoneout%pounds::c14_s01_pounds_status_bar", "Weighing %d of 3");
    data.addMessage("whackamole%whackamole::c11_s02_whackamole_status_bar", "%d points to go");

    data.add("audio.dat", "sfx_box_door_open.ogg", toneOgg({ { 220.0, 0.0, 0.3 }, { 330.0, 0.15, 0.3 } }, 0.3));
    data.add("audio.dat", "sfx_puzzle_pickup_paper.ogg", toneOgg({ { 987.8, 0.0, 0.08 } }, 0.25));
    data.add("audio.dat", "sfx_printer_paper.ogg",
        toneOgg({ { 300.0, 0.0, 0.1 }, { 300.0, 0.15, 0.1 }, { 300.0, 0.3, 0.1 } }, 0.3));
    data.add("audio.dat", "sfx_slidegrate.ogg", toneOgg({ { 110.0, 0.0, 0.8 } }, 0.35));
}
