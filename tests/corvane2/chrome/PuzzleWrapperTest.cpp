// The puzzle wrapper: two puzzles played together as one step, each solved
// on its own and the wrapper reporting once; a skip reporting once; solve
// later followed by a resume that brings the same puzzles back; under a
// hidden-object scene, one answer to the scene; and the script's errors.
#include "GameSceneTestSupport.h"
#include "PuzzleChromeTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/chrome/CVSMM.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/talk/PuzzleHint.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two one-item puzzles side by side. Each is solved as it reports it
// (501 to itself): the remove-in-order puzzle on top takes every click.
const char* const kWrapperScript = "Puzzle removeorder left left.txt\n"
                                   "Puzzle RemoveOrder RIGHT right.txt\n"
                                   "EndImage pz_box\n"
                                   "SfxWrappedWin pz_good\n"
                                   "TimeToEnd 0\n";

// Adds the two wrapped puzzles' scripts through the given adder, so both fixtures share them: left
// at offset 100,100 and right at 300,100, each with a single ordered item that ends at once.
void addWrappedScripts(const std::function<void(const std::string&, const std::string&)>& addText)
{
    addText("left.txt", "Offset 100 100\nOrderItem pz_a 0\nTimeToEnd 0\n");
    addText("right.txt", "Offset 300 100\nOrderItem pz_b 0\nTimeToEnd 0\n");
}

class Wrapper : public PuzzleChromeTest {
protected:
    Wrapper()
    {
        demopuzzles::addPictures(m_factory);
        demopuzzles::addSounds(m_samples);
        addWrappedScripts([this](const std::string& sName, const std::string& sText) { addText(sName, sText); });
        addText("wrap.txt", kWrapperScript);
    }
    // Starts or resumes the "wrapper" kind for step "both"; after one frame it clears the owner's
    // messages, so heard() counts only what comes after the start. The result is null if the
    // manager returns a mode of another class.
    PuzzleWrapper* startWrapper(const char* pszScript = "wrap.txt")
    {
        PuzzleWrapper* pWrapper = dynamic_cast<PuzzleWrapper*>(
            m_manager.startMode("wrapper", "both", Orn::List<Orn::String> { Orn::String(pszScript) }));
        frame();
        m_pScreen->m_heard.clear();
        return pWrapper;
    }
    // Counts how often the owner screen has received the message nId.
    int heard(int nId)
    {
        return static_cast<int>(std::count(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), nId));
    }
    // Runs at most 300 frames until the owner screen is back on top and tells whether it got
    // there.
    bool backAtOwner()
    {
        for (int i = 0; i < 300 && app()->getTopMode() != m_pScreen; ++i)
            frame();
        return app()->getTopMode() == m_pScreen;
    }

    // m_pScreen comes from the base fixture, which is fully constructed before this member is
    // initialised.
    CVSMM m_manager { m_pScreen };
};

TEST_F(Wrapper, WrapsTwoPuzzlesThatAreSolvedOnTheirOwnAndReportsOnce)
{
    PuzzleWrapper* pWrapper = startWrapper();
    ASSERT_TRUE(pWrapper);
    ASSERT_EQ(pWrapper->getWrappedPuzzles().size(), 2);
    PuzzleMode* pLeft = pWrapper->getWrappedPuzzles()[0];
    PuzzleMode* pRight = pWrapper->getWrappedPuzzles()[1];
    EXPECT_EQ(app()->getTopMode(), pRight);
    // The script's "removeorder" is given the "wrappersilent" customiser and the step "left", so
    // each wrapped puzzle gets a name of its own.
    EXPECT_EQ(std::string(pLeft->getName().getBuffer()), "removeorder%wrappersilent::left");
    EXPECT_TRUE(dynamic_cast<WrappedCustomizer*>(pLeft->getCustomizer()));
    // The chrome is the wrapper's alone, without a reset button.
    EXPECT_FALSE(chromeOf(pWrapper)->getResetButton());
    EXPECT_TRUE(chromeOf(pWrapper)->getHintButton());
    EXPECT_FALSE(chromeOf(pLeft)->getHintButton());

    pLeft->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    runFor(500);
    EXPECT_EQ(pWrapper->getSolvedCount(), 1);
    // One of two solved: the wrapper has not reported and takes no action yet.
    EXPECT_EQ(pWrapper->getLastAction(), PuzzleMode::CB_NONE);
    // SfxWrappedWin plays once for each wrapped solve, so it is heard here and again after the
    // second one.
    EXPECT_EQ(timesPlayed("pz_good"), 1);
    pRight->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(timesPlayed("pz_good"), 2);
    EXPECT_EQ(heard(501), 1);
    // 501 is heard once, after the second solve, and 508 not at all.
    EXPECT_EQ(heard(508), 0);
    EXPECT_EQ(app()->getModeCount(), 1) << "the wrapped puzzles left with the wrapper";
}

