// The truffles counter: the step being played read from its puzzle.
#include "corvane2/chrome/CVPMCTruffles.h"

#include "hoframework/puzzles/PuzzleRemovePairs.h"

namespace {

bool readCount(PuzzleMode* pPuzzle, int* pnCount)
{
    PuzzleRemovePairs* pTyped = dynamic_cast<PuzzleRemovePairs*>(pPuzzle);
    if (!pTyped)
        return false;
    *pnCount = pTyped->getStepNumber();
    return true;
}

} // namespace

CVPMCTruffles::CVPMCTruffles(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVPMCCounter(pOwner, pPuzzle, &readCount, "PuzzleRemovePairs")
{
}

CVPMCTruffles::~CVPMCTruffles() {}
