// The drag-and-drop controller of a puzzle screen: turns the screen's mouse
// events into picking up, moving and dropping its draggables, keeps their
// z-orders in order and reports every step to one listener.
#pragma once

#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class SoundSample;
class Sprite;

// The listener hears, through onCallback:
//   2000 picked up, 2001 moved (also when the drag area refused the move),
//   2002 dropped: data the Draggable;
//   2003 fly-back started, 2004 fly-back ended: data the draggable's Sprite.
// A drag is 2000, any number of 2001, 2002, and with fly-back 2003 right
// after 2002 and 2004 once the sprite is home; between 2003 and 2004 every
// mouse event is ignored. A draggable taken out of the dragger, or whose
// sprite has left its screen (noticed at the next mouse event), ends the
// drag or the wait for the flight it is in, without a callback: whoever
// took it away knows.
//
// Drag styles (bits): 1 "dragdrop", a press on a draggable picks it up and
// the release drops it; 2 "pickdrop", a click on a draggable picks it up
// and the next release drops it. With both (the default) a press-and-drag
// drops on release and a short click (at most 5 pixels, at most 200 ms)
// carries. A release the dragger does not see (a screen opened over the
// drag, the button found up at a move) drops the draggable where it stands
// (onReleaseMissed). Only button 1 is handled; the handlers answer true
// when they consumed the event.
//
// The draggables are kept sorted by pick priority, highest first; the
// dragger never invents z-orders, it only deals out again the idle z-orders
// its draggables already have. Not reference counted: the owner creates and
// deletes it; it must outlive the fly-backs it started. Main thread only.
class SpriteDragger : public ICallbackTarget {
public:
    enum { STYLE_DRAG_DROP = 1, STYLE_PICK_DROP = 2 };
    enum { STATE_IDLE = 0, STATE_DRAGGING = 1, STATE_CARRYING = 2, STATE_FLYING_BACK = 3 };
    // A release this close to the pick (pixels squared, milliseconds) is a
    // click, which carries with the pick-and-drop style.
    enum { CLICK_MAX_DISTANCE_SQUARED = 25, CLICK_MAX_TICKS = 200 };

    // Style 3, idle, no listener; the drag area is the screen.
    SpriteDragger();
    virtual ~SpriteDragger();
    SpriteDragger(const SpriteDragger&) = delete;
    SpriteDragger& operator=(const SpriteDragger&) = delete;

    // 2003: flying back; 2004 of a flight the dragger waits for: idle
    // again (unless a new drag has begun). Both go on to the listener; the
    // end of a flight given up (see the class comment) is not passed on.
    void onCallback(int nId, void* pData) override;
    // Append, then sort.
    virtual void addDraggable(Orn::SmartPtr<Draggable> pDraggable);
    // Only registered draggables (else the list's range error). A removed
    // draggable that is dragged, carried or flying back ends that at once.
    virtual void removeDraggable(Orn::SmartPtr<Draggable> pDraggable);
    virtual void clearDraggables();
    virtual bool hasDraggable(Orn::SmartPtr<Draggable> pDraggable);
    // Not owned; null tells nobody.
    virtual void setListener(ICallbackTarget* pListener);
    virtual bool onMouseUp(int nButton, int x, int y);
    // A move of a drag whose left button is found up (isReleaseMissed) ends
    // it as onReleaseMissed does, without moving the draggable first.
    virtual bool onMouseMove(int x, int y);
    virtual bool onMouseDown(int nButton, int x, int y);
    // The dragged draggable's bounds must stay inside it.
    virtual void setDragArea(const Rect& area);
    virtual Rect getDragArea();
    // A move the drag area refuses drops the draggable (through the
    // release rules) instead of leaving it where it was.
    virtual void setDropOutsideArea(bool bDrop);
    virtual bool isDropOutsideArea();
    // The active draggable takes the highest of the idle z-orders; those
    // above it move down one place.
    virtual void bringActiveToFront();
    // Deals the idle z-orders out again at random; an active draggable that
    // is not already first takes the highest.
    virtual void shuffleZOrders();
    // The draggable takes the lowest of the idle z-orders; those below it
    // move up one place.
    virtual void sendToBack(Orn::SmartPtr<Draggable> pDraggable);
    // Dragging or carrying.
    virtual bool isDragging();
    // Whether a drag held by the left button has missed its release: the
    // button is up (the release went to a screen opened over the drag, or
    // came outside the window). Puzzles that drag by themselves ask it too.
    static bool isReleaseMissed();
    // The left button came up, or will, where the dragger does not see it
    // (a screen opened over the drag takes the release, or it came outside
    // the window): a drag or carry under way ends with a drop where the
    // draggable stands, never as a click that carries it on. Nothing while
    // idle or flying back. The one rule of every dragging puzzle.
    void onReleaseMissed();
    virtual bool isFlyingBack();
    // Null when idle.
    virtual Orn::SmartPtr<Draggable> getActiveDraggable();
    // Where the active draggable was when it was picked up.
    virtual Point getPickPosition();
    // Replaces the active draggable without changing the state; with
    // bSnapToMouse the new one first goes to the mouse (by its grab offset).
    virtual void setActiveDraggable(Orn::SmartPtr<Draggable> pDraggable, bool bSnapToMouse);
    virtual void setPickSound(Orn::SmartPtr<SoundSample> pSound);
    virtual void setDropSound(Orn::SmartPtr<SoundSample> pSound);
    // Played on every move of a drag.
    virtual void setMoveSound(Orn::SmartPtr<SoundSample> pSound);

