// The game's hidden-object scene: its script words (speech and suspect
// clues, task lines) and how the clues count the find list, the action
// words that speak (the action waiting for the pop-up), show text, scratch
// tasks and show tips, the busy state and the
// right click's glass, the pointer it shows and gives back, and the scene
// left and resumed from the player's profile, damaged records starting the
// scene afresh.
#include "GameSceneTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/TipMode.h"
#include "corvane2/talk/SpeechPopup.h"
#include "tessel/core/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Enters the fixture's scene and checks what loading test_scene.hos built: one speech counter per
// clue id with its suspect flag and pending count, the task groups and the label keys, before any
// find is made.
TEST_F(SceneBase, ScriptWordsFileCluesAndTaskLinesAndTheFindListCountsThem)
{
    GameScene* pScene = enter();
    EXPECT_EQ(pScene->getScriptName(), "test_scene.hos");
    EXPECT_FALSE(pScene->hasSavedState());
    EXPECT_EQ(app()->getTopMode(), pScene);

    // The key's text; a portrait in front of the key's text; a missing key.
    EXPECT_EQ(words(pScene->getSpeechCounter("clue_cup")), "inspector | The cup is still warm.");
    // A suspect clue's words start with its portrait name ahead of the " | " separator, while the
    // plain clue above starts with "inspector"; a key with no string falls back to the "corvane"
    // speaker and a text that names the missing key.
    EXPECT_EQ(words(pScene->getSpeechCounter("ada")), "ada_portrait | Ada was here.");
    EXPECT_EQ(words(pScene->getSpeechCounter("lost")), "corvane | MISSING DIALOG: NO_SUCH_DIALOG");
    EXPECT_FALSE(pScene->getSpeechCounter("clue_cup")->m_bSuspect);
    EXPECT_TRUE(pScene->getSpeechCounter("ada")->m_bSuspect);
    // Counted by the items of the find list that carry them.
    EXPECT_EQ(pScene->getSpeechCounter("clue_cup")->m_nPending, 1);
    // m_nPending is the number of find-list items tagged with that clue, so "ada" rides on two
    // items (hat and hat2 in a later test) and "lost" on none.
    EXPECT_EQ(pScene->getSpeechCounter("ada")->m_nPending, 2);
    EXPECT_EQ(pScene->getSpeechCounter("lost")->m_nPending, 0);

    // The pipe's group is no task; the task line is added once.
    std::vector<std::string> tasks;
    for (const Orn::SmartPtr<HOGroup>& pGroup : pScene->getTaskGroups())
        tasks.push_back(pGroup->sName.getBuffer());
    // getTaskGroups leaves the pipe's group out, while labelKeys puts the task line "door" first;
    // a second "door" entry would make this vector longer and fail the check.
    EXPECT_EQ(tasks, (std::vector<std::string> { "G_CUP", "G_HAT" }));
    EXPECT_EQ(labelKeys(pScene), (std::vector<std::string> { "door", "G_CUP", "G_HAT" }));
    EXPECT_TRUE(pScene->m_lGlobalConditions.contains("started")) << "the scene's Start ran";
    // The variant is only bounded to 0..2 here, not fixed, so the test does not depend on which
    // one entry picks.
    EXPECT_LE(0, pScene->getVariant());
    EXPECT_LE(pScene->getVariant(), 2);
}

TEST_F(SceneBase, ShortClueAndTaskLinesFailAndAFoundItemOfAnUnknownClueToo)
{
    for (const char* pszLine : { "SpeechMark only_id", "SuspectMark ada", "Taskline door" }) {
        setScript(std::string("Background scene_bg\n") + pszLine + "\n");
        // A fresh GameScene is made for each line and never entered into the app, so loadScene
        // alone raises the error.
        GameScene scene;
        const std::string sWord = std::string(pszLine).substr(0, std::string(pszLine).find(' '));
        EXPECT_EQ(thrownMessage([&] { scene.loadScene("test_scene.hos"); }),
            "Script word '" + sWord + "' needs at least 2 values (the line has 1) in test_scene.hos line 2");
    }
    // This script loads without error even though "nowhere" has no SpeechMark; the failure comes
    // only when chooseFindList looks the tag up in the counters' hash.
    setScript("Background scene_bg\nGroup G_CUP\nItem cup\nTag speech nowhere\n");
    GameScene scene;
    scene.loadScene("test_scene.hos");
    const std::string sMessage = thrownMessage([&] { scene.chooseFindList(); });
    EXPECT_NE(sMessage.find("Hash key not found : \"nowhere\""), std::string::npos) << sMessage;
}

