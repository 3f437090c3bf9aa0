// The play-screen base: its chrome on entering, the time rating and the
// quick-find bonus at their bounds, a find's reward, the speed bonus, the
// case clock running out, the pop-up queue with the speech pop-ups that
// borrow the suspect bar, Esc and the loss of focus, the
// menu's Save, the end of a scene handing the suspect bar down, the
// first-time hint help and the instructions.
#include "../support/ThrownMessage.h"
#include "ChromeTestSupport.h"

#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/investigation/PlayMode.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/talk/HelpMode.h"
#include "corvane2/talk/SpeechPopup.h"

#include "tessel/core/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestPlay : public PlayMode {
public:
    TestPlay() : PlayMode("TEST_PLAY", "test") {}
};

// The case map below the scenes: it keeps the bar and starts the next step
// when a scene has ended, where a plain play screen would close too.
class MapPlay : public PlayMode {
public:
    MapPlay() : PlayMode("TEST_MAP", "map") {}
    void onActivate() override { g_pProfile->m_bSceneOver = false; }

protected:
    bool isCaseMap() const override { return true; }
};

// A pop-up of the queue: a plain screen.
class QueuedScreen : public GameMode {};

class PlayModeTest : public ChromeTest {
protected:
    PlayModeTest()
    {
        addPicture("popup_times_up", 420, 320);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        for (const char* pszButton : { "continue", "options", "save" })
            for (const char* pszState : { "normal", "pressed", "high" })
                addPicture((std::string("igm_btn_") + pszButton + "_" + pszState).c_str(), 120, 30);
        addPicture("ui_gallery", 660, 120);
        // The speech pop-up and its speakers' portraits.
        addSpeechPopupResources();
        for (const char* pszName : { "annapu", "bobpu" })
            addPicture(pszName, 120, 120);
        addPicture("ui_instructions_bg", 360, 500);
        addButtonFaces("opt_btn_ok_", 61, 30);
        addStrings("HT_TEST_PLAY How this screen is played\n");
        for (const char* pszName : { "sfx_out_of_time", "sfx_speed_bonus", "sfx_pop_up_close", "sfx_pop_up_open" })
            m_samples.m_names.insert(pszName);
        player().m_bTimedPlay = false;
        player().m_fCaseTimeLeft = 600.0f;
        // Tips are remembered but not shown, so the screens stay on top.
        player().m_bTipsEnabled = false;
    }

