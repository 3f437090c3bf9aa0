// The game's hidden-object scene around its finds: the flight of a found
// item and its landing, the "remove" effect and an unknown one, sliding
// items, the end of the scene held by an open info bar, a task label or a
// waiting action, the misses and the penalty for clicking at random, the
// hint sparkle and the first-time tips.
#include "GameSceneTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/player/CVTipManager.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class SceneFinds : public SceneBase {
protected:
    SceneFinds() { giveCaseTime(); }
    Orn::SmartPtr<HOItem> item(GameScene* pScene, const char* pszName) { return pScene->m_hItems.get(pszName); }
    // A find as the core makes it from a click on the item.
    void find(GameScene* pScene, const char* pszName)
    {
        pScene->onItemClick(item(pScene, pszName));
        frame();
    }
    static bool inScene(GameScene* pScene, const Orn::SmartPtr<Sprite>& pSprite)
    {
        return pScene->getSprites().contains(pSprite);
    }
    static int sparkles(GameScene* pScene)
    {
        int n = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : pScene->getSprites())
            n += pSprite.dynamicCast<AnimSprite>() && imageOf(pSprite) == "sparkle" ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(SceneFinds, AFoundItemSwellsFliesToItsTargetAndLandsOnce)
{
    GameScene* pScene = enter();
    Orn::SmartPtr<Sprite> pCup = item(pScene, "cup")->pSprite;
    const float k = pCup->getScaleX();
    find(pScene, "cup");
    EXPECT_EQ(item(pScene, "cup")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(pScene->getItemsFlying(), 1);
    EXPECT_EQ(pCup->getZOrder(), 112);
    EXPECT_EQ(pScene->getSpeechCounter("clue_cup")->m_nPending, 0);
    EXPECT_EQ(pScene->getSpeechCounter("clue_cup")->m_nWaiting, 1);

    runFor(140);
    EXPECT_NEAR(pCup->getScaleX(), 1.8f * k, 0.15f * k) << "swollen after 0.15 s";
    runFor(160);
    EXPECT_NEAR(pCup->getScaleX(), k, 0.05f * k) << "back to its size";
    runFor(720);
    EXPECT_EQ(pCup->getAlpha(), 0.0f) << "faded out a second after the find";
    EXPECT_TRUE(inScene(pScene, pCup)) << "still on its way";
    runFor(340);
    EXPECT_NEAR(pCup->getPosition().x, HiddenObjectBase::FOUND_TARGET.x, 1.0f);
    EXPECT_NEAR(pCup->getPosition().y, HiddenObjectBase::FOUND_TARGET.y, 1.0f);
    EXPECT_FALSE(inScene(pScene, pCup)) << "landed and taken out";
    EXPECT_EQ(pScene->getItemsFlying(), 0);
    EXPECT_EQ(pScene->getSpeechCounter("clue_cup")->m_nWaiting, 0);
}

TEST_F(SceneFinds, TheRemoveEffectStillPaysAndAnUnknownEffectFails)
{
    setScript(std::string(kGameSceneScript) + "Group G_ODD\nItem odd\nTag foundeffect Remove\n");
    addPicture("odd_f", 20, 20);
    GameScene* pScene = enter();
    const int nScore = player().m_nCaseScore;
    find(pScene, "odd");
    EXPECT_GE(player().m_nCaseScore - nScore, 100 - 50);
    EXPECT_EQ(item(pScene, "odd")->pSprite->getAlpha(), 0.0f);
    EXPECT_EQ(pScene->getItemsFlying(), 1);
    runFor(520);
    EXPECT_EQ(pScene->getItemsFlying(), 0) << "its end half a second later";

    const std::string sMessage = thrownMessage([&] { pScene->playFoundEffect(item(pScene, "hat"), "Sparkles"); });
    EXPECT_NE(sMessage.find("Unknown item found effect 'Sparkles'"), std::string::npos) << sMessage;
}

TEST_F(SceneFinds, ASlidingItemLoopsAndAStripWithoutWholeSecondsIsRefused)
{
    GameScene* pScene = enter();
    Orn::SmartPtr<HOItem> pHat = item(pScene, "hat");
    for (const char* pszValue : { "0", "-2", "abc", "" }) {
        pHat->hTags.set("slidingeffect", pszValue);
        const std::string sMessage = thrownMessage([&] { pScene->startSlidingEffect(pHat, 0.0f); });
        EXPECT_NE(sMessage.find("Item 'hat': slidingeffect needs whole seconds"), std::string::npos)
            << pszValue << ": " << sMessage;
    }
    pHat->hTags.set("slidingeffect", "1");
    pScene->startSlidingEffect(pHat, 6.0f);
    frame();
    const float fStart = pHat->pSprite->getPosition().x;
    EXPECT_NEAR(pHat->pSprite->getPosition().y, 6.0f, 0.01f);
    runFor(480);
    EXPECT_LT(pHat->pSprite->getPosition().x, fStart) << "it slides left";
    runFor(600);
    EXPECT_NEAR(pHat->pSprite->getPosition().x, fStart, 6.0f) << "and starts over";
}

TEST_F(SceneFinds, TheSceneEndsOnlyOnceTheBarTheLabelsAndTheActionsAreDone)
{
    // The script's own End; a task line nobody scratches at first; the
    // clue option that tells a suspect's clue in the story bar.
    setScript(std::string(kGameSceneScript) + "Action End\nDo playsample sfx_hint_used\n");
    player().m_nPlayStyle = 1;
    GameScene* pScene = enter();
    Suspect ada("ada");
    pScene->setSuspects(Orn::List<Suspect*>(&ada));
    for (const char* pszItem : { "cup", "hat", "hat2" })
        find(pScene, pszItem);
    InfoBar* pBar = pScene->getInfoBar();
    ASSERT_TRUE(pBar) << "Ada's clue is complete";
    EXPECT_EQ(pBar->getState(), InfoBar::STATE_SLIDING_IN);
    runFor(2000);
    pScene->checkSceneState();
    EXPECT_FALSE(pScene->isAllFound()) << "the task label is still there";
    EXPECT_FALSE(pScene->isBusy());
    run(pScene, "scratchtask door");
    runFor(1500);

    // The bar is open: busy, then it slides out after 2 s, then the end.
    pScene->checkSceneState();
    EXPECT_TRUE(pScene->isBusy());
    EXPECT_FALSE(pScene->isAllFound());
    runFor(1900);
    pScene->checkSceneState();
    EXPECT_EQ(pBar->getState(), InfoBar::STATE_SHOWN);
    runFor(300);
    pScene->checkSceneState();
    EXPECT_EQ(pBar->getState(), InfoBar::STATE_SLIDING_OUT);
    runFor(800);
    pScene->checkSceneState();
    EXPECT_TRUE(pScene->isAllFound());
    EXPECT_EQ(timesPlayed("sfx_hint_used"), 1) << "End ran";
    EXPECT_TRUE(player().m_bSceneOver);
    // The closed scene goes with the next frame.
    GameMode* pMode = pScene;
    frame();
    EXPECT_NE(app()->getTopMode(), pMode);
}

TEST_F(SceneFinds, FiveQuickMissesCostThreeMinutesInTimedPlayAndLockThePointerForTwoSeconds)
{
    struct Case {
        bool bTimed;
        bool bGlass;
        float fTimeLeft;
        float fAfter;
    };
    const Case cases[] = {
        { true, false, 1800.0f, 1620.0f },
        // Never below 0 (the case is then out of time).
        { true, false, 100.0f, 0.0f },
        // The glass on: the pointer is shaken instead of the cursor spun.
        { false, true, 1800.0f, 1800.0f },
    };
    for (const Case& c : cases) {
        player().m_bTimedPlay = c.bTimed;
        player().m_bMagnifierShown = c.bGlass;
        GameScene* pScene = enter();
        player().m_fCaseTimeLeft = c.fTimeLeft;
        const int nWrong = timesPlayed("sfx_wrong_click");
        const int nLost = timesPlayed("sfx_lose_time");
        for (int i = 0; i < 5; ++i)
            click(10, 10 + i);
        EXPECT_EQ(timesPlayed("sfx_wrong_click") - nWrong, 4) << "the fifth is the penalty's";
        EXPECT_TRUE(pScene->isPenaltyActive()) << c.fTimeLeft;
        EXPECT_NEAR(player().m_fCaseTimeLeft, c.fAfter, 1.0f) << c.fTimeLeft;
        EXPECT_EQ(timesPlayed("sfx_lose_time") - nLost, c.bTimed ? 1 : 0);
        if (c.fAfter > 0.0f) {
            runFor(1800);
            if (c.bGlass) {
                EXPECT_TRUE(m_pPlatform->m_nMouseX != 10 || m_pPlatform->m_nMouseY != 14) << "shaken";
            }
            click(10, 10);
            EXPECT_TRUE(pScene->isPenaltyActive());
            EXPECT_EQ(timesPlayed("sfx_wrong_click") - nWrong, 4) << "no click is taken during the lock";
            runFor(300);
            EXPECT_FALSE(pScene->isPenaltyActive()) << "lifted after 2 s";
            click(10, 10);
            EXPECT_EQ(timesPlayed("sfx_wrong_click") - nWrong, 5);
        }
        pScene->endMode();
        frame();
    }
    EXPECT_EQ(timesPlayed("sfx_random_click_penalty"), 3);
}

TEST_F(SceneFinds, AHiddenObjectNotOnThePanelIsAMissCountedTwiceWithAnItemInHandAndSoundedOnce)
{
    GameScene* pScene = enter();
    Orn::SmartPtr<HOItem> pHat = item(pScene, "hat");
    pHat->bEnabled = false;
    pScene->onItemClick(pHat);
    EXPECT_EQ(pHat->nState, HOItem::STATE_READY) << "not found";
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 1);

    // Held: three such misses make six, the penalty comes on the third.
    pScene->setSelectedItem(item(pScene, "cup"));
    pScene->onItemClick(pHat);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 2) << "one sound for the two counts";
    EXPECT_FALSE(pScene->isPenaltyActive());
    pScene->onItemClick(pHat);
    EXPECT_TRUE(pScene->isPenaltyActive());
}

