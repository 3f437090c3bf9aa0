// The truffles counter: the step being played read from its puzzle.
#include "corvane2/chrome/CVPMCTruffles.h"

#include "hoframework/puzzles/PuzzleRemovePairs.h"

CVPMCTruffles::CVPMCTruffles(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVPMCCounter(pOwner, pPuzzle, &readStepNumber<PuzzleRemovePairs>, "PuzzleRemovePairs")
{
}

CVPMCTruffles::~CVPMCTruffles() {}
