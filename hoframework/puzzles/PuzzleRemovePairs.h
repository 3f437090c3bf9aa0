// The remove-pairs stock puzzle: items that belong together are clicked to
// remove them, step after step; with the steps it runs through and the
// context its script is read with.
#pragma once

#include "hoframework/puzzles/PRPGroup.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class Grid;
class Image;
class PuzzleRemovePairs;
class SoundSample;
class Sprite;

// One stage of the puzzle: its backgrounds and groups, shown while it is
// the current step. A click on an item selects it; the click that makes a
// set of the group size matches when every item of the set is of the same
// group (with "RemoveInOrder" only the last remaining group may be
// matched), and is wrong otherwise. Complete when every group is cleared.
class PRPStep {
public:
    enum { EFFECT_FADEOUT = 0, EFFECT_FLYOUT = 1 };

    explicit PRPStep(PuzzleRemovePairs* pPuzzle);
    // Deletes the groups.
    virtual ~PRPStep();

    // Puts the backgrounds and items on the screen, deals the items onto
    // the grid when there is one, and makes every group remaining.
    virtual void start();
    // Takes the item sprites, then the backgrounds, off the screen.
    virtual void end();
    // The item hit at the point (of the remaining groups, the highest
    // z-order; later groups win ties) is selected; nothing else happens.
    virtual void onClick(int nButton, int x, int y);
    // The matching rule, for the item nIndex of the group.
    virtual void select(PRPGroup* pGroup, int nIndex);
    virtual void clearSelection();
    virtual bool isComplete();

    int getSelectionSize() const { return m_lSelectedGroups.size(); }
    PuzzleRemovePairs* getPuzzle() const { return m_pPuzzle; }

    PuzzleRemovePairs* m_pPuzzle;
    // Items that make one set.
    int m_nGroupSize;
    Orn::List<Orn::SmartPtr<Sprite>> m_lBackgrounds;
    // Owned, in script order.
    Orn::List<PRPGroup*> m_lGroups;
    // Not yet matched.
    Orn::List<PRPGroup*> m_lRemainingGroups;
    // Every item of every group, filled when the step starts; the items
    // dealt onto the grid leave it.
    Orn::List<PRPItem*> m_lItems;
    // The selection, in selection order: each item's group and index.
    Orn::List<PRPGroup*> m_lSelectedGroups;
    Orn::List<int> m_lSelectedIndices;
    bool m_bInOrder;
    // Selected items move to the selection slots.
    bool m_bMoveSelected;
    int m_nRemovalEffect;
    // Added to an item sprite's position for its highlight sprite.
    Point m_highlightPosition;
    // 0: each highlight sprite goes one above its item.
    int m_nHighlightZ;
    // On the screen (the puzzle offset added).
    Orn::List<Point> m_lSelectionSlots;
    Orn::SmartPtr<Image> m_pGlobalSelected;
    Orn::SmartPtr<Image> m_pGlobalMatched;
    Orn::SmartPtr<Image> m_pGlobalWrong;
    Orn::SmartPtr<Grid> m_pGrid;
    // Where the "Grid" line stands, for the error of a grid with more cells
    // than items.
    Orn::String m_sGridLocation;
    Orn::SmartPtr<SoundSample> m_pErrorSound;
    Orn::SmartPtr<SoundSample> m_pMatchSound;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    // Turns the items dealt onto the grid.
    Orn::Random m_random;

private:
    // Deals random items onto the grid's cells, row by row.
    void dealOntoGrid();
};

// What the script's lines share while it is read.
class RemovePairsContext : public PuzzleModeContext {
public:
    RemovePairsContext() : m_pStep(nullptr), m_pGroup(nullptr), m_nItemMode(PRPGroup::MODE_PLAIN), m_bRemoveOnEnd(false)
    {
    }

    // The step the words fill; the first is made before the first "Step".
    PRPStep* m_pStep;
    // The group "Item" lines add to; null before the first "Group" or
    // "Pair" of the step.
    PRPGroup* m_pGroup;
    // The mode of the groups that follow.
    int m_nItemMode;
    // The removal effect of the "Group" lines that follow.
    bool m_bRemoveOnEnd;
    // Every group of every step and where its "Group" or "Pair" line
    // stands, for the checks made once the script is read.
    Orn::List<PRPGroup*> m_lGroups;
    Orn::List<Orn::String> m_lGroupLines;
};

