// The pounds counter: the steps done read from its puzzle.
#include "corvane2/chrome/CVPMCPounds.h"

#include "hoframework/puzzles/PuzzleOddOneOut.h"

CVPMCPounds::CVPMCPounds(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVPMCCounter(pOwner, pPuzzle, &readStepNumber<PuzzleOddOneOut>, "PuzzleOddOneOut")
{
}

CVPMCPounds::~CVPMCPounds() {}
