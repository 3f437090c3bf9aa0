// The framework's stock puzzles by type word: one line a puzzle.
#include "hoframework/puzzles/StockPuzzles.h"

#include "hoframework/puzzles/PuzzleDifferences.h"
#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "hoframework/puzzles/PuzzleGridRotate.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzleOutline.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PuzzleSimon.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzHoCore.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"

// Each call pairs a type word with makeMode instantiated for one puzzle class, in the order
// listed; the word need not match the class name.
void registerStockPuzzles(SuspendableModeManager& manager)
{
    ORN_TRACE();
    manager.registerFactory("GraphWalking", &makeMode<PuzzleGraphWalking>);
    manager.registerFactory("ItemPlacing", &makeMode<PuzzleItemPlacing>);
    manager.registerFactory("OddOneOut", &makeMode<PuzzleOddOneOut>);
    manager.registerFactory("Klotski", &makeMode<PuzzleKlotski>);
    manager.registerFactory("SwapSort", &makeMode<PuzzleSwapSort>);
    manager.registerFactory("RemoveInOrder", &makeMode<PuzzleRemoveInOrder>);
    manager.registerFactory("GridRotate", &makeMode<PuzzleGridRotate>);
    // The word "Gears" builds PuzzleGear.
    manager.registerFactory("Gears", &makeMode<PuzzleGear>);
    manager.registerFactory("Jigsaw", &makeMode<PuzzleJigsaw>);
    manager.registerFactory("Simon", &makeMode<PuzzleSimon>);
    manager.registerFactory("Differences", &makeMode<PuzzleDifferences>);
    manager.registerFactory("Outline", &makeMode<PuzzleOutline>);
    // The word "HiddenObjects" builds PzHoCore rather than a class named after the word.
    manager.registerFactory("HiddenObjects", &makeMode<PzHoCore>);
    // The word "Lock" builds the reel lock, PzLock.
    manager.registerFactory("Lock", &makeMode<PzLock>);
    manager.registerFactory("Pipes", &makeMode<PuzzlePipes>);
    manager.registerFactory("RemovePairs", &makeMode<PuzzleRemovePairs>);
}
