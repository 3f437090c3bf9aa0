// Every puzzle the game's factory builds that offers Solve later, in the
// game's chrome through the game's mode manager: played a first move, left
// for later, taken up again by the same start and solved by play, reporting
// its solve once. A table of the engine words, each with a small script and
// the moves that solve it.
#include "GamePuzzlePlay.h"
#include "corvane2/puzzles/CorvanePuzzles.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Play = std::function<void(PuzzleMode*)>;

// The piano's seven keys with their notes and tones.
std::string pianoScript()
{
    // The header is followed by one Key line and one HighlightKey line for each of the seven keys,
    // each naming four resources with the key's index appended; for k = 2 these are "Key lt_k2
    // lt_k2_dn lt_k2_hi lt_tone2" and "HighlightKey lt_n2 lt_n2_dn lt_n2_hi lt_tone2".
    std::string sScript = "Background pz_bg\nOffset 50 400\nKeyDownTime 0.3\nTimeToEnd 1\n";
    for (int k = 0; k < 7; ++k) {
        const std::string n = std::to_string(k);
        sScript += "Key lt_k" + n + " lt_k" + n + "_dn lt_k" + n + "_hi lt_tone" + n + "\n";
        sScript += "HighlightKey lt_n" + n + " lt_n" + n + "_dn lt_n" + n + "_hi lt_tone" + n + "\n";
    }
    return sScript;
}

// One puzzle of the table: its engine word, its script (as startScript
// takes it), its first move and the moves that solve it from there.
struct LeftForLaterCase {
    // Besides picking the engine word, this also names the suspended entry "<word>::later" and the
    // script file "<word>.txt" that the second start reads.
    std::string sWord;
    std::string sScript;
    // This must leave the puzzle still playing, because playLeftForLater asserts that it is not
    // ending before it offers Solve later.
    Play fnFirst;
    // This runs on the same instance after it is resumed, so it starts from the state the first
    // move left, not from a fresh board.
    Play fnRest;
};

// A fixture over GamePuzzlePlay whose one helper plays a single table row from start to solve; the
// test below calls it once for each row.
class PuzzleLeftForLater : public GamePuzzlePlay {
protected:
    // Plays the case: a first move, Solve later, taken up again, solved.
    void playLeftForLater(const LeftForLaterCase& c)
    {
        // An ASSERT failure in this helper returns only from the helper, so a broken row ends just
        // that row and the loop in the test goes on to the next one.
        PuzzleMode* pPuzzle = startScript(c.sWord, c.sScript);
        ASSERT_TRUE(pPuzzle);
        c.fnFirst(pPuzzle);
        ASSERT_FALSE(pPuzzle->isEnding()) << "the first move does not solve it";
        // The button is read through the puzzle's customizer, and it must both exist and be
        // enabled before the puzzle can be filed for later.
        Orn::SmartPtr<Button> pLater = pPuzzle->getCustomizer()->getSolveLaterButton();
        ASSERT_TRUE(pLater && pLater->isEnabled());

        // Filed for later: off the stack, kept by the manager.
        if (dynamic_cast<PuzzleWrapper*>(pPuzzle))
            pPuzzle->onCallback(PuzzleMode::CB_SOLVE_LATER, nullptr);
        else
            m_env.clickButton(pLater);
        // Whichever route filed the puzzle, the owner must have heard "owner(502, puzzle)" exactly
        // once; a second report would fail here.
        EXPECT_EQ(ownerHeard("owner(502, puzzle)"), 1);
        // Filing the puzzle removes it from the mode stack, so the owner is on top again.
        ASSERT_EQ(top(), m_env.m_pOwner);
        // The manager keeps the filed puzzle under "<word>::later", for example "maze::later".
        EXPECT_TRUE(m_manager.isSuspended((c.sWord + "::later").c_str()));
        // Half a second of frames passes before the puzzle is started again.
        m_env.runFor(500);

        // Taken up again by the same start: the same puzzle, playing.
        ASSERT_EQ(start(c.sWord, c.sWord + ".txt"), pPuzzle);
        // The puzzle's last action must be back to CB_NONE, so the earlier Solve later does not
        // carry into the resumed play.
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
        c.fnRest(pPuzzle);
        // The puzzle has to close itself by being solved; waitFor polls until the owner is on top
        // again.
        ASSERT_TRUE(waitFor([&] { return top() == m_env.m_pOwner; })) << "solved and gone";
        // The solve is reported exactly once, even though this instance has been entered twice.
        EXPECT_EQ(ownerHeard("owner(501, puzzle)"), 1);
        // Once solved, the instance must no longer be held as suspended.
        EXPECT_FALSE(m_manager.isSuspended((c.sWord + "::later").c_str()));
    }
};

} // namespace

