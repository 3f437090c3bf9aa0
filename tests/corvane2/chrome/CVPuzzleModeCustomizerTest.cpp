// The game's puzzle chrome: buttons laid out from the puzzle's background,
// the skip timer carried in the player's profile across solve later and
// shown by its fill, the case clock running out once, the start click
// picture holding the input, the stars of a win, the hint pop-up and its
// step suffix, and the reset asking the case map.
#include "PuzzleChromeTestSupport.h"

#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/hud/UIManager.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/talk/PuzzleHint.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/ui/widgets/CustomButton.h"

#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class PuzzleChrome : public PuzzleChromeTest {};

const char* const kScript400 = "offset 100 50\nbackground bg400 10 20\ntarget target 50 50\n";

TEST_F(PuzzleChrome, TheFirstBackgroundLaysTheButtonsOutAroundItKeptOnTheScreen)
{
    // The frame: 400 x 300 at (10, 20) plus the offset (100, 50), so left
    // 110, top 70, right 510, bottom 370.
    TargetPuzzle* pPuzzle = start(std::string(kScript400) + "background bg750 0 0\n");
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    EXPECT_EQ(pChrome->getFrame(), Rect(110, 70, 510, 370));
    EXPECT_EQ(placeOf(pChrome->getSkipButton()), "402,336");
    EXPECT_EQ(placeOf(pChrome->getSolveLaterButton()), "464,45");
    // The hint would stand left of the chrome's column: kept at 140.
    EXPECT_EQ(placeOf(pChrome->getHintButton()), "140,336");
    EXPECT_EQ(placeOf(pChrome->getResetButton()), "238,336");
    EXPECT_EQ(placeOf(pChrome->getSkipFill()), placeOf(pChrome->getSkipButton()));

    // No background: the buttons stay where they were made. A background
    // at the screen's bottom right keeps them on the screen.
    pPuzzle->endMode();
    frame();
    TargetPuzzle* pBare = start("target target 50 50\n", nullptr, "standin", "bare");
    CVPuzzleModeCustomizer* pBareChrome = chromeOf(pBare);
    EXPECT_EQ(placeOf(pBareChrome->getSolveLaterButton()), "220,563");
    EXPECT_EQ(placeOf(pBareChrome->getSkipButton()), "140,563");
    EXPECT_EQ(placeOf(pBareChrome->getHintButton()), "140,200");
    EXPECT_EQ(placeOf(pBareChrome->getResetButton()), "140,150");
    pBare->endMode();
    frame();
    TargetPuzzle* pLow = start("Background bg750 600 560\n", nullptr, "standin", "low");
    CVPuzzleModeCustomizer* pLowChrome = chromeOf(pLow);
    // Skip (80 x 30): x at most 795 - 80, y at most 583 - 30.
    EXPECT_EQ(placeOf(pLowChrome->getSkipButton()), "715,553");
}

TEST_F(PuzzleChrome, SolveLaterStoresTheSkipTimersWholeSecondsAndTheNextVisitGoesOnFromThem)
{
    player().m_nSkipElapsed = 0;
    TargetPuzzle* pPuzzle = start(kScript400);
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    // The skip button starts disabled at half alpha while its timer runs.
    ASSERT_TRUE(pChrome->getSkipTimer());
    EXPECT_FALSE(pChrome->getSkipButton()->isEnabled());
    EXPECT_FLOAT_EQ(pChrome->getSkipButton()->getAlpha(), 0.5f);
    pChrome->getSkipTimer()->setElapsed(45.7f);
    clickOn(pChrome->getSolveLaterButton());
    EXPECT_EQ(player().m_nSkipElapsed, 45);
    EXPECT_NE(std::find(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), 502), m_pScreen->m_heard.end());

    // Reopened: the count goes on from 45 s, and 15 s later the skip button
    // can be used.
    pPuzzle->endMode();
    frame();
    TargetPuzzle* pAgain = start(kScript400, nullptr, "standin", "again");
    CVPuzzleModeCustomizer* pAgainChrome = chromeOf(pAgain);
    ASSERT_TRUE(pAgainChrome->getSkipTimer());
    EXPECT_FLOAT_EQ(pAgainChrome->getSkipTimer()->getElapsed() >= 45.0f, true);
    runFor(14000);
    EXPECT_FALSE(pAgainChrome->getSkipButton()->isEnabled());
    runFor(1500);
    EXPECT_TRUE(pAgainChrome->getSkipButton()->isEnabled());
    EXPECT_FLOAT_EQ(pAgainChrome->getSkipButton()->getAlpha(), 1.0f);

    // Left after that: the full time is stored; a skip clears it.
    clickOn(pAgainChrome->getSolveLaterButton());
    EXPECT_EQ(player().m_nSkipElapsed, 60);
    m_pScreen->m_heard.clear();
    pAgainChrome->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_EQ(player().m_nSkipElapsed, 0);
    EXPECT_EQ(m_pScreen->m_heard, (std::vector<int> { 56, 503 }));
}