TEST_F(SceneBase, ActionWordsShowTextScratchTasksAndTipsWithoutWaiting)
{
    GameScene* pScene = enter();
    // The arguments go in as plain text, "%1" in an argument included.
    run(pScene, "setstatustext STATUS_FOUND 2%1 3");
    EXPECT_EQ(std::string(pScene->getUI()->getStatusLabel()->getText().getBuffer()), "2%1 of 3 found");
    run(pScene, "setstatustext TASK_DOOR");
    EXPECT_EQ(std::string(pScene->getUI()->getStatusLabel()->getText().getBuffer()), "Open the door");
    // With no argument, reading the key from the token list throws the list's own range error.
    EXPECT_NE(thrownMessage([&] { run(pScene, "setstatustext"); }).find("List index out of range"), std::string::npos);

    run(pScene, "scratchtask DOOR");
    // The upper-case argument reaches the label keyed "door", and its state leaves STATE_LISTED.
    EXPECT_NE(pScene->getLabelManager()->findLabel("door")->nState, HOUILabel::STATE_LISTED);

    run(pScene, "showtip TIP_HERE");
    // showtip pushes a TipMode on top at once, without the scene waiting for it.
    ASSERT_TRUE(dynamic_cast<TipMode*>(app()->getTopMode()));
}

TEST_F(SceneBase, TheBusyStateIgnoresClicksAndEndsByItselfAndTheRightClickTogglesTheGlass)
{
    GameScene* pScene = enter();
    SuspectBar bar(pScene, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    pScene->setSuspectBar(&bar);

    player().m_bMagnifierShown = false;
    // A button-4 click flips m_bMagnifierShown each time, which makes it usable below as a probe
    // for whether clicks get through.
    click(300, 300, 4);
    EXPECT_TRUE(player().m_bMagnifierShown);
    click(300, 300, 4);
    EXPECT_FALSE(player().m_bMagnifierShown);

    // chooseCursor(true) also makes the scene busy; the busy state lifts by itself somewhere
    // between 2.8 s and 3.2 s of run time.
    pScene->chooseCursor(true);
    EXPECT_TRUE(pScene->isBusy());
    click(300, 300, 4);
    EXPECT_FALSE(player().m_bMagnifierShown) << "no click while busy";
    runFor(2800);
    EXPECT_TRUE(pScene->isBusy());
    runFor(400);
    EXPECT_FALSE(pScene->isBusy()) << "lifted after 3 s";
    click(300, 300, 4);
    EXPECT_TRUE(player().m_bMagnifierShown);

    // The penalty ignores clicks too.
    pScene->onRandomClickPenalty();
    // The penalty blocks this click, so the flag keeps the true value it got from the click
    // before.
    click(300, 300, 4);
    EXPECT_TRUE(player().m_bMagnifierShown);
}

TEST_F(SceneBase, TheSceneShowsItsGlassUntilItIsLeftAndThenGivesThePointerBefore)
{
    // The arrow set before entry is the cursor the app must show again once the scene has gone.
    const Orn::SmartPtr<Image> pArrow = app()->getImage("ui_tip_bg");
    app()->setCursorImage(pArrow);
    Image* const pGlass = app()->getImage("cursor_magnifying").get();
    Image* const pHourglass = app()->getImage("cursor_hourglass").get();
    FakeVideoDriver* pVideo = m_pPlatform->getFakeVideoDriver();

    // Its glass, or the hourglass while it is busy; under its menu too.
    GameScene* pScene = enter();
    // Compared as a mode once it is gone: the cast reads the live object.
    const GameMode* const pSceneMode = pScene;
    // false picks the glass image and true the hourglass, read back from the fake video driver's
    // cursor.
    pScene->chooseCursor(false);
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass);
    pScene->chooseCursor(true);
    EXPECT_EQ(pVideo->m_pCursorImage, pHourglass);
    pScene->chooseCursor(false);
    // Escape opens CVInGameMenu over the scene, and the glass stays as the cursor under the menu.
    key(KeyEscape);
    frame();
    ASSERT_TRUE(top<CVInGameMenu>());
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass);
    // Left: the screen below shows the pointer it had.
    top<CVInGameMenu>()->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    frame();
    EXPECT_NE(app()->getTopMode(), pSceneMode);
    EXPECT_EQ(pVideo->m_pCursorImage, pArrow.get());
}

