// The case map: the city map built from the locations file, the map step's
// pin and label, the steps dispatched in turn with the progress saved after
// each, the case's end with its best values, continuing a case (and a saved
// position the case file does not have), the clock running out, and a
// puzzle step's restart.
#include "../support/ThrownMessage.h"
#include "CaseMapTestSupport.h"
#include "DemoPuzzles.h"
#include "SuspectsStageTestSupport.h"
#include "ToVector.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/investigation/CaseStep.h"
#include "corvane2/investigation/CompareMode.h"
#include "corvane2/investigation/EvidenceMode.h"
#include "corvane2/investigation/SuspectsMode.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/profiles/ProfileManager.h"
#include "tessel/core/app/ModeTransition.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kSteps = "suspects ada bob cyd\n"
                           "map map_loc_mill LOC_MILL\n"
                           "scene compare c03_s1\n"
                           "scene compare c03_s2\n"
                           "map map_loc_dock LOC_DOCK 780 560\n"
                           "scene suspects c03_s3\n";

// The map's world with the suspects stage's pictures and texts, the
// stage's file as the scene "c03_s3".
class CaseMaps : public SuspectsStageWorld<CaseMapTest> {
protected:
    CaseMaps()
    {
        setSteps(kSteps);
        setStageFile("c03_s3", joinLines(stageFileLines()));
    }

    // Frames until the compare scene of that name is on top.
    CompareMode* waitForScene(const char* pszName)
    {
        for (int i = 0; i < 200; ++i) {
            CompareMode* pCompare = top<CompareMode>();
            if (pCompare && pCompare->getSceneName() == pszName)
                return pCompare;
            frame();
        }
        ADD_FAILURE() << "no scene " << pszName;
        return nullptr;
    }
    // The scene ends: its one difference is clicked in the upper picture
    // and the scene runs to its end.
    void finishScene(const char* pszName)
    {
        // Compared as a mode: the scene is deleted once it ends.
        GameMode* pScene = waitForScene(pszName);
        ASSERT_TRUE(pScene);
        const Point at = Point(0.0f, 3.0f) + screenPlace(std::string(pszName) == "c03_s1" ? "ev_key" : "ev_cup");
        click(static_cast<int>(at.x), static_cast<int>(at.y));
        for (int i = 0; i < 400 && app()->getTopMode() == pScene; ++i)
            frame();
        ASSERT_NE(app()->getTopMode(), pScene) << pszName << " has not ended";
        frame();
    }
};

} // namespace

TEST_F(CaseMaps, TheMapIsBuiltAndItsFirstStepShowsThePinWithTheLabelUnderIt)
{
    CaseMap* pMap = enterMap();
    ASSERT_EQ(top<CaseMap>(), pMap);
    EXPECT_EQ(pMap->getStep(), 0);
    EXPECT_EQ(pMap->getSteps().size(), 5);
    EXPECT_EQ(pMap->getSuspects().size(), 3);
    // A fresh case: the case state from the case's entry.
    EXPECT_TRUE(player().m_bCaseInProgress);
    EXPECT_EQ(player().m_nCurrentCase, 3);
    EXPECT_EQ(player().m_nHints, 2);
    EXPECT_NEAR(player().m_fCaseTimeLeft, 960.0f, 0.01f);
    // The pin at the mill, the label centred 3 pixels left of the pin's
    // centre and 30 below it, the scroll exactly there.
    ASSERT_TRUE(pMap->getPin());
    EXPECT_EQ(pMap->getPin()->getSequenceName(), Orn::String("active"));
    EXPECT_EQ(pMap->getPin()->getPhysicalBounds().getCenterX(), kPinX + 20);
    EXPECT_EQ(pMap->getLocationLabel()->getPosition(), Point(kPinX + 20 - 3, kPinY + 40 + 30));
    EXPECT_EQ(pMap->getScroll()->getPosition(), Point(kPinX + 20, kPinY + 40 + 30));
    EXPECT_EQ(pMap->getLocationLabel()->getText(), Orn::String("The old mill"));
    // The clouds scroll left and wrap.
    const float fBack = pMap->getSkies()[0]->m_fX;
    runFor(1000);
    EXPECT_LT(pMap->getSkies()[0]->m_fX, fBack);
    EXPECT_EQ(pMap->getSkies()[0]->m_lSprites[1]->getPosition().x, pMap->getSkies()[0]->m_fX + 400.0f);
}

