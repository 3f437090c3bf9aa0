// The demo scenes of the game's two hidden-object puzzles, each the script
// a developer launcher button names: the grouped one, "c12_s02_hiddenobject
// .txt" (case_12.dat), the boxing club's back room with three things to
// find, their silhouettes waiting in a tray; and the trash-can one,
// "c11_s01_hiddenobject.txt" (case_11.dat), a back alley's rubbish heap
// with five groups of one or two things to find, a column of three at a
// time on the left. Also the hint's brush stroke "pz_brushstroke.anim"
// (common.dat), and the help and status texts of both.
//
// Items are drawn in place on screen-sized canvases and written as placed
// pictures ("<item>_f"), so each lies where it was drawn over the 800 x 600
// background; the silhouettes likewise, in the tray's slots.
#include "Art.h"
#include "Canvas.h"
#include "DataSet.h"
#include "FrameAnimation.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const int kScreenW = 800, kScreenH = 600;

// --- Shapes the shared art lacks ---

void drawGlove(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillRoundRect(cx - s * 0.22, cy + s * 0.12, cx + s * 0.2, cy + s * 0.46, s * 0.05, rgba(240, 236, 225));
    c.fillEllipse(cx, cy - s * 0.05, s * 0.34, s * 0.3, colour);
    c.fillEllipse(cx - s * 0.3, cy + s * 0.02, s * 0.12, s * 0.16, colour);
    c.line(cx - s * 0.15, cy - s * 0.12, cx + s * 0.2, cy - s * 0.12, 2.0, darker(colour, 0.35));
    c.fillEllipse(cx + s * 0.1, cy - s * 0.18, s * 0.1, s * 0.06, lighter(colour, 0.35));
}

void drawBell(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillRect(static_cast<int>(cx - s * 0.04), static_cast<int>(cy - s * 0.46), static_cast<int>(cx + s * 0.04),
        static_cast<int>(cy - s * 0.3), darker(colour, 0.4));
    c.fillPolygon({ { cx - s * 0.12, cy - s * 0.32 }, { cx + s * 0.12, cy - s * 0.32 }, { cx + s * 0.3, cy + s * 0.2 },
                      { cx - s * 0.3, cy + s * 0.2 } },
        colour);
    c.fillEllipse(cx, cy - s * 0.32, s * 0.13, s * 0.07, colour);
    c.fillRoundRect(cx - s * 0.42, cy + s * 0.16, cx + s * 0.42, cy + s * 0.28, s * 0.05, darker(colour, 0.2));
    c.fillEllipse(cx, cy + s * 0.34, s * 0.07, s * 0.07, darker(colour, 0.45));
    c.line(cx - s * 0.08, cy - s * 0.2, cx - s * 0.18, cy + s * 0.12, 2.0, lighter(colour, 0.4));
}

void drawBottle(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillRoundRect(cx - s * 0.16, cy - s * 0.1, cx + s * 0.16, cy + s * 0.46, s * 0.06, colour);
    c.fillPolygon({ { cx - s * 0.16, cy - s * 0.08 }, { cx + s * 0.16, cy - s * 0.08 },
                      { cx + s * 0.06, cy - s * 0.28 }, { cx - s * 0.06, cy - s * 0.28 } },
        colour);
    c.fillRect(static_cast<int>(cx - s * 0.06), static_cast<int>(cy - s * 0.46), static_cast<int>(cx + s * 0.06),
        static_cast<int>(cy - s * 0.26), colour);
    c.fillRect(static_cast<int>(cx - s * 0.07), static_cast<int>(cy - s * 0.5), static_cast<int>(cx + s * 0.07),
        static_cast<int>(cy - s * 0.44), rgba(150, 110, 70));
    c.fillRect(static_cast<int>(cx - s * 0.14), static_cast<int>(cy + s * 0.08), static_cast<int>(cx + s * 0.14),
        static_cast<int>(cy + s * 0.3), rgba(240, 230, 200));
    c.line(cx - s * 0.1, cy, cx - s * 0.1, cy + s * 0.4, 2.0, lighter(colour, 0.4));
}

