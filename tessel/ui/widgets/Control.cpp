// The widget base: enabled state, keyboard focus through the holding mode,
// the theme hook and the deferred rebuild of the look.
#include "tessel/ui/widgets/Control.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/graphics/Image.h"

Control::Control(int x, int y, int nZOrder, bool bEnabled)
    : Sprite(x, y, nZOrder),
      m_bEnabled(bEnabled),
      m_bFocusable(false),
      m_pPendingPlace(nullptr),
      m_bDeferredUpdate(false)
{
    ORN_TRACE();
    // The target stays null, so fired events go nowhere until a subclass or caller sets one.
    setTarget(nullptr);
    setFocusable(false);
}

Control::~Control()
{
    ORN_TRACE();
    // Withdrawn first, so the application's rebuild queue keeps no node pointing at this control
    // after it is destroyed.
    withdrawAppearanceUpdate();
    setCallback(nullptr, 0, nullptr);
}

bool Control::onMouseDown(int nButton)
{
    ORN_TRACE();
    // A disabled or unfocusable control returns false, and the press goes on to whatever handles
    // it next.
    if (!m_bEnabled || !m_bFocusable || (nButton != IInputHandler::MOUSE_LEFT && nButton != IInputHandler::MOUSE_RIGHT))
        return false;
    setFocus();
    return true;
}

void Control::applyTheme()
{
    ORN_TRACE();
    // Any pending deferred rebuild is dropped, because the immediate rebuild below makes it
    // redundant.
    withdrawAppearanceUpdate();
    updateAppearance();
}

void Control::setEnabled(bool bEnabled)
{
    ORN_TRACE();
    m_bEnabled = bEnabled;
    // A true hasFocus means getHolder returned a mode, so the dereference has a holder.
    if (!bEnabled && hasFocus())
        getHolder()->setFocus(Orn::SmartPtr<Sprite>());
}

bool Control::isEnabled() { return m_bEnabled; }

void Control::updateAppearance() {}

void Control::setFocusable(bool bFocusable)
{
    ORN_TRACE();
    m_bFocusable = bFocusable;
    // Without a holder there is no focus to give up; only the flag changes.
    if (!bFocusable && getHolder())
        releaseFocus();
}

void Control::setFocus()
{
    ORN_TRACE();
    GameMode* pHolder = getHolder();
    ORN_ASSERT(pHolder);
    pHolder->setFocus(Orn::SmartPtr<Sprite>(this));
}

void Control::releaseFocus()
{
    ORN_TRACE();
    if (GameMode* pHolder = getHolder())
        pHolder->setFocus(Orn::SmartPtr<Sprite>());
}

bool Control::hasFocus() const
{
    ORN_TRACE();
    GameMode* pHolder = getHolder();
    // A pointer comparison: true only while the mode's focused sprite is this very object.
    return pHolder && pHolder->getFocus().get() == this;
}

void Control::invalidateAppearance()
{
    ORN_TRACE();
    // A control is queued at most once, so several changes before the next frame cost one rebuild.
    if (m_pPendingPlace)
        return;
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    m_pPendingPlace = pApp->requestAppearanceUpdate(this);
}

void Control::withdrawAppearanceUpdate()
{
    ORN_TRACE();
    if (!m_pPendingPlace)
        return;
    Orn::ListNode<Control*>* pPlace = m_pPendingPlace;
    // Cleared before cancelling, so the control counts as not pending even when no application is
    // left to cancel the node.
    m_pPendingPlace = nullptr;
    if (GameApp* pApp = GameApp::get())
        pApp->cancelAppearanceUpdate(pPlace);
}

void Control::refreshAppearance()
{
    ORN_TRACE();
    // Without a pending rebuild nothing happens, so each query that calls this costs nothing on a
    // current look.
    if (!m_pPendingPlace)
        return;
    // Taken off the queue first, so the application does not rebuild it again, and
    // updateAppearance may queue a fresh rebuild.
    withdrawAppearanceUpdate();
    m_bDeferredUpdate = true;
    // The guard clears the flag even if updateAppearance throws.
    Orn::ScopeGuard endDeferred([this] { m_bDeferredUpdate = false; });
    updateAppearance();
}

void Control::refreshAndAlignHotSpot(int nFlags)
{
    ORN_TRACE();
    refreshAppearance();
    // The picture is read after the rebuild, so the hot spot is aligned on the new one.
    if (Orn::SmartPtr<Image> pImage = getImage())
        pImage->alignHotSpot(nFlags);
}

Point Control::getSize()
{
    ORN_TRACE();
    // Each query below refreshes first, so sizes and hits use the look the latest changes asked
    // for.
    refreshAppearance();
    return Sprite::getSize();
}

void Control::getSizeWH(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    refreshAppearance();
    Sprite::getSizeWH(pnWidth, pnHeight);
}

int Control::getWidth()
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::getWidth();
}

int Control::getHeight()
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::getHeight();
}

Point Control::getPositionAligned(int nFlags)
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::getPositionAligned(nFlags);
}

bool Control::hitTest(const Point& p)
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::hitTest(p);
}

Rect Control::getBounds()
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::getBounds();
}

Rect Control::getPhysicalBounds()
{
    ORN_TRACE();
    refreshAppearance();
    return Sprite::getPhysicalBounds();
}
