// The main menu's own screens: the high-score card "highscores_bg", the
// options board "options_bg" with its buttons "opt_btn_credits_*", the
// slider pictures ("slider_empty", "slider_full_bar", "sound_slider_thumb")
// and its test sound "sfx_collect_pipe_cap"; the credits' velvet panel
// "credits_red_bg", its frame "credits_overlay" (above the rising lines),
// its OK button "cred_btn_ok_*" and the text "CreditsText".
//
// The cards are centred on the screen; the comments give where their parts
// land on the 800 x 600 screen, which the screens place by those numbers.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <string>

namespace {

const Rgba kInk = rgba(70, 40, 20);
const Rgba kRule = rgba(140, 100, 60);

// 400 x 480 (200..600 x 60..540): a crest of two magnifiers over a rule,
// and ten ruled rows whose tops lie at y 145 + 31 j (names from x 260,
// scores ending at x 525); OK at (329, 465). The card carries no words:
// the high scores and the bonus puzzle's results both write their rows on
// it, so a title or row numbers would be wrong for one of them.
Canvas highScoresCard()
{
    Canvas c = paperCard(400, 480, "");
    const int nLeft = 200, nTop = 60;
    drawMagnifier(c, 200 - 34, 44, 34, kRule);
    drawMagnifier(c, 200 + 34, 44, 34, kRule);
    c.fillEllipse(200, 44, 5, 5, kInk);
    c.line(255 - nLeft, 139 - nTop, 530 - nLeft, 139 - nTop, 2, kRule);
    for (int j = 0; j < 10; ++j) {
        const int y = 145 + 31 * j - nTop;
        c.line(255 - nLeft, y + 27, 530 - nLeft, y + 27, 1, rgba(200, 175, 130));
    }
    c.nameTag("highscores_bg");
    return c;
}

// 480 x 440 (160..640 x 80..520): the sliders' captions above the bars at
// (215, 161) and (397, 161), the option captions right of the bullets at
// x 305 (y 198, 237; 295, 335; 395, 433) under their group's head, and
// room for Credits at (252, 464) and OK at (397, 464).
Canvas optionsBoard()
{
    Canvas c = paperCard(480, 440, "");
    const int nLeft = 160, nTop = 80;
    auto at = [&](const std::string& s, Face face, int nSize, int x, int y, Align align) {
        c.text(s, face, nSize, x - nLeft, y - nTop, align, kInk);
    };
    at("Options", Face::SerifBold, 22, 400, 96, Align::Centre);
    at("Sound effects", Face::Serif, 15, 215 + 85, 126, Align::Centre);
    at("Music", Face::Serif, 15, 397 + 85, 126, Align::Centre);
    const struct {
        const char* pszHead;
        int nHeadY;
        const char* pszFirst;
        int nFirstY;
        const char* pszSecond;
        int nSecondY;
    } kGroups[] = {
        { "Display", 198, "Full screen", 198, "In a window", 237 },
        { "Suspects", 295, "Join the suspect bar", 295, "... and the button blinks", 335 },
        { "Cursor", 395, "The game's cursor", 395, "The system's cursor", 433 },
    };
    for (const auto& g : kGroups) {
        at(g.pszHead, Face::SerifBold, 16, 290, g.nHeadY + 2, Align::Right);
        at(g.pszFirst, Face::Serif, 16, 338, g.nFirstY + 2, Align::Left);
        at(g.pszSecond, Face::Serif, 16, 338, g.nSecondY + 2, Align::Left);
    }
    for (int y : { 276, 376 })
        c.line(190 - nLeft, y - nTop, 610 - nLeft, y - nTop, 1, rgba(200, 175, 130));
    c.nameTag("options_bg");
    return c;
}

// The slider's track (158 x 20: the thumb runs over 5..153 of it), filled
// or empty, and its thumb (12 x 26, held by (6, 13)).
Canvas sliderTrack(bool bFull)
{
    Canvas c(158, 20);
    c.fillRoundRect(0, 4, 158, 16, 6, rgba(110, 75, 40));
    c.fillRoundRect(2, 6, 156, 14, 4, bFull ? rgba(196, 150, 60) : rgba(236, 222, 190));
    return c;
}

Canvas sliderThumb()
{
    Canvas c(12, 26);
    c.fillRoundRect(0, 0, 12, 26, 4, rgba(70, 40, 20));
    c.fillRoundRect(2, 2, 10, 24, 3, rgba(215, 175, 85));
    c.line(6, 6, 6, 20, 1, rgba(120, 80, 30));
    return c;
}

// 520 x 500 (140..660 x 50..550): red velvet with a gold border.
Canvas creditsPanel()
{
    Canvas c(520, 500);
    c.fillRoundRect(0, 0, 520, 500, 16, rgba(150, 115, 50));
    c.fillRoundRect(6, 6, 514, 494, 12, rgba(215, 175, 85));
    Canvas velvet(496, 476);
    velvet.verticalGradient(rgba(120, 20, 28), rgba(70, 8, 16));
    c.paste(velvet, 12, 12);
    c.nameTag("credits_red_bg");
    return c;
}

// The same size, above the lines: the velvet above y 95 and below y 440
// hides them, fading towards the middle, with the title on the top band.
Canvas creditsOverlay()
{
    Canvas c(520, 500);
    const int nTop = 50;
    const int nBandTop = 95 - nTop, nBandBottom = 440 - nTop;
    c.verticalGradient(12, 12, 508, nBandTop, rgba(110, 18, 26), rgba(110, 18, 26));
    c.verticalGradient(12, nBandTop, 508, nBandTop + 30, rgba(110, 18, 26), rgba(110, 18, 26, 0));
    c.verticalGradient(12, nBandBottom - 30, 508, nBandBottom, rgba(78, 10, 18, 0), rgba(78, 10, 18));
    c.verticalGradient(12, nBandBottom, 508, 488, rgba(78, 10, 18), rgba(70, 8, 16));
    c.text("Credits", Face::SerifBold, 26, 260, 10, Align::Centre, rgba(240, 205, 120), rgba(0, 0, 0, 160));
    return c;
}

} // namespace

