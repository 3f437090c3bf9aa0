// An ordered registry of update targets; the application and every screen hold one.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/IUpdateTarget.h"

// Entries are raw pointers: the holder takes no reference and deletes
// nothing, so whoever registers an object keeps it alive while registered.
// Dispatchers walk the copy that getUpdateTargets returns, so an entry removed
// during a dispatch is still called in that dispatch.
class UpdateTargetHolder {
public:
    UpdateTargetHolder();
    virtual ~UpdateTargetHolder();

    // Appends; no check for null or for an entry already present.
    virtual void addUpdateTarget(IUpdateTarget* p);
    // Removes the first equal entry only; an absent pointer changes nothing.
    virtual void removeUpdateTarget(IUpdateTarget* p);
    // A copy of the registry in registration order.
    virtual Orn::List<IUpdateTarget*> getUpdateTargets();

private:
    Orn::List<IUpdateTarget*> m_lUpdateTargets;
};
