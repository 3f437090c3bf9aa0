// The tip screens: the tip's frame "ui_tip_bg" (the text stands in its upper
// part in white, the OK button below it), the frame of the tutorial question
// "popup_tip_tutorial", the OK button "opt_btn_ok_*", the sound "sfx_tip",
// and the texts of the tips the screens built so far ask for.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

namespace {

// A deep blue card with a gold rim and a lamp glow at the top: white text
// reads on it. The tip screen centres it on the tip's place; its text box
// spans 255 x 230 from 133 left of and 121 above the centre, the OK button
// stands 120 below the centre.
Canvas tipFrame(int nHeight, const char* pszName)
{
    const int w = 310;
    Canvas c(w, nHeight);
    c.fillRoundRect(0, 0, w, nHeight, 18, rgba(150, 115, 45));
    c.fillRoundRect(4, 4, w - 4, nHeight - 4, 15, rgba(25, 35, 70));
    c.glow(w / 2.0, 0, 140, rgba(120, 150, 220, 70));
    c.line(30, 26, w - 30, 26, 1.5, rgba(200, 165, 80));
    c.text("Tip", Face::SerifBold, 15, w / 2.0, 6, Align::Centre, rgba(235, 205, 120));
    c.nameTag(pszName);
    return c;
}

} // namespace

void writeTipsData(DataSet& data)
{
    data.addPicture("common.dat", "ui_tip_bg", tipFrame(340, "ui_tip_bg"));
    data.addPicture("common.dat", "popup_tip_tutorial", tipFrame(420, "popup_tip_tutorial"));
    addButton(data, "common.dat", "opt_btn_ok", "OK", 144, 40, rgba(60, 95, 150));
    // A bright rising three-note chime.
    data.add("audio.dat", "sfx_tip.ogg",
        toneOgg({ { 659.3, 0.0, 0.25 }, { 784.0, 0.08, 0.3 }, { 1046.5, 0.16, 0.45 } }, 0.4));

    data.addMessage("TutorialQuery", "Shall the game go on showing tips like this one?");
    data.addMessage("TIP_DeveloperPage",
        "Tips like this one explain a screen the first time a player meets it. Each player sees each tip once: "
        "the settings file remembers it, also after the game is closed.");
}
