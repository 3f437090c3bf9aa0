// The things a SpriteDragger picks up, carries and drops: a Draggable wraps
// one sprite, a LinkedDraggable moves a group of draggables as one.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class Sprite;
class SpriteDragger;

// One piece on the screen. Its idle z-order is the sprite's z-order at rest
// and also its pick priority (higher wins; negative is never picked); while
// it is dragged, carried or flying back the sprite shows the drag z-order.
// On every pick-up its home position becomes the place it was picked from;
// with the fly-back flag a drop sends it back there at the fly-back speed.
//
// The dragger tells it of a pick-up (2000) and a drop (2002) through
// onCallback with the dragger as data; a fly-back reports its start (2003)
// and end (2004) to the dragger with the sprite as data. Held through
// Orn::SmartPtr; main thread only.
class Draggable : public ICallbackTarget, public Orn::RefCountedObject {
public:
    enum { CB_PICKED = 2000, CB_MOVED = 2001, CB_DROPPED = 2002, CB_FLYBACK_START = 2003, CB_FLYBACK_END = 2004 };
    // Pixels per second of a new draggable's fly-back.
    enum { DEFAULT_FLYBACK_SPEED = 500 };

    // No sprite, drag z-order 0, no fly-back.
    Draggable();
    // The idle z-order is the sprite's z-order now (0 without a sprite).
    Draggable(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, bool bFlyback);
    ~Draggable() override;
    Draggable(const Draggable&) = delete;
    Draggable& operator=(const Draggable&) = delete;

    // 2000: rise to the drag z-order, home := the dragger's pick position.
    // 2002: back to the idle z-order, fly back when the flag is set, grab
    // offset (0, 0). Data: the SpriteDragger (nothing happens without one).
    // Other ids are ignored.
    void onCallback(int nId, void* pData) override;
    // False when not pickable or when the sprite is on no screen; else the
    // sprite's hit test at the point.
    virtual bool hitTest(const Point& p);
    // Absolute: the sprite's position := (x, y). Otherwise the point grabbed
    // goes to (x, y): the sprite goes to (x, y) minus the grab offset.
    virtual void moveTo(int x, int y, bool bAbsolute);
    virtual void moveBy(const Point& delta);
    // The idle z-order.
    virtual int getPickPriority();
    // Stores z and gives it to the sprite at once, also during a drag.
    virtual void setIdleZOrder(int nZOrder);
    // Grab offset := the point minus the position.
    virtual void setGrabPoint(const Point& p);
    virtual void setPickable(bool bPickable);
    // The sprite's position; (0, 0) without a sprite.
    virtual Point getPosition();
    virtual Point getGrabOffset();
    virtual void setGrabOffset(const Point& offset);
    virtual Orn::SmartPtr<Sprite> getSprite();
    // Keeps both z-orders.
    virtual void setSprite(Orn::SmartPtr<Sprite> pSprite);
    // The screen box of the sprite's stored pixels; empty without a sprite.
    virtual Rect getBounds();
    virtual bool isFlyback();
    virtual void setFlyback(bool bFlyback);
    // Pixels per second; 0 or less flies back at once.
    virtual void setFlybackSpeed(int nSpeed);
    virtual int getFlybackSpeed();
    virtual void setHomePosition(const Point& p);
    // Moves as moveTo (x, y, false) when the bounds then lie wholly inside
    // the area (true); otherwise stays where it was (false).
    virtual bool tryMoveTo(int x, int y, const Rect& area);

    int getDragZOrder() const { return m_nDragZOrder; }
    Point getHomePosition() const { return m_homePosition; }
    bool isPickable() const { return m_nPickable != 0; }

protected:
    // Z-order while dragged, carried or flying back.
    int m_nDragZOrder;
    // Z-order at rest and pick priority.
    int m_nIdleZOrder;
    bool m_bFlyback;
    int m_nFlybackSpeed;
    Orn::SmartPtr<Sprite> m_pSprite;
    // From the sprite position to the grabbed point; (0, 0) at rest.
    Point m_grabOffset;
    int m_nPickable;
    Point m_homePosition;

private:
    // The drop on the draggable's side (2002).
    void onDropped(SpriteDragger* pDragger);
};

// A group that moves, rises and drops as one: the jigsaw's joined pieces.
// It has no sprite of its own; every member keeps its own sprite, drag
// z-order and fly-back flag, and all share the first member's idle z-order.
// A group has at least one member: operations on an empty one raise the
// list's range error.
class LinkedDraggable : public Draggable {
public:
    // Copies the list; every member takes the first member's idle z-order.
    explicit LinkedDraggable(const Orn::List<Orn::SmartPtr<Draggable>>& lLinked);
    ~LinkedDraggable() override;

    // Passed to every member in list order.
    void onCallback(int nId, void* pData) override;
    // The first member (list order) hit at the point becomes the hit member.
    bool hitTest(const Point& p) override;
    void moveTo(int x, int y, bool bAbsolute) override;
    void moveBy(const Point& delta) override;
    // The first member's.
    int getPickPriority() override;
    // Every member's; the group stores nothing itself.
    void setIdleZOrder(int nZOrder) override;
    // Every member keeps its own offset to the common point.
    void setGrabPoint(const Point& p) override;
    // The hit member's position; (0, 0) without one.
    Point getPosition() override;
    // The union of the members' bounds; all zero for no members.
    Rect getBounds() override;
    // Never refuses: the group goes to (x, y) and is then pushed back inside
    // the area by as much as its bounds stick out.
    bool tryMoveTo(int x, int y, const Rect& area) override;

    // With the group's pick priority as its idle z-order, at the end.
    virtual void addLinked(Orn::SmartPtr<Draggable> pDraggable);
    // A draggable that is not a member raises the list's range error.
    virtual void removeLinked(Orn::SmartPtr<Draggable> pDraggable);
    virtual bool hasLinked(Orn::SmartPtr<Draggable> pDraggable);
    virtual Orn::SmartPtr<Draggable> getHitMember();
    // A copy.
    virtual Orn::List<Orn::SmartPtr<Draggable>> getLinked();

private:
    Orn::List<Orn::SmartPtr<Draggable>> m_lLinked;
    // Found by the last successful hit test.
    Orn::SmartPtr<Draggable> m_pHitMember;
};
