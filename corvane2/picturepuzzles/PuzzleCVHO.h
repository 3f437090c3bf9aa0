// The grouped hidden-object puzzle: a hidden-object scene played as a case
// step, each group one item with a silhouette that fades when it is found,
// items optionally stacked in ascending layers, and a found item that fades
// or jumps away in a burst.
#pragma once

#include "corvane2/picturepuzzles/CVHoPuzzleBase.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptWord.h"

class HOGroup;
class HOItem;

// Engine word "hiddenobjects". Script words (any letter case), besides the
// scene's and the common puzzle words: "Background <picture> [scale]",
// "StartAscendingLayer" (every item declared after it lies above the one
// before: layers 11, 12, ...; a later "Layer" line still wins), and "Item",
// the scene's word, which here also gives the item's group its silhouette:
// the picture "<item>_silhouette" (the built-in "empty" without one) at
// (0, 0), z-order 10071. A group holds one item; a second fails loading
// with "Puzzle Corvane HO must have only one item per group".
//
// An item whose tag "foundeffect" is "fly" jumps towards (100, 300) while
// it fades, and "item_explosion.anim" bursts where it stood; any other
// fades where it stands and its silhouette fades with it. Each find updates
// the status line ("<mode name>_status_bar" with the items left) and plays
// "sfx_object_found"; a hint plays "sfx_item_correct". The puzzle is solved
// (501, once) in the first update in which no item action runs and nothing
// is left to find; from then on keys do nothing. Main thread only.
class PuzzleCVHO : public CVHoPuzzleBase {
public:
    // Z-orders of the silhouettes, of an item flying away and of its burst.
    enum { SILHOUETTE_Z = 10071, FLYING_Z = 112, BURST_Z = 113 };
    // The layer of the first item after "StartAscendingLayer".
    enum { FIRST_ASCENDING_LAYER = 11 };

    PuzzleCVHO(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleCVHO() override;

    // --- The scene's operations ---

    // The found effect (in place of the scene's own), the status line and
    // the found sound.
    void removeItemSprite(Orn::SmartPtr<HOItem> pItem) override;
    // A CVPzHoGroup.
    Orn::SmartPtr<HOGroup> createGroup() override;
    // "sfx_item_correct", then a random hintable item pulses; whether one
    // did.
    bool getRemainingItems() override;
    // No item action runs and nothing is left to find.
    bool isSolved() override;

    // --- The mode's ---

    // The scene is read, then the status line shows.
    void onEnter() override;
    // The scene and the puzzle, then the solve once it holds.
    void onUpdate(float dt) override;
    // Consumed without effect once solved.
    bool onKeyDown(int nKey, int nModifiers) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

private:
    static const ReaderWord<PuzzleCVHO> s_aWords[];
    void wordStartAscendingLayer(Orn::List<Orn::String>& lTokens);
    void wordItem(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);
    // The jump towards the left of the screen and the burst where the item
    // stood.
    void flyAway(Orn::SmartPtr<HOItem> pItem);

    bool m_bAscending;
    int m_nNextLayer;
};