// A place near an edge: the name is held inside the map and the scroll
// goes where its name goes, 3 pixels right of the name's centre as it
// stands for a place in the middle.
TEST_F(CaseMaps, TheScrollStandsBehindItsNameNearEveryEdge)
{
    CaseMap* pMap = enterMap();
    const struct {
        const char* pszWhere;
        Point target;
    } places[] = { { "middle", Point(400, 300) }, { "right", Point(790, 300) }, { "left", Point(150, 300) },
        { "bottom", Point(400, 590) }, { "top", Point(400, 20) }, { "bottom right", Point(795, 595) },
        { "bottom left", Point(100, 560) } };
    for (const auto& place : places) {
        pMap->showLocationLabel("The old mill", place.target);
        const Point label = pMap->getLocationLabel()->getPosition();
        const int nHalf = pMap->getLocationLabel()->getFixedWidth() / 2;
        EXPECT_LE(label.x + nHalf, 800.0f) << place.pszWhere;
        EXPECT_GE(label.x, 167.0f) << place.pszWhere;
        EXPECT_LE(label.y, 522.0f) << place.pszWhere;
        EXPECT_EQ(pMap->getScroll()->getPosition(), Point(label.x + 3, label.y)) << place.pszWhere;
    }
}

// However long the name, it stands on the scroll's flat middle: the scroll
// grows with the name, its rolled ends (9 of the picture's 80 pixels a
// side) stretching with it, and the name keeps clear of both, in the
// middle of the map as by its right edge.
TEST_F(CaseMaps, TheNameStandsBetweenTheScrollsRolledEnds)
{
    CaseMap* pMap = enterMap();
    for (const char* pszName : { "Dock", "The Harbour", "The Museum of Curiosities" }) {
        for (const Point& target : { Point(400, 300), Point(790, 560) }) {
            SCOPED_TRACE(std::string(pszName) + " at x " + std::to_string(static_cast<int>(target.x)));
            pMap->showLocationLabel(pszName, target);
            const Rect scroll = pMap->getScroll()->getPhysicalBounds();
            const float fEnd = static_cast<float>(scroll.getWidth()) * 9.0f / 80.0f;
            Label& label = *pMap->getLocationLabel();
            // The label's picture less its padding is the box the text is
            // drawn in.
            const Rect picture = label.getPhysicalBounds();
            const int nPadding = label.getPadding();
            EXPECT_GE(static_cast<float>(picture.getLeft() + nPadding), static_cast<float>(scroll.getLeft()) + fEnd);
            EXPECT_LE(static_cast<float>(picture.getRight() - nPadding), static_cast<float>(scroll.getRight()) - fEnd);
            EXPECT_GE(label.getFont()->getSize(), CaseMap::LABEL_MIN_FONT_SIZE);
            for (const Orn::String& sLine : label.getFont()->wrapLines(pszName, label.getFixedWidth()))
                EXPECT_LT(label.getFont()->getTextWidth(sLine.getBuffer()), label.getFixedWidth()) << sLine.getBuffer();
        }
    }
}

TEST_F(CaseMaps, StepsRunInTurnSavingAfterEachAndTheLastEndsTheCase)
{
    CaseMap* pMap = enterMap();
    // The pin takes the pointer's hover.
    Rect pin = pMap->getPin()->getPhysicalBounds();
    m_pPlatform->queueEvent([this, pin] { app()->mouseMove(pin.getCenterX(), pin.getCenterY(), true); });
    frame();
    EXPECT_EQ(pMap->getPin()->getSequenceName(), Orn::String("selected"));
    // A click beside the pin does nothing; on it, the scene after a map
    // step comes behind a fade to black.
    click(700, 100);
    EXPECT_EQ(pMap->getStep(), 0);
    clickPin(pMap);
    EXPECT_TRUE(top<ModeTransition>());
    CompareMode* pEvidence = waitForScene("c03_s1");
    ASSERT_TRUE(pEvidence);
    EXPECT_EQ(pEvidence->getSuspectBar(), pMap->getSuspectBar());
    EXPECT_EQ(pMap->getSuspectBar()->getOwner(), pEvidence);
    EXPECT_FALSE(pMap->getPin());
    // A suspect revealed in the scene is saved with the next step.
    pMap->getSuspects()[1]->m_bRevealed = true;
    pMap->getSuspects()[1]->m_sRevealText = "Seen at the mill";
    finishScene("c03_s1");
    // Two scenes in a row: the second comes at once, the position saved.
    CompareMode* pCompare = top<CompareMode>();
    ASSERT_TRUE(pCompare);
    EXPECT_EQ(pCompare->getSceneName(), Orn::String("c03_s2"));
    EXPECT_EQ(pMap->getStep(), 2);
    EXPECT_EQ(player().m_nCaseStep, 2);
    EXPECT_EQ(toVector(player().m_lRevealedSuspects), std::vector<int>({ 1 }));
    EXPECT_EQ(toVector(player().m_lRevealedSuspectTexts), std::vector<std::string>({ "Seen at the mill" }));
    const int nFirstScore = player().m_nCaseScore;
    EXPECT_GT(nFirstScore, 0);
    EXPECT_TRUE(fileTable().hasKey(ProfileManager::SETTING_KEY));

    // The dock's label at its given point, kept inside the screen and above
    // the suspect bar; the scroll behind it.
    finishScene("c03_s2");
    ASSERT_EQ(top<CaseMap>(), pMap);
    EXPECT_EQ(pMap->getStep(), 3);
    const int nWidth = pMap->getScroll()->getPhysicalBounds().getWidth();
    EXPECT_EQ(pMap->getLocationLabel()->getPosition(), Point(800 - nWidth / 2, 522));
    EXPECT_EQ(pMap->getScroll()->getPosition(), Point(800 - nWidth / 2 + 3, 522));
    EXPECT_EQ(player().m_nCaseStep, 3);

    const int nBeforeStage = player().m_nCaseScore;
    EXPECT_GT(nBeforeStage, nFirstScore);
    // The suspects stage of the step, with the case's suspects and bar,
    // played to its end.
    clickPin(pMap);
    SuspectsMode* pStage = nullptr;
    ASSERT_TRUE(runUntil([&] { return (pStage = top<SuspectsMode>()) != nullptr; }, 3000));
    EXPECT_EQ(pStage->getScene(), Orn::String("c03_s3"));
    EXPECT_EQ(pStage->getSuspects().size(), 3);
    EXPECT_EQ(pMap->getSuspectBar()->getOwner(), pStage);
    ASSERT_TRUE(playToTheEnd(pStage));
    const int nScore = player().m_nCaseScore;
    EXPECT_GE(nScore, nBeforeStage);
    ASSERT_TRUE(runUntil([this] { return !top<SuspectsMode>(); }, 6000));
    frame();
    // The end: best values, just completed, the case state reset, the map
    // gone.
    EXPECT_NE(top<CaseMap>(), pMap);
    const int i = CorvaneProfile::caseIndex(3);
    EXPECT_EQ(player().m_anBestScore[i], nScore);
    EXPECT_EQ(player().m_nTotalScore, nScore);
    EXPECT_TRUE(player().m_abCaseCompleted[i]);
    EXPECT_TRUE(m_case.m_bJustCompleted);
    EXPECT_FALSE(player().m_bCaseInProgress);
}

