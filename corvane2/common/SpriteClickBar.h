// A bar picture that reports a click anywhere on itself to its owner: the
// info bar's and the suspect bar's background.
#pragma once

#include "tessel/graphics/Sprite.h"

class ICallbackTarget;

// Added to a screen as a control, so that it hears the releases over its
// pixels. Any button's release on the bar is one callback 50 (data null) to
// the target and goes no further; presses and moves behave as on a plain
// sprite. The target is not owned and must outlive the bar's place on the
// screen (the owner takes the bar off before it goes).
class SpriteClickBar : public Sprite {
public:
    enum { ID_CLICKED = 50 };

    SpriteClickBar(Orn::SmartPtr<Image> pImage, int x, int y, int nZOrder, ICallbackTarget* pTarget);
    ~SpriteClickBar() override;

    bool onMouseUp(int nButton) override;

private:
    ICallbackTarget* m_pTarget;
};
