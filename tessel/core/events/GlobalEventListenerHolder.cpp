// The global-event listeners registry.
#include "tessel/core/events/GlobalEventListenerHolder.h"

#include "orn2/CallTrace.h"

GlobalEventListenerHolder::GlobalEventListenerHolder() {}

GlobalEventListenerHolder::~GlobalEventListenerHolder() {}

void GlobalEventListenerHolder::addGlobalEventListener(IGlobalEventListener* p)
{
    ORN_TRACE();
    // Because duplicates are kept, a listener added twice appears twice in the returned copy, and
    // it takes two removals to drop it.
    m_lGlobalEventListeners.append(p);
}

void GlobalEventListenerHolder::removeGlobalEventListener(IGlobalEventListener* p)
{
    ORN_TRACE();
    m_lGlobalEventListeners.remove(p);
}

Orn::List<IGlobalEventListener*> GlobalEventListenerHolder::getGlobalEventListeners()
{
    ORN_TRACE();
    // Returned by value, so a dispatcher iterating the result is unaffected by adds or removals
    // made while it walks.
    return m_lGlobalEventListeners;
}
