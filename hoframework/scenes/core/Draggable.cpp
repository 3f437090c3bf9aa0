// Draggable pieces: one sprite moved, raised and flown home for the dragger,
// and the linked group that moves its members as one.
#include "hoframework/scenes/core/Draggable.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCSetPosition.h"

Draggable::Draggable()
    : m_nDragZOrder(0),
      m_nIdleZOrder(0),
      m_bFlyback(false),
      m_nFlybackSpeed(DEFAULT_FLYBACK_SPEED),
      m_nPickable(1)
{
}

// The idle z-order is taken from the sprite once, here; a later change to the sprite's z-order is
// not seen until setIdleZOrder.
Draggable::Draggable(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, bool bFlyback)
    : m_nDragZOrder(nDragZOrder),
      m_nIdleZOrder(pSprite ? pSprite->getZOrder() : 0),
      m_bFlyback(bFlyback),
      m_nFlybackSpeed(DEFAULT_FLYBACK_SPEED),
      m_pSprite(pSprite),
      m_nPickable(1)
{
}

Draggable::~Draggable() {}

// A null dragger ends the call. Every pick-up replaces the home position, so a fly-back always
// returns to the latest pick point.
void Draggable::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    SpriteDragger* pDragger = static_cast<SpriteDragger*>(pData);
    if (!pDragger)
        return;
    if (nId == CB_PICKED) {
        if (m_pSprite)
            m_pSprite->setZOrder(m_nDragZOrder);
        // The home position is the dragger's pick position, not the sprite's own position.
        m_homePosition = pDragger->getPickPosition();
    } else if (nId == CB_DROPPED) {
        onDropped(pDragger);
    }
}

void Draggable::onDropped(SpriteDragger* pDragger)
{
    ORN_TRACE();
    // The sprite first returns to its idle z-order; in a fly-back it is raised to the drag z-order
    // again, so it flies above the others.
    setIdleZOrder(m_nIdleZOrder);
    if (m_bFlyback && m_pSprite) {
        // The dragger hears of the start first, so it ignores the mouse
        // until the sprite is home.
        pDragger->onCallback(CB_FLYBACK_START, m_pSprite.get());
        m_pSprite->setZOrder(m_nDragZOrder);
        SCQueue* pQueue = new SCQueue();
        if (m_nFlybackSpeed > 0) {
            // At the default 500 pixels per second, a sprite dropped 250 pixels from home flies
            // for half a second.
            pQueue->add(new SCLinearPath(m_pSprite->getPosition(), m_homePosition, static_cast<float>(m_nFlybackSpeed),
                SCLinearPath::BySpeed));
        } else {
            // No speed: home at once rather than a flight that never ends
            // while every mouse event is ignored.
            m_pSprite->setPosition(m_homePosition);
        }
        // The queue restores the idle z-order before the end callback, so the dragger takes the
        // mouse again only once the piece is back at rest.
        pQueue->add(new SCSetZOrder(m_nIdleZOrder));
        pQueue->add(new SCCallback(pDragger, CB_FLYBACK_END, m_pSprite.get()));
        m_pSprite->addController(pQueue);
    }
    // Cleared on every drop, with or without a fly-back.
    m_grabOffset = Point(0.0f, 0.0f);
}

bool Draggable::hitTest(const Point& p)
{
    ORN_TRACE();
    // A sprite on no screen is nothing the player could take hold of.
    if (!m_nPickable || !m_pSprite || !m_pSprite->getHolder())
        return false;
    return m_pSprite->hitTest(p);
}

void Draggable::moveTo(int x, int y, bool bAbsolute)
{
    ORN_TRACE();
    if (!m_pSprite)
        return;
    // For a relative move with grab offset (10, 5) and mouse (100, 80), the sprite goes to (90,
    // 75), so the point grabbed stays under the mouse.
    if (bAbsolute)
        m_pSprite->setPositionI(x, y);
    else
        m_pSprite->setPositionF(static_cast<float>(x) - m_grabOffset.x, static_cast<float>(y) - m_grabOffset.y);
}

void Draggable::moveBy(const Point& delta)
{
    ORN_TRACE();
    if (m_pSprite)
        m_pSprite->setPosition(m_pSprite->getPosition() + delta);
}

int Draggable::getPickPriority() { return m_nIdleZOrder; }

void Draggable::setIdleZOrder(int nZOrder)
{
    ORN_TRACE();
    m_nIdleZOrder = nZOrder;
    if (m_pSprite)
        m_pSprite->setZOrder(nZOrder);
}

void Draggable::setGrabPoint(const Point& p)
{
    ORN_TRACE();
    // With the sprite at (50, 50) and a grab at (60, 55), the offset becomes (10, 5).
    m_grabOffset = p - getPosition();
}

void Draggable::setPickable(bool bPickable) { m_nPickable = bPickable ? 1 : 0; }

Point Draggable::getPosition()
{
    ORN_TRACE();
    return m_pSprite ? m_pSprite->getPosition() : Point();
}

Point Draggable::getGrabOffset() { return m_grabOffset; }

void Draggable::setGrabOffset(const Point& offset) { m_grabOffset = offset; }

Orn::SmartPtr<Sprite> Draggable::getSprite() { return m_pSprite; }

void Draggable::setSprite(Orn::SmartPtr<Sprite> pSprite) { m_pSprite = pSprite; }

