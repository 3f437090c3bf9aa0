// Makes a sprite rock: its angle follows a sine about a centre angle.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Starts at the centre angle and turns positive (clockwise) first. Runs for
// its duration, or for ever when the duration is 0 or less.
class SCSinusoidRotate : public SpriteController {
public:
    // Degrees; period and duration in seconds.
    SCSinusoidRotate(float fCentreAngle, float fAmplitude, float fPeriod, float fDuration);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fCentre;
    float m_fAmplitude;
    float m_fPeriod;
    float m_fDuration;
};
