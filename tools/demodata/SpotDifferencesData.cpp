// The demo spot-the-differences puzzle of the game: "c16_s02_lists.txt"
// (case_16.dat, the name the developer launcher's "C16S02: Lists" opens),
// two pictures of a kitchen corner with the market list chalked on its
// board, side by side. The right one differs in three things, each drawn
// as a picture of its own over the background: a red teapot over the blue
// one, "jam" over the list's "tea", and a loaf on the table. A found thing
// flies off, so the right picture ends as the left one.
#include "Canvas.h"
#include "DataSet.h"
#include "Topics.h"

#include <string>

namespace {

const char* const kPlace = "case_16.dat";
// The background: both pictures, a title band above and a band below for
// the chrome's buttons; placed at kOffset on the screen.
const int kBgW = 650, kBgH = 470;
const int kOffsetX = 140, kOffsetY = 60;
// Half the background's width: the distance from a point of the left
// picture to the same point of the right one.
const int kHalf = kBgW / 2;
// Each picture's rectangle inside its half.
const int kPicX = 12, kPicY = 72, kPicW = 301, kPicH = 326;

const Rgba kBoard = rgba(38, 66, 52);
const Rgba kChalk = rgba(236, 240, 228);
const Rgba kWood = rgba(150, 100, 58);

// The chalked list, line by line; the last line is where the pictures differ.
const char* const kListLines[] = { "eggs", "bread", "apples", "tea" };
const int kListTop = 58, kListStep = 24, kListX = 34;

// The kitchen corner with its top-left at (x, y).
void drawKitchen(Canvas& c, int x, int y)
{
    // Wall and table top.
    c.verticalGradient(x, y, x + kPicW, y + 236, rgba(246, 226, 170), rgba(226, 196, 138));
    c.fillRect(x, y + 236, x + kPicW, y + kPicH, kWood);
    c.fillRect(x, y + 230, x + kPicW, y + 240, lighter(kWood, 0.25));
    for (int k = 0; k < 4; ++k)
        c.line(x, y + 260 + 18 * k, x + kPicW, y + 262 + 18 * k, 1.0, darker(kWood, 0.15));
    // The window with the sky and a cloud.
    c.fillRect(x + 192, y + 22, x + 282, y + 122, rgba(240, 240, 232));
    c.verticalGradient(x + 198, y + 28, x + 276, y + 116, rgba(120, 170, 225), rgba(185, 215, 240));
    c.fillEllipse(x + 222, y + 60, 14, 8, rgba(255, 255, 255, 230));
    c.fillEllipse(x + 236, y + 56, 12, 9, rgba(255, 255, 255, 230));
    c.line(x + 237, y + 28, x + 237, y + 116, 4, rgba(240, 240, 232));
    c.line(x + 198, y + 72, x + 276, y + 72, 4, rgba(240, 240, 232));
    // The chalkboard with its list.
    c.fillRect(x + 16, y + 18, x + 162, y + 184, kWood);
    c.fillRect(x + 22, y + 24, x + 156, y + 178, kBoard);
    c.text("MARKET", Face::SansBold, 15, x + 89, y + 30, Align::Centre, kChalk);
    c.line(x + 40, y + 51, x + 138, y + 51, 1.5, kChalk);
    for (int i = 0; i < 4; ++i) {
        c.fillEllipse(x + kListX - 6, y + kListTop + kListStep * i + 10, 2.5, 2.5, kChalk);
        c.text(kListLines[i], Face::Sans, 16, x + kListX + 2, y + kListTop + kListStep * i, Align::Left, kChalk);
    }
    // The wall clock.
    c.fillEllipse(x + 237, y + 170, 27, 27, rgba(120, 80, 40));
    c.fillEllipse(x + 237, y + 170, 22, 22, rgba(250, 246, 232));
    c.line(x + 237, y + 170, x + 237, y + 154, 2.5, rgba(40, 30, 25));
    c.line(x + 237, y + 170, x + 249, y + 176, 2.5, rgba(40, 30, 25));
    // A bowl of apples on the table.
    for (int k = 0; k < 3; ++k)
        c.fillEllipse(x + 48 + 16 * k, y + 250 - (k == 1 ? 6 : 0), 10, 10, rgba(200, 50, 45));
    c.fillPolygon(
        { { x + 26.0, y + 252.0 }, { x + 102.0, y + 252.0 }, { x + 92.0, y + 276.0 }, { x + 36.0, y + 276.0 } },
        rgba(236, 232, 220));
}

// The teapot on the table, in its colour.
void drawTeapot(Canvas& c, int x, int y, Rgba colour)
{
    c.line(x + 240, y + 250, x + 268, y + 232, 7, colour);
    c.ring(x + 190, y + 254, 16, 10, colour);
    c.fillEllipse(x + 220, y + 258, 30, 24, colour);
    c.fillEllipse(x + 220, y + 234, 12, 5, darker(colour, 0.2));
    c.fillEllipse(x + 220, y + 228, 4, 4, darker(colour, 0.2));
    c.fillEllipse(x + 212, y + 252, 6, 9, rgba(255, 255, 255, 90));
}

// The list's last line: the board over the old word, and the new one.
void drawLastLine(Canvas& c, int x, int y, const std::string& sWord)
{
    const int nTop = y + kListTop + kListStep * 3;
    c.fillRect(x + kListX, nTop, x + kListX + 64, nTop + kListStep - 2, kBoard);
    c.text(sWord, Face::Sans, 16, x + kListX + 2, nTop, Align::Left, kChalk);
}

// A loaf of bread on the table.
void drawLoaf(Canvas& c, int x, int y)
{
    c.fillEllipse(x + 140, y + 268, 30, 15, rgba(196, 136, 62));
    c.fillEllipse(x + 140, y + 264, 26, 10, rgba(220, 168, 92));
    for (int k = -1; k <= 1; ++k)
        c.line(x + 132 + 14 * k, y + 258, x + 142 + 14 * k, y + 270, 2.5, rgba(160, 100, 40));
}

Canvas background()
{
    Canvas c(kBgW, kBgH);
    c.fillRoundRect(0, 0, kBgW, kBgH, 14, rgba(62, 44, 36));
    c.fillRoundRect(4, 4, kBgW - 4, kBgH - 4, 12, rgba(86, 60, 46));
    c.text("The Two Market Lists", Face::SerifBold, 26, kBgW / 2.0, 10, Align::Centre, rgba(250, 236, 205),
        rgba(0, 0, 0, 160));
    c.text("Three things differ. Click each in either picture.", Face::Sans, 14, kBgW / 2.0, 46, Align::Centre,
        rgba(238, 226, 204), rgba(0, 0, 0, 140));
    for (int nHalf = 0; nHalf < 2; ++nHalf) {
        const int x = kHalf * nHalf + kPicX;
        c.fillRect(x - 5, kPicY - 5, x + kPicW + 5, kPicY + kPicH + 5, rgba(40, 26, 18));
        drawKitchen(c, x, kPicY);
        drawTeapot(c, x, kPicY, rgba(50, 90, 180));
    }
    c.nameTag("c16_s02_lists_bg");
    return c;
}

// A difference: a background-sized picture with only the changed thing of
// the right picture drawn, so a sprite of it at the offset lies on it.
Canvas change(int nWhich)
{
    Canvas c(kBgW, kBgH);
    const int x = kHalf + kPicX;
    if (nWhich == 0)
        drawTeapot(c, x, kPicY, rgba(196, 48, 40));
    else if (nWhich == 1)
        drawLastLine(c, x, kPicY, "jam");
    else
        drawLoaf(c, x, kPicY);
    return c;
}

} // namespace