// Script words (any letter case), after the common puzzle words:
//   Step / StepBackgrounds image... / GroupSize n / RemoveInOrder
//   Group / Item normal selected matched wrong (or, under GlobalHighlights,
//   Item normal) / Pair image... (in Alternatives mode: normal selected
//   pairs) / Alternatives / Highlights / RemoveOnEnd bool
//   GlobalHighlights selected matched wrong / GlobalHighlightsPosition x y [z]
//   GlobalSelectedPosition x y [x y ...] / Grid cols rows w h x y [a b]
//   RemoveItemEffect fadeout|flyout / HighlightCorrect [bool] / WaitMode
//   SfxSelect / SfxMatch / SfxError sound
// Solved (CB_SOLVED, once) when the last step is complete. With WaitMode
// the click that completes a set blocks further clicks until an effect
// reports its end, or at most WAIT_BOUND_SECONDS. Main thread only.
class PuzzleRemovePairs : public PuzzleMode {
public:
    enum { BUSY_IDLE = 0, BUSY_WAITING = 1, BUSY_SOLVED = 2 };
    // Sent by a group when an item's effect has ended.
    enum { CB_EFFECT_FINISHED = 2 };
    // A wait that no effect ends (a set whose groups have no effect to
    // play) gives up after this long, longer than any effect of a group.
    static constexpr float WAIT_BOUND_SECONDS = 2.0f;

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleRemovePairs(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes the steps.
    ~PuzzleRemovePairs() override;

    // --- Own virtual operations ---

    // A new list with the current step's remaining groups.
    virtual Orn::List<PRPGroup*> getGroups();
    virtual void setBusyState(int nState);
    virtual int getBusyState();
    // Counted from 1.
    virtual int getStepNumber();
    virtual PRPStep* getCurrentStep();
    // True once the last step is complete; a complete step before it gives
    // way to the next one.
    virtual bool isAllRemoved();
    virtual void nextStep();

    // --- Hooks ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script and starts the first step. A step whose grid has more
    // cells than it has items fails naming the grid's line.
    void onEnter() override;
    // 2 ends a wait; the rest is PuzzleMode's.
    void onCallback(int nId, void* pData) override;
    // Steps on, and posts CB_SOLVED once the last step is complete.
    void onUpdate(float dt) override;
    // A left release goes to the current step while clicks are accepted.
    // Always consumed.
    bool onMouseUp(int nButton, int x, int y) override;

    bool isHighlightCorrect() const { return m_bHighlightCorrect; }
    bool isWaitMode() const { return m_bWaitMode; }
    const Orn::List<PRPStep*>& getSteps() const { return m_lSteps; }

private:
    static const ReaderWord<PuzzleRemovePairs, RemovePairsContext> s_aWords[];

    void wordRemoveInOrder(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordAlternatives(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordHighlights(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordRemoveOnEnd(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGroupSize(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordStep(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordStepBackgrounds(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGlobalHighlights(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGlobalHighlightsPosition(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGlobalSelectedPosition(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordItem(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGroup(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordHighlightCorrect(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPair(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordGrid(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordRemoveItemEffect(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordSfxSelect(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordSfxMatch(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordSfxError(RemovePairsContext* pContext, Orn::List<Orn::String>& lTokens);

    // The z-order of the next item of the step: two per group made so far.
    static int itemZOrder(PRPStep* pStep);
    // A step with more grid cells than items fails naming the grid's line.
    void checkGrids();
    // Once the script is read, a group no play could clear fails naming its
    // line: a set is removed whole and from one group, so a group holds one
    // whole set or is a decoy of at most one item (never removed); and in a
    // step removed in order (from the last group) no decoy may stand after
    // a group to remove, which it would hold back for ever.
    void checkGroups(const RemovePairsContext& context);

    int m_nBusyState;
    // Seconds spent waiting for an effect to report.
    float m_fWaitSeconds;
    int m_nCurrentStep;
    // Owned, in script order.
    Orn::List<PRPStep*> m_lSteps;
    bool m_bHighlightCorrect;
    bool m_bWaitMode;
};