TEST_F(CaseMaps, AnEvidenceStepPlaysTheEvidenceSceneAndItsEndMovesTheCaseOn)
{
    setSteps("suspects bob cyd\nmap map_loc_mill LOC_MILL\nscene evidence ev_scene\nscene compare c03_s2\n");
    CaseMap* pMap = enterMap();
    clickPin(pMap);
    EvidenceMode* pScene = nullptr;
    for (int i = 0; i < 200 && !pScene; ++i) {
        frame();
        pScene = top<EvidenceMode>();
    }
    ASSERT_TRUE(pScene);
    EXPECT_EQ(pScene->getSceneName(), Orn::String("ev_scene"));
    EXPECT_EQ(pScene->getSuspects().size(), 2);
    EXPECT_EQ(pMap->getSuspectBar()->getOwner(), pScene);
    // Every listed item found: the scene ends and the next step comes.
    for (const char* pszItem : { "ev_key", "ev_cup", "ev_hat", "ev_glass", "ev_letter", "ev_glove", "ev_watch" }) {
        runFor(1200);
        // A told clue's pop-up goes first.
        while (!top<EvidenceMode>() && top<GameMode>() != pMap && !top<CompareMode>()) {
            key(KeyReturn);
            runFor(300);
        }
        if (top<EvidenceMode>())
            clickItem(pszItem);
    }
    ASSERT_TRUE(waitForScene("c03_s2"));
    EXPECT_EQ(pMap->getStep(), 2);
    EXPECT_GT(player().m_nCaseScore, 0);
    EXPECT_EQ(player().m_nCaseStep, 2);
}

// A map whose scene maker a test can call with a kind of its own.
class SceneMakingMap : public CaseMap {
public:
    using CaseMap::CaseMap;
    using CaseMap::createScene;
};

TEST_F(CaseMaps, AScreenIsMadeOnlyForTheKindsTheStepFileAdmits)
{
    SceneMakingMap* pMap = new SceneMakingMap(&m_case);
    app()->pushMode(pMap);
    frame();
    GameMode* pScene = pMap->createScene("compare", "c03_s1");
    EXPECT_TRUE(dynamic_cast<CompareMode*>(pScene));
    delete pScene;
    const std::string sMessage = thrownMessage([&] { delete pMap->createScene("cutscene", "c03_s1"); });
    EXPECT_NE(sMessage.find("No screen for the scene kind 'cutscene'"), std::string::npos) << sMessage;
}

TEST_F(CaseMaps, ASceneDroppedWithItsFadeBeforeEnteringLeavesTheSuspectBarWithTheMap)
{
    CaseMap* pMap = enterMap();
    clickPin(pMap);
    ASSERT_TRUE(top<ModeTransition>());
    // Left through the menu while the fade still runs: the scene it was to
    // bring goes with it, never entered.
    pMap->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    EXPECT_EQ(pMap->getSuspectBar()->getOwner(), pMap);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_EQ(player().m_nCaseStep, 1);
}

