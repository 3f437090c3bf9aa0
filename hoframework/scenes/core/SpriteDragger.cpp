// The drag-and-drop controller: press, move and release rules of the two
// drag styles, pick-up and drop with their callbacks, the drag area, and the
// permutations of the draggables' z-orders.
#include "hoframework/scenes/core/SpriteDragger.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/graphics/Sprite.h"

namespace {

// Descending pick priority.
bool higherPriority(const Orn::SmartPtr<Draggable>& a, const Orn::SmartPtr<Draggable>& b, void*)
{
    // Strictly greater, so equal priorities are not ordered before one another.
    return a->getPickPriority() > b->getPickPriority();
}

// Named so that the assertion in drop reads "notNULL(m_pDraggable)" when it fails.
bool notNULL(const Orn::SmartPtr<Draggable>& p) { return !p.isNull(); }

} // namespace

// Every sound starts as a sample with an empty name, so the unconditional play() calls always have
// an object.
SpriteDragger::SpriteDragger()
    : m_pListener(nullptr),
      m_nDragStyle(STYLE_DRAG_DROP | STYLE_PICK_DROP),
      m_nState(STATE_IDLE),
      m_bDropOutsideArea(false),
      m_nPickTime(0),
      m_pPickSound(new SoundSample("")),
      m_pDropSound(new SoundSample("")),
      m_pMoveSound(new SoundSample(""))
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // Without an app or a video driver, the drag area keeps the default Rect.
    if (pApp && pApp->getVideoDriver())
        m_dragArea = Rect(0, 0, pApp->getScreenWidth(), pApp->getScreenHeight());
}

SpriteDragger::~SpriteDragger() {}

void SpriteDragger::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    Sprite* pSprite = static_cast<Sprite*>(pData);
    if (nId == Draggable::CB_FLYBACK_START) {
        // A null sprite is not listed, but the state still turns to flying back.
        if (pSprite)
            m_lFlights.append(Orn::SmartPtr<Sprite>(pSprite));
        m_nState = STATE_FLYING_BACK;
        notify(nId, pData);
    } else if (nId == Draggable::CB_FLYBACK_END) {
        // The landing is looked up by sprite identity among the awaited flights.
        int nIndex = 0;
        while (nIndex < m_lFlights.size() && m_lFlights[nIndex].get() != pSprite)
            ++nIndex;
        // A flight given up lands unheard.
        if (nIndex == m_lFlights.size())
            return;
        m_lFlights.removeAt(nIndex);
        // The first awaited landing makes the state idle, even when other flights are still
        // listed.
        if (m_nState == STATE_FLYING_BACK)
            m_nState = STATE_IDLE;
        notify(nId, pData);
    }
}

void SpriteDragger::notify(int nId, void* pData)
{
    ORN_TRACE();
    if (m_pListener)
        m_pListener->onCallback(nId, pData);
}

// --- The draggables ---

void SpriteDragger::sortDraggables()
{
    ORN_TRACE();
    // Sorting with higherPriority puts the highest pick priority first.
    m_lDraggables.sort(&higherPriority, nullptr);
}

void SpriteDragger::addDraggable(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    m_lDraggables.append(pDraggable);
    sortDraggables();
}

void SpriteDragger::removeDraggable(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    m_lDraggables.removeAt(m_lDraggables.indexOf(pDraggable));
    forget(pDraggable);
}

void SpriteDragger::clearDraggables()
{
    ORN_TRACE();
    // The list is emptied before the calls to forget, and the copy keeps every draggable alive
    // until each has been forgotten.
    Orn::List<Orn::SmartPtr<Draggable>> lGone(m_lDraggables);
    m_lDraggables.clear();
    for (Orn::SmartPtr<Draggable>& pDraggable : lGone)
        forget(pDraggable);
}

