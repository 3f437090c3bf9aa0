// Swings a sprite back and forth along a line through its start point.
#pragma once

#include "tessel/core/events/Point.h"
#include "tessel/graphics/SpriteController.h"

// Starts at the start point, reaches the end point after a quarter period,
// then swings through the start to the mirror point and back. Runs for its
// duration, or for ever when the duration is 0 or less.
class SCSinusoidPath : public SpriteController {
public:
    // Period and duration in seconds.
    SCSinusoidPath(const Point& start, const Point& end, float fPeriod, float fDuration);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Point m_centre;
    Point m_swing;
    float m_fPeriod;
    float m_fDuration;
};
