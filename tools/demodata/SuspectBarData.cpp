// The suspect bar of the case screens: the wooden strip with its brass rail,
// the demo case's three suspect portraits, the tip of its first showing
// and the sound of the bar closing.
#include "Canvas.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <string>

namespace {

const char* const kChrome = "common.dat";
const char* const kScenePlace = "case_1.dat";

// 660 x 122: it slides up to y 478 at x 143 and so covers the bottom of the
// play area; the portraits ride on its felt, centred 80 pixels below its top.
Canvas galleryBar()
{
    Canvas c(660, 122);
    c.fillRoundRect(0, 0, 660, 122, 12, rgba(58, 36, 20));
    c.fillRoundRect(3, 3, 657, 122, 10, rgba(120, 88, 36));
    c.fillRoundRect(7, 7, 653, 122, 8, rgba(74, 45, 26));
    c.verticalGradient(14, 30, 646, 118, rgba(40, 62, 48), rgba(24, 40, 30));
    c.line(14, 30, 646, 30, 2, rgba(196, 156, 72));
    c.text("SUSPECTS", Face::SerifBold, 15, 330, 8, Align::Centre, rgba(236, 214, 150), rgba(0, 0, 0, 160));
    c.nameTag("ui_gallery");
    return c;
}

struct Person {
    const char* pszName;
    const char* pszCaption;
    Rgba coat;
    Rgba hair;
};

const Person kPeople[] = {
    { "demo_suspect_ada", "Ada", rgba(150, 40, 60), rgba(70, 40, 20) },
    { "demo_suspect_bram", "Bram", rgba(40, 80, 150), rgba(30, 30, 30) },
    { "demo_suspect_cleo", "Cleo", rgba(60, 130, 70), rgba(200, 150, 60) },
};

// A cameo of 72 x 84: an oval frame with head and shoulders in the
// person's colours and the name below.
Canvas portrait(const Person& who)
{
    Canvas c(72, 84);
    c.fillEllipse(36, 34, 33, 33, rgba(196, 156, 72));
    c.fillEllipse(36, 34, 29, 29, rgba(236, 226, 200));
    c.fillEllipse(36, 62, 22, 14, who.coat);
    c.fillEllipse(36, 30, 11, 13, rgba(232, 190, 150));
    c.fillEllipse(36, 20, 12, 7, who.hair);
    c.ring(36, 34, 33, 29, rgba(150, 112, 48));
    c.fillRoundRect(8, 66, 64, 84, 5, rgba(40, 28, 18));
    c.text(who.pszCaption, Face::SansBold, 12, 36, 68, Align::Centre, rgba(244, 231, 199));
    return c;
}

} // namespace

void writeSuspectBarData(DataSet& data)
{
    data.addPicture(kChrome, "ui_gallery", galleryBar());
    for (const Person& who : kPeople)
        data.addPicture(kScenePlace, std::string(who.pszName) + "_sm", portrait(who));
    data.addMessage("TIP_Suspects",
        "The suspects you have identified gather on this bar. The suspects button, or a click on the bar, slides it "
        "in and out.");
    data.add("audio.dat", "sfx_pop_up_close.ogg", toneOgg({ { 659.3, 0.0, 0.08 }, { 493.9, 0.06, 0.14 } }, 0.3));
}
