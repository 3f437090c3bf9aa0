// An ordered registry of global-event listeners; the application and every screen hold one.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/IGlobalEventListener.h"

// Entries are raw pointers: the holder takes no reference and deletes
// nothing, so whoever registers an object keeps it alive while registered.
// Dispatchers walk the copy that getGlobalEventListeners returns, so an entry removed
// during a dispatch is still called in that dispatch.
class GlobalEventListenerHolder {
public:
    GlobalEventListenerHolder();
    virtual ~GlobalEventListenerHolder();

    // Appends; no check for null or for an entry already present.
    virtual void addGlobalEventListener(IGlobalEventListener* p);
    // Removes the first equal entry only; an absent pointer changes nothing.
    virtual void removeGlobalEventListener(IGlobalEventListener* p);
    // A copy of the registry in registration order.
    virtual Orn::List<IGlobalEventListener*> getGlobalEventListeners();

private:
    Orn::List<IGlobalEventListener*> m_lGlobalEventListeners;
};
