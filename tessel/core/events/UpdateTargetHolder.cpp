// The update targets registry.
#include "tessel/core/events/UpdateTargetHolder.h"

#include "orn2/CallTrace.h"

UpdateTargetHolder::UpdateTargetHolder() {}

UpdateTargetHolder::~UpdateTargetHolder() {}

void UpdateTargetHolder::addUpdateTarget(IUpdateTarget* p)
{
    ORN_TRACE();
    // Duplicates are kept, so a target added twice appears twice in the returned copy and needs
    // two removals.
    m_lUpdateTargets.append(p);
}

void UpdateTargetHolder::removeUpdateTarget(IUpdateTarget* p)
{
    ORN_TRACE();
    m_lUpdateTargets.remove(p);
}

Orn::List<IUpdateTarget*> UpdateTargetHolder::getUpdateTargets()
{
    ORN_TRACE();
    // A copy, so targets added or removed during an update walk change only later walks.
    return m_lUpdateTargets;
}
