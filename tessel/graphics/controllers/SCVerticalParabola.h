// Throws a sprite along an arc: linear in x, a parabola in y through a given
// apex height, from a start point to an end point.
#pragma once

#include "tessel/core/events/Point.h"
#include "tessel/graphics/SpriteController.h"

// Sets the position outright each frame (no incremental motion). With start
// and end at one height the extreme lies at start.y + 0.75 (apexY - start.y)
// half way; screen y grows downwards, so a smaller apexY throws upwards.
class SCVerticalParabola : public SpriteController {
public:
    SCVerticalParabola(const Point& start, const Point& end, float fApexY, float fDuration);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Point m_start;
    float m_fDx;
    // y = start.y + b1 p + b2 p^2 over the progress p.
    float m_fB1;
    float m_fB2;
};
