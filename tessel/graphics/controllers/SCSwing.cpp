// The swinging effects' clock and sine.
#include "tessel/graphics/controllers/SCSwing.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

SCSwing::SCSwing(float fPeriod, float fDuration) : m_fPeriod(fPeriod), m_fDuration(fDuration)
{
    ORN_TRACE();
    m_pTimer->setElapsed(0.0f);
    // The timer gets a duration only when it is positive; otherwise it just counts, and apply
    // never ends.
    if (fDuration > 0.0f) {
        m_pTimer->setDuration(fDuration, true);
        m_pTimer->setFlags(Timer::Clamp);
    }
}

void SCSwing::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    apply(pSprite);
}

bool SCSwing::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // 6.28 per cycle, as the existing animations are timed.
    const double s = std::sin(static_cast<double>(m_pTimer->getElapsed()) * 6.28 / m_fPeriod);
    swingTo(*pSprite, s);
    // The duration test comes first, so a swing that runs for ever never consults the timer's
    // expiry.
    return m_fDuration > 0.0f && m_pTimer->isExpired();
}
