// The per-puzzle customisers: which class the factory picks from the
// customiser word, the three immediate endings (notebook, wallpaper,
// fireplace) after a skip as after a solve, and the three status counters
// with their checked status text.
#include "../hoframework/StockPuzzleHarness.h"
#include "EndingTestSupport.h"

#include "corvane2/chrome/CVPMCAutomaton.h"
#include "corvane2/chrome/CVPMCBookTwines.h"
#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCFireplace.h"
#include "corvane2/chrome/CVPMCLetter.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "corvane2/chrome/CVPMCPounds.h"
#include "corvane2/chrome/CVPMCTruffles.h"
#include "corvane2/chrome/CVPMCWallpaper.h"
#include "corvane2/chrome/CVPMCWhackamole.h"
#include "corvane2/chrome/CVSMM.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/puzzles/PuzzleWhackAMole.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// Each case builds a puzzle through the manager's factory and checks the exact dynamic class of
// its customiser and that the customiser points back at that puzzle; the word must match a
// customiser's name as a whole, so "truffle" (one letter short of "truffles") falls back to the
// plain chrome.
TEST(CustomizerSelection, TheWordAfterThePercentSignPicksTheClassInAnyLetterCase)
{
    PuzzleEnv env;
    CVSMM manager(env.m_pOwner);
    // The reference member is sound because typeid yields objects of static storage duration that
    // outlive every case.
    struct Case {
        const char* pszPuzzleKind;
        const std::type_info& customizer;
    };
    for (const Case& c : {
             Case { "gears%clockbox", typeid(CVPMCClockBox) },
             Case { "gears%automaton", typeid(CVPMCAutomaton) },
             Case { "gridrotate%wallpaper", typeid(CVPMCWallpaper) },
             Case { "klotski%fireplace", typeid(CVPMCFireplace) },
             Case { "removeorder%booktwines", typeid(CVPMCBookTwines) },
             Case { "removepairs%truffles", typeid(CVPMCTruffles) },
             Case { "oddoneout%pounds", typeid(CVPMCPounds) },
             Case { "whackamole%whackamole", typeid(CVPMCWhackamole) },
             Case { "removepairs%letter", typeid(CVPMCLetter) },
             Case { "jigsaw%playbill", typeid(CVPMCPlaybill) },
             // Matched in lower case, like the engine word.
             Case { "RemovePairs%Truffles", typeid(CVPMCTruffles) },
             Case { "jigsaw%PLAYBILL", typeid(CVPMCPlaybill) },
             Case { "removepairs%wrappersilent", typeid(CVWrapperSilentC) },
             // No word, an empty one, or one of no customiser: the chrome.
             Case { "removepairs", typeid(CVPuzzleModeCustomizer) },
             Case { "removepairs%", typeid(CVPuzzleModeCustomizer) },
             Case { "removepairs%truffle", typeid(CVPuzzleModeCustomizer) },
         }) {
        SCOPED_TRACE(c.pszPuzzleKind);
        // The unique_ptr owns each created mode, so every case's puzzle is deleted at the end of
        // its own iteration.
        std::unique_ptr<SuspendableMode> pMode(
            manager.createMode(c.pszPuzzleKind, "c09", Orn::List<Orn::String> { Orn::String("none.txt") }));
        // A mode of another class casts to null and fails the assertion, which returns from the
        // whole test rather than only this case.
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode.get());
        ASSERT_TRUE(pPuzzle && pPuzzle->getCustomizer());
        // typeid on the dereferenced polymorphic pointer gives the most-derived class, so a
        // subclass of the expected customiser would not pass.
        EXPECT_EQ(typeid(*pPuzzle->getCustomizer()), c.customizer);
        EXPECT_EQ(pPuzzle->getCustomizer()->getPuzzle(), pPuzzle);
    }
}

// Registers the art the immediate endings show: three 500 by 400 pictures for the notebook and
// wallpaper, and a four-frame tile animation built on a 100 by 100 frame.
class ImmediateEndings : public EndingTest {
protected:
    ImmediateEndings()
    {
        for (const char* pszName : { "c10_s03_notebook_bg", "c10_s03_notebook_opened", "c13_s02_wallpaper_bg" })
            addPicture(pszName, 500, 400);
        addPicture("tile_frame", 100, 100);
        addAnimation("c13_s02_tiles.anim", "tile_frame", 4);
    }
};

