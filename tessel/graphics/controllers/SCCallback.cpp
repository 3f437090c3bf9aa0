// The callback effects.
#include "tessel/graphics/controllers/SCCallback.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/graphics/Sprite.h"

SCCallback::SCCallback(ICallbackTarget* pTarget, int nId, void* pData) : m_pTarget(pTarget), m_nId(nId), m_pData(pData)
{
}

void SCCallback::fire()
{
    ORN_TRACE();
    // No target means nobody to tell; the step still counts as done.
    if (m_pTarget)
        m_pTarget->onCallback(m_nId, m_pData);
}

bool SCCallback::apply(Orn::SmartPtr<Sprite> /*pSprite*/)
{
    ORN_TRACE();
    fire();
    return true;
}

SCCallbackWhenDone::SCCallbackWhenDone(ICallbackTarget* pTarget, int nId, void* pData) : SCCallback(pTarget, nId, pData)
{
}

bool SCCallbackWhenDone::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (pSprite->getControllerCount() != 1)
        return false;
    fire();
    return true;
}
