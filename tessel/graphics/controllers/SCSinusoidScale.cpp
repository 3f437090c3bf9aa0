// The pulsing scale.
#include "tessel/graphics/controllers/SCSinusoidScale.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

SCSinusoidScale::SCSinusoidScale(float fMinimum, float fMaximum, float fFrequency, float fPhase)
    : m_fMinimum(fMinimum),
      m_fMaximum(fMaximum),
      m_fFrequency(fFrequency),
      m_fPhase(fPhase)
{
    ORN_TRACE();
    // Starting the clock at 0 makes the first scale depend only on the phase.
    m_pTimer->setElapsed(0.0f);
}

void SCSinusoidScale::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Applies once at start, so the sprite shows the pulse's scale from the first frame, not its
    // old one.
    apply(pSprite);
}

bool SCSinusoidScale::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // 6.28 per cycle, as the existing animations are timed.
    float s = std::sin(m_pTimer->getElapsed() * 6.28f * m_fFrequency + m_fPhase);
    // The one-argument setScale scales both axes; minimum 0.9, maximum 1.1 and s = 0 give 1.0.
    pSprite->setScale(m_fMinimum + (m_fMaximum - m_fMinimum) * (s + 1.0f) * 0.5f);
    // Never reports done.
    return false;
}
