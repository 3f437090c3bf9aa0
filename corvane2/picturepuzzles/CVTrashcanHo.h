// The trash-can hidden-object puzzle: a scene whose groups are found three
// at a time, shown as black pictures in a column on the left that each
// found item flies into; a finished group's picture takes its colours,
// fades and gives its place to the next group.
#pragma once

#include "corvane2/picturepuzzles/CVHoPuzzleBase.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptWord.h"

class HOGroup;
class HOItem;

// Engine word "trashcan". Script words (any letter case), besides the
// scene's and the common puzzle words: "Background <picture> [scale]",
// "StartDescendingLayer <layer>" (every item declared after it lies below
// the one before: that layer, one less, ...; a later "Layer" line still
// wins) and "Item", the scene's word. Groups may hold several items.
//
// At most three groups are active, taken in the scene's order; only their
// items can be found: a click on any other is a miss ("sfx_wrong_click").
// Their pictures (the first item's, tinted black) stand in rows at y 195,
// 275 and 355 of the column x 22 to 122; a group that takes the place of a
// finished one stands where it stood. A found item flies from where it
// lies into its group's picture; the last of a group turns the picture to
// its colours (after 0.75 s, over 0.5 s), fades it to a quarter (0.5 s), and
// the next group takes its place. Hints choose among the active groups'
// items only, and show "pz_brushstroke.anim" over the item. The status line
// is the shared one, "sfx_object_found" sounds each find. The puzzle is
// solved (501, once) in the first update in which no group is active and
// no item action runs; once the end presentation is over, keys and clicks
// on items do nothing. Main thread only.
class CVTrashcanHo : public CVHoPuzzleBase {
public:
    enum { MAX_ACTIVE_GROUPS = 3 };
    // The callback id of a group picture's completion effect ending (data:
    // the group).
    enum { CB_GROUP_DONE = 3004 };
    // Z-order of the column's pictures and of the items flying to them.
    enum { PANEL_Z = 10080 };
    // The hint's brush stroke: at this z-order, or above the item when the
    // item lies higher.
    enum { HINT_Z = 111, HINT_ABOVE_ITEM = 10 };
    // The column: each row's rectangle, the first row's top and the step.
    enum { COLUMN_LEFT = 22, COLUMN_RIGHT = 122, ROW_TOP = 195, ROW_HEIGHT = 70, ROW_STEP = 80 };

    CVTrashcanHo(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~CVTrashcanHo() override;

    // --- The scene's operations ---

    // An active item runs the scene's click; any other is a miss. Nothing
    // once the end presentation is over.
    void onItemClick(Orn::SmartPtr<HOItem> pItem) override;
    // Marks it found and sends it flying into its group's picture; the
    // group's completion, the status line and the found sound.
    void onItemFound(Orn::SmartPtr<HOItem> pItem) override;
    // A CVTrashcanHoItem, not active.
    Orn::SmartPtr<HOItem> createItem() override;
    // A CVTrashcanHoGroup.
    Orn::SmartPtr<HOGroup> createGroup() override;
    // Hintable (tag "hintable", ready or suspended) and in an active group.
    bool isHintable(Orn::SmartPtr<HOItem> pItem) override;
    // The brush stroke over the item.
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override;
    // No group active and no item action running.
    bool isSolved() override;

    // --- Own operations ---

    // Every item of the group is active (true for a group without items).
    virtual bool isGroupActive(Orn::SmartPtr<HOGroup> pGroup);
    // Every hidden object of the group is found or out of play (true for a
    // group without one).
    virtual bool isGroupDone(Orn::SmartPtr<HOGroup> pGroup);

    // --- The mode's ---

    // The scene is read, the first groups enter the column, the status
    // line shows.
    void onEnter() override;
    // The scene and the puzzle, then the solve once it holds.
    void onUpdate(float dt) override;
    // Consumed without effect once the end presentation is over.
    bool onKeyDown(int nKey, int nModifiers) override;
    // CB_GROUP_DONE: the group leaves the column and the next enters; the
    // rest as the base.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The active groups, in the order they entered: index = row.
    const Orn::List<Orn::SmartPtr<HOGroup>>& getActiveGroups() const { return m_lActiveGroups; }

private:
    static const ReaderWord<CVTrashcanHo> s_aWords[];
    void wordStartDescendingLayer(Orn::List<Orn::String>& lTokens);
    void wordItem(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);

    // Active groups up to three: the next groups of the find list not yet
    // active, not done and with something left to find.
    void refillActiveGroups();
    // A picture for every active group that has none.
    void layoutActiveGroups();
    // The completion effect, when the group has nothing left to find.
    void startGroupDoneEffect(Orn::SmartPtr<HOGroup> pGroup);
    // The group leaves the column; its place is the next group's.
    void onGroupDoneEffectFinished(HOGroup* pGroup);

    Orn::List<Orn::SmartPtr<HOGroup>> m_lActiveGroups;
    // Where the group that left the column last stood; (0, 0) before.
    Point m_ptFreedSlot;
    bool m_bDescending;
    int m_nNextLayer;
};