void writeMenuScreensData(DataSet& data)
{
    data.addPicture("mainmenu.dat", "highscores_bg", highScoresCard());

    data.addPicture("mainmenu.dat", "options_bg", optionsBoard());
    addButton(data, "mainmenu.dat", "opt_btn_credits", "Credits", 144, 40, rgba(120, 70, 40));
    data.addPicture("mainmenu.dat", "slider_empty", sliderTrack(false));
    data.addPicture("mainmenu.dat", "slider_full_bar", sliderTrack(true));
    data.addPicture("mainmenu.dat", "sound_slider_thumb", sliderThumb());
    // A short bright tick to hear the sound volume by.
    data.add("audio.dat", "sfx_collect_pipe_cap.ogg", toneOgg({ { 880.0, 0.0, 0.12 }, { 1318.5, 0.05, 0.2 } }, 0.45));
    // Shown whenever the settings file cannot be written (the options
    // closing, a player made, a case left ...); the game goes on. The
    // reason (a "%s" the text may hold) names the file's path: the log
    // has it, the card has no room for it.
    data.addMessage("SettingsSaveFailed",
        "The game could not be saved. Is the disk full? Play goes on; the next save tries again.");

    data.addPicture("mainmenu.dat", "credits_red_bg", creditsPanel());
    data.addPicture("mainmenu.dat", "credits_overlay", creditsOverlay());
    addButton(data, "mainmenu.dat", "cred_btn_ok", "OK", 142, 44, rgba(150, 115, 50));
    data.addMessage("CreditsText",
        "*Casewick|A detective's casebook||*Game and engine|The Casewick team|"
        "*Pictures, sounds and music|Drawn and composed in code by the demo data tool|"
        "*Fonts|DejaVu Sans (fonts-dejavu-core)|Liberation Serif and Sans (fonts-liberation)|"
        "GNU FreeSerif (fonts-freefont-ttf)|"
        "*Libraries|SDL 1.2, SDL_image, SDL_mixer, SDL_ttf|zlib|Ogg, Vorbis and Theora|"
        "*Thank you for playing");
}
