// The cut-scenes: the demo video "demo_video.ogv" (a carriage crossing the
// night street, with hoof beats), the skip button both cut-scene screens
// share, the scripted cut-scene's chrome (dialogue bar, frame, name plate,
// next button), the demo script "demo_cutscene.txt" with its street, its
// two characters in two moods each, their names and lines, and its music.
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const Rgba kWalnut = rgba(74, 45, 26);
const Rgba kWalnutDark = rgba(40, 25, 14);
const Rgba kBrass = rgba(196, 156, 72);
const Rgba kParchment = rgba(240, 228, 196);

// Both videos and scripts of a language live in its cut-scene folder.
void addToCutsceneFolders(DataSet& data, const std::string& sName, const std::string& sBytes)
{
    for (const std::string& sCode : DataSet::languages())
        data.add("cutscenes_" + sCode + "/", sName, sBytes);
}

// --- The video ---

// A carriage: a dark box on two wheels behind a horse, its lamp lit.
void drawCarriage(Canvas& c, double x, double y, double fTrot)
{
    const Rgba body = rgba(20, 16, 22);
    c.fillRoundRect(x, y - 70, x + 110, y - 15, 8, body);
    c.fillRect(x + 10, y - 85, x + 100, y - 70, body);
    c.fillRect(x + 22, y - 62, x + 50, y - 38, rgba(250, 200, 100));
    c.glow(x + 118, y - 50, 26, rgba(255, 210, 120, 150));
    c.fillEllipse(x + 118, y - 50, 5, 5, rgba(255, 240, 180));
    for (double wx : { x + 22.0, x + 88.0 }) {
        c.ring(wx, y - 12, 14, 11, body);
        c.line(wx - 10, y - 12, wx + 10, y - 12, 2, body);
        c.line(wx, y - 22, wx, y - 2, 2, body);
    }
    // The horse, its legs swinging with the trot.
    const double hx = x + 150;
    c.fillEllipse(hx + 20, y - 45, 30, 14, body);
    c.line(hx + 44, y - 52, hx + 56, y - 74, 9, body);
    c.fillEllipse(hx + 60, y - 76, 9, 6, body);
    const double swing = std::sin(fTrot) * 8;
    c.line(hx + 2, y - 36, hx + 2 + swing, y - 2, 4, body);
    c.line(hx + 12, y - 36, hx + 12 - swing, y - 2, 4, body);
    c.line(hx + 30, y - 36, hx + 30 - swing, y - 2, 4, body);
    c.line(hx + 40, y - 36, hx + 40 + swing, y - 2, 4, body);
    c.line(hx - 10, y - 48, x + 110, y - 40, 2, body);
}

// Two and a half seconds at 30 frames a second: the carriage crosses the
// street under a lamp lit again; each frame shows its number, so a jump
// ahead can be seen. The game plays a video at the screen's top-left
// corner, so the video is the screen's size, its 640 x 360 picture
// letterboxed in black at (80, 120).
std::string demoVideo()
{
    const int nScreenW = 800, nScreenH = 600, nWidth = 640, nHeight = 360, nFps = 30, nFrames = 75;
    const int nLeft = (nScreenW - nWidth) / 2, nTop = (nScreenH - nHeight) / 2;
    Canvas street = streetScene(nWidth, nHeight, rgba(6, 10, 30), rgba(45, 45, 80));
    // A gas lamp on the pavement.
    street.fillRect(476, 150, 484, 335, rgba(25, 22, 20));
    street.fillPolygon({ { 460.0, 120.0 }, { 500.0, 120.0 }, { 492.0, 155.0 }, { 468.0, 155.0 } }, rgba(30, 28, 25));
    std::vector<Note> hooves;
    for (int i = 0; i < 10; ++i)
        hooves.push_back({ i % 2 ? 196.0 : 233.1, i * 0.25, 0.09 });
    hooves.push_back({ 110.0, 0.0, 2.5 });
    return videoOgv(
        nScreenW, nScreenH, nFps, nFrames,
        [&](int nFrame, Canvas& screen) {
            const double t = static_cast<double>(nFrame) / nFps;
            // The street is opaque: a copy, not a blend of every pixel.
            Canvas frame = street;
            const double flicker = 0.85 + 0.15 * std::sin(t * 23.0) * std::sin(t * 7.0);
            frame.glow(480, 138, 100, rgba(255, 210, 120, static_cast<int>(160 * flicker)));
            frame.fillEllipse(480, 138, 9, 11, rgba(255, 235, 170));
            drawCarriage(frame, -230 + t * 330, 345, t * 12.0);
            frame.text("Later that night...", Face::SerifBold, 30, 320, 30, Align::Centre, rgba(240, 230, 200),
                rgba(0, 0, 0, 200));
            frame.text("The lamps of Lantern Street burn again.", Face::Serif, 17, 320, 72, Align::Centre,
                rgba(240, 230, 200), rgba(0, 0, 0, 200));
            frame.text("frame " + std::to_string(nFrame + 1) + " of " + std::to_string(nFrames), Face::Sans, 13, 12, 12,
                Align::Left, rgba(220, 220, 230), rgba(0, 0, 0, 200));
            frame.nameTag("demo_video.ogv");
            screen.paste(frame, nLeft, nTop);
        },
        hooves);
}

