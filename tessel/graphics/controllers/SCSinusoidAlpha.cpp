// The breathing alpha.
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

// The phase shifts where in the cycle the sine begins.
SCSinusoidAlpha::SCSinusoidAlpha(float fMinimum, float fMaximum, float fFrequency, float fPhase)
    : m_fFrequency(fFrequency),
      m_fMinimum(fMinimum),
      m_fMaximum(fMaximum),
      m_fPhase(fPhase)
{
}

// Defaults to the full alpha range from 0 to 1.
SCSinusoidAlpha::SCSinusoidAlpha(float fFrequency, float fPhase)
    : m_fFrequency(fFrequency),
      m_fMinimum(0.0f),
      m_fMaximum(1.0f),
      m_fPhase(fPhase)
{
}

bool SCSinusoidAlpha::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // 6.28 per cycle, as the existing animations are timed.
    float s = std::sin(m_pTimer->getElapsed() * 6.28f * m_fFrequency + m_fPhase);
    // (s + 1) × 0.5 maps -1…1 onto 0…1: minimum 0.2, maximum 0.8 and s = 0 give 0.5.
    pSprite->setAlpha(m_fMinimum + (m_fMaximum - m_fMinimum) * (s + 1.0f) * 0.5f);
    // Never reports done.
    return false;
}