Rect Draggable::getBounds()
{
    ORN_TRACE();
    return m_pSprite ? m_pSprite->getPhysicalBounds() : Rect();
}

bool Draggable::isFlyback() { return m_bFlyback; }

void Draggable::setFlyback(bool bFlyback) { m_bFlyback = bFlyback; }

void Draggable::setFlybackSpeed(int nSpeed) { m_nFlybackSpeed = nSpeed; }

int Draggable::getFlybackSpeed() { return m_nFlybackSpeed; }

void Draggable::setHomePosition(const Point& p) { m_homePosition = p; }

// The move is kept only when intersecting the bounds with the area leaves the bounds unchanged.
// Otherwise the absolute move back casts the old position to int, so a fractional part is cut.
bool Draggable::tryMoveTo(int x, int y, const Rect& area)
{
    ORN_TRACE();
    Point old = getPosition();
    moveTo(x, y, false);
    Rect bounds = getBounds();
    if (bounds.intersect(area) == bounds)
        return true;
    moveTo(static_cast<int>(old.x), static_cast<int>(old.y), true);
    return false;
}

// --- LinkedDraggable ---

LinkedDraggable::LinkedDraggable(const Orn::List<Orn::SmartPtr<Draggable>>& lLinked) : m_lLinked(lLinked)
{
    ORN_TRACE();
    // This runs after the list is copied, so every member takes the first member's idle z-order.
    LinkedDraggable::setIdleZOrder(LinkedDraggable::getPickPriority());
}

LinkedDraggable::~LinkedDraggable() {}

void LinkedDraggable::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // A copy: a member's callback may reach the group's owner, which may
    // change the group.
    Orn::List<Orn::SmartPtr<Draggable>> lLinked(m_lLinked);
    for (const Orn::SmartPtr<Draggable>& pMember : lLinked)
        pMember->onCallback(nId, pData);
}

bool LinkedDraggable::hitTest(const Point& p)
{
    ORN_TRACE();
    if (!m_nPickable)
        return false;
    // Cleared first, so after a miss there is no hit member and getPosition gives (0, 0).
    m_pHitMember = nullptr;
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked) {
        if (pMember->hitTest(p)) {
            m_pHitMember = pMember;
            return true;
        }
    }
    return false;
}

void LinkedDraggable::moveTo(int x, int y, bool bAbsolute)
{
    ORN_TRACE();
    // With a relative move each member subtracts its own grab offset, so the members keep their
    // spacing. An absolute move puts every member at the same point.
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked)
        pMember->moveTo(x, y, bAbsolute);
}

void LinkedDraggable::moveBy(const Point& delta)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked)
        pMember->moveBy(delta);
}

int LinkedDraggable::getPickPriority()
{
    ORN_TRACE();
    return m_lLinked.get(0)->getPickPriority();
}

void LinkedDraggable::setIdleZOrder(int nZOrder)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked)
        pMember->setIdleZOrder(nZOrder);
}

void LinkedDraggable::setGrabPoint(const Point& p)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked)
        pMember->setGrabPoint(p);
}

Point LinkedDraggable::getPosition()
{
    ORN_TRACE();
    return m_pHitMember ? m_pHitMember->getPosition() : Point();
}

Rect LinkedDraggable::getBounds()
{
    ORN_TRACE();
    if (m_lLinked.isEmpty())
        return Rect();
    // Edge by edge, with no rule for empty members: a member that shows
    // nothing still pulls the edges to where it lies.
    Rect bounds = m_lLinked.get(0)->getBounds();
    for (const Orn::SmartPtr<Draggable>& pMember : m_lLinked)
        bounds.unite(pMember->getBounds());
    return bounds;
}

bool LinkedDraggable::tryMoveTo(int x, int y, const Rect& area)
{
    ORN_TRACE();
    moveTo(x, y, false);
    Rect b = getBounds();
    Point correction;
    // With an area from 0 to 100 and bounds from -20 to 130, the left edge adds +20 and the right
    // edge adds -30, so the group moves by -10.
    if (b.getLeft() < area.getLeft())
        correction.x += static_cast<float>(area.getLeft() - b.getLeft());
    if (b.getTop() < area.getTop())
        correction.y += static_cast<float>(area.getTop() - b.getTop());
    if (area.getRight() < b.getRight())
        correction.x += static_cast<float>(area.getRight() - b.getRight());
    if (area.getBottom() < b.getBottom())
        correction.y += static_cast<float>(area.getBottom() - b.getBottom());
    // The correction moves every member through moveBy.
    moveBy(correction);
    return true;
}

void LinkedDraggable::addLinked(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    // The new member takes the group's priority before it is appended; in an empty group the
    // lookup of the first member raises the list's range error.
    pDraggable->setIdleZOrder(getPickPriority());
    m_lLinked.append(pDraggable);
}

void LinkedDraggable::removeLinked(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    // The hit member is not cleared here, so a removed member can stay the hit member until the
    // next hit test.
    m_lLinked.removeAt(m_lLinked.indexOf(pDraggable));
}

bool LinkedDraggable::hasLinked(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    return m_lLinked.contains(pDraggable);
}

Orn::SmartPtr<Draggable> LinkedDraggable::getHitMember() { return m_pHitMember; }

Orn::List<Orn::SmartPtr<Draggable>> LinkedDraggable::getLinked() { return m_lLinked; }