// --- The chrome of the scripted cut-scene ---

// The narrator's lines ("Speak") put the name plate picture's top-left
// corner at (x, 416) and the name's label 25 pixels right of x; its text
// stands centred in the 130 pixels after the label's padding of 3. The
// demo script's narrator speaks from x 307, so that plate and name stand
// in the middle of the screen, on the bar's raised middle.
const int kNarratorX = 307;
const int kNarratorTop = 416;

// The name plate picture: 186 x 40 with the plate drawn in its middle 150
// columns, about x 93 where a narrator's name has its middle too; a
// character's name is centred on the whole picture, so on the plate too.
const int kPlateWidth = 186, kPlateHeight = 40, kPlateMargin = 18;

// The dialogue bar along the bottom: walnut from y 470 with a parchment
// field for the line (its text centred on y 555 from x 50) and room on the
// right for the next button at (680, 548); in its middle the bar rises to
// hold the narrator's plate as it holds the characters' plates at y 480,
// a small brass boss showing there when no narrator speaks.
Canvas dialogueBar()
{
    Canvas c(800, 600);
    const int nLeft = kNarratorX + kPlateMargin - 14, nRight = kNarratorX + kPlateWidth - kPlateMargin + 14;
    const int nTop = kNarratorTop - 12;
    c.fillRoundRect(nLeft, nTop, nRight, 500, 10, kBrass);
    c.fillRoundRect(nLeft + 4, nTop + 4, nRight - 4, 500, 7, kWalnut);
    const double fMiddleX = kNarratorX + kPlateWidth / 2.0, fMiddleY = kNarratorTop + kPlateHeight / 2.0;
    c.fillEllipse(fMiddleX, fMiddleY, 7, 7, kBrass);
    c.fillEllipse(fMiddleX, fMiddleY, 3, 3, darker(kBrass, 0.35));
    c.verticalGradient(0, 470, 800, 600, kWalnut, kWalnutDark);
    c.fillRect(0, 470, 800, 474, kBrass);
    c.fillRoundRect(36, 520, 678, 594, 8, rgba(120, 88, 36));
    c.fillRoundRect(38, 522, 676, 592, 7, rgba(60, 40, 24));
    c.nameTag("ui_cutscene_dialogue_bg");
    return c;
}

// A thin brass rim around the whole screen, over everything but the
// buttons' corners.
Canvas cutsceneFrame()
{
    Canvas c(800, 600);
    c.fillRect(0, 0, 800, 3, kBrass);
    c.fillRect(0, 597, 800, 600, kBrass);
    c.fillRect(0, 0, 3, 600, kBrass);
    c.fillRect(797, 0, 800, 600, kBrass);
    for (const auto& corner : { std::make_pair(8.0, 8.0), std::make_pair(8.0, 592.0), std::make_pair(792.0, 592.0) })
        c.fillEllipse(corner.first, corner.second, 6, 6, kBrass);
    return c;
}