TEST_F(CaseMaps, TheCasesEndRaisesTheBestScoreAndLowersTheBestTimeOnlyWhenBetter)
{
    setSteps("scene compare c03_s1\n");
    struct Case {
        int nStoredScore, nStoredTime, nScoreBefore;
        float fTimeLeft;
        int nScore, nTime;
    };
    // The scene's one find earns 450 (a quick first find), and the scene
    // takes a second more off the clock.
    const Case aCases[] = {
        { 500, 900, 100, 660.0f, 550, 301 },
        { 5000, 200, 100, 660.0f, 5000, 200 },
    };
    const int i = CorvaneProfile::caseIndex(3);
    for (const Case& c : aCases) {
        player().m_anBestScore[i] = c.nStoredScore;
        player().m_anBestTime[i] = c.nStoredTime;
        CaseMap* pMap = enterMap();
        (void)pMap;
        player().m_nCaseScore = c.nScoreBefore;
        player().m_fCaseTimeLeft = c.fTimeLeft;
        finishScene("c03_s1");
        EXPECT_EQ(player().m_anBestScore[i], c.nScore) << c.nStoredScore;
        EXPECT_EQ(player().m_anBestTime[i], c.nTime) << c.nStoredTime;
    }
}

TEST_F(CaseMaps, ContinuingRestoresTheStepAndTheRevealedSuspectsInTheirOrder)
{
    for (const char* pszName : { "ada_sm", "bob_sm", "cyd_sm" })
        addPicture(pszName, 60, 60);
    player().startCase(3, 960, 2);
    player().m_bCaseInProgress = true;
    player().m_nCaseStep = 3;
    player().m_lRevealedSuspects = Orn::List<int>({ 2, 0 });
    player().m_lRevealedSuspectTexts = Orn::List<Orn::String>({ "By the dock", "At the mill" });
    player().m_nCaseScore = 2000;
    CaseMap* pMap = enterMap();
    EXPECT_EQ(pMap->getStep(), 3);
    EXPECT_EQ(pMap->getLocationLabel()->getText(), Orn::String("The dock"));
    EXPECT_EQ(player().m_nCaseScore, 2000);
    Suspect* pAda = pMap->getSuspects()[0];
    Suspect* pCyd = pMap->getSuspects()[2];
    EXPECT_TRUE(pCyd->m_bRevealed);
    EXPECT_EQ(pCyd->m_sRevealText, Orn::String("By the dock"));
    EXPECT_EQ(pAda->m_sRevealText, Orn::String("At the mill"));
    EXPECT_FALSE(pMap->getSuspects()[1]->m_bRevealed);
    // The portraits in the profile's order: cyd in the first slot.
    const Orn::List<Orn::SmartPtr<Sprite>>& portraits = pMap->getSuspectBar()->getPortraits();
    ASSERT_EQ(portraits.size(), 2);
    EXPECT_EQ(portraits[0]->getPosition().x, pMap->getSuspectSlotPosition(0).x);
    EXPECT_EQ(portraits[1]->getPosition().x, pMap->getSuspectSlotPosition(1).x);
}

TEST_F(CaseMaps, ASavedPositionTheCaseDoesNotHaveRestartsTheCase)
{
    struct Case {
        int nStep;
        std::vector<int> revealed;
    };
    const Case aCases[] = { { 5, {} }, { -1, {} }, { 1, { 0, 3 } }, { 1, { -2 } } };
    for (const Case& c : aCases) {
        player().startCase(3, 960, 2);
        player().m_bCaseInProgress = true;
        player().m_nCaseStep = c.nStep;
        player().m_nCaseScore = 2000;
        player().m_lRevealedSuspects.clear();
        player().m_lRevealedSuspectTexts.clear();
        for (int n : c.revealed) {
            player().m_lRevealedSuspects.append(n);
            player().m_lRevealedSuspectTexts.append("text");
        }
        CaseMap* pMap = enterMap();
        EXPECT_EQ(pMap->getStep(), 0) << c.nStep;
        EXPECT_EQ(player().m_nCaseScore, 0) << c.nStep;
        EXPECT_TRUE(player().m_lRevealedSuspects.isEmpty()) << c.nStep;
        for (Suspect* pSuspect : pMap->getSuspects())
            EXPECT_FALSE(pSuspect->m_bRevealed);
        pMap->endMode();
        frame();
    }
    EXPECT_TRUE(readFile(m_temp.file("test.log")).find("the case starts again") != std::string::npos);
}

