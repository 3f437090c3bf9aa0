// The spin and the turn.
#include "tessel/graphics/controllers/SCRotate.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Sprite.h"

// Its timer is left unconfigured; the spin never reads it.
SCRotate::SCRotate(float fSpinSpeed) : m_fSpinSpeed(fSpinSpeed), m_fStartAngle(0.0f), m_fEndAngle(0.0f) {}

SCRotate::SCRotate(float fStartAngle, float fEndAngle, float fDuration)
    : m_fSpinSpeed(0.0f),
      m_fStartAngle(fStartAngle),
      m_fEndAngle(fEndAngle)
{
    ORN_TRACE();
    // The turn's timer gets the duration with Timer::Clamp set; update reads its progress and
    // expiry.
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

void SCRotate::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Only a turn sets its start angle; a spin continues from whatever rotation the sprite has.
    if (m_fSpinSpeed == 0.0f)
        pSprite->setRotation(m_fStartAngle);
}

bool SCRotate::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_fSpinSpeed != 0.0f) {
        // Incremental: 90 degrees per second at dt 0.5 adds 45 to the current angle.
        pSprite->setRotation(pSprite->getRotation() + m_fSpinSpeed * dt);
        return false;
    }
    // Advanced here because update is overridden.
    m_pTimer->advance(dt);
    pSprite->setRotation(lerpAngle(m_fStartAngle, m_fEndAngle, m_pTimer->getProgress()));
    return m_pTimer->isExpired();
}
