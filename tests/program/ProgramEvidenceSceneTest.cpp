// The demo case's evidence scene in the running program: reached from the
// developer's scene menu, its tutorial tip answered, an item found by a real
// click on the picture, and the scene left through the pause menu.
#include "GameHarness.h"
#include "PauseMenu.h"
#include "SceneTip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Where the top hat lies in each of its three versions (screen pixels).
const int kHatPlaces[3][2] = { { 671, 128 }, { 231, 213 }, { 611, 128 } };

} // namespace

TEST(ProgramEvidenceScene, TheSceneMenuOpensTheEvidenceSceneAndAClickFindsAnItem)
{
    GameHarness game;
    ASSERT_TRUE(game.startToDeveloperPage({ "--developer" }));
    game.key("m");
    ASSERT_TRUE(game.waitForScreen(GameHarness::sceneMenuShows, 5000));
    // "C01 S01", the first button: the demo case's evidence scene. A click
    // that comes while the page still takes none is done again; one that
    // reaches the scene falls beside its picture and does nothing.
    const bool bTip = game.actUntil([&game] { game.click(40, 12); }, evidenceTipShows, 60000, 8000);
    game.screenshot("evidence_tip");
    ASSERT_TRUE(bTip);
    const bool bScene = game.actUntil([&game] { game.click(kSceneTipNoX, kSceneTipNoY); }, evidenceSceneShows);
    game.moveMouse(400, 300);
    game.screenshot("evidence_scene");
    ASSERT_TRUE(bScene);

    // The hat lies at one of its three places: a click on each (two misses,
    // far from a penalty), and the log says it was found.
    for (const auto& place : kHatPlaces)
        game.click(place[0], place[1]);
    ASSERT_TRUE(game.waitForLog("P: Found c01_s01_hat"));
    game.screenshot("evidence_found");

    game.key("Escape");
    ASSERT_TRUE(game.waitForScreen(pauseMenuShows, 5000));
    game.click(kPauseSaveX, kPauseSaveY);
    EXPECT_TRUE(game.waitForScreen(GameHarness::sceneMenuShows, 5000));
    EXPECT_EQ(game.quitWithYes(), 0);
}