TEST_F(CaseMaps, RunningOutOfTimeInAStepResetsTheCaseOnTheMap)
{
    addPicture("popup_times_up", 420, 320);
    addButtonFaces("cpd_btn_ok_", 128, 42);
    setSteps("map map_loc_mill LOC_MILL\nscene compare c03_s1\nscene compare c03_s2\n");
    CaseMap* pMap = enterMap();
    clickPin(pMap);
    ASSERT_TRUE(waitForScene("c03_s1"));
    player().m_fCaseTimeLeft = 0.5f;
    for (int n = 0; n < 100 && !top<CVDlgOutOfTime>(); ++n)
        frame();
    ASSERT_TRUE(top<CVDlgOutOfTime>());
    key(KeyReturn);
    runFor(100);
    // The scene and the map are gone, the case starts afresh next time.
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_FALSE(player().m_bCaseInProgress);
    EXPECT_EQ(player().m_nCaseScore, 0);
}

// A puzzle step's puzzle under the map, wearing the game's chrome.
class CaseMapPuzzles : public CaseMaps {
protected:
    CaseMapPuzzles()
    {
        demopuzzles::addPictures(m_factory);
        demopuzzles::addSounds(m_samples);
        demopuzzles::addChromeEmitters([this](const char* pszName, const char* pszText) { addText(pszName, pszText); });
        addText("kalistatue.txt", demopuzzles::script("kalistatue"));
        addPicture("popup_times_up", 420, 320);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        setSteps("minigame kalistatue c03_statue kalistatue.txt\nscene compare c03_s1\n");
    }
    static CVPuzzleModeCustomizer* chromeOf(PuzzleMode* pPuzzle)
    {
        return dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzle->getCustomizer());
    }
    // Each arm clicked in its box in turn: arms 1 and 5 once, 2 and 6
    // twice, 3 and 7 three times solve the statue.
    void twistArms(const std::vector<int>& arms)
    {
        for (int nArm : arms) {
            click(nArm < 4 ? 20 : 180, 50 * (nArm % 4) + 20);
            frame();
        }
    }
    // The statue on top once a puzzle has come.
    PuzzleArms* waitForStatue()
    {
        PuzzleArms* pStatue = nullptr;
        for (int i = 0; i < 200 && !(pStatue = top<PuzzleArms>()); ++i)
            frame();
        return pStatue;
    }
};

TEST_F(CaseMapPuzzles, TheChromesResetRunsTheStepAgainAndThePuzzlesEndMovesTheCaseOn)
{
    CaseMap* pMap = enterMap();
    PuzzleMode* pFirst = top<PuzzleMode>();
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pMap->getPuzzle(), pFirst);
    ASSERT_TRUE(chromeOf(pFirst));
    // The chrome's reset button: the same step, a fresh puzzle, no step
    // further, nothing saved as moved on.
    clickOn(chromeOf(pFirst)->getResetButton());
    frame();
    PuzzleMode* pSecond = top<PuzzleMode>();
    ASSERT_TRUE(pSecond);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(pMap->getPuzzle(), pSecond);
    EXPECT_EQ(pMap->getStep(), 0);
    EXPECT_EQ(player().m_nCaseStep, 0);
    EXPECT_EQ(pMap->getSuspectBar()->getOwner(), pSecond);
    // The puzzle's solve moves the case on. Compared as a mode: the puzzle
    // is deleted once it ends.
    GameMode* pSecondMode = pSecond;
    pSecond->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    ASSERT_TRUE(runUntil([&] { return app()->getTopMode() != pSecondMode; }, 8000));
    frame();
    ASSERT_TRUE(waitForScene("c03_s1"));
    EXPECT_EQ(pMap->getStep(), 1);
    EXPECT_EQ(player().m_nCaseStep, 1);
    EXPECT_FALSE(pMap->getPuzzle());
    EXPECT_EQ(thrownMessage([&] { pMap->restartPuzzle(); }), "Assertion failed : m_pPuzzleMode");
}

TEST_F(CaseMapPuzzles, TheClockRunningOutInAPuzzleAsksOnceAndTheMapResetsTheCase)
{
    player().m_bTimedPlay = true;
    CaseMap* pMap = enterMap();
    PuzzleMode* pPuzzle = top<PuzzleMode>();
    ASSERT_TRUE(pPuzzle);
    player().m_nCaseScore = 700;
    player().m_fCaseTimeLeft = 0.05f;
    runFor(500);
    CVDlgOutOfTime* pDialog = top<CVDlgOutOfTime>();
    ASSERT_TRUE(pDialog);
    // Once: the clock holds at 0 and takes each frame off again.
    const int nModes = app()->getModeCount();
    runFor(500);
    EXPECT_EQ(app()->getModeCount(), nModes);
    EXPECT_EQ(timesPlayed("sfx_out_of_time"), 1);
    // Answered: the puzzle goes, the map resets the case and closes.
    key(KeyReturn);
    runFor(300);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_FALSE(player().m_bCaseInProgress);
    EXPECT_EQ(player().m_nCaseScore, 0);
    EXPECT_EQ(player().m_nCaseStep, 0);
    (void)pMap;
}