void drawTicket(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    c.fillRoundRect(cx - s * 0.45, cy - s * 0.22, cx + s * 0.45, cy + s * 0.22, s * 0.04, colour);
    for (double y = cy - s * 0.18; y < cy + s * 0.18; y += s * 0.08)
        c.fillRect(static_cast<int>(cx + s * 0.22), static_cast<int>(y), static_cast<int>(cx + s * 0.25),
            static_cast<int>(y + s * 0.04), darker(colour, 0.4));
    c.text("ADMIT", Face::SansBold, static_cast<int>(s * 0.18), cx - s * 0.1, cy - s * 0.12, Align::Centre,
        darker(colour, 0.55));
}

void drawLetter(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    const double w = s * 0.48, h = s * 0.3;
    c.fillRect(static_cast<int>(cx - w), static_cast<int>(cy - h), static_cast<int>(cx + w), static_cast<int>(cy + h),
        darker(colour, 0.45));
    c.fillRect(static_cast<int>(cx - w + 2), static_cast<int>(cy - h + 2), static_cast<int>(cx + w - 2),
        static_cast<int>(cy + h - 2), colour);
    c.line(cx - w + 3, cy - h + 3, cx, cy + h * 0.2, 2.0, darker(colour, 0.3));
    c.line(cx + w - 3, cy - h + 3, cx, cy + h * 0.2, 2.0, darker(colour, 0.3));
    c.fillEllipse(cx, cy + h * 0.2, s * 0.07, s * 0.07, rgba(170, 30, 30));
}

// One item: its name, the shape, where it lies, its size and colour.
enum class Shape { Glove, Bell, Cup, Bottle, Ticket, Key, Letter, Hat };
struct Item {
    const char* pszName;
    Shape shape;
    double x, y, fSize;
    Rgba colour;
};

void drawShape(Canvas& c, Shape shape, double cx, double cy, double s, Rgba colour)
{
    switch (shape) {
    case Shape::Glove:
        drawGlove(c, cx, cy, s, colour);
        break;
    case Shape::Bell:
        drawBell(c, cx, cy, s, colour);
        break;
    case Shape::Cup:
        drawCup(c, cx, cy, s, colour);
        break;
    case Shape::Bottle:
        drawBottle(c, cx, cy, s, colour);
        break;
    case Shape::Ticket:
        drawTicket(c, cx, cy, s, colour);
        break;
    case Shape::Key:
        drawKey(c, cx, cy, s, colour);
        break;
    case Shape::Letter:
        drawLetter(c, cx, cy, s, colour);
        break;
    case Shape::Hat:
        drawHat(c, cx, cy, s, colour);
        break;
    }
}

void addItemPicture(DataSet& data, const char* pszPlace, const Item& item)
{
    Canvas c(kScreenW, kScreenH);
    drawShape(c, item.shape, item.x, item.y, item.fSize, item.colour);
    data.addPlacedPicture(pszPlace, std::string(item.pszName) + "_f", c, false);
}

// The title and a line of help along the top of a full-screen background.
void heading(Canvas& c, const std::string& sTitle, const std::string& sHelp)
{
    c.text(sTitle, Face::SerifBold, 28, 470, 10, Align::Centre, rgba(250, 238, 210), rgba(0, 0, 0, 160));
    c.text(sHelp, Face::Sans, 14, 470, 48, Align::Centre, rgba(240, 228, 205), rgba(0, 0, 0, 140));
}

// --- The grouped scene: the boxing club's back room ---

const char* const kClub = "case_12.dat";

