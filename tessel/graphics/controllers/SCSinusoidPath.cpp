// The swinging motion of a sprite.
#include "tessel/graphics/controllers/SCSinusoidPath.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

// The swing vector is end minus start, so s = 1 lands on end and s = -1 on its mirror through
// start.
SCSinusoidPath::SCSinusoidPath(const Point& start, const Point& end, float fPeriod, float fDuration)
    : SCSwing(fPeriod, fDuration),
      m_centre(start),
      m_swing(end - start)
{
}

void SCSinusoidPath::swingTo(Sprite& sprite, double s)
{
    ORN_TRACE();
    // Start (100, 0), end (110, 0) and s = -1 give (90, 0).
    sprite.setPosition(m_centre + m_swing * static_cast<float>(s));
}
