// The evidence scene played through the mode stack: finds by clicks with
// their reward and flight, the hidden pipe's hint, the scene's end after a
// find whose action waits, the penalty for clicking at random, the hint
// sparkle, the glass, the versions of the item pictures and the clicks
// beside the picture.
#include "EvidenceSceneTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

TEST_F(EvidenceScene, IsPlayedToItsEndByClicksWithItsRewardsAndThePipesHint)
{
    player().m_nPlayStyle = 2;
    TestEvidence* pScene = enterEvidence();
    ASSERT_EQ(app()->getTopMode(), pScene);
    EXPECT_TRUE(pScene->m_lGlobalConditions.contains("started"));

    // Each find: 100, the quick-find bonus by the gap since the previous one
    // and the time rating (50 within the first minute).
    struct Find {
        const char* pszItem;
        int nGapMs;
        int nBonus;
    };
    const Find finds[] = {
        { "ev_key", 4000, 0 },
        { "ev_cup", 500, 300 },
        { "ev_hat", 1500, 200 },
        { "ev_glass", 2500, 100 },
        { "ev_letter", 3500, 0 },
        { "ev_glove", 500, 300 },
    };
    for (const Find& f : finds) {
        runFor(f.nGapMs - 16);
        const int nBefore = player().m_nCaseScore;
        clickItem(f.pszItem);
        EXPECT_EQ(player().m_nCaseScore - nBefore, 100 + f.nBonus + 50) << f.pszItem;
    }
    EXPECT_GT(pScene->getItemsFlying(), 0);

    // The pipe: no points, one hint more.
    const int nScore = player().m_nCaseScore;
    const int nHints = player().m_nHints;
    clickItem("ev_pipe");
    EXPECT_EQ(player().m_nCaseScore, nScore);
    EXPECT_EQ(player().m_nHints, nHints + 1);

    // The watch's action waits for its sound; the scene ends only after it
    // and every flight, and its "End" runs once.
    runFor(3000);
    EXPECT_EQ(pScene->getItemsFlying(), 0);
    EXPECT_FALSE(pScene->isAllFound());
    clickItem("ev_watch");
    EXPECT_FALSE(pScene->isAllFound()) << "the watch's sound still plays";
    ASSERT_TRUE(pScene->getLabelManager());
    runFor(300);
    EXPECT_FALSE(pScene->isAllFound());
    // Compared as a screen: the scene is gone once it has closed.
    GameMode* pMode = pScene;
    for (int i = 0; i < 300 && app()->getTopMode() == pMode; ++i)
        frame();
    EXPECT_NE(app()->getTopMode(), pMode) << "the scene has closed";
    EXPECT_EQ(timesPlayed("sfx_finish"), 1) << "its End ran once";
    EXPECT_TRUE(player().m_bSceneOver);
}

TEST_F(EvidenceScene, TheGlassFollowsThePointerOverThePictureOnly)
{
    player().m_bMagnifierShown = true;
    TestEvidence* pScene = enterEvidence();
    MagnifyingGlass* pGlass = pScene->getMagnifier();
    ASSERT_TRUE(pGlass);
    EXPECT_EQ(pScene->m_pBackground->getPosition(), EvidenceMode::PICTURE_AT);
    EXPECT_EQ(pScene->m_pBackground->getScaleX(), EvidenceMode::PICTURE_SCALE);

    moveMouse(250, 80);
    EXPECT_TRUE(pGlass->isVisible());
    EXPECT_FALSE(app()->isCursorShown());
    EXPECT_TRUE(pScene->getFuzzyPick());
    moveMouse(500, 400);
    EXPECT_FALSE(pGlass->isVisible()) << "off the picture";
    EXPECT_TRUE(app()->isCursorShown());
    EXPECT_FALSE(pScene->getFuzzyPick());

    // With an item in hand the right click only drops it; switched off
    // then, the glass leaves the cursor as it is.
    moveMouse(250, 80);
    pScene->setSelectedItem(pScene->m_hItems.get("ev_key"));
    click(250, 80, 4);
    EXPECT_TRUE(player().m_bMagnifierShown);
    EXPECT_FALSE(pScene->getSelectedItem());
    pScene->setSelectedItem(pScene->m_hItems.get("ev_key"));
    app()->showCursor(false);
    pScene->onCallback(HiddenObjectBase::ID_MAGNIFIER, nullptr);
    EXPECT_FALSE(player().m_bMagnifierShown);
    EXPECT_FALSE(pGlass->isVisible());
    EXPECT_FALSE(app()->isCursorShown()) << "left hidden with an item in hand";
}

