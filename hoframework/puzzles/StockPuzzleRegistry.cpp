// The type words of the stock puzzles in the screen registry. Each puzzle
// class registers its own factory here until its own source holds the
// registration; a puzzle not written yet answers as an unknown engine.
#include "hoframework/scenes/SuspendableMode.h"
#include "hoframework/scenes/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace {

[[noreturn]] void unknownEngine(const char* pszType)
{
    ORN_TRACE();
    ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown puzzle engine '%s'", pszType).getBuffer());
}

// LATER(The graph walking, grid rotate and remove in order puzzles)
SuspendableMode* createGraphWalking(const Orn::List<Orn::String>&) { unknownEngine("GraphWalking"); }
// LATER(The graph walking, grid rotate and remove in order puzzles)
SuspendableMode* createGridRotate(const Orn::List<Orn::String>&) { unknownEngine("GridRotate"); }
// LATER(The graph walking, grid rotate and remove in order puzzles)
SuspendableMode* createRemoveInOrder(const Orn::List<Orn::String>&) { unknownEngine("RemoveInOrder"); }
// LATER(The gear train, swap sort and odd one out puzzles)
SuspendableMode* createOddOneOut(const Orn::List<Orn::String>&) { unknownEngine("OddOneOut"); }
// LATER(The gear train, swap sort and odd one out puzzles)
SuspendableMode* createSwapSort(const Orn::List<Orn::String>&) { unknownEngine("SwapSort"); }
// LATER(The gear train, swap sort and odd one out puzzles)
SuspendableMode* createGears(const Orn::List<Orn::String>&) { unknownEngine("Gears"); }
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
[[maybe_unused]] bool s_bGraphWalkingRegistered = SuspendableModeManager::registerFactory("GraphWalking", &createGraphWalking);
[[maybe_unused]] bool s_bOddOneOutRegistered = SuspendableModeManager::registerFactory("OddOneOut", &createOddOneOut);
[[maybe_unused]] bool s_bSwapSortRegistered = SuspendableModeManager::registerFactory("SwapSort", &createSwapSort);
[[maybe_unused]] bool s_bRemoveInOrderRegistered = SuspendableModeManager::registerFactory("RemoveInOrder", &createRemoveInOrder);
[[maybe_unused]] bool s_bGridRotateRegistered = SuspendableModeManager::registerFactory("GridRotate", &createGridRotate);
[[maybe_unused]] bool s_bGearsRegistered = SuspendableModeManager::registerFactory("Gears", &createGears);
[[maybe_unused]] bool s_bLockRegistered = SuspendableModeManager::registerFactory("Lock", &createLock);
[[maybe_unused]] bool s_bJigsawRegistered = SuspendableModeManager::registerFactory("Jigsaw", &createJigsaw);
[[maybe_unused]] bool s_bPipesRegistered = SuspendableModeManager::registerFactory("Pipes", &createPipes);
[[maybe_unused]] bool s_bRemovePairsRegistered = SuspendableModeManager::registerFactory("RemovePairs", &createRemovePairs);
[[maybe_unused]] bool s_bDifferencesRegistered = SuspendableModeManager::registerFactory("Differences", &createDifferences);
[[maybe_unused]] bool s_bOutlineRegistered = SuspendableModeManager::registerFactory("Outline", &createOutline);
[[maybe_unused]] bool s_bSimonRegistered = SuspendableModeManager::registerFactory("Simon", &createSimon);
[[maybe_unused]] bool s_bHiddenObjectsRegistered = SuspendableModeManager::registerFactory("HiddenObjects", &createHiddenObjects);

} // namespace