// The script's offset of 30,20 places the target at 50,50 plus 30,20, that is 80,70, and the
// ending pictures at the offset itself.
TEST_F(ImmediateEndings, TheNotebookReplacesThePuzzlesLayersAndTheWallpaperTurnsItsTilesOverThem)
{
    const std::string sScript = "offset 30 20\nbackground bg400\nBackground bg100 0 0\nForeground bg99 0 0\n"
                                "target target 50 50\nTimeToEnd 3\n";
    TargetPuzzle* pBook = startWith<CVPMCBookTwines>("removeorder%booktwines", sScript);
    // Held in a smart pointer so the background can still be inspected after the ending takes it
    // off the puzzle.
    Orn::SmartPtr<Sprite> pBackground = pBook->getBackground();
    ASSERT_TRUE(pBackground);
    // A skip ends the puzzle as a solve would: with the opened notebook.
    pBook->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_TRUE(pBook->isFinished()) << "no click waited for";
    EXPECT_TRUE(pBook->getBackgrounds().isEmpty());
    // No holder means the ending detached the old background rather than only hiding it.
    EXPECT_FALSE(pBackground->getHolder());
    // "none" means the layer is no longer shown by the puzzle.
    EXPECT_EQ(placeAndZ(pBook, "bg100"), "none");
    EXPECT_EQ(placeAndZ(pBook, "bg99"), "none");
    // The notebook's two pictures sit at z 210 and 211, the opened page above its background.
    EXPECT_EQ(placeAndZ(pBook, "c10_s03_notebook_bg"), "30,20 210");
    EXPECT_EQ(placeAndZ(pBook, "c10_s03_notebook_opened"), "30,20 211");
    EXPECT_EQ(placeAndZ(pBook, "target"), "80,70 5") << "the puzzle's other sprites stay";
    // The immediate ending leaves the chrome's presentation state at playing.
    EXPECT_EQ(chromeOf(pBook)->getPresentationState(), CVPuzzleModeCustomizer::STATE_PLAYING);
    pBook->endMode();
    frame();

    // Here the ending comes from clicking the target, the solve path, rather than from a skip.
    TargetPuzzle* pWall = startWith<CVPMCWallpaper>("gridrotate%wallpaper", sScript);
    clickOn(pWall->m_pTarget);
    EXPECT_TRUE(pWall->isFinished());
    EXPECT_EQ(placeAndZ(pWall, "bg400"), "30,20 1") << "the wall goes under the puzzle's own layers";
    EXPECT_EQ(placeAndZ(pWall, "c13_s02_wallpaper_bg"), "30,20 210");
    Orn::SmartPtr<AnimSprite> pTiles = shownSprite(pWall, "tile_frame").dynamicCast<AnimSprite>();
    ASSERT_TRUE(pTiles);
    // The tile animation sits at z 1504, above both the wallpaper picture at 210 and the wall at
    // 1.
    EXPECT_EQ(placeAndZ(pWall, "tile_frame"), "30,20 1504");
    EXPECT_TRUE(pTiles->isPlaying());
    // Within 600 ms the four frames have played and the animation stops, yet its sprite remains on
    // the puzzle.
    runFor(600);
    EXPECT_FALSE(pTiles->isPlaying());
    EXPECT_EQ(pTiles->getHolder(), pWall) << "the last frame stays";
}