void SpriteDragger::forget(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    if (!pDraggable)
        return;
    // Dropped from the dragger inside the listener's 2002 the drop is
    // already over (the state is idle): nothing to end.
    if (isDragging() && m_pDraggable == pDraggable) {
        m_pDraggable = nullptr;
        // The drag ends silently: no drop callback, no sound, no z-order change.
        m_nState = STATE_IDLE;
    }
    if (m_pPressedDraggable == pDraggable)
        m_pPressedDraggable = nullptr;
    // A linked group flies as its members.
    Orn::List<Orn::SmartPtr<Draggable>> lParts(pDraggable);
    // The members of a linked draggable are what fly, so their sprites are the flights to forget.
    if (LinkedDraggable* pLinked = dynamic_cast<LinkedDraggable*>(pDraggable.get()))
        lParts = pLinked->getLinked();
    for (Orn::SmartPtr<Draggable>& pPart : lParts) {
        if (Orn::SmartPtr<Sprite> pSprite = pPart->getSprite())
            forgetFlight(pSprite.get());
    }
}

void SpriteDragger::forgetLostSprites()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pDragged = m_pDraggable ? m_pDraggable->getSprite() : Orn::SmartPtr<Sprite>();
    // A dragged sprite with no holder can no longer be moved, so the drag ends silently.
    if (isDragging() && pDragged && !pDragged->getHolder()) {
        m_pDraggable = nullptr;
        m_nState = STATE_IDLE;
    }
    // The walk is over a copy because forgetFlight removes entries from m_lFlights.
    Orn::List<Orn::SmartPtr<Sprite>> lFlights(m_lFlights);
    for (Orn::SmartPtr<Sprite>& pSprite : lFlights) {
        if (!pSprite->getHolder())
            forgetFlight(pSprite.get());
    }
}

void SpriteDragger::forgetFlight(const Sprite* pSprite)
{
    ORN_TRACE();
    for (int i = 0; i < m_lFlights.size(); ++i) {
        if (m_lFlights[i].get() == pSprite) {
            m_lFlights.removeAt(i);
            break;
        }
    }
    if (m_lFlights.isEmpty() && m_nState == STATE_FLYING_BACK)
        m_nState = STATE_IDLE;
}

bool SpriteDragger::hasDraggable(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    return m_lDraggables.contains(pDraggable);
}

void SpriteDragger::setListener(ICallbackTarget* pListener) { m_pListener = pListener; }

Orn::SmartPtr<Draggable> SpriteDragger::findDraggableAt(const Point& p)
{
    ORN_TRACE();
    Orn::SmartPtr<Draggable> pFound;
    // Starting at -1 means a draggable of negative priority is never found. The strict comparison
    // keeps the first in list order among equal priorities.
    int nBest = -1;
    for (const Orn::SmartPtr<Draggable>& pDraggable : m_lDraggables) {
        if (pDraggable->hitTest(p) && pDraggable->getPickPriority() > nBest) {
            pFound = pDraggable;
            nBest = pDraggable->getPickPriority();
        }
    }
    return pFound;
}

// --- Mouse ---

bool SpriteDragger::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    forgetLostSprites();
    // Presses while dragging, carrying or flying back are ignored.
    if (nButton != IInputHandler::MOUSE_LEFT || m_nState != STATE_IDLE)
        return false;
    Point press(static_cast<float>(x), static_cast<float>(y));
    // The press target is recorded even with the drag-drop style off, or when it is null: the
    // pick-drop release compares against it.
    m_pPressedDraggable = findDraggableAt(press);
    if ((m_nDragStyle & STYLE_DRAG_DROP) && m_pPressedDraggable) {
        m_nState = STATE_DRAGGING;
        startDrag(m_pPressedDraggable, press);
        return true;
    }
    return false;
}

bool SpriteDragger::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    forgetLostSprites();
    if (nButton != IInputHandler::MOUSE_LEFT)
        return false;
    Point release(static_cast<float>(x), static_cast<float>(y));
    switch (m_nState) {
    case STATE_IDLE:
        // A click must press and release on the same draggable. A press on A released on B does
        // nothing.
        if ((m_nDragStyle & STYLE_PICK_DROP) && m_pPressedDraggable
            && findDraggableAt(release) == m_pPressedDraggable) {
            m_nState = STATE_CARRYING;
            startDrag(m_pPressedDraggable, release);
            return true;
        }
        return false;
    case STATE_DRAGGING: {
        if (!m_pDraggable) {
            drop();
            return true;
        }
        // The test measures how far the draggable moved since the pick, not the pointer. A move of
        // (3, 4) gives 25, which is still a click if it comes within 200 ticks.
        float fDistance = (m_pDraggable->getPosition() - m_pickPosition).lengthSquared();
        int nTicks = GameApp::get()->getTicks() - m_nPickTime;
        if ((m_nDragStyle & STYLE_PICK_DROP) && fDistance <= static_cast<float>(CLICK_MAX_DISTANCE_SQUARED)
            && nTicks <= CLICK_MAX_TICKS) {
            // A click: the draggable stays on the mouse until the next release.
            m_nState = STATE_CARRYING;
            return true;
        }
        drop();
        return true;
    }
    // While carrying, whatever the position, the next left release drops.
    case STATE_CARRYING:
        drop();
        return true;
    default:
        return false;
    }
}

