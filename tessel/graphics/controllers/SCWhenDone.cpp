// The deferred hand-over of a successor effect.
#include "tessel/graphics/controllers/SCWhenDone.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

SCWhenDone::SCWhenDone(SpriteController* pSuccessor) : m_pSuccessor(pSuccessor)
{
    ORN_TRACE();
    ORN_ASSERT(pSuccessor);
}

SCWhenDone::~SCWhenDone() { delete m_pSuccessor; }

bool SCWhenDone::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (pSprite->getControllerCount() != 1 || pSprite->getController(0) != this)
        return false;
    // Appended behind this one, so the sprite's walk updates it in this same
    // frame once this one has left.
    return SCWhenDone::finish(pSprite);
}

bool SCWhenDone::finish(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_pSuccessor) {
        SpriteController* pSuccessor = m_pSuccessor;
        m_pSuccessor = nullptr;
        pSprite->addController(pSuccessor);
    }
    return true;
}