TEST_F(SceneFinds, TheHintSparkleComesAfterThirtySecondsWithoutAFindThenEveryTen)
{
    const auto secondsUntilSparkle = [this](GameScene* pScene) {
        const int nStart = m_pPlatform->getTicks();
        while (sparkles(pScene) == 0 && m_pPlatform->getTicks() - nStart < 120000)
            frame();
        return (m_pPlatform->getTicks() - nStart) / 1000.0f;
    };
    // A player who has had the hint help: 30 s, then 10 s.
    player().m_pTipManager->setShown("HELP_NeedHint", true);
    GameScene* pScene = enter();
    for (const char* pszItem : { "cup", "hat", "hat2" })
        item(pScene, pszItem)->hTags.set("hintable", "");
    EXPECT_NEAR(secondsUntilSparkle(pScene), 30.0f, 0.1f);
    runFor(500);
    EXPECT_NEAR(secondsUntilSparkle(pScene), 9.5f, 0.1f);
    // With nothing hintable the wait starts over all the same.
    for (const char* pszItem : { "cup", "hat", "hat2" })
        item(pScene, pszItem)->hTags.remove("hintable");
    runFor(10200);
    EXPECT_EQ(sparkles(pScene), 0);
    EXPECT_LT(pScene->getSinceFind(), 1.0f);
    pScene->endMode();
    frame();

    // A new player: "CloserLook" is offered at 15 s and restarts the hint
    // help's timer, so the first sparkle still comes at 30 s; the sparkles
    // that follow every 10 s keep the help away.
    player().m_pTipManager->clearShown();
    GameScene* pFresh = enter();
    item(pFresh, "cup")->hTags.set("hintable", "");
    EXPECT_NEAR(secondsUntilSparkle(pFresh), 30.0f, 0.1f);
    EXPECT_TRUE(player().m_pTipManager->wasShown("CloserLook"));
    runFor(15100);
    EXPECT_FALSE(player().m_pTipManager->wasShown("HELP_NeedHint"));
}