// The fill shows the left part of the pressed face, 20 % of its width at
// once and 80 % at the end, its width following the timer; its picture is
// cut again only when that width changes, not every frame.
TEST_F(PuzzleChrome, TheSkipFillFollowsTheTimerAndIsCutAgainOnlyWhenItsWidthChanges)
{
    player().m_nSkipElapsed = 30;
    TargetPuzzle* pPuzzle = start(kScript400);
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    Orn::SmartPtr<Sprite> pFill = pChrome->getSkipFill();
    ASSERT_TRUE(pFill && pChrome->getSkipTimer());
    Orn::SmartPtr<Image> pLast = pFill->getImage();
    ASSERT_TRUE(pLast);
    int nCuts = 0, nWidthChanges = 0;
    for (int i = 0; i < 400; ++i) {
        frame();
        Orn::SmartPtr<Image> pShown = pFill->getImage();
        ASSERT_TRUE(pShown);
        // The skip face is 80 x 30.
        const float fElapsed = pChrome->getSkipTimer()->getElapsed();
        ASSERT_EQ(pShown->getWidth(), static_cast<int>(80 * (0.2f + 0.6f * (fElapsed / 60.0f)))) << fElapsed;
        EXPECT_EQ(pShown->getHeight(), 30);
        nCuts += pShown != pLast ? 1 : 0;
        nWidthChanges += pShown->getWidth() != pLast->getWidth() ? 1 : 0;
        pLast = pShown;
    }
    EXPECT_GT(pChrome->getSkipTimer()->getElapsed(), 35.0f);
    EXPECT_GE(nWidthChanges, 4);
    EXPECT_EQ(nCuts, nWidthChanges);
    EXPECT_FLOAT_EQ(pFill->getAlpha(), 1.0f);
    EXPECT_EQ(placeOf(pFill), placeOf(pChrome->getSkipButton()));
}

TEST_F(PuzzleChrome, RunningOutOfTimeEndsThePuzzleOnceOrAsksTheCaseMapsDialogOnce)
{
    // Under a screen that is not the case map: 502 at once, no sound.
    player().m_bTimedPlay = true;
    TargetPuzzle* pPuzzle = start(kScript400);
    player().m_fCaseTimeLeft = 0.01f;
    m_pScreen->m_heard.clear();
    runFor(500);
    EXPECT_TRUE(chromeOf(pPuzzle)->isOutOfTime());
    EXPECT_EQ(std::count(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), 502), 1);
    EXPECT_EQ(timesPlayed("sfx_out_of_time"), 0);
    pPuzzle->endMode();
    frame();

    // Under the case map: the time's-up dialog, once, with its sound.
    CaseMapStandIn map;
    TargetPuzzle* pMapPuzzle = start(kScript400, &map, "standin", "map");
    player().m_fCaseTimeLeft = 0.01f;
    runFor(500);
    CVDlgOutOfTime* pDialog = top<CVDlgOutOfTime>();
    ASSERT_TRUE(pDialog);
    EXPECT_EQ(timesPlayed("sfx_out_of_time"), 1);
    int nModes = app()->getModeCount();
    runFor(500);
    EXPECT_EQ(app()->getModeCount(), nModes);
    EXPECT_EQ(timesPlayed("sfx_out_of_time"), 1);
    EXPECT_TRUE(map.m_heard.empty()) << "the puzzle is still there";
    EXPECT_EQ(pMapPuzzle->getLastAction(), PuzzleMode::CB_NONE);
}

