// A bar picture that reports a click anywhere on itself to its owner: the
// info bar's and the suspect bar's background; and what such a bar tells
// the screen that holds it.
#pragma once

#include "tessel/graphics/Sprite.h"

class GameMode;
class ICallbackTarget;

// Added to a screen as a control, so that it hears the releases over its
// pixels. Any button's release on the bar is one callback 50 (data null) to
// the target and goes no further; presses and moves behave as on a plain
// sprite. The target is not owned and must outlive the bar's place on the
// screen (the owner takes the bar off before it goes).
class SpriteClickBar : public Sprite {
public:
    enum { ID_CLICKED = 50 };
    // Told to a hidden-object scene that holds a bar when the bar's click
    // opens or closes it.
    enum { ID_OWNER_BAR_CLICKED = 3007 };

    SpriteClickBar(Orn::SmartPtr<Image> pImage, int x, int y, int nZOrder, ICallbackTarget* pTarget);
    ~SpriteClickBar() override;

    bool onMouseUp(int nButton) override;

    // Callback 3007 (data null) to the bar's screen when it is a
    // hidden-object scene, the one screen that acts on a bar click; any
    // other screen hears nothing. Both bars tell their screen this way, so
    // the scene hears every bar alike.
    static void tellHiddenObjectScene(GameMode* pOwner);

private:
    ICallbackTarget* m_pTarget;
};
