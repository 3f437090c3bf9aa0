// Makes a sprite rock: its angle follows a sine about a centre angle.
#pragma once

#include "tessel/graphics/controllers/SCSwing.h"

// Starts at the centre angle and turns positive (clockwise) first. Runs for
// its duration, or for ever when the duration is 0 or less.
class SCSinusoidRotate : public SCSwing {
public:
    // Degrees; period and duration in seconds.
    SCSinusoidRotate(float fCentreAngle, float fAmplitude, float fPeriod, float fDuration);

protected:
    void swingTo(Sprite& sprite, double s) override;

private:
    float m_fCentre;
    float m_fAmplitude;
};
