// The delayed particle launch.
#include "tessel/graphics/controllers/SCAttachParticle.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/particles/Particle.h"

SCAttachParticle::SCAttachParticle(Orn::SmartPtr<Particle> pParticle, GameMode* pMode)
    : m_pParticle(pParticle),
      m_pMode(pMode)
{
    ORN_TRACE();
    ORN_ASSERT(pParticle);
    ORN_ASSERT(pMode);
}

SCAttachParticle::~SCAttachParticle() {}

bool SCAttachParticle::apply(Orn::SmartPtr<Sprite> /*pSprite*/)
{
    ORN_TRACE();
    // A particle that carries an emitter has no sprite of its own.
    Orn::SmartPtr<Sprite> pShown = m_pParticle->getSprite();
    if (pShown)
        pShown->setVisible(true);
    m_pMode->addParticle(m_pParticle);
    return true;
}