bool SpriteDragger::onMouseMove(int x, int y)
{
    ORN_TRACE();
    forgetLostSprites();
    if (!isDragging() || !m_pDraggable)
        return false;
    // The pointer may be far from where the release went unseen: the
    // draggable stays where the drag left it.
    if (m_nState == STATE_DRAGGING && isReleaseMissed()) {
        onReleaseMissed();
        return false;
    }
    // A local handle is kept because onMouseUp and the listener may clear or replace m_pDraggable.
    Orn::SmartPtr<Draggable> pDraggable = m_pDraggable;
    bool bMoved = pDraggable->tryMoveTo(x, y, m_dragArea);
    if (!bMoved && m_bDropOutsideArea) {
        // The refused move goes through the release rules, so a refusal soon after a pick with
        // pick-drop on turns the drag into a carry instead of a drop.
        onMouseUp(IInputHandler::MOUSE_LEFT, x, y);
        return false;
    }
    // Unless the drop-outside setting took over above, the listener hears a move and the sound
    // plays even when the area refused it.
    notify(Draggable::CB_MOVED, pDraggable.get());
    m_pMoveSound->play();
    return true;
}

bool SpriteDragger::isReleaseMissed()
{
    ORN_TRACE();
    return !GameApp::get()->isMouseButtonDown(1);
}

void SpriteDragger::onReleaseMissed()
{
    ORN_TRACE();
    forgetLostSprites();
    if (isDragging() && m_pDraggable)
        drop();
}

// --- Pick-up and drop ---

void SpriteDragger::startDrag(Orn::SmartPtr<Draggable> pDraggable, const Point& press)
{
    ORN_TRACE();
    ORN_ASSERT(isDragging());
    m_pDraggable = pDraggable;
    m_pressPoint = press;
    // The grab point, pick position and pick time set here are what the click test in onMouseUp
    // measures against.
    pDraggable->setGrabPoint(press);
    m_pickPosition = pDraggable->getPosition();
    m_nPickTime = GameApp::get()->getTicks();
    // The draggable hears the pick before the listener does.
    pDraggable->onCallback(Draggable::CB_PICKED, this);
    notify(Draggable::CB_PICKED, pDraggable.get());
    m_pPickSound->play();
}

void SpriteDragger::drop()
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(m_pDraggable));
    ORN_ASSERT(isDragging());
    // The state is idle before any callback, so the listener sees the drag as over and a forget
    // during the callback has nothing to end.
    m_nState = STATE_IDLE;
    bringActiveToFront();
    // Held here: the listener may make another draggable active or let the
    // puzzle forget this one.
    Orn::SmartPtr<Draggable> pDropped = m_pDraggable;
    notify(Draggable::CB_DROPPED, pDropped.get());
    // The active draggable is read again: the listener may have made another one active, or forget
    // may have cleared it.
    Orn::SmartPtr<Draggable> pActive = m_pDraggable;
    if (pActive) {
        pActive->onCallback(Draggable::CB_DROPPED, this);
        m_pDraggable = nullptr;
    }
    m_pDropSound->play();
}

// --- Z-orders ---

Orn::List<int> SpriteDragger::collectZOrders()
{
    ORN_TRACE();
    // Sorting first makes the returned z-orders descending and lined up with the list's indexes.
    sortDraggables();
    Orn::List<int> lZOrders;
    for (const Orn::SmartPtr<Draggable>& pDraggable : m_lDraggables)
        lZOrders.append(pDraggable->getPickPriority());
    return lZOrders;
}

