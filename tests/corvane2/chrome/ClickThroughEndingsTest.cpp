// The endings the player clicks through: the clock box, the letter, the
// playbill and the automaton, each reaching the end of its presentation
// only through clicks on opaque pixels of its pictures, in order; a click
// on a clear pixel, or before its picture may be clicked, does nothing.
// The letter ends at once after a skip; the playbill still waits for its
// click.
#include "EndingTestSupport.h"

#include "corvane2/chrome/CVPMCAutomaton.h"
#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCLetter.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ClickThroughEndings : public EndingTest {
protected:
    ClickThroughEndings()
    {
        // The clock box and automaton layers are added at full 500 x 400 size. The pictures a
        // player must click are added with addHalfPicture. In the tests, clickHalf with true lands
        // on an opaque pixel of such a picture, and with false on a clear one, which the ending
        // ignores.
        for (const char* pszName : { "c08_s03_clockbox_bg", "c08_s03_clockbox_solved", "c08_s01_automaton_overlay",
                 "c08_s01_automaton_door_open", "c08_s01_automaton_jaw_open", "c08_s01_automaton_eye_light" })
            addPicture(pszName, 500, 400);
        addHalfPicture("c08_s03_clockbox_note_p", 200, 100);
        addHalfPicture("c08_s03_clockbox_note_popup", 300, 200);
        addHalfPicture("c02_s01_mail_closeup", 300, 360);
        addHalfPicture("c16_s1_playbill_complete", 240, 300);
        addHalfPicture("c08_s01_automaton_paper", 200, 260);
        addHalfPicture("lid_frame", 120, 120);
        addAnimation("c08_s03_clockbox.anim", "lid_frame", 3);
        addHalfPicture("automaton_frame", 160, 200);
        addAnimation("c08_s01_automaton.anim", "automaton_frame", 3);
    }

    // Counts plays of the paper pickup sound. Each click the ending accepts on its click target
    // plays it once, so the note and then its close-up give 2.
    int pickups() { return timesPlayed("sfx_puzzle_pickup_paper"); }

    const std::string m_sScript = "offset 20 10\nbackground bg400\nForeground bg99 0 0\ntarget target 500 50\n"
                                  "TimeToEnd 2\n";
};

