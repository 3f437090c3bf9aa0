// The customiser of the playbill jigsaw: its ending shows the completed
// playbill, which the player picks up.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "orn2/SmartPtr.h"

class Sprite;

// Chosen by the customiser word "playbill", for a jigsaw. The ending starts
// from the playing state when the end presentation starts (after a solve
// or a skip alike):
//   4 (STATE_PLAYBILL): the completed playbill ("c16_s1_playbill_complete",
//     z-order 1504, at the puzzle's offset) replaces the jigsaw's pieces and
//     glitters; a click on one of its opaque pixels plays
//     "sfx_puzzle_pickup_paper" and ends the presentation (507) and the
//     sparkles;
//   5 (STATE_OVER).
// During the ending every release is taken. On a puzzle that is not a
// jigsaw there are no pieces to take away: the log says so and the
// playbill is shown over the puzzle. Main thread only.
class CVPMCPlaybill : public CVPuzzleModeCustomizer {
public:
    enum { STATE_PLAYBILL = 4, STATE_OVER = 5 };
    enum { PLAYBILL_Z = 1504 };

    CVPMCPlaybill(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCPlaybill() override;

    bool onMouseUp(int nButton, int x, int y) override;
    void startEndPresentation() override;

    // The picture the next counted click must hit; null while none waits.
    Orn::SmartPtr<Sprite> getClickTarget() const;

private:
    Orn::SmartPtr<Sprite> m_pPlaybill;
};
