// The customiser of the truffles puzzle: the step being played in the status line.
#pragma once

#include "corvane2/chrome/CVPMCCounter.h"

// Chosen by the customiser word "truffles"; reads a PuzzleRemovePairs (its current step, counted from 1). Main thread only.
class CVPMCTruffles : public CVPMCCounter {
public:
    CVPMCTruffles(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCTruffles() override;
};
