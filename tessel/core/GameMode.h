// A screen on the application's mode stack: its flags, life-cycle state and
// hooks, and its own input handlers, update targets and event listeners.
#pragma once

#include "tessel/core/GlobalEventListenerHolder.h"
#include "tessel/core/ICallbackTarget.h"
#include "tessel/core/IGlobalEventListener.h"
#include "tessel/core/IInputHandler.h"
#include "tessel/core/IUpdateTarget.h"
#include "tessel/core/InputHandlerHolder.h"
#include "tessel/core/UpdateTargetHolder.h"

// Held by raw pointers on the mode stack and deleted by the application at
// the end of the outermost frame in which it closed; the reference count of
// the listener bases does not decide its lifetime.
class GameMode : public ICallbackTarget,
                 public IInputHandler,
                 public InputHandlerHolder,
                 public IUpdateTarget,
                 public UpdateTargetHolder,
                 public IGlobalEventListener,
                 public GlobalEventListenerHolder {
public:
    // Flag bits, read by the update, input and drawing walks.
    enum {
        MF_LIVE = 0x1,
        MF_DRAWN = 0x2,
        MF_SEE_THROUGH = 0x4,
        MF_UPDATE_THROUGH = 0x8,
        MF_INPUT_THROUGH = 0x10,
        MF_CLEAR_FIRST = 0x20
    };
    // Life-cycle states.
    enum { MS_NEW = 0, MS_ON_STACK = 1, MS_SUSPENDED = 2, MS_CLOSED = 3 };

    // Live and drawn, new, every mouse button.
    GameMode();
    ~GameMode() override;

    // Hooks; all do nothing here.
    // Pushed for the first time: the mode builds its screen here.
    virtual void onEnter() {}
    virtual void onClose() {}
    virtual void onClosed() {}
    virtual void onSuspend() {}
    // Became the top of the stack.
    virtual void onActivate() {}
    // Another mode was pushed over this one.
    virtual void onDeactivate(GameMode* /*pNewTop*/) {}

    // Called by the application when the mode becomes the top, or when
    // pNewTop is pushed over it.
    void activate();
    void deactivate(GameMode* pNewTop);

    int getFlags() const { return m_nFlags; }
    void setFlags(int nFlags) { m_nFlags = nFlags; }
    bool hasFlag(int nFlag) const { return (m_nFlags & nFlag) != 0; }
    int getState() const { return m_nState; }
    void setState(int nState) { m_nState = nState; }
    // Mouse-button codes the mode takes (1 left, 2 middle, 4 right, 8 and 16 wheel).
    int getMouseButtonMask() const { return m_nMouseButtonMask; }
    void setMouseButtonMask(int nMask) { m_nMouseButtonMask = nMask; }

private:
    int m_nFlags;
    int m_nState;
    int m_nMouseButtonMask;
};