// The name plate, 150 x 40 in its picture (see kPlateWidth): a light brass
// plate; the speaker's name and the suspects stage's column heads, both
// dark, read on it.
Canvas namePlate()
{
    Canvas c(kPlateWidth, kPlateHeight);
    const int x0 = kPlateMargin, x1 = kPlateWidth - kPlateMargin;
    c.fillRoundRect(x0, 0, x1, kPlateHeight, 9, rgba(150, 110, 45));
    c.fillRoundRect(x0 + 4, 4, x1 - 4, kPlateHeight - 4, 7, rgba(196, 160, 92));
    c.bevel(x0 + 4, 4, x1 - 4, kPlateHeight - 4, 2, rgba(110, 78, 36), rgba(232, 204, 140), true);
    return c;
}

// --- The demo script's street and characters ---

// Lantern Street the night its lamps went out: the lamp by the pavement is
// dark (the video shows it lit again).
Canvas cutsceneStreet()
{
    Canvas c = streetScene(800, 600, rgba(14, 18, 45), rgba(70, 60, 95));
    c.fillRect(0, 430, 800, 600, rgba(48, 42, 40));
    c.verticalGradient(0, 430, 800, 600, rgba(58, 50, 46), rgba(30, 26, 26));
    c.fillRect(116, 260, 124, 470, rgba(25, 22, 20));
    c.fillEllipse(120, 250, 11, 13, rgba(70, 72, 80));
    c.fillEllipse(117, 246, 4, 5, rgba(110, 112, 120));
    c.nameTag("cs_demo_street");
    return c;
}

// A figure 180 x 320 whose top centre is its place: a long coat or a dress,
// a face whose brows and mouth show the mood.
enum class Mood { Calm, Thinking, Worried };
Canvas figure(bool bInspector, Mood mood, const std::string& sName)
{
    Canvas c(180, 320);
    const Rgba skin = bInspector ? rgba(235, 200, 170) : rgba(240, 210, 185);
    const Rgba coat = bInspector ? rgba(60, 70, 95) : rgba(45, 40, 50);
    if (bInspector) {
        c.fillPolygon({ { 50.0, 95.0 }, { 130.0, 95.0 }, { 150.0, 310.0 }, { 30.0, 310.0 } }, coat);
        c.line(90, 100, 90, 300, 2, rgba(35, 40, 60));
        c.fillEllipse(90, 58, 30, 36, skin);
        c.fillEllipse(90, 28, 44, 8, rgba(30, 28, 30));
        c.fillEllipse(90, 16, 28, 18, rgba(30, 28, 30));
    } else {
        c.fillPolygon({ { 60.0, 95.0 }, { 120.0, 95.0 }, { 160.0, 315.0 }, { 20.0, 315.0 } }, coat);
        c.fillPolygon({ { 65.0, 130.0 }, { 115.0, 130.0 }, { 125.0, 250.0 }, { 55.0, 250.0 } }, rgba(245, 245, 240));
        c.fillEllipse(90, 58, 28, 34, skin);
        c.fillEllipse(90, 30, 32, 14, rgba(150, 80, 40));
        c.fillEllipse(90, 22, 26, 8, rgba(250, 250, 245));
    }
    // Eyes, brows and mouth.
    c.fillEllipse(79, 56, 3, 3, rgba(40, 30, 25));
    c.fillEllipse(101, 56, 3, 3, rgba(40, 30, 25));
    if (mood == Mood::Calm) {
        c.line(72, 47, 86, 47, 2, rgba(60, 40, 30));
        c.line(94, 47, 108, 47, 2, rgba(60, 40, 30));
        c.line(80, 76, 100, 76, 2, rgba(140, 60, 50));
    } else if (mood == Mood::Thinking) {
        c.line(72, 49, 86, 44, 2, rgba(60, 40, 30));
        c.line(94, 44, 108, 49, 2, rgba(60, 40, 30));
        c.line(82, 77, 98, 74, 2, rgba(140, 60, 50));
        c.fillEllipse(118, 86, 9, 7, skin);
    } else {
        c.line(72, 44, 86, 49, 2, rgba(60, 40, 30));
        c.line(94, 49, 108, 44, 2, rgba(60, 40, 30));
        c.ring(90, 78, 6, 3, rgba(140, 60, 50));
    }
    c.nameTag(sName);
    return c;
}

