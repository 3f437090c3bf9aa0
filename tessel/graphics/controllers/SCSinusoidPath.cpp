// The swinging motion of a sprite.
#include "tessel/graphics/controllers/SCSinusoidPath.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

SCSinusoidPath::SCSinusoidPath(const Point& start, const Point& end, float fPeriod, float fDuration)
    : m_centre(start),
      m_swing(end - start),
      m_fPeriod(fPeriod),
      m_fDuration(fDuration)
{
    ORN_TRACE();
    m_pTimer->setElapsed(0.0f);
    if (fDuration > 0.0f) {
        m_pTimer->setDuration(fDuration, true);
        m_pTimer->setFlags(Timer::Clamp);
    }
}

void SCSinusoidPath::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    apply(pSprite);
}

bool SCSinusoidPath::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // 6.28 per turn, as the existing animations are timed.
    double s = std::sin(static_cast<double>(m_pTimer->getElapsed()) * 6.28 / m_fPeriod);
    pSprite->setPosition(m_centre + m_swing * static_cast<float>(s));
    return m_fDuration > 0.0f && m_pTimer->isExpired();
}
