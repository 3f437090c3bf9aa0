// The type words of the stock puzzles not written yet: each answers as an
// unknown engine. A written puzzle registers its factory in its own source.
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace {

[[noreturn]] void unknownEngine(const char* pszType)
{
    ORN_TRACE();
    ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown puzzle engine '%s'", pszType).getBuffer());
}

// The lock, jigsaw, pipes, remove pairs, differences, outline, Simon and
// hidden-object puzzles are not written yet; no open work item builds them.
SuspendableMode* createLock(const Orn::List<Orn::String>&) { unknownEngine("Lock"); }
SuspendableMode* createJigsaw(const Orn::List<Orn::String>&) { unknownEngine("Jigsaw"); }
SuspendableMode* createPipes(const Orn::List<Orn::String>&) { unknownEngine("Pipes"); }
SuspendableMode* createRemovePairs(const Orn::List<Orn::String>&) { unknownEngine("RemovePairs"); }
SuspendableMode* createDifferences(const Orn::List<Orn::String>&) { unknownEngine("Differences"); }
SuspendableMode* createOutline(const Orn::List<Orn::String>&) { unknownEngine("Outline"); }
SuspendableMode* createSimon(const Orn::List<Orn::String>&) { unknownEngine("Simon"); }
SuspendableMode* createHiddenObjects(const Orn::List<Orn::String>&) { unknownEngine("HiddenObjects"); }

// One flag per puzzle class, set by its registration.
[[maybe_unused]] bool s_bLockRegistered = SuspendableModeManager::registerFactory("Lock", &createLock);
[[maybe_unused]] bool s_bJigsawRegistered = SuspendableModeManager::registerFactory("Jigsaw", &createJigsaw);
[[maybe_unused]] bool s_bPipesRegistered = SuspendableModeManager::registerFactory("Pipes", &createPipes);
[[maybe_unused]] bool s_bRemovePairsRegistered = SuspendableModeManager::registerFactory("RemovePairs", &createRemovePairs);
[[maybe_unused]] bool s_bDifferencesRegistered = SuspendableModeManager::registerFactory("Differences", &createDifferences);
[[maybe_unused]] bool s_bOutlineRegistered = SuspendableModeManager::registerFactory("Outline", &createOutline);
[[maybe_unused]] bool s_bSimonRegistered = SuspendableModeManager::registerFactory("Simon", &createSimon);
[[maybe_unused]] bool s_bHiddenObjectsRegistered = SuspendableModeManager::registerFactory("HiddenObjects", &createHiddenObjects);

} // namespace