// The clock box moves through OPENING, then NOTE once the opening has run, then POPUP, then
// FINISHED. Only an opaque hit on the current click target moves it on.
TEST_F(ClickThroughEndings, TheClockBoxOpensThenCountsOnlyHitsOnTheGlitteringNoteAndThenItsCloseUp)
{
    TargetPuzzle* pPuzzle = startWith<CVPMCClockBox>("rotationmatch%clockbox", m_sScript);
    CVPMCClockBox* pBox = customizerOf<CVPMCClockBox>(pPuzzle);
    // Hitting the target solves the puzzle, which starts the box opening: the door sound plays,
    // and the puzzle's own bg400 and bg99 leave the screen.
    clickOn(pPuzzle->m_pTarget);
    EXPECT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_OPENING);
    EXPECT_EQ(timesPlayed("sfx_box_door_open"), 1);
    EXPECT_EQ(placeAndZ(pPuzzle, "bg400"), "none");
    EXPECT_EQ(placeAndZ(pPuzzle, "bg99"), "none");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s03_clockbox_bg"), "20,10 210");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s03_clockbox_solved"), "20,10 211");
    // The lid animation at z 1505 sits above the note at 1504, and both sit above the box layers
    // at 210 and 211.
    EXPECT_EQ(placeAndZ(pPuzzle, "lid_frame"), "20,10 1505");
    Orn::SmartPtr<Sprite> pNote = shownSprite(pPuzzle, "c08_s03_clockbox_note_p");
    ASSERT_TRUE(pNote);
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s03_clockbox_note_p"), "20,10 1504");
    // A second start does nothing.
    const int nSprites = pPuzzle->getSprites().size();
    pBox->startEndPresentation();
    EXPECT_EQ(pPuzzle->getSprites().size(), nSprites);

    // While the box opens the note does not count.
    clickHalf(pNote, true);
    EXPECT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_OPENING);
    EXPECT_EQ(pickups(), 0);
    // After 500 ms the opening is over. The note becomes the click target and glitters with 5
    // emitters.
    runFor(500);
    ASSERT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_NOTE);
    EXPECT_EQ(pBox->getNoteEmitters().size(), 5);
    EXPECT_EQ(pBox->getClickTarget(), pNote);

    // A clear pixel of the note goes on to the puzzle.
    const int nSeen = pPuzzle->m_nReleasesSeen;
    clickHalf(pNote, false);
    EXPECT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_NOTE);
    EXPECT_EQ(pPuzzle->m_nReleasesSeen, nSeen + 1);
    clickHalf(pNote, true);
    EXPECT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_POPUP);
    EXPECT_EQ(pPuzzle->m_nReleasesSeen, nSeen + 1);
    EXPECT_EQ(pickups(), 1);
    // Picking up the note takes it off the puzzle and drops its 5 emitters. The close-up then gets
    // 45 of its own.
    EXPECT_FALSE(pNote->getHolder());
    EXPECT_TRUE(pBox->getNoteEmitters().isEmpty());
    EXPECT_EQ(pBox->getEmitters().size(), 45);
    Orn::SmartPtr<Sprite> pPopup = pBox->getClickTarget();
    ASSERT_TRUE(pPopup);
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s03_clockbox_note_popup"), "20,10 1506");

    clickHalf(pPopup, false);
    EXPECT_FALSE(pPuzzle->isFinished());
    clickHalf(pPopup, true);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(pBox->getPresentationState(), CVPMCClockBox::STATE_FINISHED);
    EXPECT_EQ(pickups(), 2);
    EXPECT_TRUE(pBox->getEmitters().isEmpty());
    EXPECT_EQ(pPopup->getHolder(), pPuzzle) << "the close-up stays until the puzzle closes";
    // 2500 ms outlasts TimeToEnd 2, so the screen hears 501 exactly once, not once per click.
    runFor(2500);
    EXPECT_EQ(std::count(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), 501), 1);
}

// Two letters of one group: each a 60 x 40 box on a 400 x 300 layer.
class LetterEnding : public ClickThroughEndings {
protected:
    LetterEnding()
    {
        // i = 0 gives a box at left 50 for letter_a, and i = 1 gives left 200 for letter_b, both
        // at top 100. With the (20, 10) offset they appear at (70..130, 110..150) and (220..280,
        // 110..150).
        for (int i = 0; i < 2; ++i)
            m_factory.addPicture(i == 0 ? "letter_a" : "letter_b", 400, 300, true, boxLayer(50 + 150 * i, 100));
    }
    // Builds 400 x 300 = 120000 pixels in row-major order. Pixels inside [nLeft, nLeft + 60) x
    // [nTop, nTop + 40) are opaque off-white; every other pixel is fully clear.
    static std::vector<Color> boxLayer(int nLeft, int nTop)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                pixels.push_back(x >= nLeft && x < nLeft + 60 && y >= nTop && y < nTop + 40 ? Color(240, 240, 230, 255)
                                                                                            : Color(0, 0, 0, 0));
        return pixels;
    }
    // GroupSize 2 with a single Pair makes one group, so clicking both letters solves the puzzle.
    PuzzleRemovePairs* startLetter()
    {
        return startWith<CVPMCLetter, PuzzleRemovePairs>("removepairs%letter",
            "offset 20 10\nBackground bg400\nGroupSize 2\nPair letter_a letter_b\nTimeToEnd 2\n");
    }
};