TEST_F(PuzzleChrome, AStartPictureHoldsTheInputUntilItsOpaquePixelsAreClicked)
{
    TargetPuzzle* pPuzzle = start("Offset 300 200\nSTARTCLICKIMAGE start_pic\ntarget target 0 100\n");
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    EXPECT_EQ(pChrome->getPresentationState(), CVPuzzleModeCustomizer::STATE_START_PICTURE);
    ASSERT_TRUE(pChrome->getStartImage());
    EXPECT_EQ(pChrome->getEmitters().size(), 1);
    // On the target, and on the picture's transparent half: taken.
    click(320, 320);
    click(345, 230);
    EXPECT_EQ(pPuzzle->m_nReleasesSeen, 0);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    // Its opaque half lets the puzzle play.
    click(310, 230);
    EXPECT_EQ(pChrome->getPresentationState(), CVPuzzleModeCustomizer::STATE_PLAYING);
    EXPECT_FALSE(pChrome->getStartImage());
    EXPECT_EQ(pChrome->getEmitters().size(), 0);
    click(320, 320);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleChrome, AnEndPictureWaitsForItsClickThenTheWinFollows)
{
    TargetPuzzle* pPuzzle = start("offset 300 200\nEndClickImage end_pic\ntarget target 0 100\n");
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    ASSERT_TRUE(pChrome->getEndImage());
    EXPECT_FALSE(pChrome->getEndImage()->isVisible());
    click(320, 320);
    EXPECT_EQ(pChrome->getPresentationState(), CVPuzzleModeCustomizer::STATE_END_PICTURE);
    EXPECT_TRUE(pChrome->getEndImage()->isVisible());
    EXPECT_FALSE(pPuzzle->isFinished());
    // A second presentation request changes nothing; a click beside it is
    // taken.
    pChrome->startEndPresentation();
    click(345, 230);
    EXPECT_FALSE(pPuzzle->isFinished());
    click(310, 230);
    EXPECT_EQ(pChrome->getPresentationState(), CVPuzzleModeCustomizer::STATE_FINISHED);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(timesPlayed("sfx_puzzle_solved_sting"), 1);
}

TEST_F(PuzzleChrome, TheWinThrowsAStarPerHundredPixelsOfTheBackgroundsWidth)
{
    struct Case {
        const char* pszBackground;
        int nStars;
    };
    for (const Case& c : { Case { "bg750", 7 }, Case { "bg100", 1 }, Case { "bg99", 0 } }) {
        SCOPED_TRACE(c.pszBackground);
        TargetPuzzle* pPuzzle = start(std::string("background ") + c.pszBackground + " 20 30\ntarget target 0 0\n",
            nullptr, "standin", c.pszBackground);
        pPuzzle->getParticles().clear();
        chromeOf(pPuzzle)->onWin();
        // Eight particles a star, each star at its own x on the bottom edge.
        std::set<int> xs;
        for (const Orn::SmartPtr<Particle>& pParticle : pPuzzle->getParticles())
            xs.insert(static_cast<int>(pParticle->getPosition().x));
        EXPECT_EQ(pPuzzle->getParticles().size(), c.nStars * 8);
        EXPECT_EQ(static_cast<int>(xs.size()), c.nStars);
        if (c.nStars == 7) {
            EXPECT_EQ(*xs.begin(), 20);
            EXPECT_EQ(*xs.rbegin(), 20 + 6 * 107);
        }
        pPuzzle->endMode();
        frame();
    }
}

TEST_F(PuzzleChrome, TheHintShowsThePopUpOfThePuzzlesNameWhenItHasAText)
{
    TargetPuzzle* pPuzzle = start(kScript400);
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    clickOn(pChrome->getHintButton());
    EXPECT_EQ(app()->getTopMode(), pPuzzle) << "no text, no pop-up";
    addStrings("HINT_PUZZLE_standin::desk Look under the lamp.\n");
    m_pScreen->m_heard.clear();
    clickOn(pChrome->getHintButton());
    PuzzleHint* pHint = top<PuzzleHint>();
    ASSERT_TRUE(pHint);
    EXPECT_EQ(pHint->getPictureName(), PuzzleHint::pictureNameFor("standin::desk"));
    EXPECT_TRUE(m_pScreen->m_heard.empty()) << "a hint costs the owner nothing";
    EXPECT_TRUE(pChrome->getHintButton()->isEnabled());
}

