// The odd-one-out stock puzzle: a run of steps, each a grid of pictures of
// one item in which a single cell differs; the player clicks that cell.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class Image;
class SCQueue;
class SoundSample;
class Sprite;

// One "Item" line and the "Variant" lines after it. Owned by the puzzle's
// item list.
struct OddOneOutItem {
    // Image name of the normal picture.
    Orn::String sName;
    // Image names of the odd pictures, in script order.
    Orn::List<Orn::String> lVariants;
};

// The loading context: the item the "Variant" lines add to, and where the
// lines the checks made once the script is read may name stand ("<script>
// line N"; empty for a word the script lacks).
class PuzzleOddOneOutContext : public PuzzleModeContext {
public:
    PuzzleOddOneOutContext() : m_pItem(nullptr) {}

    // Not owned; null until the first "Item".
    OddOneOutItem* m_pItem;
    // Per item, its "Item" line; per step, its "Steps" line.
    Orn::List<Orn::String> m_lItemLines;
    Orn::List<Orn::String> m_lStepLines;
    Orn::String m_sGridColumnsLine;
    Orn::String m_sGridRowsLine;
    Orn::String m_sWipeEffectLine;
};

// A step: the grid fades in (clicks ignored), the player clicks a cell, the
// selection highlight shows, the answer is judged and the odd cell revealed,
// then the next step. A right answer takes the step's item out of the pool;
// a wrong one starts the run again from the first step with every item. The
// run is won when every "Steps" entry has been answered right in a row;
// with "WipeEffect" the second "Background" is wiped away first.
//
// Script errors that would otherwise surface only during play (more steps than
// items, an item without variants, a wipe without a second background, an
// empty grid) are reported when the script has been read; a step larger
// than the grid makes only the cells that fit, in either mode.
//
// The sprites' controllers call back into the puzzle; they run only in the
// puzzle's own frame update. Main thread only.
class PuzzleOddOneOut : public PuzzleMode {
public:
    // Callback ids the puzzle posts to itself.
    enum {
        CB_NEXT_STEP = 0,  // the reveal is over
        CB_WIPE_DONE = 1,  // the final wipe is over
        CB_GRID_SHOWN = 2, // the odd cell has faded in
        CB_JUDGE = 3       // data: the clicked cell's picture sprite
    };
    // Z-orders of the containers, the pictures and the highlights.
    enum { CONTAINER_Z = 10, PICTURE_Z = 11, HIGHLIGHT_Z = 12 };
    // The most columns, and rows, a grid may have.
    enum { MAX_GRID_LINES = 10000 };