const Item kClubItems[] = {
    { "c12_s02_glove", Shape::Glove, 560, 345, 70, rgba(200, 40, 40) },
    { "c12_s02_bell", Shape::Bell, 300, 190, 64, rgba(214, 172, 60) },
    { "c12_s02_cup", Shape::Cup, 690, 160, 60, rgba(205, 210, 220) },
};
// The tray's slots, one a silhouette, left to right.
const int kTrayX0 = 300, kTrayY0 = 470, kTrayX1 = 700, kTrayY1 = 545;

Canvas clubRoom()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(120, 96, 72), rgba(76, 58, 44));
    for (int x = 150; x < kScreenW; x += 50)
        c.line(x, 80, x, 400, 1.0, rgba(100, 80, 60));
    // The floor boards.
    c.verticalGradient(140, 400, kScreenW, kScreenH, rgba(128, 90, 56), rgba(92, 62, 38));
    for (int y = 420; y < kScreenH; y += 26)
        c.line(140, y, kScreenW, y, 1.5, rgba(70, 46, 28));
    // The poster of the grand bout.
    c.fillRect(380, 80, 560, 320, rgba(236, 222, 188));
    c.bevel(380, 80, 560, 320, 4, rgba(250, 240, 215), rgba(150, 130, 100), false);
    c.text("GRAND BOUT", Face::SerifBold, 22, 470, 92, Align::Centre, rgba(170, 30, 30));
    c.text("Kid Harlow", Face::SansBold, 15, 470, 130, Align::Centre, rgba(40, 30, 20));
    c.text("versus", Face::Serif, 13, 470, 152, Align::Centre, rgba(90, 70, 50));
    c.text("Iron Mac", Face::SansBold, 15, 470, 172, Align::Centre, rgba(40, 30, 20));
    c.fillEllipse(430, 250, 26, 34, rgba(90, 60, 40));
    c.fillEllipse(510, 250, 26, 34, rgba(60, 40, 30));
    c.text("Saturday at eight", Face::Serif, 12, 470, 292, Align::Centre, rgba(90, 70, 50));
    // A shelf with the club's old trophies, a bench, a punch bag.
    c.fillRect(600, 190, 780, 204, rgba(90, 58, 32));
    c.fillRect(180, 220, 360, 234, rgba(90, 58, 32));
    c.fillRect(470, 380, 720, 400, rgba(110, 74, 40));
    c.fillRect(490, 400, 506, 450, rgba(80, 52, 28));
    c.fillRect(684, 400, 700, 450, rgba(80, 52, 28));
    c.line(230, 80, 230, 300, 3.0, rgba(60, 60, 60));
    c.fillRoundRect(200, 300, 260, 430, 24, rgba(120, 40, 36));
    // The tray the silhouettes wait in.
    c.fillRoundRect(kTrayX0, kTrayY0, kTrayX1, kTrayY1, 10, rgba(60, 44, 32));
    c.fillRoundRect(kTrayX0 + 6, kTrayY0 + 6, kTrayX1 - 6, kTrayY1 - 6, 8, rgba(196, 180, 150));
    for (int i = 1; i < 3; ++i) {
        const int x = kTrayX0 + (kTrayX1 - kTrayX0) * i / 3;
        c.line(x, kTrayY0 + 10, x, kTrayY1 - 10, 1.5, rgba(150, 130, 100));
    }
    c.text("find", Face::Sans, 11, kTrayX0 + 12, kTrayY1 - 20, Align::Left, rgba(110, 90, 70));
    heading(c, "The Boxing Club", "Find the three things shown in the tray below.");
    c.nameTag("c12_s02_ho_bg");
    return c;
}

std::string clubScript()
{
    std::string s = "# The boxing club's back room: three things, each a group of its own.\n"
                    "Background c12_s02_ho_bg\n"
                    "StartAscendingLayer\n";
    for (const Item& item : kClubItems) {
        s += std::string("Group G_") + item.pszName + "\nItem " + item.pszName + "\n";
        // The bell jumps away in a burst; the others fade.
        if (std::string(item.pszName) == "c12_s02_bell")
            s += "Tag foundeffect fly\n";
    }
    s += "TimeToEnd 1.5\n";
    return s;
}

