// The customiser of the automaton puzzle: its ending brings the automaton
// to life, and it prints a paper the player picks up.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "orn2/SmartPtr.h"

class AnimSprite;
class Sprite;

// Chosen by the customiser word "automaton", on any puzzle. The ending
// starts from the playing state when the end presentation starts (after a
// solve or a skip alike):
//   4 (STATE_AUTOMATON): "sfx_printer_paper" plays; the puzzle's
//     foregrounds leave (its backgrounds stay); the open automaton
//     ("c08_s01_automaton_overlay" 211, "..._door_open" 212, "..._jaw_open"
//     213, "..._eye_light" 215) and its animation ("c08_s01_automaton.anim"
//     1504) appear at the puzzle's offset; when the animation has ended the
//     automaton glitters, and a click on one of its opaque pixels shows the
//     paper ("c08_s01_automaton_paper" 1505) with sparkles around it;
//   5 (STATE_PAPER): a click on an opaque pixel of the paper ends the
//     presentation (507) and the sparkles;
//   6 (STATE_OVER).
// Each counted click plays "sfx_puzzle_pickup_paper"; during the ending
// every release is taken, and clicks on the automaton count only once its
// animation has stopped. The sparkles of the chrome's list advance twice a
// frame while this customiser runs. Main thread only.
class CVPMCAutomaton : public CVPuzzleModeCustomizer {
public:
    enum { STATE_AUTOMATON = 4, STATE_PAPER = 5, STATE_OVER = 6 };
    // Sent by the animation's end to this customiser.
    enum { CB_ANIMATION_DONE = 610 };
    enum { OVERLAY_Z = 211, DOOR_Z = 212, JAW_Z = 213, EYE_Z = 215, AUTOMATON_Z = 1504, PAPER_Z = 1505 };

    CVPMCAutomaton(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCAutomaton() override;

    // The sparkles once more, then the chrome's frame.
    void update(float dt) override;
    bool onMouseUp(int nButton, int x, int y) override;
    void startEndPresentation() override;
    // 610 makes the automaton glitter; the rest is the chrome's.
    void onCallback(int nId, void* pData) override;

    // The picture the next counted click must hit; null while none waits
    // (also while the automaton still moves).
    Orn::SmartPtr<Sprite> getClickTarget() const;

private:
    Orn::SmartPtr<AnimSprite> m_pAutomaton;
    Orn::SmartPtr<Sprite> m_pPaper;
};