// The table rows are played in order over a single owner, and every other factory type is then
// checked to offer no Solve later.
TEST_F(PuzzleLeftForLater, EveryPuzzleLeftForLaterAfterAMoveIsSolvedWhenTakenUpAgain)
{
    const std::vector<LeftForLaterCase> cases = {
        { "adjacentswap",
            "Background pz_bg\nHex rose_red 0 0\nHex rose_red 2 0\nHex rose_white 4 0\nSfxSelect pz_pick\n"
            "SfxSwap pz_drop\nSfxCorrect pz_good\nTimeToEnd 0.5\n",
            [this](PuzzleMode* p) { swapTiles(as<PuzzleAdjacentSwap>(p), 0, 0, 2, 0); },
            [this](PuzzleMode* p) { swapTiles(as<PuzzleAdjacentSwap>(p), 2, 0, 4, 0); } },
        { "cashregister", "", [this](PuzzleMode* p) { pressKey(as<PuzzleRegister>(p), 4); },
            [this](PuzzleMode* p) {
                // Together with key 4 from the first move, the register sees nine presses in this
                // order: 4, 3, 8, 7, 9, 6, 5, 1, 2.
                for (int nKey : { 3, 8, 7, 9, 6, 5, 1, 2 })
                    pressKey(as<PuzzleRegister>(p), nKey);
            } },
        { "crosswords", "", [this](PuzzleMode* p) { findWord(as<PuzzleCrosswords>(p), 0); },
            [this](PuzzleMode* p) { findWord(as<PuzzleCrosswords>(p), 1); } },
        { "cvdifferences", "", [this](PuzzleMode* p) { clickOn(as<PuzzleDifferences>(p)->getDiffs()[0]->lAreas[0]); },
            [this](PuzzleMode* p) { clickOn(as<PuzzleDifferences>(p)->getDiffs()[1]->lAreas[0]); } },
        { "cypher", "", [this](PuzzleMode* p) { EXPECT_TRUE(fillLetter(as<PuzzleCypher>(p))); },
            [this](PuzzleMode* p) {
                // The loop has an empty body; it stops when the puzzle ends or when fillLetter
                // returns false.
                while (playing(p) && fillLetter(as<PuzzleCypher>(p)))
                    ;
            } },
        { "dicesudoku", latinDice(), [this](PuzzleMode* p) { putDie(as<PuzzleDiceSudoku>(p), 0, 5, latin(0, 5)); },
            [this](PuzzleMode* p) {
                // Column 0 of row 5 was filled by the first move, so this fills columns 1 to 5 of
                // the same row with latin(c, 5).
                for (int c = 1; c < 6; ++c)
                    putDie(as<PuzzleDiceSudoku>(p), c, 5, latin(c, 5));
            } },
        { "doglock",
            "Offset 100 100\nBackground pz_bg\nSlotImagesFormat lt_r%d_p%d\nReelNumber 2\nPositionNumber 3\n"
            "SpinDelay 0.2\nSolution 3 1\nSfxSelect pz_pick\nTimeToEnd 0.5\n",
            [this](PuzzleMode* p) { turnReel(as<PzLock>(p), 0); },
            [this](PuzzleMode* p) { turnReel(as<PzLock>(p), 1); } },
        { "gears", "", [this](PuzzleMode* p) { putGear(as<PuzzleGear>(p), 2, 2, 1); },
            [this](PuzzleMode* p) {
                // Two more gears join the one the first move put at (2, 2).
                putGear(as<PuzzleGear>(p), 3, 4, 1);
                putGear(as<PuzzleGear>(p), 4, 5, 1);
            } },
        { "graphwalking",
            // Below the chrome's bar: a, b and c in a row, d under b.
            "Background pz_bg\nNodeStates pz_node pz_c pz_d\nArcStates pz_arc pz_arc pz_arc pz_arc\n"
            "Node A 300 300\nNode b 400 300\nNode c 500 300\nNode d 400 400\nArc a b\nArc b c\nArc b d\n"
            "Arc c d\nSfxSelect pz_pick\nTimeToEnd 0.5\n",
            [this](PuzzleMode* p) {
                // The first move walks from a to b, and the rest of the walk goes on from b.
                walkTo(as<PuzzleGraphWalking>(p), "a");
                walkTo(as<PuzzleGraphWalking>(p), "b");
            },
            [this](PuzzleMode* p) {
                walkTo(as<PuzzleGraphWalking>(p), "c");
                walkTo(as<PuzzleGraphWalking>(p), "d");
            } },
        { "gridrotate", "",
            [this](PuzzleMode* p) {
                // A quarter turn that leaves the first tile turned away: the
                // grid cannot be solved by it.
                int nAngle = static_cast<int>(as<PuzzleGridRotate>(p)->getTiles()[0]->pSprite->getRotation()) % 360;
                // Button 4 is used when the first tile is at 270 degrees and button 1 otherwise,
                // so the turn made here never brings that tile upright.
                m_env.click(305, 206, nAngle == 270 ? 4 : 1);
            },
            [this](PuzzleMode* p) {
                // Each of the four tiles is then turned upright in turn.
                for (int i = 0; i < 4; ++i)
                    turnUpright(as<PuzzleGridRotate>(p), i);
            } },
        { "hiddenobjects", "", [this](PuzzleMode* p) { find(as<HiddenObjectCore>(p), "pzho_1"); },
            [this](PuzzleMode* p) {
                // With pzho_1 found by the first move, these two finds complete the list.
                find(as<HiddenObjectCore>(p), "pzho_2");
                find(as<HiddenObjectCore>(p), "pzho_3");
            } },
        { "itemplacing", "", [this](PuzzleMode* p) { place(as<PuzzleItemPlacing>(p), 0, Point(300, 100)); },
            [this](PuzzleMode* p) { place(as<PuzzleItemPlacing>(p), 1, Point(400, 100)); } },
        { "jigsaw", "", [this](PuzzleMode* p) { dragOrigin(as<PuzzleJigsaw>(p), 0, Point(300, 120)); },
            [this](PuzzleMode* p) {
                PuzzleJigsaw* pJigsaw = as<PuzzleJigsaw>(p);
                // Piece 0, which the first move left at (300, 120), is dragged again, this time to
                // the origin that PuzzleJigsaw reports for piece 1.
                dragOrigin(pJigsaw, 0, PuzzleJigsaw::originOf(pJigsaw->getPieces()[1].get()));
            } },
        { "jigsawcollision", kCollisionJigsaw,
            [this](PuzzleMode* p) { dragOrigin(as<PuzzleJigsaw>(p), 0, p->getOffset()); },
            [this](PuzzleMode* p) { dragOrigin(as<PuzzleJigsaw>(p), 1, p->getOffset()); } },
        { "jigsawschematic", "", [this](PuzzleMode* p) { placeUpright(as<JigsawSchematic>(p), 0); },
            [this](PuzzleMode* p) { placeUpright(as<JigsawSchematic>(p), 1); } },
        { "kalistatue", "", [this](PuzzleMode* p) { setArm(as<PuzzleArms>(p), 1); },
            [this](PuzzleMode* p) {
                // Arm 1 was set by the first move; arm 4 is never set, and no arm is set twice.
                for (int nArm : { 2, 3, 5, 6, 7 })
                    setArm(as<PuzzleArms>(p), nArm);
            } },
        { "klotski", "",
            // The wide piece out of the way, then the tall one right and
            // down onto its goal.
            [this](PuzzleMode* p) { slideCells(as<PuzzleKlotski>(p)->getPieces()[1], { Point(-128, 0) }); },
            [this](PuzzleMode* p) {
                // The tall piece is slid right through three offsets in turn, and then down by 118
                // in a separate drag.
                slideCells(as<PuzzleKlotski>(p)->getPieces()[0], { Point(64, 0), Point(128, 0), Point(184, 0) });
                slideCells(as<PuzzleKlotski>(p)->getPieces()[0], { Point(0, 118) });
            } },
        { "klotskistonehenge", "",
            // The blocker down, the goal piece out through the exit, then
            // its stone carried onto its place.
            [this](PuzzleMode* p) { slide(as<PuzzleCVKlotski>(p)->getPieces()[1]->m_pSprite, Point(0, 128)); },
            [this](PuzzleMode* p) {
                // The stage must reach STAGE_CARRYING before the stone is moved, so the loop waits
                // for it.
                PuzzleCVKlotskiCase1* pStones = as<PuzzleCVKlotskiCase1>(p);
                slide(pStones->getPieces()[0]->m_pSprite, Point(300, 0));
                ASSERT_TRUE(waitFor([&] { return pStones->getStage() == PuzzleCVKlotskiCase1::STAGE_CARRYING; }));
                Point mouse = m_env.app()->getMousePosition();
                // The pointer is shifted by the offset minus the stone's position: with the mouse
                // at (500, 300), the offset at (0, 0) and the stone at (480, 280), the target is
                // (520, 320).
                Point to = mouse + pStones->getOffset() - pStones->getStone()->getPosition();
                m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
                m_env.release(static_cast<int>(to.x), static_cast<int>(to.y));
            } },
        { "logiclock", "", [this](PuzzleMode* p) { putItem(as<PuzzleLogicLock>(p), 0, 2); },
            [this](PuzzleMode* p) { putItem(as<PuzzleLogicLock>(p), 1, 3); } },
        { "maze", "", [this](PuzzleMode* p) { ride(as<PuzzleMaze>(p), 1, 0); },
            [this](PuzzleMode* p) {
                // These four cells continue the ride from (1, 0), which the first move reached.
                for (const Point& cell : { Point(2, 0), Point(3, 0), Point(3, 1), Point(3, 2) })
                    ride(as<PuzzleMaze>(p), static_cast<int>(cell.x), static_cast<int>(cell.y));
            } },
        { "multi-jigsaw", "", [this](PuzzleMode* p) { dragOrigin(as<PuzzleJigsaw>(p), 0, p->getOffset()); },
            [this](PuzzleMode* p) { dragOrigin(as<PuzzleJigsaw>(p), 1, p->getOffset()); } },
        { "oddoneout", "", [this](PuzzleMode* p) { answer(as<PuzzleOddOneOut>(p)); },
            [this](PuzzleMode* p) {
                // Answers are given until the puzzle stops playing.
                while (playing(p))
                    answer(as<PuzzleOddOneOut>(p));
            } },
        { "outlineanim",
            "Background pz_bg\nLine c07_s02_tag_line_5\nSfxEndTarget pz_good\nTimeToEnd 1\n"
            "Offset 300 250\nOutlineMask lt_ring\nSections 4\nOutlineMask lt_ring_right\nSections 4\n",
            [this](PuzzleMode*) { traceRing(315, 265); }, [this](PuzzleMode*) { traceRing(515, 265); } },
        { "outlinemusic",
            "Background pz_bg\nLine c07_s02_tag_line_5\nTimeToEnd 1\n"
            "OutlineMask lt_ring_far\nSections 4\nOutlineColor 5\nOutlineReveal pz_a\n"
            "OutlineMask lt_ring_far\nSections 4\nOutlineColor 4\nOutlineReveal pz_b\n",
            // Bottle 0 gives colour 5; bottle 1 then mixes 4.
            [this](PuzzleMode*) {
                // A bottle is dipped before each trace, and both traces go round the same ring at
                // (315, 265).
                dip(0);
                traceRing(315, 265);
            },
            [this](PuzzleMode*) {
                dip(1);
                traceRing(315, 265);
            } },
        { "pianosheet", pianoScript(), [this](PuzzleMode* p) { playRound(as<PuzzleSimon>(p)); },
            [this](PuzzleMode* p) {
                // The first move played round one, so stages 1 to 3 make four rounds in all.
                for (int nStage = 1; nStage < 4; ++nStage)
                    playRound(as<PuzzleSimon>(p));
            } },
        { "removelayers",
            "Background pz_bg\nOffset 100 100\nCursor lt_brush.anim\nPieceFormat lt_piece_%d\n"
            "CoverFormat lt_cover_%d_%d\nFoundFormat lt_found_%d\nCollectArea 0 300 400 400\nBrushRadius 30\n"
            "TimeToEnd 0.5\n",
            [this](PuzzleMode* p) { brush(as<PzRemoveLayers>(p), 0); },
            [this](PuzzleMode* p) { brush(as<PzRemoveLayers>(p), 1); } },
        { "removeorder", "", [this](PuzzleMode* p) { removeNext(as<PuzzleRemoveInOrder>(p)); },
            [this](PuzzleMode* p) {
                // Two removals follow the one made by the first move.
                removeNext(as<PuzzleRemoveInOrder>(p));
                removeNext(as<PuzzleRemoveInOrder>(p));
            } },
        { "removepairs", "Background pz_bg\nPair pz_a pz_a\nPair pz_b pz_b\nGrid 2 2 100 100 300 200\nTimeToEnd 0.5\n",
            [this](PuzzleMode* p) { removeGroup(as<PuzzleRemovePairs>(p), 0); },
            [this](PuzzleMode* p) { removeGroup(as<PuzzleRemovePairs>(p), 1); } },
        { "rotationmatch", kRotationMatch,
            [this](PuzzleMode* p) { turnPointer(as<PuzzleRotationMatch>(p), 0, Point(600, 300)); },
            [this](PuzzleMode* p) { turnPointer(as<PuzzleRotationMatch>(p), 1, Point(200, 500)); } },
        { "seating", "",
            // Captain, the Collinsworths, the Rutledges and Ruggles (from
            // the top of the pile down) round the table.
            [this](PuzzleMode* p) { seat(as<PuzzleSeating>(p), 5, 3); },
            [this](PuzzleMode* p) {
                // aSeatOf maps a guest index to a seat; aSeatOf[5] = 3 matches the first move, and
                // guest 1, for example, goes to seat 5.
                const int aSeatOf[] = { 0, 5, 2, 1, 4, 3 };
                for (int nGuest : { 4, 3, 2, 1, 0 })
                    seat(as<PuzzleSeating>(p), nGuest, aSeatOf[nGuest]);
            } },
        { "sodagallon", "demo:c09_s02_sodagallon.txt", [this](PuzzleMode* p) { pour(as<PuzzleSodaGallon>(p), 0, 1); },
            [this](PuzzleMode* p) {
                // The pour from 1 into 2 must leave the state at STATE_MEASURED before the pot is
                // clicked.
                PuzzleSodaGallon* pJars = as<PuzzleSodaGallon>(p);
                pour(pJars, 1, 2);
                ASSERT_EQ(pJars->getState(), PuzzleSodaGallon::STATE_MEASURED);
                Point pot = pJars->getPot()->getBounds().getCenter();
                // The pot's centre is clicked twice, with a second of frames between the clicks.
                click(pot);
                m_env.runFor(1000);
                click(pot);
            } },
        { "swap", "", [this](PuzzleMode* p) { EXPECT_TRUE(swapOne(as<PuzzleSwapSort>(p))); },
            [this](PuzzleMode* p) {
                while (playing(p) && swapOne(as<PuzzleSwapSort>(p)))
                    ;
            } },
        { "trashcan",
            "Background pzho_room\nTimeToEnd 1\nGroup G_ONE\nItem pzho_1\nGroup G_TWO\nItem pzho_2\n"
            "Group G_THREE\nItem pzho_3\n",
            [this](PuzzleMode* p) { find(as<HiddenObjectCore>(p), "pzho_1"); },
            [this](PuzzleMode* p) {
                // As in hiddenobjects, the two remaining items are found after pzho_1.
                find(as<HiddenObjectCore>(p), "pzho_2");
                find(as<HiddenObjectCore>(p), "pzho_3");
            } },
        { "whackamole", "demo:c11_s02_whackamole.txt",
            [this](PuzzleMode* p) {
                // Targets come up as this seed draws them.
                as<PuzzleWhackAMole>(p)->getRandom().seed(11);
                // The seed is set before the first throw so that the targets that come up are the
                // same on every run.
                throwAtGood(as<PuzzleWhackAMole>(p));
            },
            [this](PuzzleMode* p) {
                PuzzleWhackAMole* pMoles = as<PuzzleWhackAMole>(p);
                // At most 40 throws are made, and the goal must be reached within them.
                for (int i = 0; i < 40 && !pMoles->isGoalReached(); ++i)
                    throwAtGood(pMoles);
                ASSERT_TRUE(pMoles->isGoalReached());
                // The shown score counts up to the score before the solve.
                ASSERT_GE(m_env.runUntil([&] { return pMoles->isSolved(); }, 30000), 0);
            } },
        { "wordsort", "", [this](PuzzleMode* p) { EXPECT_TRUE(sortOne(as<PuzzleWordSort>(p))); },
            [this](PuzzleMode* p) {
                while (playing(p) && sortOne(as<PuzzleWordSort>(p)))
                    ;
            } },
        { "wrapper", "",
            [this](
                PuzzleMode* p) { removeNext(as<PuzzleRemoveInOrder>(as<PuzzleWrapper>(p)->getWrappedPuzzles()[0])); },
            [this](PuzzleMode* p) {
                // The wrapper must hold exactly two puzzles: the remove-in-order one first and the
                // swap one second.
                const Orn::List<PuzzleMode*>& lWrapped = as<PuzzleWrapper>(p)->getWrappedPuzzles();
                ASSERT_EQ(lWrapped.size(), 2);
                // Two more removals follow the one the first move made on the first wrapped
                // puzzle.
                removeNext(as<PuzzleRemoveInOrder>(lWrapped[0]));
                removeNext(as<PuzzleRemoveInOrder>(lWrapped[0]));
                PuzzleSwapSort* pSwap = as<PuzzleSwapSort>(lWrapped[1]);
                // The loop condition checks the wrapper p, not pSwap, so swapping stops as soon as
                // the wrapper ends.
                while (playing(p) && swapOne(pSwap))
                    ;
            } },
    };
    // Every word in the table is collected here, so that the registry check below skips them.
    std::set<std::string> words;
    for (const LeftForLaterCase& c : cases) {
        // SCOPED_TRACE tags every failure inside this iteration with the row's engine word.
        SCOPED_TRACE(c.sWord);
        words.insert(c.sWord);
        playLeftForLater(c);
        // Whatever failed, the next puzzle starts over the owner.
        m_env.m_pOwner->closeModesAbove();
        // One frame lets the closing take effect before the next row starts.
        m_env.runFor(1);
    }
    // Every other puzzle the factory builds offers no Solve later.
    SuspendableModeManager registry;
    // This manager only lists the factory's types; it is separate from m_manager, which the rows
    // use.
    registerCorvanePuzzles(registry);
    for (const Orn::String& sWord : registry.getFactoryTypes()) {
        if (words.count(sWord.getBuffer()))
            continue;
        SCOPED_TRACE(sWord.getBuffer());
        // Each remaining type is started with an empty script.
        PuzzleMode* pPuzzle = startScript(sWord.getBuffer(), "");
        ASSERT_TRUE(pPuzzle);
        Orn::SmartPtr<Button> pLater = pPuzzle->getCustomizer()->getSolveLaterButton();
        // A type whose Solve later button is enabled but which has no row in the table fails here.
        EXPECT_FALSE(pLater && pLater->isEnabled()) << "it can be left for later: it needs its row in the table";
        // Modes above the owner are closed and a frame is run, as between table rows.
        m_env.m_pOwner->closeModesAbove();
        m_env.runFor(1);
    }
}