// A case puzzle left unsolved keeps the case at its step: the statue as the
// case's first step (no place on the map), and after a map step as its last
// (whose end must not come without the statue).
class UnsolvedPuzzles : public CaseMapPuzzles {
protected:
    struct Course {
        const char* pszSteps;
        int nStatueStep;
    };
    const std::vector<Course> m_courses = {
        { "minigame kalistatue c03_statue kalistatue.txt\nscene compare c03_s1\n", 0 },
        { "map map_loc_mill LOC_MILL\nminigame kalistatue c03_statue kalistatue.txt\n", 1 },
    };
    const int m_nCase = CorvaneProfile::caseIndex(3);

    // A fresh case of the course's steps on the map, walked to the statue.
    PuzzleArms* toTheStatue(const Course& c, CaseMap*& pMap)
    {
        setSteps(c.pszSteps);
        pMap = enterMap();
        if (c.nStatueStep == 1)
            clickPin(pMap);
        return waitForStatue();
    }
    // The statue, solved or skipped, closes and the case moves on: to its
    // end after the last step, else to the scene (and the case is left).
    // Compared as a mode: the statue is deleted once it ends.
    void expectMovedOn(const Course& c, CaseMap* pMap, GameMode* pStatue)
    {
        ASSERT_TRUE(runUntil([&] { return app()->getTopMode() != pStatue; }, 8000)) << "the statue closes";
        frame();
        if (c.nStatueStep == 1) {
            EXPECT_TRUE(player().m_abCaseCompleted[m_nCase]);
            EXPECT_NE(top<CaseMap>(), pMap);
        } else {
            ASSERT_TRUE(waitForScene("c03_s1"));
            EXPECT_EQ(pMap->getStep(), 1);
            EXPECT_EQ(player().m_nCaseStep, 1);
            pMap->onCallback(CVInGameMenu::ID_SAVE, nullptr);
            frame();
        }
        player().resetCaseState();
    }
};

// Solve later: the map keeps the step, saved there; the puzzle's place shows
// again and a click on it brings back the very puzzle with its arm still
// turned (with no place, it comes back by itself); only its solve moves on.
TEST_F(UnsolvedPuzzles, APuzzleLeftForLaterComesBackAsItWasLeftBeforeTheCaseGoesOn)
{
    for (const Course& c : m_courses) {
        SCOPED_TRACE(c.pszSteps);
        CaseMap* pMap = nullptr;
        PuzzleArms* pStatue = toTheStatue(c, pMap);
        ASSERT_TRUE(pStatue);
        twistArms({ 1 });
        ASSERT_EQ(pStatue->getPositions()[1], 1);
        clickOn(chromeOf(pStatue)->getSolveLaterButton());
        EXPECT_EQ(pMap->getStep(), c.nStatueStep);
        EXPECT_EQ(player().m_nCaseStep, c.nStatueStep);
        EXPECT_TRUE(player().m_bCaseInProgress);
        EXPECT_FALSE(player().m_abCaseCompleted[m_nCase]);
        EXPECT_EQ(player().m_anBestScore[m_nCase], 0);
        if (c.nStatueStep == 1) {
            // The mill's pin stays until it is clicked.
            EXPECT_EQ(top<CaseMap>(), pMap);
            EXPECT_FALSE(pMap->getPuzzle());
            ASSERT_TRUE(pMap->getPin());
            EXPECT_EQ(pMap->getLocationLabel()->getText(), Orn::String("The old mill"));
            runFor(500);
            EXPECT_EQ(top<CaseMap>(), pMap);
            clickPin(pMap);
        }
        ASSERT_EQ(waitForStatue(), pStatue);
        EXPECT_EQ(pMap->getPuzzle(), static_cast<PuzzleMode*>(pStatue));
        EXPECT_EQ(pStatue->getPositions()[1], 1);
        EXPECT_FALSE(pMap->getPin());
        twistArms({ 2, 2, 3, 3, 3, 5, 6, 6, 7, 7, 7 });
        expectMovedOn(c, pMap, pStatue);
    }
}

// The puzzle's pause menu's Save leaves the case at the puzzle's step; the
// continued case starts the puzzle again, and its skip moves the case on.
TEST_F(UnsolvedPuzzles, LeavingFromAPuzzlesPauseMenuKeepsTheCaseAtThePuzzle)
{
    for (const Course& c : m_courses) {
        SCOPED_TRACE(c.pszSteps);
        CaseMap* pMap = nullptr;
        ASSERT_TRUE(toTheStatue(c, pMap));
        key(KeyEscape);
        CVInGameMenu* pMenu = top<CVInGameMenu>();
        ASSERT_TRUE(pMenu);
        pMenu->onCallback(CVInGameMenu::ID_SAVE, nullptr);
        runFor(100);
        EXPECT_EQ(app()->getTopMode(), m_pScreen);
        EXPECT_TRUE(player().m_bCaseInProgress);
        EXPECT_EQ(player().m_nCaseStep, c.nStatueStep);
        EXPECT_FALSE(player().m_abCaseCompleted[m_nCase]);

        pMap = enterMap();
        EXPECT_EQ(pMap->getStep(), c.nStatueStep);
        PuzzleArms* pAgain = waitForStatue();
        ASSERT_TRUE(pAgain);
        EXPECT_EQ(pMap->getPuzzle(), static_cast<PuzzleMode*>(pAgain));
        pAgain->onCallback(PuzzleMode::CB_SKIP, nullptr);
        expectMovedOn(c, pMap, pAgain);
    }
}

