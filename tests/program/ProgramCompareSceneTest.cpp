// The demo case's compare scene in the running program: opened from the
// developer page, its tutorial tip answered, one difference found by a real
// click on the picture that shows it and one by a click on the empty place
// of the other picture, and the scene left through the pause menu.
#include "GameHarness.h"
#include "PauseMenu.h"
#include "SceneTip.h"

#include <gtest/gtest.h>

namespace {

// The scene's tutorial tip grown to its size: its navy card beside its
// "Yes" and "No" buttons (No turns tips off from then on).
bool compareTipShows(const WindowReadBack& p)
{
    return near(p.at(540, 490), 130, 50, 40, 30) && near(p.at(420, 490), 60, 110, 60, 30)
        && near(p.at(600, 110), 26, 36, 72, 20);
}

// The portrait's wine-red ground in the upper picture, away from the tip:
// the scene alone.
bool compareSceneShows(const WindowReadBack& p) { return !compareTipShows(p) && near(p.at(498, 41), 110, 30, 40, 30); }

// The sun of the landscape (drawn in both pictures, in another colour
// below), clicked in the upper picture; the bird over the hill (drawn in the
// upper picture only), clicked at its empty place in the lower one.
const int kSunX = 266, kSunY = 71;
const int kBirdBelowX = 326, kBirdBelowY = 375;

} // namespace

TEST(ProgramCompareScene, TheDeveloperPageOpensTheCompareSceneAndClicksInEitherPictureFindDifferences)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage());
    const bool bTip = game.actUntil([&game] { game.key("0"); }, compareTipShows, 60000, 8000);
    game.screenshot("compare_tip");
    ASSERT_TRUE(bTip);
    const bool bScene = game.actUntil([&game] { game.click(kSceneTipNoX, kSceneTipNoY); }, compareSceneShows);
    game.moveMouse(600, 200);
    game.screenshot("compare_scene");
    ASSERT_TRUE(bScene);

    game.click(kSunX, kSunY);
    ASSERT_TRUE(game.waitForLog("P: Found c01_s2_sun"));
    EXPECT_TRUE(game.waitForLog("P: Found c01_s2_sun_copy")) << "its twin in the lower picture with it";
    game.moveMouse(kBirdBelowX, kBirdBelowY);
    game.screenshot("compare_pointer_below");
    game.click(kBirdBelowX, kBirdBelowY);
    ASSERT_TRUE(game.waitForLog("P: Found c01_s2_bird"));
    game.moveMouse(600, 200);
    game.screenshot("compare_found");

    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(pauseMenuShows, 5000));
    game.click(kPauseSaveX, kPauseSaveY);
    EXPECT_TRUE(game.waitForScreen(GameHarness::developerPageShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