bool SpriteDragger::moveInList(Orn::SmartPtr<Draggable> pDraggable, bool bFront)
{
    ORN_TRACE();
    // A null or unregistered draggable leaves the list unchanged.
    int nIndex = pDraggable ? m_lDraggables.indexOf(pDraggable) : -1;
    if (nIndex < 0)
        return false;
    m_lDraggables.removeAt(nIndex);
    if (bFront)
        m_lDraggables.prepend(pDraggable);
    else
        m_lDraggables.append(pDraggable);
    return true;
}

void SpriteDragger::bringActiveToFront()
{
    ORN_TRACE();
    // With z-orders [30, 20, 10] for [A, B, C] and C active, the list becomes [C, A, B] and C
    // takes 30, A 20, B 10.
    Orn::List<int> lZOrders = collectZOrders();
    if (m_pDraggable && m_lDraggables.indexOf(m_pDraggable) > 0)
        moveInList(m_pDraggable, true);
    for (int k = 0; k < m_lDraggables.size(); ++k)
        m_lDraggables.get(k)->setIdleZOrder(lZOrders.get(k));
}

void SpriteDragger::shuffleZOrders()
{
    ORN_TRACE();
    Orn::List<int> lZOrders = collectZOrders();
    int nFirst = 0;
    // An active draggable already at index 0 is not set apart and is dealt in with the rest.
    if (m_pDraggable && m_lDraggables.indexOf(m_pDraggable) > 0) {
        moveInList(m_pDraggable, true);
        m_pDraggable->setIdleZOrder(lZOrders.removeFirst());
        nFirst = 1;
    }
    Orn::shuffleList(lZOrders);
    for (int k = nFirst; k < m_lDraggables.size(); ++k)
        m_lDraggables.get(k)->setIdleZOrder(lZOrders.get(k - nFirst));
}

void SpriteDragger::sendToBack(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    // With [A, B, C] at [30, 20, 10], sending A back gives B 30, C 20, A 10. An unregistered
    // draggable leaves every z-order as it was.
    Orn::List<int> lZOrders = collectZOrders();
    moveInList(pDraggable, false);
    for (int k = 0; k < m_lDraggables.size(); ++k)
        m_lDraggables.get(k)->setIdleZOrder(lZOrders.get(k));
}

// --- Plain settings ---

void SpriteDragger::setDragStyle(int nStyle) { m_nDragStyle = nStyle; }

void SpriteDragger::setDragArea(const Rect& area) { m_dragArea = area; }

Rect SpriteDragger::getDragArea() { return m_dragArea; }

void SpriteDragger::setDropOutsideArea(bool bDrop) { m_bDropOutsideArea = bDrop; }

bool SpriteDragger::isDropOutsideArea() { return m_bDropOutsideArea; }

bool SpriteDragger::isDragging() { return m_nState == STATE_DRAGGING || m_nState == STATE_CARRYING; }

bool SpriteDragger::isFlyingBack() { return m_nState == STATE_FLYING_BACK; }

Orn::SmartPtr<Draggable> SpriteDragger::getActiveDraggable() { return m_pDraggable; }

Point SpriteDragger::getPickPosition() { return m_pickPosition; }

void SpriteDragger::setActiveDraggable(Orn::SmartPtr<Draggable> pDraggable, bool bSnapToMouse)
{
    ORN_TRACE();
    // The state is untouched; the new draggable is moved to the mouse before it becomes active.
    if (bSnapToMouse && pDraggable) {
        Point mouse = GameApp::get()->getMousePosition();
        pDraggable->moveTo(static_cast<int>(mouse.x), static_cast<int>(mouse.y), false);
    }
    m_pDraggable = pDraggable;
}

void SpriteDragger::setPickSound(Orn::SmartPtr<SoundSample> pSound) { m_pPickSound = pSound; }

void SpriteDragger::setDropSound(Orn::SmartPtr<SoundSample> pSound) { m_pDropSound = pSound; }

void SpriteDragger::setMoveSound(Orn::SmartPtr<SoundSample> pSound) { m_pMoveSound = pSound; }
