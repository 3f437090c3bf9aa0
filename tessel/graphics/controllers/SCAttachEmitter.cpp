// The emitter that follows a sprite.
#include "tessel/graphics/controllers/SCAttachEmitter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

SCAttachEmitter::SCAttachEmitter(const char* pszEmitterFile, float fDuration, GameMode* pMode, int z, int nAnchor)
    : m_pMode(pMode),
      m_bTimed(false),
      m_nAnchor(nAnchor)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    // The emitter is built here, loaded from the file and held through the smart pointer, and it
    // is given the mode that receives its particles.
    m_pEmitter = new ParticleEmitter(pMode);
    m_pEmitter->load(pszEmitterFile);
    init(fDuration, z);
}

SCAttachEmitter::SCAttachEmitter(Orn::SmartPtr<ParticleEmitter> pEmitter, float fDuration, GameMode* pMode, int z,
    int nAnchor)
    : m_pEmitter(pEmitter),
      m_pMode(pMode),
      m_bTimed(false),
      m_nAnchor(nAnchor)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    ORN_ASSERT(pEmitter);
    init(fDuration, z);
}

SCAttachEmitter::~SCAttachEmitter() {}

void SCAttachEmitter::init(float fDuration, int z)
{
    ORN_TRACE();
    m_pEmitter->setBaseZ(z + 1);
    // A duration of 0 or less leaves m_bTimed false, so update never consults the clock and the
    // emitter runs until the controller is destroyed.
    if (fDuration > 0.0f) {
        m_pTimer->setDuration(fDuration, true);
        m_pTimer->setFlags(Timer::Clamp);
        m_bTimed = true;
    }
}

Orn::SmartPtr<ParticleEmitter> SCAttachEmitter::getEmitter() const { return m_pEmitter; }

bool SCAttachEmitter::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (!m_pEmitter)
        return true;
    // After the hand-over m_pEmitter is null, so any later call returns true at the check above
    // and never touches the sprite again.
    if (m_bTimed && m_pTimer->advance(dt)) {
        // The particles keep their places and are updated by the screen
        // from now on, until they die.
        m_pMode->addParticles(m_pEmitter->releaseParticles());
        m_pEmitter = nullptr;
        return true;
    }
    // Any anchor value other than AnchorCenter, not only AnchorPosition, uses the sprite's
    // position.
    Point anchor = m_nAnchor == AnchorCenter ? pSprite->getPhysicalBounds().getCenter() : pSprite->getPosition();
    // The emitter is moved before it is updated, so this frame's emission follows the sprite's
    // current place.
    m_pEmitter->setPosition(anchor);
    m_pEmitter->update(dt);
    // Returning false keeps the controller on the sprite for the next frame.
    return false;
}
