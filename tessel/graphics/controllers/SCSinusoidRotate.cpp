// The rocking rotation.
#include "tessel/graphics/controllers/SCSinusoidRotate.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

// Centre and amplitude are in degrees; the base class keeps period and duration.
SCSinusoidRotate::SCSinusoidRotate(float fCentreAngle, float fAmplitude, float fPeriod, float fDuration)
    : SCSwing(fPeriod, fDuration),
      m_fCentre(fCentreAngle),
      m_fAmplitude(fAmplitude)
{
}

void SCSinusoidRotate::swingTo(Sprite& sprite, double s)
{
    ORN_TRACE();
    // Centre 10 and amplitude 15 give 25 at s = 1 and -5 at s = -1.
    sprite.setRotation(static_cast<float>(s * m_fAmplitude + m_fCentre));
}
