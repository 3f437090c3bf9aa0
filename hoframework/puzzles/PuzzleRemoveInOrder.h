// The remove-in-order stock puzzle: a pile of overlapping pictures cleared
// by clicks, each only once the pictures listed before it have gone.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One picture of the pile ("OrderItem" line); owned by the puzzle.
class OrderItem {
public:
    OrderItem() : bRemoved(false) {}

    // The picture's image name.
    Orn::String sName;
    // Shown as the item fades away; empty: it fades with its own picture.
    Orn::String sRemovedImage;
    // Flashed over the item when it is clicked too early; empty: the
    // removed image is flashed, and with neither nothing is.
    Orn::String sWrongImage;
    Orn::SmartPtr<Sprite> pSprite;
    // Indexes (from 0, in script order) of the items to remove first.
    Orn::List<int> lPredecessors;
    bool bRemoved;
};

// The loading context: the item the "Predecessor" lines belong to, and
// where each predecessor was given, to check once every item is known.
class RemoveInOrderContext : public PuzzleModeContext {
public:
    RemoveInOrderContext() : pItem(nullptr) {}

    // The item of the last "OrderItem" line; null before the first.
    OrderItem* pItem;
    // Each "Predecessor" line's index, script place and the index of the
    // item it belongs to, in script order.
    Orn::List<int> lPredecessors;
    Orn::List<Orn::String> lPredecessorLocations;
    Orn::List<int> lPredecessorOwners;
};

// Script words (any letter case): "OrderItem image layer [removed [wrong]]",
// "Predecessor index" (also the old spelling "Predecesor", with a warning),
// "SfxCorrect", "SfxWrong"; the rest are the common puzzle words. Items
// are shown as they are read, at z-order 11 + layer. A predecessor may name
// an item given later; one that names no item, or closes a circle of items
// waiting for each other, fails once the script has been read, naming its
// line, and so does a script without an item. Main thread only.
class PuzzleRemoveInOrder : public PuzzleMode {
public:
    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleRemoveInOrder(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the items.
    ~PuzzleRemoveInOrder() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script; the items are on the screen as they are read.
    void onEnter() override;
    // The release goes to PuzzleMode first (a solved puzzle waiting for a
    // click goes on to its end); otherwise a left release on an item
    // removes it, or flashes it when an item before it is still there.
    // Always handled.
    bool onMouseUp(int nButton, int x, int y) override;

    // The item still present whose picture is not transparent at the
    // point: the highest z-order, the first in script order among equals;
    // null when there is none.
    OrderItem* findItemAt(const Point& p);
    bool allRemoved() const;

    const Orn::List<OrderItem*>& getItems() const { return m_lItems; }

protected:
    // Owned, in script order.
    Orn::List<OrderItem*> m_lItems;
    Orn::SmartPtr<SoundSample> m_pCorrectSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;

private:
    static const ReaderWord<PuzzleRemoveInOrder, RemoveInOrderContext> s_aWords[];

    void wordOrderItem(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPredecessor(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordPredecesor(RemoveInOrderContext* pContext, Orn::List<Orn::String>& lTokens);

    // Once the script is read: an item to remove, predecessors that name
    // items, and an order every item can be removed in.
    void checkOrder(const RemoveInOrderContext& context);

    // The item blinks, a flash of its wrong (or removed) picture over it
    // when it has one, and the wrong sound plays.
    void flashTooEarly(OrderItem* pItem);
    void remove(OrderItem* pItem);
};
