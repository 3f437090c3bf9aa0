// The customiser of the letter puzzle: its ending has the player pick up
// the letter and look at it close up.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "orn2/SmartPtr.h"

class Sprite;

// Chosen by the customiser word "letter", for a remove-pairs puzzle. After a
// skip the presentation ends at once. After a solve the ending starts from
// the playing state:
//   4 (STATE_ITEM): the first item of the first group of the current step
//     glitters; a click on one of its opaque pixels shows the letter close
//     up ("c02_s01_mail_closeup", z-order 1504, at the puzzle's offset) with
//     sparkles around it;
//   5 (STATE_CLOSEUP): a click on an opaque pixel of the close-up ends the
//     presentation (507) and the sparkles;
//   6 (STATE_OVER).
// Each counted click plays "sfx_puzzle_pickup_paper"; during the ending
// every release is taken. On a puzzle that is not a remove-pairs puzzle,
// or whose current step has no item, there is nothing to pick up: the log
// says so and the presentation ends at once. Main thread only.
class CVPMCLetter : public CVPuzzleModeCustomizer {
public:
    enum { STATE_ITEM = 4, STATE_CLOSEUP = 5, STATE_OVER = 6 };
    enum { CLOSEUP_Z = 1504 };

    CVPMCLetter(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCLetter() override;

    bool onMouseUp(int nButton, int x, int y) override;
    void startEndPresentation() override;

    // The picture the next counted click must hit; null while none waits.
    Orn::SmartPtr<Sprite> getClickTarget() const;

private:
    Orn::SmartPtr<Sprite> m_pCloseUp;
    // The puzzle's item sprite that glitters first.
    Orn::SmartPtr<Sprite> m_pItem;
};
