// The thrown arc of a sprite.
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCVerticalParabola::SCVerticalParabola(const Point& start, const Point& end, float fApexY, float fDuration)
    : m_start(start)
{
    ORN_TRACE();
    m_fDx = end.x - start.x;
    // The float nearest 1/3: in effect three times the rise to the apex.
    m_fB1 = (fApexY - start.y) / 0.33333334f;
    m_fB2 = (end.y - start.y) - m_fB1;
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

bool SCVerticalParabola::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    float p = m_pTimer->getProgress();
    pSprite->setPositionF(m_start.x + m_fDx * p, m_start.y + m_fB1 * p + m_fB2 * p * p);
    return m_pTimer->isExpired();
}
