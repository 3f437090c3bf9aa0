// Swings a sprite back and forth along a line through its start point.
#pragma once

#include "tessel/core/events/Point.h"
#include "tessel/graphics/controllers/SCSwing.h"

// Starts at the start point, reaches the end point after a quarter period,
// then swings through the start to the mirror point and back. Runs for its
// duration, or for ever when the duration is 0 or less.
class SCSinusoidPath : public SCSwing {
public:
    // Period and duration in seconds.
    SCSinusoidPath(const Point& start, const Point& end, float fPeriod, float fDuration);

protected:
    void swingTo(Sprite& sprite, double s) override;

private:
    Point m_centre;
    Point m_swing;
};