TEST_F(PuzzleChrome, TheSlidingBlocksHintIsTheOneForTheNextBlockToPlace)
{
    // One target block, off its goal: the hint for the first block.
    addPicture("block", 64, 64);
    addStrings("HINT_PUZZLE_klotski::yard Slide the crate down.\n");
    PuzzleKlotski* pPuzzle = startPuzzle<PuzzleKlotski>("Board 3 3 64 64 200 100\nRow 1 1 1\nRow 1 0 1\nRow 1 2 1\n"
                                                        "Piece block v target\nRow 4\nPosition 1 1\n",
        nullptr, "klotski", "yard");
    ASSERT_EQ(pPuzzle->getPlacedCount(), 0);
    clickOn(chromeOf(pPuzzle)->getHintButton());
    PuzzleHint* pHint = top<PuzzleHint>();
    ASSERT_TRUE(pHint);
    EXPECT_EQ(pHint->getPictureName(), PuzzleHint::pictureNameFor("klotski::yard_01"));
}

TEST_F(PuzzleChrome, TheMazeTakesTheHintAndSuspectsButtonsOutOfPlayWithTheirTooltips)
{
    addPicture("maze_bg", 800, 600);
    addPicture("maze_mask", 800, 600);
    addPicture("carriage", 30, 20);
    addPicture("case_16_mazegame_menubar", 800, 40);
    for (const char* pszBlob :
        { "case_16_mazegame_fogblob_1", "case_16_mazegame_fogblob_2", "case_16_mazegame_fogblob_3" })
        addPicture(pszBlob, 64, 64);
    app()->getSoundtrackManager()->createContext("Puzzle::c16_maze");
    PuzzleMaze* pMaze =
        startPuzzle<PuzzleMaze>("Background maze_bg\nMovementMask maze_mask\nMovementGrid 5 4 60 60 100 100\n"
                                "Piece carriage carriage\nStartGridPosition 0 0\nEndGridPosition 4 3\n",
            nullptr, "maze", "streets");
    Orn::SmartPtr<UIManager> pHud = chromeOf(pMaze)->getUIManager();
    ASSERT_TRUE(pHud);
    ASSERT_TRUE(pHud->getHintButton());
    EXPECT_FALSE(pHud->getHintButton()->isEnabled());
    EXPECT_FALSE(pHud->getHintButton()->getTooltip());
    Orn::SmartPtr<CustomButton> pSuspects = pHud->getSuspectsButton();
    ASSERT_TRUE(pSuspects);
    EXPECT_FALSE(pSuspects->isEnabled());
    EXPECT_FALSE(pSuspects->getTooltip());
    EXPECT_EQ(pHud->getMenuButton()->getZOrder(), PuzzleMaze::RAISED_HUD_Z);
}

TEST_F(PuzzleChrome, TheResetStoresTheSkipSecondsAndAsksTheCaseMapToRunItsStepAgain)
{
    CaseMapStandIn map;
    TargetPuzzle* pPuzzle = start(kScript400, &map);
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    pChrome->getSkipTimer()->setElapsed(12.4f);
    clickOn(pChrome->getResetButton());
    EXPECT_EQ(map.m_nRestarts, 1);
    EXPECT_EQ(player().m_nSkipElapsed, 12);
}

// The chrome reads its words from the puzzle's lines: what fails there names
// the puzzle's line.
TEST_F(PuzzleChrome, BadChromeWordsFailNamingThePuzzlesLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "offset 3\n", "Script word 'offset' needs at least 2 values (the line has 1) in bad.txt line 1" },
             Case { "target target 1 1\nbackground\n",
                 "Script word 'background' needs at least 1 value (the line has 0) in bad.txt line 2" },
             Case { "StartClickImage\n",
                 "Script word 'StartClickImage' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "EndClickImage\n",
                 "Script word 'EndClickImage' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "SfxEndClickImage\n",
                 "Script word 'SfxEndClickImage' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "target target 1 1\nOffset 99999999999999999999 5\n",
                 "Number 99999999999999999999 out of range (-1048576 to 1048576) in bad.txt line 2" },
             Case { "Offset 5 x\n", "Invalid number 'x' in bad.txt line 1" },
             Case { "background bg400 0.5x\n", "Invalid number '0.5x' in bad.txt line 1" },
         }) {
        SCOPED_TRACE(c.pszScript);
        addText("bad.txt", c.pszScript);
        TargetPuzzle* pPuzzle = new TargetPuzzle("bad", Orn::List<Orn::String> { Orn::String("bad.txt") });
        pPuzzle->setCustomizer(new CVPuzzleModeCustomizer(m_pScreen, pPuzzle));
        EXPECT_EQ(thrownMessage([&] { pPuzzle->onEnter(); }), c.pszMessage);
        delete pPuzzle;
    }
}

} // namespace
