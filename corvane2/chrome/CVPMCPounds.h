// The customiser of the pounds puzzle: the steps done in the status line.
#pragma once

#include "corvane2/chrome/CVPMCCounter.h"

// Chosen by the customiser word "pounds"; reads a PuzzleOddOneOut (the steps completed, 1 while none is). Main thread only.
class CVPMCPounds : public CVPMCCounter {
public:
    CVPMCPounds(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCPounds() override;
};