TEST_F(Wrapper, ASkipSolvesEachWrappedPuzzleAndReportsTheSkipOnce)
{
    PuzzleWrapper* pWrapper = startWrapper();
    ASSERT_TRUE(pWrapper);
    pWrapper->getWrappedPuzzles()[0]->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    ASSERT_EQ(pWrapper->getSolvedCount(), 1);
    pWrapper->onCallback(PuzzleMode::CB_SKIP, nullptr);
    // The skip solves only the right puzzle, which is still open, so the count reaches 2 and not
    // 3.
    EXPECT_EQ(pWrapper->getSolvedCount(), 2) << "the puzzle solved before is not counted again";
    ASSERT_TRUE(backAtOwner());
    // The skip is reported as 503 and not also as a solve with 501.
    EXPECT_EQ(heard(503), 1);
    EXPECT_EQ(heard(501), 0);
    EXPECT_EQ(heard(56), 1);
}

TEST_F(Wrapper, ResumedAfterSolveLaterItBringsBackTheSamePuzzlesInTheirState)
{
    PuzzleWrapper* pWrapper = startWrapper();
    ASSERT_TRUE(pWrapper);
    PuzzleMode* pLeft = pWrapper->getWrappedPuzzles()[0];
    pLeft->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    // The Later button's message (the puzzle on top takes the clicks).
    pWrapper->onCallback(PuzzleMode::CB_SOLVE_LATER, nullptr);
    // The wrapper sends 502 to its owner for Later, without filing itself.
    EXPECT_EQ(heard(502), 1);
    // What the owner does with 502: the wrapper is filed.
    ASSERT_EQ(app()->getTopMode(), pWrapper);
    // Files the wrapper as the owner would do on receiving 502.
    m_manager.suspendMode(pWrapper);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    // Starting the same kind and step again returns the filed wrapper, with the same left puzzle
    // and its count of 1.
    PuzzleWrapper* pAgain = startWrapper();
    ASSERT_EQ(pAgain, pWrapper);
    ASSERT_EQ(pAgain->getWrappedPuzzles().size(), 2);
    EXPECT_EQ(pAgain->getWrappedPuzzles()[0], pLeft);
    EXPECT_EQ(pAgain->getSolvedCount(), 1);
    // Solving the remaining puzzle completes the pair, so 501 is heard once.
    pAgain->getWrappedPuzzles()[1]->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(heard(501), 1);
}

TEST_F(Wrapper, TakenUpAgainItIsLeftForLaterAgainAndSkippedAsBefore)
{
    PuzzleWrapper* pWrapper = startWrapper();
    ASSERT_TRUE(pWrapper);
    // Two rounds of Later and resume; startWrapper clears the heard messages, so each round's 502
    // counts as one.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        pWrapper->onCallback(PuzzleMode::CB_SOLVE_LATER, nullptr);
        EXPECT_EQ(heard(502), 1);
        ASSERT_EQ(app()->getTopMode(), pWrapper) << "its puzzles are filed first";
        m_manager.suspendMode(pWrapper);
        frame();
        ASSERT_EQ(startWrapper(), pWrapper);
        // A resumed wrapper starts with no last action, so Later can be taken again.
        EXPECT_EQ(pWrapper->getLastAction(), PuzzleMode::CB_NONE);
        ASSERT_EQ(pWrapper->getWrappedPuzzles().size(), 2);
    }
    pWrapper->onCallback(PuzzleMode::CB_SKIP, nullptr);
    // Neither puzzle was solved before the skip, so the skip solves both, from 0 to 2.
    EXPECT_EQ(pWrapper->getSolvedCount(), 2) << "each wrapped puzzle solved by the skip";
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(heard(503), 1);
    EXPECT_EQ(app()->getModeCount(), 1);
}

