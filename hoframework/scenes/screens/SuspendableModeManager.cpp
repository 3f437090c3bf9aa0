// The keeper of suspended screens and the registry of screen factories.
#include "hoframework/scenes/screens/SuspendableModeManager.h"

#include "hoframework/scenes/screens/SuspendableMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

SuspendableModeManager::SuspendableModeManager() : m_hSuspended(97), m_hFactories(97) {}

SuspendableModeManager::~SuspendableModeManager()
{
    ORN_TRACE();
    // A mode whose suspension failed is still on the stack, where the
    // application owns it.
    m_hSuspended.forEach([](const Orn::String&, SuspendableMode* const& pMode) {
        if (pMode->getState() == GameMode::MS_SUSPENDED)
            delete pMode;
    });
    // Emptied after the deletes so the table holds no pointer to a freed mode.
    m_hSuspended.clear();
}

void SuspendableModeManager::registerFactory(const char* pszType, SuspendableModeFactory fnFactory)
{
    ORN_TRACE();
    // The key ignores letter case: "Gears" and "GEARS" both become "gears", so the second
    // registration throws.
    Orn::String sKey = Orn::String(pszType).toLower();
    if (m_hFactories.hasKey(sKey))
        ORN_THROW(Orn::FatalErrorException, (Orn::String("Factory for '") + sKey + "' already registered").getBuffer());
    // The spelling as registered is kept beside the factory, because createMode hands that
    // spelling to the factory rather than the caller's.
    m_hFactories.set(sKey, Factory { Orn::String(pszType), fnFactory });
    m_lTypes.append(Orn::String(pszType));
}

bool SuspendableModeManager::hasFactory(const char* pszType) const
{
    return m_hFactories.hasKey(Orn::String(pszType).toLower());
}

SuspendableModeFactory SuspendableModeManager::findFactory(const char* pszType) const
{
    Orn::String sKey = Orn::String(pszType).toLower();
    return m_hFactories.hasKey(sKey) ? m_hFactories.get(sKey).fnFactory : nullptr;
}

SuspendableMode* SuspendableModeManager::createMode(const char* pszType, const char* pszName,
    const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    Orn::String sKey = Orn::String(pszType).toLower();
    if (!m_hFactories.hasKey(sKey))
        return nullptr;
    Factory factory = m_hFactories.get(sKey);
    // E.g. a factory registered as "Gears" and created with "gears" still receives "Gears".
    SuspendableMode* pMode = factory.fnFactory(factory.sType.getBuffer(), lArgs);
    pMode->setName(pszName);
    return pMode;
}

SuspendableMode* SuspendableModeManager::startMode(const char* pszType, const char* pszName,
    const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    SuspendableMode* pMode;
    Orn::String sName(pszName);
    // Names match exactly, unlike type words; a resumed mode is removed from the table, so it
    // counts as suspended only while off the stack.
    if (m_hSuspended.hasKey(sName))
        pMode = m_hSuspended.remove(sName);
    else
        pMode = createMode(pszType, pszName, lArgs);
    // Null when no mode of that name is suspended and the type word has no factory.
    ORN_ASSERT(pMode);
    GameApp::get()->pushMode(pMode);
    return pMode;
}

void SuspendableModeManager::suspendMode(SuspendableMode* pMode)
{
    ORN_TRACE();
    Orn::String sName = pMode->getName();
    if (m_hSuspended.hasKey(sName)) {
        // The mode it replaces is off the stack and would be lost.
        SuspendableMode* pOld = m_hSuspended.remove(sName);
        // The same mode suspended again is not deleted, nor is an old one whose state shows it is
        // still on the stack.
        if (pOld != pMode && pOld->getState() == GameMode::MS_SUSPENDED)
            delete pOld;
    }
    // The entry is stored before the base call; if that call refuses a mode that is not topmost,
    // the entry stays, and the destructor skips it because its state is not MS_SUSPENDED.
    m_hSuspended.set(sName, pMode);
    pMode->GameMode::suspendMode();
}

bool SuspendableModeManager::isSuspended(const char* pszName) const
{
    return m_hSuspended.hasKey(Orn::String(pszName));
}
