// The rocking rotation.
#include "tessel/graphics/controllers/SCSinusoidRotate.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

SCSinusoidRotate::SCSinusoidRotate(float fCentreAngle, float fAmplitude, float fPeriod, float fDuration)
    : m_fCentre(fCentreAngle),
      m_fAmplitude(fAmplitude),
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

void SCSinusoidRotate::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    apply(pSprite);
}

bool SCSinusoidRotate::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // 6.28 per cycle, as the existing animations are timed.
    double s = std::sin(static_cast<double>(m_pTimer->getElapsed()) * 6.28 / m_fPeriod);
    pSprite->setRotation(static_cast<float>(s * m_fAmplitude + m_fCentre));
    return m_fDuration > 0.0f && m_pTimer->isExpired();
}
