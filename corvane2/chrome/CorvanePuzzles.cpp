// The game's puzzles by engine word: one line a puzzle.
#include "corvane2/chrome/CorvanePuzzles.h"

#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/picturepuzzles/CVTrashcanHo.h"
#include "corvane2/picturepuzzles/JigsawSchematic.h"
#include "corvane2/picturepuzzles/MultiPuzzleJigsaw.h"
#include "corvane2/picturepuzzles/PuzzleCVHO.h"
#include "corvane2/picturepuzzles/PuzzleDifferencesCV.h"
#include "corvane2/picturepuzzles/PuzzleJigsawCollision.h"
#include "corvane2/picturepuzzles/PuzzleOutlineAnim.h"
#include "corvane2/picturepuzzles/PuzzleOutlineMusic.h"
#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "corvane2/puzzles/PuzzleDiceSudoku.h"
#include "corvane2/puzzles/PuzzleLogicLock.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/puzzles/PuzzlePianoSheet.h"
#include "corvane2/puzzles/PuzzleRegister.h"
#include "corvane2/puzzles/PuzzleRotationMatch.h"
#include "corvane2/puzzles/PuzzleSeating.h"
#include "corvane2/puzzles/PuzzleShipKnobs.h"
#include "corvane2/puzzles/PuzzleSodaGallon.h"
#include "corvane2/puzzles/PuzzleWhackAMole.h"
#include "corvane2/puzzles/PuzzleWordSort.h"

#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "hoframework/puzzles/PuzzleGridRotate.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"

// Each call binds one engine word to makeMode of one puzzle class, and that word is what script
// data names to get the class. The words are kept in lower case because callers such as
// PuzzleWrapper::startPuzzles lower-case the engine word before handing it to startMode. Adding a
// puzzle means one more line, with a word not yet used in this list.
void registerCorvanePuzzles(SuspendableModeManager& manager)
{
    ORN_TRACE();
    // The plain word gets the framework's stock jigsaw. The game's jigsaw variants below
    // (multi-jigsaw, jigsawcollision, jigsawschematic) each have a word of their own rather than
    // sharing this one.
    manager.registerFactory("jigsaw", &makeMode<PuzzleJigsaw>);
    // This is a case-specific Klotski class from the game's puzzles, separate from the framework's
    // stock PuzzleKlotski registered as "klotski" further down; the two words pick different
    // classes.
    manager.registerFactory("klotskistonehenge", &makeMode<PuzzleCVKlotskiCase1>);
    manager.registerFactory("multi-jigsaw", &makeMode<MultiPuzzleJigsaw>);
    manager.registerFactory("removelayers", &makeMode<PzRemoveLayers>);
    manager.registerFactory("removepairs", &makeMode<PuzzleRemovePairs>);
    // "doglock" builds the framework's PzLock, while "logiclock" further down builds the game's
    // PuzzleLogicLock, so the two lock words are not interchangeable.
    manager.registerFactory("doglock", &makeMode<PzLock>);
    manager.registerFactory("cashregister", &makeMode<PuzzleRegister>);
    manager.registerFactory("kalistatue", &makeMode<PuzzleArms>);
    manager.registerFactory("pipes", &makeMode<PuzzlePipes>);
    manager.registerFactory("seating", &makeMode<PuzzleSeating>);
    manager.registerFactory("cvdifferences", &makeMode<PuzzleDifferencesCV>);
    manager.registerFactory("shipknobs", &makeMode<PuzzleShipKnobs>);
    manager.registerFactory("outlineanim", &makeMode<PuzzleOutlineAnim>);
    manager.registerFactory("jigsawcollision", &makeMode<PuzzleJigsawCollision>);
    manager.registerFactory("outlinemusic", &makeMode<PuzzleOutlineMusic>);
    manager.registerFactory("pianosheet", &makeMode<PuzzlePianoSheet>);
    manager.registerFactory("gears", &makeMode<PuzzleGear>);
    manager.registerFactory("jigsawschematic", &makeMode<JigsawSchematic>);
    manager.registerFactory("rotationmatch", &makeMode<PuzzleRotationMatch>);
    manager.registerFactory("sodagallon", &makeMode<PuzzleSodaGallon>);
    manager.registerFactory("dicesudoku", &makeMode<PuzzleDiceSudoku>);
    manager.registerFactory("cypher", &makeMode<PuzzleCypher>);
    manager.registerFactory("adjacentswap", &makeMode<PuzzleAdjacentSwap>);
    manager.registerFactory("removeorder", &makeMode<PuzzleRemoveInOrder>);
    manager.registerFactory("hiddenobjects", &makeMode<PuzzleCVHO>);
    manager.registerFactory("swap", &makeMode<PuzzleSwapSort>);
    manager.registerFactory("whackamole", &makeMode<PuzzleWhackAMole>);
    manager.registerFactory("gridrotate", &makeMode<PuzzleGridRotate>);
    manager.registerFactory("oddoneout", &makeMode<PuzzleOddOneOut>);
    // PuzzleWrapper starts each of its Puzzle lines through a mode manager as the line's
    // lower-cased word followed by "%wrappersilent". So any word in this list except "wrapper" can
    // be played inside a wrapper; wordPuzzle refuses "wrapper" to stop nesting.
    manager.registerFactory("wrapper", &makeMode<PuzzleWrapper>);
    manager.registerFactory("graphwalking", &makeMode<PuzzleGraphWalking>);
    manager.registerFactory("logiclock", &makeMode<PuzzleLogicLock>);
    manager.registerFactory("klotski", &makeMode<PuzzleKlotski>);
    manager.registerFactory("itemplacing", &makeMode<PuzzleItemPlacing>);
    manager.registerFactory("crosswords", &makeMode<PuzzleCrosswords>);
    manager.registerFactory("maze", &makeMode<PuzzleMaze>);
    manager.registerFactory("wordsort", &makeMode<PuzzleWordSort>);
    // "trashcan" builds the game's CVTrashcanHo, a class distinct from the PuzzleCVHO behind
    // "hiddenobjects".
    manager.registerFactory("trashcan", &makeMode<CVTrashcanHo>);
}