    // pszName: the engine or registry word; lArgs[0] names the script, read
    // on entering.
    PuzzleOddOneOut(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes the item records.
    ~PuzzleOddOneOut() override;

    // --- Own virtual operations, in their fixed order ---

    // Steps done is at least the number of "Steps" entries.
    virtual bool allStepsDone();
    // Fades the grid away and starts the next step, or ends the run.
    virtual void nextStep();
    // Fills the grid for one step of the item.
    virtual void buildStep(OddOneOutItem* pItem);
    // Steps done 0, and every item back in the pool.
    virtual void resetSteps();
    // Shows the answer of the current step; its animation starts the next.
    virtual void revealOdd();
    // Steps done, or 1 while none is.
    virtual int getStepNumber();

    // Puts a highlight picture over the target (at the puzzle offset with
    // bGlobal). With bAnnounce the answer is judged: after the selection
    // highlight time when it is above 0 and there is a picture, else at
    // once.
    void showHighlight(Orn::SmartPtr<Sprite> pTarget, Orn::SmartPtr<Image> pImage, bool bGlobal, bool bAnnounce);

    // --- Hooks of the bases ---

    // Reads the script with a fresh context, checks it, and starts the
    // first step.
    void onEnter() override;
    // A press on a cell (its picture, or its container with
    // "ClickOnContainer") selects it; consumed while the grid is not ready.
    bool onMouseDown(int nButton, int x, int y) override;
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The generator of the cell and variant choices.
    Orn::Random& getRandom() { return m_random; }
    // The generator of the item choices, shared by every puzzle of this kind.
    static Orn::Random& getItemRandom();

    // What a game's chrome (and a test) looks at.
    bool isBusy() const { return m_bBusy; }
    int getStepsDone() const { return m_nStepsDone; }
    int getOddCell() const { return m_nOddCell; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getCellSprites() const { return m_lCellSprites; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getContainerSprites() const { return m_lContainerSprites; }
    const Orn::List<OddOneOutItem*>& getItems() const { return m_lItems; }
    const Orn::List<OddOneOutItem*>& getPool() const { return m_lPool; }
    // The item of the current step; null before the first.
    OddOneOutItem* getAskedItem() const { return m_pAskedItem; }

protected:
    Orn::Random m_random;
    bool m_bNormalItemIsOdd;
    // Clicks are ignored while set.
    bool m_bBusy;
    // The container of the clicked cell while its answer is pending.
    Orn::SmartPtr<Sprite> m_pSelectedContainer;
    // Owned, script order.
    Orn::List<OddOneOutItem*> m_lItems;
    // Items still to be asked in the current run.
    Orn::List<OddOneOutItem*> m_lPool;
    // The current step's pictures and their containers, fill order.
    Orn::List<Orn::SmartPtr<Sprite>> m_lCellSprites;
    Orn::List<Orn::SmartPtr<Sprite>> m_lContainerSprites;
    int m_nAskedIndex;
    OddOneOutItem* m_pAskedItem;
    int m_nOddCell;
    // The image names the odd cell shows: its own and the other one of the
    // reveal.
    Orn::String m_sOddImage;
    Orn::String m_sContainerNormal;
    Orn::String m_sContainerCorrect;
    Orn::String m_sContainerIncorrect;
    Orn::SmartPtr<Image> m_pHighlightSelected;
    Orn::String m_sHighlightSelectedSuffix;
    // Whole seconds.
    int m_nHighlightSelectedTime;
    Orn::SmartPtr<Image> m_pHighlightCorrect;
    Orn::SmartPtr<Image> m_pHighlightIncorrect;
    // Cells per step.
    Orn::List<int> m_lSteps;
    // Steps started in the current run.
    int m_nStepsDone;
    Point m_gridOffset;
    int m_nGridRows;
    int m_nGridColumns;
    int m_nCellWidth;
    int m_nCellHeight;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;
    Orn::SmartPtr<SoundSample> m_pSfxWrong;
    Orn::SmartPtr<SoundSample> m_pSfxWipe;
    bool m_bWipeEffect;
    bool m_bClickOnContainer;
    bool m_bGlobalCorrectHighlight;

private:
    static const ReaderWord<PuzzleOddOneOut, PuzzleOddOneOutContext> s_aWords[];

    void wordItem(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordVariant(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordSteps(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGridColumns(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGridRows(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordWipeEffect(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordHighlightSelected(Orn::List<Orn::String>& lTokens);
    void wordHighlightSelectedSuffix(Orn::List<Orn::String>& lTokens);
    // With a "HighlightSelectedSuffix", looks up the selection highlight of
    // the item or variant picture (its name and the suffix).
    void requireSelectedHighlight(const Orn::String& sPicture);
    void wordHighlightCorrect(Orn::List<Orn::String>& lTokens);
    void wordHighlightIncorrect(Orn::List<Orn::String>& lTokens);
    void wordHighlightSelectedTime(Orn::List<Orn::String>& lTokens);

    // The script errors that would otherwise surface during play, naming
    // the line at fault.
    void checkScript(const PuzzleOddOneOutContext& context);
    // Answers the pending click on the picture.
    void judge(Orn::SmartPtr<Sprite> pClicked);
    // A sprite on the screen at the cell's centre, fading in, showing its
    // own copy of the image with the insertion point at the picture's
    // centre; imageless for no name. *ppFadeIn (when given) is its fade-in
    // queue, owned by the sprite.
    Orn::SmartPtr<Sprite> makeCellSprite(const Orn::String& sImage, const Point& position, int nZOrder,
        SCQueue** ppFadeIn);
    // Gives the sprite its own centred copy of the named image.
    static void setCentredImage(Orn::SmartPtr<Sprite> pSprite, const Orn::String& sImage);
};
