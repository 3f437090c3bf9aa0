// The stock item-placing puzzle: loose items are dragged from a start area
// into a play area until each lies wholly inside it and no two overlap.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class Grid;
class Sprite;

// One "Item" line: its picture (whose sprite carries the property "Item"
// pointing back here) and what is added to its position when it snaps.
class IPItem {
public:
    IPItem();
    ~IPItem();
    IPItem(const IPItem&) = delete;
    IPItem& operator=(const IPItem&) = delete;

    Orn::SmartPtr<Sprite> pSprite;
    Point snapOffset;
};

// Every item is a Draggable of the puzzle's dragger. A misplaced item
// (sticking out of the play area, or overlapping another where both are
// more opaque than the transparency threshold) pulses reddish; the flags
// are recomputed every frame. The first drop after which no item is
// misplaced solves the puzzle (501); with a snap grid a dropped item first
// snaps to the cell under it. Registry word "ItemPlacing". Main thread only.
class PuzzleItemPlacing : public PuzzleMode {
public:
    // Z-orders: items from 12 up in script order, 62 while dragged.
    enum { ITEM_Z_BASE = 12, ITEM_DRAG_Z = 62 };
    // Tries per item when the items are scattered over the start area.
    enum { SCATTER_TRIES = 200 };
    // The pixel cell size of the overlap test.
    enum { COLLISION_CELL = 3 };

    // The first argument, lower-cased, names the puzzle script.
    PuzzleItemPlacing(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the items and the snap grid.
    ~PuzzleItemPlacing() override;

    // Reads the script, scatters the items over the start area (unless
    // "UseItemPosition"), shows them and validates them.
    void onEnter() override;
    // The base's update, then validateItems.
    void onUpdate(float dt) override;
    // 2002 (a drop): snap, then 501 when every item is placed; every other
    // id is the base's.
    void onCallback(int nId, void* pData) override;
    // To the dragger when it is not dragging and the puzzle is not
    // finished; always handled.
    bool onMouseDown(int nButton, int x, int y) override;
    // Always to the dragger; always handled.
    bool onMouseMove(int x, int y) override;
    // The base's release (the click a solved puzzle may wait for) first;
    // then to the dragger (while it drags, or while the puzzle is not
    // finished: a pick-and-drop pick-up is a release). Always handled.
    bool onMouseUp(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // Moves the sprite so that the point half a cell inside the top-left
    // corner of its pixels lies on the centre of the snap-grid cell under
    // it, plus its item's snap offset; a point off the grid leaves it.
    void snapItem(Orn::SmartPtr<Sprite> pSprite);
    // Recomputes the misplaced flags and the tints.
    void validateItems();
    // No item misplaced (also with no items).
    bool allItemsPlaced();

    const Orn::List<IPItem*>& getItems() const { return m_lItems; }
    bool isMisplaced(int nItem) const { return m_lMisplaced[nItem]; }
    Rect getPlayArea() const { return m_playArea; }
    Rect getStartArea() const { return m_startArea; }
    Grid* getSnapGrid() const { return m_pSnapGrid.get(); }

protected:
    bool m_bUseItemPosition;
    Rect m_playArea;
    Rect m_startArea;
    // Owned, in script order.
    Orn::List<IPItem*> m_lItems;
    // The items' sprites in item order, from entering on.
    Orn::List<Orn::SmartPtr<Sprite>> m_lItemSprites;
    // One per item.
    Orn::List<bool> m_lMisplaced;
    // Alpha at or below which pixels do not count as overlapping.
    int m_nTransparencyThreshold;
    // Null without "SnapGrid".
    Orn::SmartPtr<Grid> m_pSnapGrid;

private:
    static const ReaderWord<PuzzleItemPlacing> s_aWords[];

    void wordPlayArea(Orn::List<Orn::String>& lTokens);
    void wordStartArea(Orn::List<Orn::String>& lTokens);
    void wordDragArea(Orn::List<Orn::String>& lTokens);
    void wordItem(Orn::List<Orn::String>& lTokens);
    void wordSfxItemPick(Orn::List<Orn::String>& lTokens);
    void wordSfxItemRelease(Orn::List<Orn::String>& lTokens);
    void wordSnapGrid(Orn::List<Orn::String>& lTokens);
    void wordSnapOffset(Orn::List<Orn::String>& lTokens);

    // The four numbers of an area word, normalised and moved by the offset.
    Rect readArea(Orn::List<Orn::String>& lTokens);
};