    TestPlay* play()
    {
        TestPlay* pPlay = new TestPlay();
        app()->pushMode(pPlay);
        frame();
        return pPlay;
    }
    int menusOnStack()
    {
        int n = 0;
        for (int i = 0; i < app()->getModeCount(); ++i)
            n += dynamic_cast<CVInGameMenu*>(app()->getMode(i)) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(PlayModeTest, EntersWithTheHudAndTheClock)
{
    EXPECT_FALSE(player().m_bSceneOver);
    player().m_bSceneOver = true;
    player().m_bTimedPlay = true;
    TestPlay* pPlay = play();
    EXPECT_FALSE(player().m_bSceneOver) << "a new screen starts a scene";
    ASSERT_TRUE(pPlay->getUI());
    ASSERT_TRUE(pPlay->getClock());
    EXPECT_TRUE(pPlay->getClock()->isTimed());
    EXPECT_FALSE(pPlay->showClue());
    EXPECT_EQ(app()->getTopMode(), pPlay);
}

TEST_F(PlayModeTest, TimeRatingAndQuickFindBonusAtTheirBounds)
{
    TestPlay* pPlay = play();
    const std::pair<float, int> ratings[] = { { 0.0f, 50 }, { 60.0f, 50 }, { 60.1f, 25 }, { 180.0f, 25 },
        { 300.0f, 10 }, { 301.0f, 0 }, { 600.0f, 0 }, { 780.0f, -10 }, { 900.0f, -25 }, { 900.1f, -50 } };
    for (const auto& r : ratings) {
        pPlay->setElapsed(r.first);
        EXPECT_EQ(pPlay->getTimeRating(), r.second) << r.first << " s";
    }
    const std::pair<float, int> bonuses[] = { { 0.0f, 300 }, { 0.9f, 300 }, { 1.0f, 200 }, { 2.99f, 100 }, { 3.0f, 0 },
        { 40.0f, 0 } };
    for (const auto& b : bonuses) {
        pPlay->setSinceFind(b.first);
        EXPECT_EQ(pPlay->takeAccumulatedValue(), b.second) << b.first << " s";
        EXPECT_EQ(pPlay->getSinceFind(), 0.0f);
    }
    EXPECT_EQ(pPlay->takeAccumulatedValue(), 300) << "right after a find";
}

TEST_F(PlayModeTest, AFindAddsItsPointsTheQuickBonusAndTheRating)
{
    TestPlay* pPlay = play();
    player().m_nCaseScore = 1000;
    player().m_nCaseBonus = 50;
    pPlay->setElapsed(120.0f);
    pPlay->setSinceFind(0.5f);
    pPlay->awardSceneReward(400.0f, 300.0f);
    EXPECT_EQ(player().m_nCaseScore, 1000 + 425);
    EXPECT_EQ(player().m_nCaseBonus, 50 + 325);

    // The speed bonus shows and sounds only for points; it adds nothing.
    pPlay->awardSpeedBonus(0, 400, 300, 50, "+");
    pPlay->awardSpeedBonus(-20, 400, 300, 50, "+");
    EXPECT_EQ(timesPlayed("sfx_speed_bonus"), 0);
    EXPECT_EQ(pPlay->getParticles().size(), 0);
    pPlay->awardSpeedBonus(1500, 400, 300, 50, "+");
    EXPECT_EQ(timesPlayed("sfx_speed_bonus"), 1);
    EXPECT_EQ(pPlay->getParticles().size(), 1);
    EXPECT_EQ(player().m_nCaseScore, 1425);

    // The carried values go to the profile and back.
    player().m_fPlayCarry = 321.5f;
    player().m_nPlayCarry = 77;
    pPlay->loadPlayerValues();
    player().m_fPlayCarry = 0.0f;
    player().m_nPlayCarry = 0;
    pPlay->savePlayerValues();
    EXPECT_EQ(player().m_fPlayCarry, 321.5f);
    EXPECT_EQ(player().m_nPlayCarry, 77);
}

TEST_F(PlayModeTest, TheClockRunningOutInTimedPlayPushesTheDialogWhoseAnswerClosesTheScreen)
{
    TestPlay* pPlay = play();
    // Relaxed play: a clock below zero does nothing.
    player().m_fCaseTimeLeft = -5.0f;
    runFor(200);
    EXPECT_EQ(app()->getTopMode(), pPlay);
    EXPECT_FALSE(pPlay->isOutOfTime());

    player().m_bTimedPlay = true;
    pPlay->getClock()->setTimed(true);
    player().m_fCaseTimeLeft = 0.05f;
    runFor(200);
    EXPECT_TRUE(pPlay->isOutOfTime());
    EXPECT_TRUE(dynamic_cast<CVDlgOutOfTime*>(app()->getTopMode()));
    EXPECT_EQ(timesPlayed("sfx_out_of_time"), 1);
    runFor(500);
    EXPECT_EQ(app()->getModeCount(), 3) << "one dialog";

    key(KeyReturn);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
}

TEST_F(PlayModeTest, QueuedPopupsShowOneAfterTheOther)
{
    TestPlay* pPlay = play();
    EXPECT_FALSE(pPlay->startNextChildMode());
    EXPECT_EQ(app()->getTopMode(), pPlay);

    QueuedScreen* pFirst = new QueuedScreen();
    QueuedScreen* pSecond = new QueuedScreen();
    pPlay->queueChildMode(pFirst);
    pPlay->queueChildMode(pSecond);
    EXPECT_EQ(app()->getTopMode(), pPlay) << "not shown yet";
    frame();
    EXPECT_EQ(app()->getTopMode(), pFirst);
    EXPECT_EQ(pPlay->getQueueSize(), 1);
    runFor(300);
    EXPECT_EQ(app()->getTopMode(), pFirst) << "the play screen waits below";
    pFirst->endMode();
    frame();
    EXPECT_EQ(app()->getTopMode(), pSecond);
    pSecond->endMode();
    frame();
    EXPECT_EQ(app()->getTopMode(), pPlay);
    EXPECT_EQ(pPlay->getQueueSize(), 0);

    // A screen closed with pop-ups still waiting frees them.
    pPlay->queueChildMode(new QueuedScreen());
    pPlay->endMode();
    frame();
}

TEST_F(PlayModeTest, EscAndTheLossOfFocusOpenOneMenuAndSaveLeavesTheCase)
{
    TestPlay* pMap = play();
    TestPlay* pScene = play();
    key('x');
    EXPECT_EQ(app()->getTopMode(), pScene);
    key(KeyEscape);
    ASSERT_TRUE(dynamic_cast<CVInGameMenu*>(app()->getTopMode()));
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pScene);
    EXPECT_TRUE(m_pScreen->m_heard.empty()) << "no key reaches the screens below";

    // Both screens hear it; only the top one opens the menu.
    app()->onFocusLost();
    frame();
    EXPECT_EQ(menusOnStack(), 1);
    ASSERT_TRUE(dynamic_cast<CVInGameMenu*>(app()->getTopMode()));
    // Focus lost again over the open menu: nothing more.
    app()->onFocusLost();
    frame();
    EXPECT_EQ(menusOnStack(), 1);

    // Save and leave: the menu and the scene close; the case can be resumed.
    player().m_bLeftCase = false;
    pScene->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    frame();
    EXPECT_TRUE(player().m_bLeftCase);
    EXPECT_EQ(app()->getTopMode(), pMap);
}

TEST_F(PlayModeTest, AnEndedSceneClosesAndHandsTheSuspectBarDown)
{
    MapPlay* pMap = new MapPlay();
    app()->pushMode(pMap);
    frame();
    SuspectBar bar(pMap, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    TestPlay* pScene = play();
    pScene->setSuspectBar(&bar);
    bar.attach(pScene);
    // The suspects button slides it.
    pScene->onCallback(UIManager::ID_SUSPECTS, nullptr);
    EXPECT_EQ(bar.getState(), SuspectBar::STATE_SLIDING_IN);

    pScene->queueChildMode(new QueuedScreen());
    frame();
    ASSERT_NE(app()->getTopMode(), pScene);
    pScene->setSceneOver();
    frame();
    EXPECT_EQ(app()->getTopMode(), pMap);
    EXPECT_EQ(bar.getOwner(), pMap);
    EXPECT_EQ(bar.getBar()->getHolder(), pMap);
}

TEST_F(PlayModeTest, TheHintHelpComesOnceToAPlayerWithoutHintsOrFinds)
{
    TestPlay* pPlay = play();
    CVTipManager& tips = *player().m_pTipManager;
    // Not before 15 s in the screen, nor with a recent find, nor after a hint.
    pPlay->setSinceFind(100.0f);
    runFor(14000);
    EXPECT_FALSE(tips.wasShown("HELP_NeedHint"));
    pPlay->setSinceFind(10.0f);
    runFor(1500);
    EXPECT_FALSE(tips.wasShown("HELP_NeedHint"));
    player().m_nHintsUsed = 1;
    pPlay->setSinceFind(20.0f);
    frame();
    EXPECT_FALSE(tips.wasShown("HELP_NeedHint"));

    player().m_nHintsUsed = 0;
    frame();
    EXPECT_TRUE(tips.wasShown("HELP_NeedHint"));
    EXPECT_EQ(pPlay->getSinceFind(), 0.0f);

    // Shown once: the time since the last find is left alone from now on.
    pPlay->setSinceFind(20.0f);
    runFor(16000);
    EXPECT_EQ(pPlay->getSinceFind(), 20.0f);
}

TEST_F(PlayModeTest, TheInstructionsRequestOpensTheScreensHelp)
{
    TestPlay* pPlay = play();
    pPlay->onCallback(PlayMode::ID_INSTRUCTIONS, nullptr);
    frame();
    HelpMode* pHelp = dynamic_cast<HelpMode*>(app()->getTopMode());
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(pHelp->getTopic(), "TEST_PLAY");
    EXPECT_EQ(pHelp->getVariant(), "test");
    EXPECT_EQ(pHelp->getText(), "How this screen is played");
}

TEST_F(PlayModeTest, QueuedSpeechPopupsBorrowTheSuspectBarOneAfterTheOther)
{
    TestPlay* pPlay = play();
    SuspectBar bar(pPlay, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    pPlay->setSuspectBar(&bar);
    pPlay->onCallback(UIManager::ID_SUSPECTS, nullptr);
    runFor(1500);
    ASSERT_EQ(bar.getState(), SuspectBar::STATE_SHOWN);

    // With header portraits, and the one-portrait form without any.
    Orn::List<Orn::String> lPortraits(Orn::String("bobpu"));
    pPlay->queueSpeechPopup("Anna|The cup is warm.", lPortraits);
    pPlay->queueSpeechPopup("Bob|It was not me.", Orn::List<Orn::String>());
    frame();
    SpeechPopup* pFirst = dynamic_cast<SpeechPopup*>(app()->getTopMode());
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(bar.getOwner(), pFirst) << "the bar goes with the pop-up";
    EXPECT_EQ(pPlay->getQueueSize(), 1);

    // Focus lost over the pop-up: the menu opens over it.
    app()->onFocusLost();
    frame();
    ASSERT_TRUE(dynamic_cast<CVInGameMenu*>(app()->getTopMode()));
    app()->getTopMode()->endMode();
    frame();

    // Closed: the bar comes back shut; the next pop-up follows.
    pFirst->endMode();
    frame();
    SpeechPopup* pSecond = dynamic_cast<SpeechPopup*>(app()->getTopMode());
    ASSERT_TRUE(pSecond);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(bar.getState(), SuspectBar::STATE_SLIDING_OUT);
    EXPECT_EQ(bar.getOwner(), pSecond);
    pSecond->endMode();
    frame();
    EXPECT_EQ(app()->getTopMode(), pPlay);
    EXPECT_EQ(bar.getOwner(), pPlay);
}
