// The notebook's ending: the opened notebook over the cleared puzzle.
#include "corvane2/chrome/CVPMCBookTwines.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"

CVPMCBookTwines::CVPMCBookTwines(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVPMCBookTwines::~CVPMCBookTwines() {}

void CVPMCBookTwines::startEndPresentation()
{
    ORN_TRACE();
    // Both layers leave first, so only the notebook pictures at 210 and 211 show.
    m_pPuzzle->removeBackgrounds();
    m_pPuzzle->removeForegrounds();
    addEndingSprite("c10_s03_notebook_bg", BACKGROUND_Z);
    addEndingSprite("c10_s03_notebook_opened", OPENED_Z);
    // No click is waited for: the presentation ends in the same call.
    endPresentation();
}