// The launcher's desk: a pile of papers and, on top, sorting boxes (a
// puzzle that takes every press), both inside the chrome's bars.
const char* const kDeskScript = "Background pz_bg\n"
                                "Puzzle removeorder papers papers.txt\n"
                                "Puzzle swap boxes boxes.txt\n"
                                "TimeToEnd 0\n";
// The papers are at offset 200,250; the click at 205,255 lands 5 px inside their one item.
const char* const kPapers = "Offset 200 250\nOrderItem pz_a 0\nTimeToEnd 0\n";
// The boxes are at offset 400,250: two containers 100 px apart holding the two items crosswise;
// the click at 405,255 picks one up and plays pz_pick.
const char* const kBoxes = "Offset 400 250\nSfxPickUp pz_pick\nGroup\n"
                           "Container pz_box A pz_box\nContLocation 0 0\nItemLocation 0 0\n"
                           "Container pz_box B pz_box\nContLocation 100 0\nItemLocation 100 0\n"
                           "ItemHighlight pz_sel\n"
                           "Item pz_a\nItemContainer B\nItem pz_b\nItemContainer A\n"
                           "TimeToEnd 0\n";

TEST_F(Wrapper, EachControlOfItsChromeAnswersAClickOverItsPuzzlesWhichStillPlayTheirPieces)
{
    addText("papers.txt", kPapers);
    addText("boxes.txt", kBoxes);
    addText("desk.txt", kDeskScript);
    // The hint text is keyed by the wrapper's kind and step, "wrapper::both".
    addStrings("HINT_PUZZLE_wrapper::both Clear the papers first.\n");
    chromeresources::addPauseMenu(m_factory, m_samples);
    // The skip timer has run out on an earlier visit.
    player().m_nSkipElapsed = static_cast<int>(CVPuzzleModeCustomizer::SKIP_SECONDS);
    PuzzleWrapper* pWrapper = startWrapper("desk.txt");
    ASSERT_TRUE(pWrapper);
    ASSERT_EQ(pWrapper->getWrappedPuzzles().size(), 2);
    CVPuzzleModeCustomizer* pChrome = chromeOf(pWrapper);
    ASSERT_TRUE(pChrome->getUIManager()) << "the player's HUD, with the menu button";
    runFor(100);
    // With the skip time already used up, the Skip button is enabled after 100 ms.
    ASSERT_TRUE(pChrome->getSkipButton()->isEnabled());
    PuzzleMode* pBoxes = pWrapper->getWrappedPuzzles()[1];
    ASSERT_EQ(app()->getTopMode(), pBoxes);

    // Hint: its pop-up comes over the desk.
    clickOn(pChrome->getHintButton());
    PuzzleHint* pHint = top<PuzzleHint>();
    EXPECT_TRUE(pHint) << "Hint";
    if (pHint) {
        pHint->endMode();
        frame();
    }
    // The HUD's menu button: the pause menu.
    clickOn(pChrome->getUIManager()->getMenuButton());
    CVInGameMenu* pMenu = top<CVInGameMenu>();
    EXPECT_TRUE(pMenu) << "Menu";
    if (pMenu) {
        pMenu->endMode();
        // Runs a second after the menu closes before checking that the boxes are on top again.
        runFor(1000);
    }
    ASSERT_EQ(app()->getTopMode(), pBoxes);
    // Later: the owner hears it and files the wrapper; taken up again.
    clickOn(pChrome->getSolveLaterButton());
    EXPECT_EQ(heard(502), 1) << "Later";
    // Only checked when Later was heard, so a failure there does not make the filing steps fail as
    // well.
    if (heard(502) == 1) {
        ASSERT_EQ(app()->getTopMode(), pWrapper);
        m_manager.suspendMode(pWrapper);
        frame();
        ASSERT_EQ(startWrapper("desk.txt"), pWrapper);
    }

    // The puzzles still take the clicks on their pieces: a box is picked
    // up, the papers under the boxes are cleared.
    click(405, 255);
    EXPECT_EQ(timesPlayed("pz_pick"), 1) << "the boxes";
    click(205, 255);
    // The papers are solved by a click even though the boxes' puzzle is the top mode.
    EXPECT_EQ(pWrapper->getSolvedCount(), 1) << "the papers";

    // Skip: the wrapper reports the skip.
    clickOn(pChrome->getSkipButton());
    EXPECT_EQ(heard(503), 1) << "Skip";
    ASSERT_TRUE(backAtOwner());
}

