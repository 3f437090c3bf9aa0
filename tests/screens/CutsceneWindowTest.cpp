// A cut-scene in a real window: a background, a character and a narrator's
// line of speech drawn by the Direct3D 8 driver; read back, the speech text
// area holds the line's ink on the grey panel, under the name on its plate.
#include "ScreenTestApp.h"

#include "hoframework/scenes/screens/CutsceneMode.h"

namespace {

const Color kBackground(20, 30, 90, 255);
const Color kFigure(220, 120, 40, 255);
const Color kPanel(128, 128, 128, 255);
const Color kPlate(64, 64, 64, 255);

} // namespace

TEST(CutsceneWindow, ASpeechBoxShowsItsLineOnThePanel)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    app.writePicture("cs_bg", 800, 450, kBackground);
    app.writePicture("anna_normal", 60, 120, kFigure);
    app.writeResource("strings.txt", "CS_FOG The lamps were lit before nine, and the fog came in.\n");
    app.writeResource("window.cs",
        "Background cs_bg\n"
        "AddCharacter anna 200 1 100\n"
        "Speak 300 | Narrator | CS_FOG\n");
    app.start();
    app.loadStringTable("strings.txt");

    GameMode* pBase = new GameMode();
    app.pushMode(pBase);
    CutsceneMode* pCutscene = new CutsceneMode(nullptr, "window.cs");
    app.pushMode(pCutscene);
    const ScreenTestApp::ModeWatch open = app.watch(pCutscene);
    app.step();
    app.step();
    ASSERT_TRUE(app.isOpen(open));
    ASSERT_TRUE(pCutscene->isWaitingForLine());

    WindowReadBack pixels = app.readBack("cutscene.png");
    ASSERT_TRUE(pixels.ok());
    // The scene: the background centred (its picture ends at y 75 + 450),
    // anna hanging from her top centre at (200, 100).
    EXPECT_TRUE(nearColour(pixels.at(600, 100), kBackground, 2)) << std::hex << pixels.at(600, 100);
    EXPECT_TRUE(nearColour(pixels.at(200, 160), kFigure, 2)) << std::hex << pixels.at(200, 160);
    EXPECT_TRUE(nearColour(pixels.at(169, 160), kBackground, 2)) << std::hex << pixels.at(169, 160);
    // The chrome: the panel from y 450 down, the name plate at (300, 416).
    EXPECT_TRUE(nearColour(pixels.at(790, 590), kPanel, 2)) << std::hex << pixels.at(790, 590);
    EXPECT_TRUE(nearColour(pixels.at(100, 470), kPanel, 2)) << std::hex << pixels.at(100, 470);
    EXPECT_TRUE(nearColour(pixels.at(302, 418), kPlate, 2)) << std::hex << pixels.at(302, 418);
    // The speech text area is not empty: white ink on the grey panel, and
    // the name's ink on its plate.
    int nTextInk = pixels.countLight(220, 480, 760, 540);
    EXPECT_GT(nTextInk, 150);
    EXPECT_EQ(pixels.countLight(0, 480, 170, 530), 0);
    EXPECT_GT(pixels.countLight(325, 427, 325 + 114, 446), 20);

    pCutscene->onCallback(CutsceneMode::CB_SKIP, nullptr);
    app.step();
    EXPECT_EQ(app.getTopMode(), pBase);
}