void addCutscene(DataSet& data)
{
    data.addPicture("common.dat", "ui_cutscene_dialogue_bg", dialogueBar());
    data.addPicture("common.dat", "ui_cutscene_frame", cutsceneFrame());
    data.addPicture("common.dat", "ssp_top_label", namePlate());
    addButton(data, "common.dat", "btn_next", "Next", 100, 40, rgba(110, 70, 35));
    data.addPicture("case_1.dat", "cs_demo_street", cutsceneStreet(), true);
    data.addPicture("case_1.dat", "inspector_normal", figure(true, Mood::Calm, "inspector_normal"));
    data.addPicture("case_1.dat", "inspector_thinking", figure(true, Mood::Thinking, "inspector_thinking"));
    // The maid stands right of the middle and faces left: her pictures are
    // shown mirrored, which puts her name plate on the right. (Pictures of
    // her own facing left would show unmirrored, with the plate on the left.)
    data.addPicture("case_1.dat", "maid_normal", figure(false, Mood::Calm, "maid_normal"));
    data.addPicture("case_1.dat", "maid_worried", figure(false, Mood::Worried, "maid_worried"));

    // The narrator's line puts the plate where the bar rises to hold it.
    const std::string sNarrator = "Speak " + std::to_string(kNarratorX) + " | Narrator | CS_DEMO_5\n";
    addToCutsceneFolders(data, "demo_cutscene.txt",
        "# The demo cut-scene, written by tools/demodata: the inspector\n"
        "# questions the maid in the street.\n"
        "FadeStart\n"
        "FadeEnd\n"
        "Background cs_demo_street\n"
        "AddCharacter inspector 230 1 150\n"
        "AddCharacter maid 590 1 160\n"
        "CharacterSpeak inspector | CS_DEMO_1\n"
        "CharacterSpeak maid | CS_DEMO_2\n"
        "ChangeEmotion inspector thinking\n"
        "CharacterSpeak inspector | CS_DEMO_3\n"
        "ChangeEmotion maid worried\n"
        "CharacterSpeak maid | CS_DEMO_4\n"
        "SlideCharacter inspector 400 1.5\n"
            + sNarrator
            + "HideCharacter maid 0.8\n"
              "ChangeEmotion inspector normal\n"
              "CharacterSpeak inspector | CS_DEMO_6\n");
    data.addMessage("cs_char_inspector", "Inspector Crane");
    data.addMessage("cs_char_maid", "Edith Pike");
    data.addMessage("CS_DEMO_1", "You left the lodging house at ten, Miss Pike?");
    data.addMessage("CS_DEMO_2", "At a quarter past, sir. The clock in the hall had just struck.");
    data.addMessage("CS_DEMO_3",
        "The hall clock runs twenty minutes fast; the lamplighter told me so himself this morning, when he wound "
        "it, and he was rather proud of never putting it right. So you left before ten, before the lamps went out.");
    data.addMessage("CS_DEMO_4", "Then I... I must have been mistaken, sir.");
    data.addMessage("CS_DEMO_5", "A carriage rattled past in the fog.");
    data.addMessage("CS_DEMO_6", "Mistaken, or told what to say. We shall see.");

    // A slow, uneasy tune for the cut-scene's own music context.
    std::vector<Note> tune;
    const double aNotes[] = { 220.0, 233.1, 261.6, 246.9, 220.0, 207.7, 196.0, 220.0 };
    for (int i = 0; i < 8; ++i)
        tune.push_back({ aNotes[i], i * 0.75, 1.1 });
    data.add("audio.dat", "music_cutscene.ogg", toneOgg(tune, 0.3));
}

} // namespace

void writeCutsceneData(DataSet& data)
{
    addToCutsceneFolders(data, "demo_video.ogv", demoVideo());
    addButton(data, "common.dat", "cs_btn_skip", "Skip", 90, 34, rgba(120, 40, 35));
    addCutscene(data);
}