    // Style bits; see the class comment.
    void setDragStyle(int nStyle);
    int getDragStyle() const { return m_nDragStyle; }
    int getState() const { return m_nState; }
    // Ends the drag or carry now: the draggable takes the front, the
    // listener hears 2002, then the draggable (or whatever the listener made
    // active instead) does its drop. Not dragging: "Assertion failed :
    // isDragging()"; no active draggable: "Assertion failed :
    // notNULL(m_pDraggable)".
    void drop();
    // Picks the draggable up at the press point; the state is already
    // dragging or carrying ("Assertion failed : isDragging()" otherwise).
    void startDrag(Orn::SmartPtr<Draggable> pDraggable, const Point& press);
    // The pickable draggable of highest priority hit at the point (the
    // first in list order among equals); never one of negative priority.
    Orn::SmartPtr<Draggable> findDraggableAt(const Point& p);
    // Sorts, then the pick priorities in list order (descending).
    Orn::List<int> collectZOrders();
    bool isEmpty() const { return m_lDraggables.isEmpty(); }
    // A copy, in list order.
    Orn::List<Orn::SmartPtr<Draggable>> getDraggables() const { return m_lDraggables; }

protected:
    void notify(int nId, void* pData);
    // Sorts by pick priority, highest first; equal priorities swap order.
    void sortDraggables();
    // Moves the draggable to the front (bFront) or the end of the list when
    // it is registered; false when it is not.
    bool moveInList(Orn::SmartPtr<Draggable> pDraggable, bool bFront);
    // Ends the drag or flight of a draggable that left the dragger.
    void forget(Orn::SmartPtr<Draggable> pDraggable);
    // Ends the drag of a sprite, and the wait for flights of sprites, that
    // are no longer on a screen: nothing would ever move or land them.
    void forgetLostSprites();
    // Stops waiting for the flight of the sprite; idle when none is left.
    void forgetFlight(const Sprite* pSprite);

    Orn::List<Orn::SmartPtr<Draggable>> m_lDraggables;
    ICallbackTarget* m_pListener;
    Orn::SmartPtr<Draggable> m_pDraggable;
    // The sprites flying back whose 2004 the dragger waits for.
    Orn::List<Orn::SmartPtr<Sprite>> m_lFlights;
    // Under the last button-1 press made while idle; may be null.
    Orn::SmartPtr<Draggable> m_pPressedDraggable;
    int m_nDragStyle;
    int m_nState;
    bool m_bDropOutsideArea;
    Point m_pickPosition;
    // GameApp ticks (ms) of the pick-up.
    int m_nPickTime;
    Rect m_dragArea;
    Point m_pressPoint;
    Orn::SmartPtr<SoundSample> m_pPickSound;
    Orn::SmartPtr<SoundSample> m_pDropSound;
    Orn::SmartPtr<SoundSample> m_pMoveSound;
};