void writeSpotDifferencesData(DataSet& data)
{
    data.addPicture(kPlace, "c16_s02_lists_bg", background(), true);
    std::string sScript = "# Two kitchen corners and their market lists: three things differ.\n"
                          "Offset "
        + std::to_string(kOffsetX) + " " + std::to_string(kOffsetY)
        + "\n"
          "Background c16_s02_lists_bg\n"
          "Marker c16_s02_lists_marker\n"
          "EnableSecondCursor\n"
          "SfxCorrect diff_correct\n"
          "SfxWrong diff_wrong\n"
          "SfxWin diff_win\n"
          "TimeToEnd 2\n"
          "NoUImarkers\n";
    const char* const apszChanges[] = { "teapot", "tea", "loaf" };
    for (int i = 0; i < 3; ++i) {
        const std::string sName = std::string("c16_s02_lists_") + apszChanges[i];
        // A name in the corner of one picture would be a difference of its
        // own: these go without.
        data.addPlacedPicture(kPlace, sName, change(i), false);
        sScript += "Diff " + sName + "\n";
    }
    data.add(kPlace, "c16_s02_lists.txt", sScript);

    // The ring left where a difference was found; too small to carry its
    // name.
    Canvas marker(64, 64);
    marker.ring(32, 32, 31, 26, rgba(230, 190, 60));
    data.addPicture(kPlace, "c16_s02_lists_marker", marker);

    data.addMessage("HT_c16_s02_lists.txt",
        "Two pictures of the same kitchen corner. Three things in the right one differ from the left: click each, "
        "in either picture. The hint button points at one.");
    data.addMessage("c16_s02_lists_tip", "Compare the two pictures: what is missing, added or changed?");
    data.addMessage("difference_status_bar", "Differences left: %d of %d");
}
