// The named, suspendable screen.
#include "hoframework/scenes/screens/SuspendableMode.h"

#include "orn2/CallTrace.h"

SuspendableMode::SuspendableMode() {}

SuspendableMode::~SuspendableMode() {}

void SuspendableMode::onSuspend() {}

void SuspendableMode::endMode()
{
    ORN_TRACE();
    GameMode::endMode();
}

void SuspendableMode::setName(const char* pszName) { m_sName = pszName; }

Orn::String SuspendableMode::getName() { return m_sName; }