TEST_F(LetterEnding, TheFirstLetterIsPickedUpAndThenItsCloseUpOnlyByHitsOnTheirPixels)
{
    PuzzleRemovePairs* pPuzzle = startLetter();
    CVPMCLetter* pLetter = customizerOf<CVPMCLetter>(pPuzzle);
    // The first letter's sprite is read before the solve, because it becomes the click target in
    // STATE_ITEM.
    Orn::SmartPtr<Sprite> pFirst = pPuzzle->getCurrentStep()->m_lGroups[0]->getItem(0)->m_pSprite;
    // The two letters: (70..130, 110..150) and (220..280, 110..150).
    click(100, 130);
    click(250, 130);
    // Solved once the matched letters have faded.
    runFor(1500);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    ASSERT_EQ(pLetter->getPresentationState(), CVPMCLetter::STATE_ITEM);
    EXPECT_EQ(pLetter->getClickTarget(), pFirst);
    EXPECT_EQ(pLetter->getEmitters().size(), 15);

    // Beside the letter, on its clear pixels: nothing.
    click(160, 130);
    click(250, 130);
    EXPECT_EQ(pLetter->getPresentationState(), CVPMCLetter::STATE_ITEM);
    EXPECT_EQ(pickups(), 0);
    // (100, 130) is inside letter_a's box at 70..130, so the pickup counts and the close-up
    // appears at z 1504.
    click(100, 130);
    EXPECT_EQ(pLetter->getPresentationState(), CVPMCLetter::STATE_CLOSEUP);
    EXPECT_EQ(pickups(), 1);
    EXPECT_EQ(pLetter->getEmitters().size(), 45);
    EXPECT_EQ(placeAndZ(pPuzzle, "c02_s01_mail_closeup"), "20,10 1504");
    Orn::SmartPtr<Sprite> pCloseUp = pLetter->getClickTarget();
    ASSERT_TRUE(pCloseUp);
    clickHalf(pCloseUp, false);
    EXPECT_FALSE(pPuzzle->isFinished());
    clickHalf(pCloseUp, true);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(pLetter->getPresentationState(), CVPMCLetter::STATE_OVER);
    EXPECT_TRUE(pLetter->getEmitters().isEmpty());
    EXPECT_EQ(pickups(), 2);
}

// A skip finishes the puzzle without starting the presentation. No close-up is placed, and the
// state stays STATE_PLAYING.
TEST_F(LetterEnding, AfterASkipTheLetterPuzzleEndsAtOnceWithoutItsScene)
{
    PuzzleRemovePairs* pPuzzle = startLetter();
    pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(placeAndZ(pPuzzle, "c02_s01_mail_closeup"), "none");
    EXPECT_EQ(customizerOf<CVPMCLetter>(pPuzzle)->getPresentationState(), CVPuzzleModeCustomizer::STATE_PLAYING);
}

TEST_F(ClickThroughEndings, ASkippedPlaybillStillShowsTheCompletedPlaybillWhichMustBeClicked)
{
    // ItemPiece target starting at (500, 100) gives exactly one piece. It is kept so the test can
    // show the skip detaches it.
    PuzzleJigsaw* pPuzzle = startWith<CVPMCPlaybill, PuzzleJigsaw>("jigsaw%playbill",
        "Offset 20 10\nBackground bg400\nItemPiece target\nStartPosition 500 100\nTimeToEnd 2\n");
    ASSERT_EQ(pPuzzle->getPieces().size(), 1);
    Orn::SmartPtr<Sprite> pPiece = pPuzzle->getPieces()[0]->getSprite();
    // Unlike the letter, the skip here moves straight to STATE_PLAYBILL. The pieces are cleared
    // and the completed playbill shows with 45 emitters.
    pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
    CVPMCPlaybill* pPlaybill = customizerOf<CVPMCPlaybill>(pPuzzle);
    EXPECT_EQ(pPlaybill->getPresentationState(), CVPMCPlaybill::STATE_PLAYBILL);
    EXPECT_TRUE(pPuzzle->getPieces().isEmpty());
    EXPECT_FALSE(pPiece->getHolder());
    EXPECT_EQ(placeAndZ(pPuzzle, "c16_s1_playbill_complete"), "20,10 1504");
    EXPECT_EQ(pPlaybill->getEmitters().size(), 45);
    Orn::SmartPtr<Sprite> pBill = pPlaybill->getClickTarget();
    ASSERT_TRUE(pBill);
    clickHalf(pBill, false);
    // The bill covers 20..260 by 10..310 (240 x 300 at offset 20, 10). (700, 300) lies off it, so
    // the puzzle stays unfinished.
    click(700, 300);
    EXPECT_FALSE(pPuzzle->isFinished());
    clickHalf(pBill, true);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(pPlaybill->getPresentationState(), CVPMCPlaybill::STATE_OVER);
    EXPECT_TRUE(pPlaybill->getEmitters().isEmpty());
    EXPECT_EQ(pickups(), 1);
    pPuzzle->endMode();
    frame();

    // On a puzzle that is no jigsaw the playbill still shows and counts.
    TargetPuzzle* pOther = startWith<CVPMCPlaybill>("standin%playbill", m_sScript);
    clickOn(pOther->m_pTarget);
    CVPMCPlaybill* pOtherBill = customizerOf<CVPMCPlaybill>(pOther);
    ASSERT_TRUE(pOtherBill->getClickTarget());
    EXPECT_EQ(placeAndZ(pOther, "target"), "520,60 5");
    clickHalf(pOtherBill->getClickTarget(), true);
    EXPECT_TRUE(pOther->isFinished());
}