TEST_F(Wrapper, ScriptErrorsNameTheirWord)
{
    // A wrapped puzzle given a customiser word is rejected, as is a nested wrapper and a line with
    // too few values.
    addText("custom.txt", "Puzzle removeorder%truffles x left.txt\n");
    addText("short.txt", "Puzzle removeorder\n");
    addText("nested.txt", "Puzzle Wrapper again nested.txt\n");
    EXPECT_NE(thrownMessage([&] { startWrapper("nested.txt"); }).find("Wrapped puzzles must not be wrappers"),
        std::string::npos);
    EXPECT_NE(thrownMessage([&] { startWrapper("custom.txt"); }).find("Wrapped puzzles must not use customizers"),
        std::string::npos);
    // The message names the script word, the number of values required and given, the file and the
    // line.
    EXPECT_EQ(thrownMessage([&] { startWrapper("short.txt"); }),
        "Script word 'Puzzle' needs at least 2 values (the line has 1) in short.txt line 1");
}

// --- Under a hidden-object scene ---

class CountingScene : public GameScene {
public:
    // Counts CB_COMMAND_DONE and still passes every callback on to the scene.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_COMMAND_DONE)
            ++m_nCommandDone;
        GameScene::onCallback(nId, pData);
    }
    int m_nCommandDone = 0;
};

class WrapperInScene : public SceneBase {
protected:
    WrapperInScene()
    {
        demopuzzles::addPictures(m_factory);
        demopuzzles::addSounds(m_samples);
        demopuzzles::addChromeEmitters(
            [this](const std::string& sName, const std::string& sText) { addText(sName, sText); });
        addWrappedScripts([this](const std::string& sName, const std::string& sText) { addText(sName, sText); });
        addText("wrap.txt", kWrapperScript);
    }
};

TEST_F(WrapperInScene, TheSceneHearsTheWrapperOnceThroughItsStarter)
{
    CountingScene* pScene = new CountingScene();
    app()->pushMode(pScene);
    frame();
    run(pScene, "startminigame wrapper both wrap.txt");
    frame();
    PuzzleWrapper* pWrapper = dynamic_cast<PuzzleWrapper*>(app()->getMode(2));
    ASSERT_TRUE(pWrapper);
    ASSERT_EQ(pWrapper->getWrappedPuzzles().size(), 2);
    // Started by a scene command, the wrapper reports to the scene's mini-game starter and not to
    // the scene itself.
    EXPECT_EQ(pWrapper->getManager(), pScene->getMiniGameStarter());
    const int nBefore = pScene->m_nCommandDone;
    // Iterates over a copy of the list, so the wrapper's own list is not being walked while the
    // solve callbacks run.
    for (PuzzleMode* pPuzzle : Orn::List<PuzzleMode*>(pWrapper->getWrappedPuzzles()))
        pPuzzle->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    for (int i = 0; i < 300 && app()->getTopMode() != pScene; ++i)
        frame();
    ASSERT_EQ(app()->getTopMode(), pScene);
    // The scene is told exactly once that its command finished, although two puzzles were solved.
    EXPECT_EQ(pScene->m_nCommandDone - nBefore, 1);
}

} // namespace
