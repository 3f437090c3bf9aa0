// The base of the swinging effects (SCSinusoidPath, SCSinusoidRotate): a
// sine of the time over a period, for a duration or for ever.
#pragma once

#include "tessel/graphics/SpriteController.h"

class Sprite;

// The sine starts at 0 and rises first. The start step already applies it.
class SCSwing : public SpriteController {
public:
    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    // Over when the duration has passed; never when it is 0 or less.
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

protected:
    // Period and duration in seconds.
    SCSwing(float fPeriod, float fDuration);
    // Puts the sprite where the sine's value s (-1 to 1) places it.
    virtual void swingTo(Sprite& sprite, double s) = 0;

private:
    float m_fPeriod;
    float m_fDuration;
};
