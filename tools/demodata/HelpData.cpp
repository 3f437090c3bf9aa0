// The instructions pop-up: its board "ui_instructions_bg" (the white text
// stands in its middle, the OK button "opt_btn_ok_*" of the tips near its
// foot), its opening sound "sfx_pop_up_open" (the closing one comes with the
// suspect bar), and the help texts the developer page opens.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

namespace {

// A tall dark-green slate in a walnut frame with a brass plate on top: the
// pop-up centres it on (480, 300), so it spans 290..670 x 20..580; the text
// box (300 x 450) is centred on (475, 300), the OK button stands at y 420.
Canvas instructionsBoard()
{
    const int w = 380, h = 560;
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, 22, rgba(92, 58, 30));
    c.fillRoundRect(6, 6, w - 6, h - 6, 18, rgba(130, 86, 46));
    c.fillRoundRect(16, 16, w - 16, h - 16, 12, rgba(24, 52, 44));
    c.glow(w / 2.0, h / 2.0, 260, rgba(60, 110, 90, 90));
    c.fillRoundRect(w / 2.0 - 80, 2, w / 2.0 + 80, 30, 8, rgba(190, 155, 70));
    c.text("Instructions", Face::SerifBold, 17, w / 2.0, 6, Align::Centre, rgba(60, 40, 15));
    c.nameTag("ui_instructions_bg");
    return c;
}

} // namespace

void writeHelpData(DataSet& data)
{
    data.addPicture("common.dat", "ui_instructions_bg", instructionsBoard());
    // A soft rising two-note chime: the mirror of the closing sound.
    data.add("audio.dat", "sfx_pop_up_open.ogg", toneOgg({ { 493.9, 0.0, 0.08 }, { 659.3, 0.06, 0.14 } }, 0.3));

    data.addMessage("HT_DeveloperPage",
        "The instructions pop-up shows the help of a screen. Click OK to go back to the screen below; "
        "keys do nothing while it is open.");
    data.addMessage("HT_DeveloperPageLong",
        "A longer help text is set in a smaller type so that it stays inside its board. Look for the items "
        "named on the list at the foot of the screen and click each one you find. The lantern tells the "
        "story of the scene. A wrong click costs time in timed play, so look before you click. When you are "
        "stuck, the hint pipe points at an item, and it fills up again as you go on finding things. The "
        "magnifying glass shows a part of the scene larger. The menu button pauses the case; the suspects "
        "button slides out the suspects met so far.");
}