// Leaving from a puzzle's pause menu keeps the seconds its skip timer has
// run, in the profile and in the stored players, as solve later does: the
// continued case brings the puzzle back with its skip timer where it was.
TEST_F(UnsolvedPuzzles, LeavingFromAPuzzlesPauseMenuKeepsItsSkipTimeForTheContinuedCase)
{
    CaseMap* pMap = nullptr;
    PuzzleArms* pStatue = toTheStatue(m_courses[0], pMap);
    ASSERT_TRUE(pStatue && chromeOf(pStatue)->getSkipTimer());
    chromeOf(pStatue)->getSkipTimer()->setElapsed(33.6f);
    key(KeyEscape);
    ASSERT_TRUE(top<CVInGameMenu>());
    top<CVInGameMenu>()->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    runFor(100);
    ASSERT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_EQ(player().m_nSkipElapsed, 33);
    CorvaneProfileManager stored;
    stored.load();
    ASSERT_TRUE(stored.getGameProfile("anna"));
    EXPECT_EQ(stored.getGameProfile("anna")->m_nSkipElapsed, 33);

    pMap = enterMap();
    PuzzleArms* pAgain = waitForStatue();
    ASSERT_TRUE(pAgain && chromeOf(pAgain)->getSkipTimer());
    EXPECT_GE(chromeOf(pAgain)->getSkipTimer()->getElapsed(), 33.0f);
    EXPECT_LT(chromeOf(pAgain)->getSkipTimer()->getElapsed(), 40.0f);
    pAgain->onCallback(PuzzleMode::CB_SKIP, nullptr);
    expectMovedOn(m_courses[0], pMap, pAgain);
}

TEST_F(CaseMaps, ALocationFontThatCannotReachItsSizeStopsAtTheWidestLabelWithAWarning)
{
    std::string sTheme = "buttonimage normal face\nbuttonstyle TooltipRight\nbuttonimage normal rowface\n";
    for (const char* pszFont : { "Theme::Default", "Theme::Button", "Theme::DialogTitle" })
        sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
    sTheme += "font Corvane::CurLocation\n{\n  class TrueType oldstyle.TTF 10\n}\n";
    addText("small.theme", sTheme);
    app()->setTheme("small.theme");
    CaseMap* pMap = enterMap();
    EXPECT_EQ(pMap->getScroll()->getPhysicalBounds().getWidth(), CaseMap::SCROLL_MAX_WIDTH);
    EXPECT_TRUE(
        readFile(m_temp.file("test.log")).find("Location name 'The old mill' does not fit") != std::string::npos);
}

// The demo case's course in the test world: the evidence scene, the compare
// scene, the statue and the suspects stage, each reached from its place on
// the map, in timed play.
const char* const kWholeCase = "suspects ada bob cyd\n"
                               "map map_loc_mill LOC_MILL\n"
                               "scene evidence ev_scene\n"
                               "map map_loc_dock LOC_DOCK\n"
                               "scene compare c03_s2\n"
                               "map map_loc_mill LOC_MILL\n"
                               "minigame kalistatue c03_statue kalistatue.txt\n"
                               "map map_loc_dock LOC_DOCK\n"
                               "scene suspects c03_s3\n";