TEST_F(SceneBase, ALeftSceneResumesWithItsVariantLabelsAndCluesAndAnEndedOneDropsItsRecord)
{
    GameScene* pScene = enter();
    // The seed and variant are kept to compare with the resumed scene; leave stores the seed in
    // the record's m_nValue.
    const int nSeed = pScene->getRandomSeed();
    const int nVariant = pScene->getVariant();
    // Before leaving, the cup is found, ada's counters are set by hand and the door task is
    // scratched, so each of these can be checked after the resume.
    pScene->markFound(pScene->m_hItems.get("cup"));
    pScene->getSpeechCounter("ada")->m_nPending = 1;
    pScene->getSpeechCounter("ada")->m_nWaiting = 1;
    run(pScene, "scratchtask door");
    leave(pScene);
    ASSERT_TRUE(record());
    EXPECT_TRUE(record()->bHasData);
    EXPECT_EQ(record()->m_nValue, nSeed);

    GameScene* pBack = enter();
    EXPECT_TRUE(pBack->hasSavedState());
    EXPECT_EQ(pBack->getRandomSeed(), nSeed);
    EXPECT_EQ(pBack->getVariant(), nVariant);
    EXPECT_EQ(pBack->m_hItems.get("cup")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(pBack->getSpeechCounter("ada")->m_nPending, 1);
    // m_nPending comes back as 1 but m_nWaiting is reset to 0.
    EXPECT_EQ(pBack->getSpeechCounter("ada")->m_nWaiting, 0) << "nothing flies after a resume";
    // The cup found before leaving is not taken off clue_cup's pending count a second time.
    EXPECT_EQ(pBack->getSpeechCounter("clue_cup")->m_nPending, 1) << "not counted again";
    EXPECT_EQ(labelKeys(pBack), (std::vector<std::string> { "door", "G_CUP", "G_HAT" }));
    EXPECT_NE(pBack->getLabelManager()->findLabel("door")->nState, HOUILabel::STATE_LISTED);

    // Over: the record goes.
    player().m_bSceneOver = true;
    // With m_bSceneOver set, savePlayerValues removes the scene's record instead of writing it.
    pBack->savePlayerValues();
    EXPECT_FALSE(record());
}

TEST_F(SceneBase, ADamagedRecordStartsTheSceneAfreshAndKeepsTheProfile)
{
    struct Damage {
        const char* pszName;
        std::function<void(CorvaneSceneData&)> damage;
    };
    // Three kinds of damage to the saved record: the blob cut to half its length, its bytes
    // altered, and one clue removed from m_hSpeeches.
    const Damage damages[] = {
        { "cut short", [](CorvaneSceneData& d) { d.sBlob = Orn::String(d.sBlob.getBuffer(), d.sBlob.length() / 2); } },
        { "bytes flipped",
            [](CorvaneSceneData& d) {
                std::string s = d.sBlob.getBuffer();
                // Every seventh byte from offset 8 is XORed, and a result of zero becomes 'x', so
                // the c_str copy below is not cut short at a NUL byte.
                for (size_t i = 8; i < s.size(); i += 7)
                    s[i] = static_cast<char>(s[i] ^ 0x5A) ? static_cast<char>(s[i] ^ 0x5A) : 'x';
                d.sBlob = s.c_str();
            } },
        { "a clue missing", [](CorvaneSceneData& d) { d.m_hSpeeches.remove("ada"); } },
    };
    for (const Damage& d : damages) {
        // Clearing the scene data each round makes every case start with no record.
        player().m_hSceneData.clear();
        GameScene* pScene = enter();
        pScene->markFound(pScene->m_hItems.get("cup"));
        leave(pScene);
        ASSERT_TRUE(record()) << d.pszName;
        d.damage(*record());
        // The score is set after leaving, so a resume that restarts the scene must still leave the
        // profile's score as it is.
        player().m_nCaseScore = 1234;

        GameScene* pBack = enter();
        EXPECT_EQ(app()->getTopMode(), pBack) << d.pszName;
        EXPECT_FALSE(record()) << d.pszName << ": dropped";
        EXPECT_NE(pBack->m_hItems.get("cup")->nState, HOItem::STATE_FOUND) << d.pszName;
        // Dropping the record makes the scene count ada's two items again, as on a first entry.
        EXPECT_EQ(pBack->getSpeechCounter("ada")->m_nPending, 2) << d.pszName << ": counted afresh";
        EXPECT_EQ(labelKeys(pBack), (std::vector<std::string> { "door", "G_CUP", "G_HAT" })) << d.pszName;
        EXPECT_EQ(player().m_nCaseScore, 1234) << d.pszName;
        // The scene is ended and a frame run so the next round's enter starts from scratch.
        pBack->endMode();
        frame();
    }
}

TEST_F(SceneBase, TheClueOptionDecidesHowACompletedClueIsTold)
{
    struct Case {
        int nOption;
        bool bBusyOnLastFind;
        int nBarStateAfterLanding;
        bool bBarHidesLater;
        bool bTold;
    };
    // Option 0 is busy on the last find, slides the bar in and opens the pop-up; option 1 is busy,
    // leaves the bar hidden and opens nothing; option 2 is not busy, leaves the bar hidden and
    // later shows it sliding out.
    const Case cases[] = {
        { 0, true, SuspectBar::STATE_SLIDING_IN, false, true },
        { 1, true, SuspectBar::STATE_HIDDEN, false, false },
        { 2, false, SuspectBar::STATE_HIDDEN, true, false },
    };
    for (const Case& c : cases) {
        player().m_nPlayStyle = c.nOption;
        player().m_bSpeechPopupSeen = false;
        player().m_hSceneData.clear();
        Suspect ada("ada");
        GameScene* pScene = enter();
        // The list holds a pointer to the local ada, which lives until the end of the round, after
        // the scene has ended.
        Orn::List<Suspect*> lSuspects(&ada);
        pScene->setSuspects(lSuspects);
        // The bar goes before the scene holding its sprites.
        std::unique_ptr<SuspectBar> pBar(new SuspectBar(pScene, SuspectBar::DEFAULT_PICTURE,
            Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y), SuspectBar::DEFAULT_Z));
        SuspectBar& bar = *pBar;
        bar.setSuspects(lSuspects);
        pScene->setSuspectBar(&bar);
        EXPECT_FALSE(pScene->getUI()->getSuspectsButton()->isEnabled()) << "no suspect revealed yet";

        // Two items of her clue: finding the first completes nothing.
        Orn::SmartPtr<CorvaneSpeechCounter> pClue = pScene->getSpeechCounter("ada");
        Orn::SmartPtr<HOItem> pHat = pScene->m_hItems.get("hat");
        Orn::SmartPtr<HOItem> pHat2 = pScene->m_hItems.get("hat2");
        // Each find is copied by hand: pending goes down and waiting goes up before
        // anticipateSpeech and onSuspectClueFound, the order a real find uses.
        for (Orn::SmartPtr<HOItem> pItem : { pHat, pHat2 }) {
            --pClue->m_nPending;
            ++pClue->m_nWaiting;
            pScene->anticipateSpeech(pItem);
            pScene->onSuspectClueFound(pItem);
        }
        EXPECT_EQ(pScene->isBusy(), c.bBusyOnLastFind) << c.nOption;
        EXPECT_TRUE(ada.m_bRevealed) << c.nOption;
        EXPECT_EQ(std::string(ada.m_sRevealText.getBuffer()), "ada_portrait | Ada was here.");

        // Landing: only the last one tells the clue.
        --pClue->m_nWaiting;
        // With one item of the clue still waiting, this landing adds no portrait; the second
        // landing below, with waiting at 0, tells the clue.
        pScene->onSpeechItemLanded(pHat);
        EXPECT_TRUE(bar.getPortraits().isEmpty()) << c.nOption;
        --pClue->m_nWaiting;
        pScene->onSpeechItemLanded(pHat2);
        EXPECT_FALSE(pScene->isBusy()) << c.nOption;
        EXPECT_EQ(bar.getPortraits().size(), 1) << c.nOption;
        EXPECT_EQ(bar.getState(), c.nBarStateAfterLanding) << c.nOption;
        EXPECT_EQ(player().m_bSpeechPopupSeen, c.bTold) << c.nOption;
        SpeechPopup* pTold = dynamic_cast<SpeechPopup*>(app()->getTopMode());
        EXPECT_EQ(pTold != nullptr, c.bTold) << c.nOption;
        if (pTold) {
            // While the pop-up shows, it owns the bar instead of the scene.
            EXPECT_EQ(bar.getOwner(), pTold) << "the bar goes with the pop-up";
            pTold->endMode();
            frame();
        }
        // onActivate is called by hand after the pop-up closes, and in every case it enables the
        // suspects button.
        pScene->onActivate();
        EXPECT_TRUE(pScene->getUI()->getSuspectsButton()->isEnabled()) << c.nOption;
        runFor(1600);
        EXPECT_EQ(bar.getState() == SuspectBar::STATE_SLIDING_OUT, c.bBarHidesLater) << c.nOption;

        // A plain speech clue is quiet unless the option is 0.
        Orn::SmartPtr<CorvaneSpeechCounter> pCup = pScene->getSpeechCounter("clue_cup");
        --pCup->m_nPending;
        ++pCup->m_nWaiting;
        pScene->anticipateSpeech(pScene->m_hItems.get("cup"));
        // A plain speech clue makes the scene busy only under option 0.
        EXPECT_EQ(pScene->isBusy(), c.nOption == 0) << c.nOption;
        // This clears the busy state before the scene is ended.
        pScene->chooseCursor(false);

        // The scene lets go of the bar first, so it holds no pointer to the bar once reset frees
        // it.
        pScene->setSuspectBar(nullptr);
        pBar.reset();
        pScene->endMode();
        frame();
    }
}