TEST_F(EvidenceScene, AClickBesideThePictureClosesTheBarsAndIsNoMiss)
{
    TestEvidence* pScene = enterEvidence();
    SuspectBar bar(pScene, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    pScene->setSuspectBar(&bar);
    bar.toggle();
    runFor(600);
    ASSERT_FALSE(bar.isHidden());
    for (int i = 0; i < 6; ++i)
        click(600, 300);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 0);
    EXPECT_FALSE(pScene->isPenaltyActive());
    EXPECT_EQ(bar.getState(), SuspectBar::STATE_SLIDING_OUT);
    click(145 + 100, 3 + 120);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 1) << "on the picture it is";
    pScene->setSuspectBar(nullptr);
}

TEST_F(EvidenceScene, AMissingVersionFallsBackToTheNextLowerOneWithAWarning)
{
    TestEvidence* pScene = enterEvidence();
    m_factory.addPicture("ev_only_a_f", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    Orn::SmartPtr<HOItem> pKey = pScene->m_hItems.get("ev_key");
    struct Case {
        int nVariant;
        const char* pszItem;
        int nType;
        const char* pszName;
    };
    const Case cases[] = {
        { 0, "ev_key", 0, "ev_key_a_f" },
        { 1, "ev_key", 1, "ev_key_b_p" },
        { 2, "ev_key", 2, "ev_key_c_hs" },
    };
    for (const Case& c : cases) {
        pScene->m_nVariant = c.nVariant;
        EXPECT_EQ(std::string(pScene->createImageByType(pKey, c.nType).getBuffer()), c.pszName);
    }
    pKey->sName = "ev_only";
    pScene->m_nVariant = 1;
    EXPECT_EQ(std::string(pScene->createImageByType(pKey, 0).getBuffer()), "ev_only_a_f");
    EXPECT_NE(thrownMessage([&] { pScene->createImageByType(pKey, 3); }).find("Unknown ImageType 3"),
        std::string::npos);
    pKey->sName = "ev_key";
    std::ifstream log(m_temp.file("test.log"));
    const std::string sLog((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(sLog.find("Asset 'ev_only' is missing version 'b'; using version 'a' instead"), std::string::npos);

    // Any other class: the name with "_p" when it exists, else the core's.
    pKey->nClass = HOItem::CLASS_SCENE_ITEM;
    m_factory.addPicture("ev_key_p", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    EXPECT_EQ(std::string(pScene->createImageByType(pKey, 1).getBuffer()), "ev_key_p");
    EXPECT_EQ(std::string(pScene->createImageByType(pKey, 0).getBuffer()), "ev_key");
    pKey->nClass = HOItem::CLASS_HIDDEN_OBJECT;
}

TEST_F(EvidenceScene, ThePipeTutorialComesAfterFourFindsOnce)
{
    enterEvidence();
    CVTipManager* pTips = player().m_pTipManager;
    for (const char* pszItem : { "ev_key", "ev_cup", "ev_hat" }) {
        clickItem(pszItem);
        runFor(100);
    }
    runFor(1500);
    EXPECT_FALSE(pTips->wasShown("HELP_GetPipe"));
    clickItem("ev_glass");
    runFor(100);
    EXPECT_TRUE(pTips->wasShown("HELP_GetPipe"));
    EXPECT_TRUE(pTips->wasShown("FoundPipe")) << "so it is not offered again";
    EXPECT_TRUE(pTips->wasShown("EvidenceMode"));
    EXPECT_FALSE(pTips->wasShown("EvidenceDialog")) << "no clue told yet";
}