class WholeCase : public CaseMapPuzzles {
protected:
    WholeCase()
    {
        setSteps(kWholeCase);
        // The glove's clue names ada, a suspect of this case.
        addStrings("SPEECH_ADA inspector | Ada was here.\n");
        player().m_bTimedPlay = true;
    }
    std::string storedProfiles() { return fileTable()[ProfileManager::SETTING_KEY].getBuffer(); }
    // The map at rest on a map step, its step and the player's saved step
    // alike, the profiles on disk changed since the last check.
    void expectSavedAt(CaseMap* pMap, int nStep)
    {
        ASSERT_TRUE(runUntil([&] { return top<CaseMap>() == pMap && pMap->getPin(); }, 3000)) << nStep;
        EXPECT_EQ(pMap->getStep(), nStep);
        EXPECT_EQ(player().m_nCaseStep, nStep);
        EXPECT_TRUE(player().m_bCaseInProgress);
        const std::string sStored = storedProfiles();
        EXPECT_NE(sStored, m_sLastStored) << "saved after the step before " << nStep;
        m_sLastStored = sStored;
    }
    // Every item of the evidence scene found by clicks, the pop-ups of told
    // clues closed.
    void playEvidence(CaseMap* pMap)
    {
        ASSERT_TRUE(runUntil([this] { return top<EvidenceMode>() != nullptr; }, 3000));
        for (const char* pszItem : { "ev_key", "ev_cup", "ev_hat", "ev_glass", "ev_letter", "ev_glove", "ev_watch" }) {
            runFor(1200);
            while (!top<EvidenceMode>() && top<GameMode>() != pMap) {
                key(KeyReturn);
                runFor(300);
            }
            if (top<EvidenceMode>())
                clickItem(pszItem);
        }
    }
    // The statue: arms 1 and 5 once, 2 and 6 twice, 3 and 7 three times,
    // each clicked in its own box.
    void solveStatue()
    {
        ASSERT_TRUE(runUntil([this] { return top<PuzzleMode>() != nullptr; }, 3000));
        twistArms({ 1, 2, 2, 3, 3, 3, 5, 6, 6, 7, 7, 7 });
    }

    std::string m_sLastStored;
};

TEST_F(WholeCase, IsPlayedFromTheMapToItsEndContinuedOnceAndResetWhenTheClockRunsOut)
{
    CaseMap* pMap = enterMap();
    m_sLastStored = storedProfiles();
    clickPin(pMap);
    playEvidence(pMap);
    expectSavedAt(pMap, 2);
    const int nAfterEvidence = player().m_nCaseScore;
    EXPECT_GT(nAfterEvidence, 0);
    const Orn::List<int> revealed = player().m_lRevealedSuspects;
    EXPECT_FALSE(revealed.isEmpty()) << "the glove names ada";

    // Left through the pause menu and continued: the step, the score and
    // the bar as they were.
    pMap->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    runFor(100);
    ASSERT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_TRUE(player().m_bCaseInProgress);
    pMap = enterMap();
    EXPECT_EQ(pMap->getStep(), 2);
    EXPECT_EQ(player().m_nCaseScore, nAfterEvidence);
    EXPECT_EQ(pMap->getSuspectBar()->getPortraits().size(), revealed.size());
    for (int nIndex : revealed)
        EXPECT_TRUE(pMap->getSuspects()[nIndex]->m_bRevealed);
    EXPECT_EQ(pMap->getLocationLabel()->getText(), Orn::String("The dock"));

    clickPin(pMap);
    finishScene("c03_s2");
    expectSavedAt(pMap, 4);

    clickPin(pMap);
    solveStatue();
    ASSERT_TRUE(runUntil([this] { return !top<PuzzleMode>(); }, 8000)) << "the solved statue closes";
    expectSavedAt(pMap, 6);
    EXPECT_FALSE(pMap->getPuzzle());

    clickPin(pMap);
    SuspectsMode* pStage = nullptr;
    ASSERT_TRUE(runUntil([&] { return (pStage = top<SuspectsMode>()) != nullptr; }, 3000));
    ASSERT_TRUE(playToTheEnd(pStage));
    // The clock runs in the stage until it closes, and not on the map.
    float fTimeLeft = player().m_fCaseTimeLeft;
    int nScore = player().m_nCaseScore;
    for (int n = 0; n < 1000 && top<SuspectsMode>(); ++n) {
        fTimeLeft = player().m_fCaseTimeLeft;
        nScore = player().m_nCaseScore;
        frame();
    }
    runFor(100);
    EXPECT_NE(top<CaseMap>(), pMap);
    const int i = CorvaneProfile::caseIndex(3);
    EXPECT_EQ(player().m_anBestScore[i], nScore);
    EXPECT_NEAR(player().m_anBestTime[i], 960 - static_cast<int>(fTimeLeft), 1);
    EXPECT_TRUE(player().m_abCaseCompleted[i]);
    EXPECT_FALSE(player().m_bCaseInProgress);
    EXPECT_NE(storedProfiles(), m_sLastStored);

    // Played again, the clock running out in the first scene: the time's-up
    // dialog, and the map resets the case.
    pMap = enterMap();
    EXPECT_EQ(pMap->getStep(), 0);
    clickPin(pMap);
    ASSERT_TRUE(runUntil([this] { return top<EvidenceMode>() != nullptr; }, 3000));
    player().m_fCaseTimeLeft = 0.05f;
    ASSERT_TRUE(runUntil([this] { return top<CVDlgOutOfTime>() != nullptr; }, 1000));
    key(KeyReturn);
    runFor(300);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_FALSE(player().m_bCaseInProgress);
    EXPECT_EQ(player().m_nCaseScore, 0);
    EXPECT_EQ(player().m_anBestScore[i], nScore) << "the best values stay";
}
