// Switches a sprite on and off: shown for a while, hidden for a while.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Each cycle begins with the shown phase. Ends once the elapsed time passes
// the total time, leaving the sprite visible; a total of 0 or less blinks
// for ever.
class SCBlink : public SpriteController {
public:
    // Seconds.
    SCBlink(float fShown, float fHidden, float fTotal);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fShown;
    float m_fHidden;
    float m_fTotal;
};
