// The base of every widget: a sprite that reports its events through its own
// callback trigger, can be enabled or disabled, can take its mode's keyboard
// focus, and rebuilds its look from the theme.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/graphics/Sprite.h"

// Held through Orn::SmartPtr like every sprite. Input reaches a control only
// while its mode has it registered (GameMode::addControl); keys only while it
// holds the mode's focus. The trigger's target is not counted: whoever sets
// it clears it before the target goes. Main thread only.
//
// A control may defer rebuilding its look: invalidateAppearance marks it and
// asks the application for one rebuild before the next frame is drawn, so
// that several changes in a row cost one rebuild. Any size, bounds or hit
// query rebuilds at once, so layouts always measure the current look.
class Control : public Sprite, public CallbackTrigger {
public:
    // No image, no callback target; not focusable.
    Control(int x, int y, int nZOrder, bool bEnabled);
    ~Control() override;

    // Takes the focus on a left or right press while enabled and focusable
    // (consumed); anything else is not consumed.
    bool onMouseDown(int nButton) override;

    // The theme changed: rebuilds the look (GameApp::setTheme calls it on
    // every control of every mode).
    virtual void applyTheme();
    // Disabling the focused control clears its mode's focus.
    virtual void setEnabled(bool bEnabled);
    virtual bool isEnabled();
    // Rebuilds the look now; nothing here.
    virtual void updateAppearance();

    // Refusing the focus gives it up when held.
    void setFocusable(bool bFocusable);
    bool isFocusable() const { return m_bFocusable; }
    // Needs a holding mode (AssertFailException without one).
    void setFocus();
    // Clears the holding mode's focus, whichever control has it.
    void releaseFocus();
    bool hasFocus() const;

    // The look is to be rebuilt before it is next drawn or measured.
    void invalidateAppearance();
    // Rebuilds now when a rebuild is pending.
    void refreshAppearance() override;
    // Rebuilds now when pending, then aligns the hot spot of the picture made
    // (Image's flags); nothing without a picture.
    void refreshAndAlignHotSpot(int nFlags);
    bool isAppearancePending() const { return m_pPendingPlace != nullptr; }
    // Stops waiting for a pending rebuild without doing it (the look stays
    // as it is); nothing when none is pending.
    void withdrawAppearanceUpdate();

    // Measured on the current look (a pending rebuild is done first).
    Point getSize() override;
    void getSizeWH(int* pnWidth, int* pnHeight) override;
    int getWidth() override;
    int getHeight() override;
    Point getPositionAligned(int nFlags) override;
    bool hitTest(const Point& p) override;
    Rect getBounds() override;
    Rect getPhysicalBounds() override;

protected:
    // True while refreshAppearance runs a deferred rebuild.
    bool isDeferredUpdate() const { return m_bDeferredUpdate; }

private:
    bool m_bEnabled;
    bool m_bFocusable;
    // The control's node in the application's queue of pending rebuilds;
    // null when no rebuild is pending.
    Orn::ListNode<Control*>* m_pPendingPlace;
    bool m_bDeferredUpdate;
};