TEST_F(SceneBase, ASpeechActionWaitsForItsPopUpAndAMalformedLineFails)
{
    GameScene* pScene = enter();
    Orn::SmartPtr<HOItem> pCup = pScene->m_hItems.get("cup");
    // The Talk action runs with an empty second item; resumeProcessing and one frame then bring
    // its pop-up to the top.
    pScene->runAction(pCup, "Talk", Orn::SmartPtr<HOItem>());
    pScene->resumeProcessing();
    frame();
    SpeechPopup* pPopup = dynamic_cast<SpeechPopup*>(app()->getTopMode());
    ASSERT_TRUE(pPopup);
    // "told" is set by the step after the speech, so it appears only once the pop-up has ended and
    // the scene is top again.
    EXPECT_FALSE(pScene->m_lGlobalConditions.contains("told")) << "the action waits";
    pPopup->endMode();
    runFor(100);
    EXPECT_EQ(app()->getTopMode(), pScene);
    EXPECT_TRUE(pScene->m_lGlobalConditions.contains("told"));

    // Three tokens with no "|", a single token, and "|" in first place each fail.
    for (const char* pszLine : { "a b c", "a", "| a b" }) {
        EXPECT_NE(thrownMessage([&] {
            // The delete frees the pop-up if no exception is thrown, so a failing case does not
            // leak it.
            delete pScene->createSpeechPopup(Orn::String(pszLine).split());
        }).find("Malformed speech line"),
            std::string::npos)
            << pszLine;
    }
    // "|" third: the extra portrait goes to the header.
    std::unique_ptr<SpeechPopup> pHeader(pScene->createSpeechPopup(Orn::String("inspector bob | Look").split()));
    // "inspector bob | Look" makes one page, with bob going to the header.
    EXPECT_EQ(pHeader->getPages().size(), 1);
}