void writeClub(DataSet& data)
{
    data.addPicture(kClub, "c12_s02_ho_bg", clubRoom(), true);
    int nSlot = 0;
    for (const Item& item : kClubItems) {
        addItemPicture(data, kClub, item);
        // The shape drawn small in the slot, every pixel of it in one dark
        // shade.
        Canvas silhouette(kScreenW, kScreenH);
        const double cx = kTrayX0 + (kTrayX1 - kTrayX0) * (nSlot + 0.5) / 3.0;
        drawShape(silhouette, item.shape, cx, (kTrayY0 + kTrayY1) / 2.0, 54, rgba(40, 34, 30));
        for (int y = kTrayY0; y < kTrayY1; ++y)
            for (int x = kTrayX0; x < kTrayX1; ++x) {
                const Rgba at = silhouette.pixel(x, y);
                if (at.a > 0)
                    silhouette.setPixel(x, y, rgba(40, 34, 30, at.a));
            }
        data.addPlacedPicture(kClub, std::string(item.pszName) + "_silhouette", silhouette, false);
        ++nSlot;
    }
    data.add(kClub, "c12_s02_hiddenobject.txt", clubScript());
    // The groups' texts, which the scene reads for each group it makes.
    data.addMessage("G_c12_s02_glove", "Boxing glove");
    data.addMessage("G_c12_s02_bell", "Bell");
    data.addMessage("G_c12_s02_cup", "Trophy cup");
    data.addMessage("HT_c12_s02_hiddenobject.txt", "Find each thing whose shadow waits in the tray.");
    data.addMessage("c12_s02_hiddenobject.txt_status_bar", "Things left to find: %d");
}

// --- The trash-can scene: the back alley's rubbish heap ---

const char* const kAlley = "case_11.dat";

// A group: its name, its text and its items.
struct Group {
    const char* pszName;
    const char* pszText;
    std::vector<Item> items;
};
const Group kAlleyGroups[] = {
    { "G_C11_BOTTLE", "Bottle", { { "c11_s01_bottle", Shape::Bottle, 420, 300, 70, rgba(60, 130, 80) } } },
    { "G_C11_TICKETS", "Two tickets",
        { { "c11_s01_ticket_a", Shape::Ticket, 560, 420, 70, rgba(230, 170, 70) },
            { "c11_s01_ticket_b", Shape::Ticket, 330, 470, 66, rgba(230, 170, 70) } } },
    { "G_C11_KEY", "Key", { { "c11_s01_key", Shape::Key, 690, 330, 60, rgba(214, 172, 60) } } },
    { "G_C11_LETTERS", "Two letters",
        { { "c11_s01_letter_a", Shape::Letter, 470, 470, 74, rgba(245, 236, 210) },
            { "c11_s01_letter_b", Shape::Letter, 640, 480, 70, rgba(220, 226, 245) } } },
    { "G_C11_HAT", "Hat", { { "c11_s01_hat", Shape::Hat, 560, 290, 84, rgba(46, 40, 52) } } },
};

