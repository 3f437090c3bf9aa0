// The callback trigger: stores a report's destination and sends it.
#include "tessel/core/events/CallbackTrigger.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/ICallbackTarget.h"

// With no target, fire sends nothing and returns false until setCallback or setTarget supplies
// one.
CallbackTrigger::CallbackTrigger() : m_pTarget(nullptr), m_nId(0), m_pData(nullptr) {}

CallbackTrigger::~CallbackTrigger() {}

// Each out pointer may be null to skip that value: getCallback(nullptr, &nId, nullptr) reads only
// the id.
void CallbackTrigger::getCallback(ICallbackTarget** ppTarget, int* pnId, void** ppData) const
{
    ORN_TRACE();
    if (ppTarget)
        *ppTarget = m_pTarget;
    if (pnId)
        *pnId = m_nId;
    if (ppData)
        *ppData = m_pData;
}

void CallbackTrigger::setCallback(ICallbackTarget* pTarget, int nId, void* pData)
{
    ORN_TRACE();
    m_pTarget = pTarget;
    m_nId = nId;
    m_pData = pData;
}

bool CallbackTrigger::fire()
{
    ORN_TRACE();
    if (!m_pTarget)
        return false;
    m_pTarget->onCallback(m_nId, m_pData);
    // True says only that the target was called, not how it handled the id.
    return true;
}
