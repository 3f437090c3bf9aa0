// The pounds counter: the steps done read from its puzzle.
#include "corvane2/chrome/CVPMCPounds.h"

#include "hoframework/puzzles/PuzzleOddOneOut.h"

namespace {

bool readCount(PuzzleMode* pPuzzle, int* pnCount)
{
    PuzzleOddOneOut* pTyped = dynamic_cast<PuzzleOddOneOut*>(pPuzzle);
    if (!pTyped)
        return false;
    *pnCount = pTyped->getStepNumber();
    return true;
}

} // namespace

CVPMCPounds::CVPMCPounds(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVPMCCounter(pOwner, pPuzzle, &readCount, "PuzzleOddOneOut")
{
}

CVPMCPounds::~CVPMCPounds() {}
