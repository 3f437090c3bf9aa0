// The demo cut-scene with the demo data's pictures and fonts: the
// narrator's line shows its name plate on the dialogue bar, as the
// characters' plates are, with the name in the plate's middle.
#include "DemoThemeEnv.h"

#include "corvane2/talk/CVRealtimeCutscene.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#ifdef CASEWICK_DEMO_DATA

namespace {

// The screen rectangle of a sprite's pixels more than half opaque, as
// left, top, right, bottom (ends included); left > right when it has none.
struct Drawn {
    int nLeft = 1 << 20, nTop = 1 << 20, nRight = -1, nBottom = -1;
};
Drawn drawnPixels(Sprite& sprite)
{
    Drawn d;
    Orn::SmartPtr<Image> pImage = sprite.getImage();
    const Rect place = sprite.getPhysicalBounds();
    for (int y = 0; y < pImage->getPhysicalHeight(); ++y)
        for (int x = 0; x < pImage->getPhysicalWidth(); ++x)
            if (DemoThemeEnv::pixel(pImage.get(), x, y).a > 128) {
                d.nLeft = std::min(d.nLeft, place.getLeft() + x);
                d.nRight = std::max(d.nRight, place.getLeft() + x);
                d.nTop = std::min(d.nTop, place.getTop() + y);
                d.nBottom = std::max(d.nBottom, place.getTop() + y);
            }
    return d;
}

// Where a plate's name stands on it: the middle of the name's ink less
// the middle of the plate's drawn pixels, across and down.
struct NameOnPlate {
    double fAcross, fDown;
};
NameOnPlate nameOnPlate(CVRealtimeCutscene& scene)
{
    const Drawn plate = drawnPixels(*scene.getNamePlate());
    const Drawn name = drawnPixels(*scene.getNameLabel());
    EXPECT_LE(plate.nLeft, plate.nRight);
    EXPECT_LE(name.nLeft, name.nRight);
    return { (name.nLeft + name.nRight - plate.nLeft - plate.nRight) / 2.0,
        (name.nTop + name.nBottom - plate.nTop - plate.nBottom) / 2.0 };
}

} // namespace

// A character's name is centred on its plate by the game; the narrator's
// plate and name stand where the narrator's line puts them, and the demo's
// picture and line make them look the same. Lines go on by the next
// button.
TEST(DemoCutscene, TheNarratorsPlateSitsOnTheBarWithItsNameInItsMiddle)
{
    DemoThemeEnv env;
    env.m_app.addResourceFolder((std::string(CASEWICK_DEMO_DATA) + "/cutscenes_en").c_str(), false);
    GameMode* pOwner = new GameMode();
    env.m_app.pushMode(pOwner);
    CVRealtimeCutscene* pScene = new CVRealtimeCutscene(pOwner, "demo_cutscene.txt");
    env.m_app.pushMode(pScene);
    const auto lineOn = [&](const std::string& sKey) {
        const std::string sLine = env.string(sKey);
        for (int i = 0; i < 3000 && env.m_app.getTopMode() == pScene; ++i) {
            env.nextFrame();
            if (pScene->getTextLabel()->getText() == sLine.c_str())
                return true;
            if (pScene->isWaitingForLine())
                pScene->onCallback(CutsceneMode::CB_NEXT_LINE, nullptr);
        }
        return false;
    };

    ASSERT_TRUE(lineOn("CS_DEMO_1"));
    const NameOnPlate character = nameOnPlate(*pScene);
    ASSERT_TRUE(lineOn("CS_DEMO_5"));
    ASSERT_EQ(std::string(pScene->getNameLabel()->getText().getBuffer()), "Narrator");
    const NameOnPlate narrator = nameOnPlate(*pScene);
    EXPECT_NEAR(narrator.fAcross, character.fAcross, 2.0);
    EXPECT_NEAR(narrator.fDown, character.fDown, 2.0);

    // Under the plate and round it the bar's picture is opaque: the plate
    // does not float over the street.
    const Drawn plate = drawnPixels(*pScene->getNamePlate());
    Orn::SmartPtr<Image> pBar = pScene->getPanel()->getImage();
    ASSERT_EQ(pBar->getPhysicalWidth(), 800);
    ASSERT_EQ(pBar->getPhysicalHeight(), 600);
    int nThrough = 0;
    for (int y = plate.nTop - 4; y <= plate.nBottom + 4; ++y)
        for (int x = plate.nLeft - 4; x <= plate.nRight + 4; ++x)
            nThrough += DemoThemeEnv::pixel(pBar.get(), x, y).a < 255 ? 1 : 0;
    EXPECT_EQ(nThrough, 0) << "the plate at (" << plate.nLeft << ", " << plate.nTop << ") to (" << plate.nRight << ", "
                           << plate.nBottom << ")";
}

#endif
