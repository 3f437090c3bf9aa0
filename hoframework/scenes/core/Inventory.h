// A horizontal strip of draggable items that shows a window of a longer row:
// the strip's equal slots hold the items from the first visible one on, and
// the rest are hidden and cannot be picked. The jigsaw keeps its loose
// pieces in one.
#pragma once

#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/widgets/Control.h"

// The strip only lays the items out; the screen's SpriteDragger moves them
// (an item must be registered with it too). Scrolling moves the window by
// whole items and never past the end of the row, so a row shorter than the
// strip always starts at the first slot. Every item needs a sprite of its
// own: a LinkedDraggable cannot be one. Not reference counted: its owner
// makes it with new and deletes it. Main thread only.
class Inventory : public ICallbackTarget {
public:
    // Callback ids of the scroll controls.
    enum { ID_BACK = 0, ID_FORWARD = 1 };

    // nVisibleSlots (at least 1) equal slots across the area.
    Inventory(int nVisibleSlots, const Rect& area);
    // Releases the controls and the items.
    ~Inventory() override;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // 0 scrolls back by one item, 1 forward; other ids are ignored.
    void onCallback(int nId, void* pData) override;
    // Appends to the row without a layout: the caller lays the strip out
    // (relayout) once it has added its items.
    virtual void addItem(Orn::SmartPtr<Draggable> pItem);
    // Takes the item out of the row and lays the strip out again, so every
    // later item moves one slot to the left. An item not in the row is the
    // list's range error.
    virtual void removeItem(Orn::SmartPtr<Draggable> pItem);
    // Keeps both controls and gives them the callback ids 0 (back) and 1
    // (forward); their target stays as it is (the owner points it at the
    // strip). Both are needed.
    virtual void setButtons(Orn::SmartPtr<Control> pBack, Orn::SmartPtr<Control> pForward);
    // Shuffles the row; no layout.
    virtual void shuffle();
    // Shows and makes pickable the items in the window and places each at
    // its slot's centre plus the offset; the others keep their place.
    virtual void layout();
    // Added to every slot centre from the next layout on.
    virtual void setOffset(const Point& offset);
    // Moves the window by n items (clamped), then lays out.
    virtual void scroll(int n);
    // Clamps the window, then lays out.
    virtual void relayout();

    int getFirstVisible() const { return m_nFirstVisible; }
    int getVisibleSlots() const { return m_nVisibleSlots; }
    Rect getArea() const { return m_area; }
    Point getOffset() const { return m_offset; }
    // A copy of the row, in display order.
    Orn::List<Orn::SmartPtr<Draggable>> getItems() const { return m_lItems; }
    Orn::SmartPtr<Control> getBackButton() const { return m_pBackButton; }
    Orn::SmartPtr<Control> getForwardButton() const { return m_pForwardButton; }

protected:
    // The window never runs past the end of the row nor before its start.
    void clampFirstVisible();

    Orn::List<Orn::SmartPtr<Draggable>> m_lItems;
    Orn::SmartPtr<Control> m_pBackButton;
    Orn::SmartPtr<Control> m_pForwardButton;
    // Index of the item in the leftmost slot.
    int m_nFirstVisible;
    int m_nVisibleSlots;
    Rect m_area;
    Point m_offset;
};