// On a skip, the fireplace pieces move 200 px left or right, copper pieces fade out and leave the
// puzzle, and any other sprite is untouched; sides come from the picture name, and only the
// horizontal gold bar is split by x at 400.
TEST_F(ImmediateEndings, TheFireplaceSlidesItsHalvesApartSplitAtFourHundredAndFadesItsCopper)
{
    // The expected outcome of each piece after the ending has run.
    enum Fate { STAYS, LEFT, RIGHT, FADES };
    struct Piece {
        const char* pszPicture;
        float x;
        Fate fate;
    };
    // The two gold_h rows straddle the split: 400.0 goes right and 399.9 goes left; gold_v_large
    // at 500 goes left and gold_v at 100 goes right, so the x is not what decides for those. The
    // "old_" prefix and "lefty" show that only the exact names are recognised.
    const Piece aPieces[] = {
        { "c13_s01_fireplace_gold_h", 400.0f, RIGHT },
        { "c13_s01_fireplace_gold_h", 399.9f, LEFT },
        { "c13_s01_fireplace_left", 100.0f, LEFT },
        { "c13_s01_fireplace_left_overlay", 100.0f, LEFT },
        { "c13_s01_fireplace_gold_v_large", 500.0f, LEFT },
        { "c13_s01_fireplace_gold_v", 100.0f, RIGHT },
        { "c13_s01_fireplace_right_overlay_2", 300.0f, RIGHT },
        { "c13_s01_fireplace_gold3_solved", 300.0f, RIGHT },
        { "c13_s01_fireplace_copper", 200.0f, FADES },
        { "c13_s01_fireplace_copper_ring", 200.0f, FADES },
        { "old_c13_s01_fireplace_copper", 200.0f, STAYS },
        { "c13_s01_fireplace_lefty", 200.0f, STAYS },
    };
    for (const Piece& piece : aPieces)
        addPicture(piece.pszPicture, 40, 40);
    TargetPuzzle* pPuzzle = startWith<CVPMCFireplace>("klotski%fireplace",
        "offset 20 10\ntarget target 50 50\n"
        "TimeToEnd 5\n");
    std::vector<Orn::SmartPtr<Sprite>> sprites;
    for (const Piece& piece : aPieces)
        sprites.push_back(pPuzzle->addSprite(new Sprite(piece.pszPicture, Point(piece.x, 300.0f), 50)));
    // A sprite without a picture is left alone.
    Orn::SmartPtr<Sprite> pBare = pPuzzle->addSprite(new Sprite(Point(10.0f, 10.0f), 50));

    pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_TRUE(pPuzzle->isFinished());
    // The grate sound is played once, as soon as the skip ends the puzzle.
    EXPECT_EQ(timesPlayed("sfx_slidegrate"), 1);
    // After 300 ms every piece is still at its start because the slide waits half a second.
    runFor(300);
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_FLOAT_EQ(sprites[i]->getPosition().x, aPieces[i].x) << aPieces[i].pszPicture << ": waits 0.5 s";
    // 300 plus 1400 ms, that is 1.7 s in all, is long enough for the 0.5 s wait and the whole
    // slide.
    runFor(1400);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Piece& piece = aPieces[i];
        SCOPED_TRACE(std::string(piece.pszPicture) + " at " + std::to_string(piece.x));
        const float dx = piece.fate == LEFT ? -200.0f : piece.fate == RIGHT ? 200.0f : 0.0f;
        EXPECT_NEAR(sprites[i]->getPosition().x, piece.x + dx, 0.01f);
        // Faded pieces are removed from the puzzle; every other piece is still held by it.
        EXPECT_EQ(sprites[i]->getHolder() == pPuzzle, piece.fate != FADES);
        if (piece.fate == LEFT || piece.fate == RIGHT) {
            // Moving pieces are clipped to the opening; its left and top edges, 20 and 10, equal
            // the script's offset.
            EXPECT_EQ(sprites[i]->getClipRect(), Rect(20, 10, 555, 543)) << "the opening, moved by the offset";
        }
    }
    EXPECT_EQ(pBare->getHolder(), pPuzzle);
}

// Puzzles of the classes the counters read, whose counts the test sets;
// they read no script.
class StepStub : public PuzzleRemovePairs {
public:
    StepStub(const char* pszWord, const Orn::List<Orn::String>& lArgs) : PuzzleRemovePairs(pszWord, lArgs) {}
    // Calls PuzzleMode's entry directly, passing over PuzzleRemovePairs' own, so the count comes
    // only from m_nStep.
    void onEnter() override { PuzzleMode::onEnter(); }
    void onUpdate(float dt) override { PuzzleMode::onUpdate(dt); }
    int getStepNumber() override { return m_nStep; }
    // Starts at 1, so the first status text shows step 1.
    int m_nStep = 1;
};
class OddStub : public PuzzleOddOneOut {
public:
    OddStub(const char* pszWord, const Orn::List<Orn::String>& lArgs) : PuzzleOddOneOut(pszWord, lArgs) {}
    void onEnter() override { PuzzleMode::onEnter(); }
    int getStepNumber() override { return m_nStep; }
    // Starts at 1; OddStub keeps PuzzleOddOneOut's own update.
    int m_nStep = 1;
};
class MoleStub : public PuzzleWhackAMole {
public:
    MoleStub(const char* pszWord, const Orn::List<Orn::String>& lArgs) : PuzzleWhackAMole(pszWord, lArgs) {}
    void onEnter() override { PuzzleMode::onEnter(); }
    void onUpdate(float dt) override { PuzzleMode::onUpdate(dt); }
    float getScore() const override { return m_fScore; }
    // The goal is fixed at 20, so the counter shows 20 minus m_fScore.
    float getGoalScore() const override { return 20.0f; }
    float m_fScore = 0.0f;
};

class StatusCounters : public EndingTest {
protected:
    // Yields the HUD status label's text, or an empty string when the chrome has no HUD or the HUD
    // has no label.
    std::string statusLine(PuzzleMode* pPuzzle)
    {
        Orn::SmartPtr<UIManager> pHud = chromeOf(pPuzzle)->getUIManager();
        return pHud && pHud->getStatusLabel() ? pHud->getStatusLabel()->getText().getBuffer() : "";
    }
};

