// The game's puzzle chrome: the reset, hint and skip buttons
// ("ui_pz_reset_*", "ui_pz_hint_*", "ui_skip_*"), the bar mask "mask_bar",
// the sparkle and star emitters with their pictures, the opening and solved
// sounds, and the chrome's stand-in puzzle of the developer page (a desk
// cleared in order, with a start and an end click picture) with its texts.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

namespace {

const char* const kPlace = "common.dat";
const Rgba kInk = rgba(70, 40, 20);

// The bar mask: a thin gold rule along the top of the button bar and down
// the help column's edge, over the dimmed parts of the dialogs' mask.
Canvas barMask()
{
    Canvas c(800, 600);
    c.fillRect(140, 555, 800, 557, rgba(200, 160, 80, 200));
    c.fillRect(138, 0, 140, 557, rgba(200, 160, 80, 200));
    return c;
}

// A four-pointed sparkle of the given size and colour.
Canvas sparkle(int nSize, Rgba core, Rgba ray)
{
    Canvas c(nSize, nSize);
    const double m = nSize / 2.0;
    c.glow(m, m, m, ray);
    c.fillPolygon({ { m, 0 }, { m + nSize * 0.1, m }, { m, static_cast<double>(nSize) }, { m - nSize * 0.1, m } }, ray);
    c.fillPolygon({ { 0, m }, { m, m - nSize * 0.1 }, { static_cast<double>(nSize), m }, { m, m + nSize * 0.1 } }, ray);
    c.fillEllipse(m, m, nSize * 0.15, nSize * 0.15, core);
    return c;
}

// The stand-in puzzle's desk, 400 x 300: a green leather top in a wooden
// frame.
Canvas desk()
{
    Canvas c(400, 300, rgba(110, 70, 35));
    c.fillRoundRect(12, 12, 388, 288, 8, rgba(40, 95, 60));
    c.bevel(12, 12, 388, 288, 3, rgba(90, 150, 110), rgba(20, 50, 30), true);
    c.text("Clear the desk: paperweight, envelope, letter", Face::Sans, 13, 200, 26, Align::Centre,
        rgba(225, 235, 220));
    c.nameTag("chrome_demo_desk");
    return c;
}

// The three things on the desk, each drawn where it lies on a desk-sized
// canvas: the letter under the envelope under the paperweight.
Canvas letter()
{
    Canvas c(400, 300);
    c.fillRect(70, 50, 250, 230, rgba(250, 246, 232));
    for (int y = 80; y < 220; y += 16)
        c.line(88, y, 232, y, 1.2, rgba(120, 120, 150));
    c.text("letter", Face::Serif, 14, 90, 58, Align::Left, kInk);
    return c;
}

Canvas envelope()
{
    Canvas c(400, 300);
    c.fillRect(150, 100, 330, 220, rgba(225, 200, 150));
    c.fillPolygon({ { 150, 100 }, { 240, 165 }, { 330, 100 } }, rgba(205, 175, 120));
    c.fillEllipse(240, 165, 10, 10, rgba(170, 30, 30));
    c.text("envelope", Face::Serif, 14, 320, 200, Align::Right, kInk);
    return c;
}

Canvas paperweight()
{
    Canvas c(400, 300);
    c.fillEllipse(230, 150, 44, 38, rgba(60, 110, 180, 230));
    c.glow(218, 138, 20, rgba(220, 240, 255, 200));
    c.text("weight", Face::SansBold, 12, 230, 150, Align::Centre, rgba(250, 250, 255));
    return c;
}

// A card over the desk that the player clicks to begin or to finish.
Canvas clickCard(const std::string& sName, const std::string& sTitle, const std::string& sLine)
{
    Canvas c(400, 300);
    c.paste(paperCard(240, 120, ""), 80, 90);
    c.text(sTitle, Face::SerifBold, 20, 200, 115, Align::Centre, kInk);
    c.text(sLine, Face::Serif, 15, 200, 150, Align::Centre, kInk);
    c.nameTag(sName);
    return c;
}

} // namespace