Canvas alley()
{
    Canvas c(kScreenW, kScreenH);
    c.verticalGradient(rgba(40, 44, 70), rgba(24, 26, 40));
    // Brick walls.
    for (int y = 80; y < 420; y += 20)
        for (int x = 140 + (y / 20 % 2) * 20; x < kScreenW; x += 40)
            c.fillRect(x + 1, y + 1, x + 39, y + 19, rgba(96, 52, 44));
    c.verticalGradient(140, 400, kScreenW, kScreenH, rgba(70, 70, 76), rgba(44, 44, 50));
    // A lamp over the heap.
    c.glow(520, 110, 200, rgba(255, 220, 140, 60));
    c.fillRect(516, 80, 524, 110, rgba(30, 30, 30));
    c.fillEllipse(520, 116, 16, 8, rgba(255, 230, 160));
    // The dented trash can, tipped over, and its heap.
    c.fillEllipse(500, 430, 270, 90, rgba(84, 78, 66));
    c.fillEllipse(500, 420, 240, 70, rgba(110, 100, 82));
    c.fillRoundRect(200, 250, 330, 420, 12, rgba(140, 146, 150));
    for (int x = 214; x < 330; x += 22)
        c.line(x, 256, x, 414, 2.0, rgba(110, 116, 120));
    c.fillEllipse(265, 250, 70, 14, rgba(170, 176, 180));
    // Scraps in the heap.
    const Rgba scraps[] = { rgba(150, 140, 110), rgba(120, 90, 60), rgba(170, 160, 140), rgba(90, 100, 80) };
    for (int i = 0; i < 26; ++i) {
        const double a = i * 2.399, r = 30 + (i * 37) % 190;
        const double x = 500 + std::cos(a) * r, y = 420 + std::sin(a) * r * 0.3;
        c.fillRoundRect(x - 14, y - 8, x + 14, y + 8, 4, scraps[i % 4]);
    }
    // The board of things to find, on the left.
    c.fillRoundRect(12, 186, 132, 444, 8, rgba(40, 34, 30, 200));
    for (int i = 0; i < 3; ++i)
        c.fillRoundRect(18, 192 + 80 * i, 126, 268 + 80 * i, 6, rgba(214, 206, 188, 220));
    heading(c, "The Back Alley", "Dig through the rubbish: find the things on the board, three at a time.");
    c.nameTag("c11_s01_ho_bg");
    return c;
}

std::string alleyScript()
{
    std::string s = "# The back alley's rubbish heap: five groups, three on the board at a time.\n"
                    "Background c11_s01_ho_bg\n"
                    "StartDescendingLayer 40\n";
    for (const Group& group : kAlleyGroups) {
        s += std::string("Group ") + group.pszName + "\n";
        for (const Item& item : group.items)
            s += std::string("Item ") + item.pszName + "\n";
    }
    s += "TimeToEnd 1.5\n";
    return s;
}

void writeAlley(DataSet& data)
{
    data.addPicture(kAlley, "c11_s01_ho_bg", alley(), true);
    for (const Group& group : kAlleyGroups) {
        data.addMessage(group.pszName, group.pszText);
        for (const Item& item : group.items)
            addItemPicture(data, kAlley, item);
    }
    data.add(kAlley, "c11_s01_hiddenobject.txt", alleyScript());
    data.addMessage("HT_c11_s01_hiddenobject.txt", "Find what the board shows.");
    data.addMessage("c11_s01_hiddenobject.txt_status_bar", "Things left in the heap: %d");
}

// --- The hint's brush stroke ---

// A sweep of paint growing round a point, then lingering.
Canvas brushFrame(int k, int nFrames)
{
    Canvas c(120, 120);
    const double f = (k + 1.0) / nFrames;
    const double fEnd = -kPi * 0.6 + f * 2.0 * kPi;
    for (double a = -kPi * 0.6; a < fEnd; a += 0.05) {
        const double r = 44 + 6 * std::sin(a * 3.0);
        c.fillEllipse(60 + std::cos(a) * r, 60 + std::sin(a) * r, 7, 7, rgba(255, 220, 90, 210));
    }
    return c;
}

void writeBrushStroke(DataSet& data)
{
    const int nFrames = 8;
    const std::vector<std::string> frames = numberedFrames("pz_brushstroke_", nFrames);
    for (int k = 0; k < nFrames; ++k)
        data.addPicture("common.dat", frames[k], brushFrame(k, nFrames));
    data.add("common.dat", "pz_brushstroke.anim",
        frameAnimation("Written by tools/demodata: a stroke of paint round a hinted thing.", frames, "default fps 12",
            "-60 -60"));
}

} // namespace

void writeHiddenObjectPuzzlesData(DataSet& data)
{
    writeClub(data);
    writeAlley(data);
    writeBrushStroke(data);
}
