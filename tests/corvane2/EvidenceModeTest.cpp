// The evidence scene played through the mode stack: finds by clicks with
// their reward and flight, the hidden pipe's hint, the scene's end after a
// find whose action waits, the penalty for clicking at random, the hint
// sparkle, the glass, the versions of the item pictures and the clicks
// beside the picture.
#include "EvidenceSceneTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/investigation/SuspectBar.h"
#include "corvane2/shell/InfoBar.h"
#include "corvane2/shell/Suspect.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"

#include <gtest/gtest.h>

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
    for (int i = 0; i < 300 && app()->getTopMode() == pScene; ++i)
        frame();
    EXPECT_NE(app()->getTopMode(), pScene) << "the scene has closed";
    EXPECT_EQ(timesPlayed("sfx_finish"), 1) << "its End ran once";
    EXPECT_TRUE(player().m_bSceneOver);
}