TEST_F(ClickThroughEndings, TheAutomatonCountsAClickOnlyOnceItHasStoppedThenItsPaper)
{
    // The automaton ending keeps bg400 at z 1 and hides only bg99. Its layers stack at 211 to 215,
    // with the body animation above them at 1504.
    TargetPuzzle* pPuzzle = startWith<CVPMCAutomaton>("gears%automaton", m_sScript);
    CVPMCAutomaton* pAutomaton = customizerOf<CVPMCAutomaton>(pPuzzle);
    clickOn(pPuzzle->m_pTarget);
    EXPECT_EQ(pAutomaton->getPresentationState(), CVPMCAutomaton::STATE_AUTOMATON);
    EXPECT_EQ(timesPlayed("sfx_printer_paper"), 1);
    EXPECT_EQ(placeAndZ(pPuzzle, "bg400"), "20,10 1") << "the background stays";
    EXPECT_EQ(placeAndZ(pPuzzle, "bg99"), "none");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s01_automaton_overlay"), "20,10 211");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s01_automaton_door_open"), "20,10 212");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s01_automaton_jaw_open"), "20,10 213");
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s01_automaton_eye_light"), "20,10 215");
    EXPECT_EQ(placeAndZ(pPuzzle, "automaton_frame"), "20,10 1504");
    Orn::SmartPtr<AnimSprite> pBody = shownSprite(pPuzzle, "automaton_frame").dynamicCast<AnimSprite>();
    ASSERT_TRUE(pBody);

    // While it moves a click on it does not count.
    EXPECT_TRUE(pBody->isPlaying());
    clickHalf(pBody, true);
    EXPECT_EQ(pAutomaton->getPresentationState(), CVPMCAutomaton::STATE_AUTOMATON);
    runFor(500);
    EXPECT_FALSE(pBody->isPlaying());
    EXPECT_EQ(pAutomaton->getEmitters().size(), 25);
    EXPECT_EQ(pAutomaton->getClickTarget(), pBody);
    clickHalf(pBody, false);
    EXPECT_EQ(pAutomaton->getPresentationState(), CVPMCAutomaton::STATE_AUTOMATON);
    clickHalf(pBody, true);
    // The paper at z 1505 sits above the stopped body and carries 45 emitters. An opaque hit on it
    // ends the presentation with a second pickup.
    EXPECT_EQ(pAutomaton->getPresentationState(), CVPMCAutomaton::STATE_PAPER);
    EXPECT_EQ(pAutomaton->getEmitters().size(), 45);
    EXPECT_EQ(placeAndZ(pPuzzle, "c08_s01_automaton_paper"), "20,10 1505");
    Orn::SmartPtr<Sprite> pPaper = pAutomaton->getClickTarget();
    ASSERT_TRUE(pPaper);
    clickHalf(pPaper, false);
    EXPECT_FALSE(pPuzzle->isFinished());
    clickHalf(pPaper, true);
    EXPECT_TRUE(pPuzzle->isFinished());
    EXPECT_EQ(pAutomaton->getPresentationState(), CVPMCAutomaton::STATE_OVER);
    EXPECT_TRUE(pAutomaton->getEmitters().isEmpty());
    EXPECT_EQ(pickups(), 2);
}

} // namespace
