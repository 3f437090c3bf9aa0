// The customiser of the notebook puzzle: its ending opens the notebook.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"

// Chosen by the customiser word "booktwines", on any puzzle. When the end
// presentation starts (after a solve or a skip alike) the puzzle's
// backgrounds and foregrounds leave, the opened notebook
// ("c10_s03_notebook_bg" at z-order 210, "c10_s03_notebook_opened" at 211,
// at the puzzle's offset) takes their place, and the presentation ends at
// once: the notebook stays through the puzzle's win delay. No end click
// picture is shown. Main thread only.
class CVPMCBookTwines : public CVPuzzleModeCustomizer {
public:
    enum { BACKGROUND_Z = 210, OPENED_Z = 211 };

    CVPMCBookTwines(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCBookTwines() override;

    void startEndPresentation() override;
};
