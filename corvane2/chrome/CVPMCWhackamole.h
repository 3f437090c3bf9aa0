// The customiser of the whackamole puzzle: the points still to score in the status line.
#pragma once

#include "corvane2/chrome/CVPMCCounter.h"

// Chosen by the customiser word "whackamole"; reads a PuzzleWhackAMole (its goal minus its score, cut toward zero). Main thread only.
class CVPMCWhackamole : public CVPMCCounter {
public:
    CVPMCWhackamole(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCWhackamole() override;
};
