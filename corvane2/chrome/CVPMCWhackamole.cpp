// The whackamole counter: the points still to score read from its puzzle.
#include "corvane2/chrome/CVPMCWhackamole.h"

#include "corvane2/puzzles/PuzzleWhackAMole.h"

namespace {

bool readCount(PuzzleMode* pPuzzle, int* pnCount)
{
    PuzzleWhackAMole* pTyped = dynamic_cast<PuzzleWhackAMole*>(pPuzzle);
    if (!pTyped)
        return false;
    *pnCount = static_cast<int>(pTyped->getGoalScore() - pTyped->getScore());
    return true;
}

} // namespace

CVPMCWhackamole::CVPMCWhackamole(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVPMCCounter(pOwner, pPuzzle, &readCount, "PuzzleWhackAMole")
{
}

CVPMCWhackamole::~CVPMCWhackamole() {}