void writePuzzleChromeData(DataSet& data)
{
    const ButtonSuffixes kChromeSuffixes = { { "_normal", "_pressed", "_highlight", nullptr } };
    // The chrome puts Skip 108 pixels left of the puzzle picture's right
    // edge; narrower than 57 pixels it stays clear of the HUD's suspects
    // button (from x 749) even beside a picture as wide as the screen.
    addButton(data, kPlace, "ui_skip", "Skip", 52, 30, rgba(60, 90, 140), kChromeSuffixes);
    addButton(data, kPlace, "ui_pz_reset", "Reset", 90, 30, rgba(140, 80, 50), kChromeSuffixes);
    addButton(data, kPlace, "ui_pz_hint", "Hint", 90, 30, rgba(60, 120, 70), kChromeSuffixes);
    data.addPicture(kPlace, "mask_bar", barMask());

    data.addPicture(kPlace, "cv2_sparkle", sparkle(20, rgba(255, 255, 240), rgba(255, 230, 140, 200)));
    data.addPicture(kPlace, "cv2_star", sparkle(28, rgba(255, 255, 255), rgba(255, 210, 90, 230)));
    data.add(kPlace, "cv2highlight.emitter",
        "# Sparkles round a picture to click or a highlighted part.\nimage cv2_sparkle\ntype radial\n"
        "radiusrange 0 18\nemissionrate 6\nlifetimerange 0.5 1.0\nfadefracrange 0.2 0.5\nstartscalerange 0.4 1.0\n");
    data.add(kPlace, "cv2star_mod.emitter",
        "# Stars rising from the bottom edge of a solved puzzle.\nimage cv2_star\ntype radial\nradiusrange 0 12\n"
        "lifetimerange 1.2 2.0\nspeedtype absolute\nspeedrange -25 25 -120 -60\nfadefracrange 0.1 0.5\n"
        "startscalerange 0.6 1.2\n");

    // A short rising arpeggio opens a puzzle, a brighter chord ends it, a
    // soft chime takes the end picture.
    data.add("audio.dat", "sfx_puzzle_open.ogg", toneOgg({ { 392.0, 0.0, 0.15 }, { 523.3, 0.08, 0.25 } }, 0.3));
    data.add("audio.dat", "sfx_puzzle_solved_sting.ogg",
        toneOgg({ { 523.3, 0.0, 0.5 }, { 659.3, 0.1, 0.5 }, { 784.0, 0.2, 0.6 }, { 1046.5, 0.3, 0.7 } }, 0.4));
    data.add("audio.dat", "sfx_chrome_demo_end.ogg", toneOgg({ { 880.0, 0.0, 0.3 } }, 0.3));

    data.addPicture(kPlace, "chrome_demo_desk", desk());
    data.addPicture(kPlace, "chrome_demo_letter", letter());
    data.addPicture(kPlace, "chrome_demo_envelope", envelope());
    data.addPicture(kPlace, "chrome_demo_weight", paperweight());
    data.addPicture(kPlace, "chrome_demo_start", clickCard("chrome_demo_start", "The desk", "Click to begin"));
    data.addPicture(kPlace, "chrome_demo_end", clickCard("chrome_demo_end", "Cleared!", "Click to finish"));
    data.add(kPlace, "chrome_demo.txt",
        "# The chrome's stand-in: a 400 x 300 desk cleared top first, with a\n"
        "# card to click before and after.\n"
        "Offset 270 140\n"
        "Background chrome_demo_desk\n"
        "StartClickImage chrome_demo_start\n"
        "EndClickImage chrome_demo_end\n"
        "SfxEndClickImage sfx_chrome_demo_end\n"
        "OrderItem chrome_demo_letter 0\n"
        "Predecessor 1\n"
        "OrderItem chrome_demo_envelope 1\n"
        "Predecessor 2\n"
        "OrderItem chrome_demo_weight 2\n"
        "TimeToEnd 2.5\n");
    data.addMessage("HT_removeorder::chromedemo",
        "Take the things off the desk, the one on top first. A thing under another will not move.");
    data.addMessage("removeorder::chromedemo_status_bar", "Clear the desk");
    data.addMessage("HINT_PUZZLE_removeorder::chromedemo", "The paperweight lies on top of everything.");
}