TEST_F(StatusCounters, EachCounterShowsItsPuzzlesCountInTheStatusTextWhenItChanges)
{
    // Each status text is keyed by the full puzzle kind and holds a single %d for the count.
    addStrings("removepairs%truffles::ending_status_bar Truffle step %d\n"
               "oddoneout%pounds::ending_status_bar Pounds %d\n"
               "whackamole%whackamole::ending_status_bar %d points to go\n");
    StepStub* pTruffles = startWith<CVPMCTruffles, StepStub>("removepairs%truffles", "");
    EXPECT_EQ(statusLine(pTruffles), "Truffle step 1");
    pTruffles->m_nStep = 3;
    frame();
    EXPECT_EQ(statusLine(pTruffles), "Truffle step 3");
    // An unchanged count is not filled in and laid out again.
    chromeOf(pTruffles)->setStatusText("something else");
    runFor(100);
    EXPECT_EQ(statusLine(pTruffles), "something else");
    // A new count rewrites the text again, over the text set by hand.
    pTruffles->m_nStep = 4;
    frame();
    EXPECT_EQ(statusLine(pTruffles), "Truffle step 4");
    pTruffles->endMode();
    frame();

    OddStub* pPounds = startWith<CVPMCPounds, OddStub>("oddoneout%pounds", "");
    EXPECT_EQ(statusLine(pPounds), "Pounds 1");
    pPounds->m_nStep = 2;
    frame();
    EXPECT_EQ(statusLine(pPounds), "Pounds 2");
    pPounds->endMode();
    frame();

    // Goal minus score, cut toward zero.
    MoleStub* pMoles = startWith<CVPMCWhackamole, MoleStub>("whackamole%whackamole", "");
    EXPECT_EQ(statusLine(pMoles), "20 points to go");
    for (float fScore : { 19.5f, 21.5f, 12.25f }) {
        pMoles->m_fScore = fScore;
        frame();
        // Casting to int cuts toward zero: 20 - 19.5 = 0.5 gives 0, 20 - 21.5 = -1.5 gives -1, and
        // 20 - 12.25 = 7.75 gives 7.
        EXPECT_EQ(statusLine(pMoles), std::to_string(static_cast<int>(20.0f - fScore)) + " points to go") << fScore;
    }
    // After 12.25 the count goes from 7 to 0, so it is rewritten; then 21.5 shows that a negative
    // count is printed as it is.
    pMoles->m_fScore = 19.5f;
    frame();
    EXPECT_EQ(statusLine(pMoles), "0 points to go");
    pMoles->m_fScore = 21.5f;
    frame();
    EXPECT_EQ(statusLine(pMoles), "-1 points to go");
}

// A counter fills in its count only for a text with a single %d and a puzzle of the class it
// reads; otherwise the HUD shows its text raw.
TEST_F(StatusCounters, ATextWithOtherConversionsOrAPuzzleOfAnotherClassShowsNoCount)
{
    // A text that is no single number is shown as it stands; one without a
    // conversion too.
    addStrings("removepairs%truffles::ending_status_bar Step %s of %d\n"
               "oddoneout%pounds::ending_status_bar Pounds to weigh\n");
    StepStub* pTruffles = startWith<CVPMCTruffles, StepStub>("removepairs%truffles", "");
    pTruffles->m_nStep = 2;
    runFor(100);
    // Even with the step at 2 and 100 ms run, the text with two conversions stays unfilled.
    EXPECT_EQ(statusLine(pTruffles), "Step %s of %d");
    pTruffles->endMode();
    frame();
    OddStub* pPounds = startWith<CVPMCPounds, OddStub>("oddoneout%pounds", "");
    EXPECT_EQ(statusLine(pPounds), "Pounds to weigh");
    pPounds->endMode();
    frame();

    // The word put on another engine: the chrome runs, without a count.
    addStrings("standin%truffles::ending_status_bar Step %d\n");
    TargetPuzzle* pOther = startWith<CVPMCTruffles>("standin%truffles", "target target 50 50\n");
    runFor(100);
    CVPMCTruffles* pCounter = customizerOf<CVPMCTruffles>(pOther);
    EXPECT_FALSE(pCounter->hasShownCount());
    EXPECT_EQ(statusLine(pOther), "Step %d") << "the HUD's own showing of its text";
    // The puzzle under this customiser still ends on a click on its target.
    clickOn(pOther->m_pTarget);
    EXPECT_TRUE(pOther->isFinished());
}

} // namespace
