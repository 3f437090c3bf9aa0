// The customiser of the clock box puzzle: its ending opens the box, and the
// player picks up the note inside and then the note shown close up.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"

class AnimSprite;
class ParticleEmitter;
class Sprite;

// Chosen by the customiser word "clockbox", on any puzzle. The ending starts
// from the playing state when the end presentation starts (after a solve
// or a skip alike):
//   4 (STATE_OPENING): the puzzle's backgrounds and foregrounds leave; the
//     box ("c08_s03_clockbox_bg" 210, "c08_s03_clockbox_solved" 211), the
//     note ("c08_s03_clockbox_note_p" 1504) and the opening animation
//     ("c08_s03_clockbox.anim" 1505) appear at the puzzle's offset and
//     "sfx_box_door_open" plays; no click counts until the animation ends;
//   5 (STATE_NOTE): five sparkles on the note; a click on one of its opaque
//     pixels takes it away, shows the note close up
//     ("c08_s03_clockbox_note_popup" 1506) with 45 sparkles around it;
//   6 (STATE_POPUP): a click on an opaque pixel of the close-up ends the
//     presentation (507) and the sparkles; it ends in the finished state.
// Each counted click plays "sfx_puzzle_pickup_paper". Other releases go on
// to the puzzle (which ignores them once solved). The close-up stays until
// the puzzle closes. Main thread only.
class CVPMCClockBox : public CVPuzzleModeCustomizer {
public:
    enum { STATE_OPENING = 4, STATE_NOTE = 5, STATE_POPUP = 6 };
    // Sent by the opening animation's end to this customiser.
    enum { CB_ANIMATION_DONE = 610 };
    enum { BOX_Z = 210, SOLVED_Z = 211, NOTE_Z = 1504, ANIMATION_Z = 1505, POPUP_Z = 1506 };

    CVPMCClockBox(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCClockBox() override;

    // The chrome's frame, then the note's own sparkles.
    void update(float dt) override;
    bool onMouseUp(int nButton, int x, int y) override;
    void startEndPresentation() override;
    // 610 makes the note clickable; the rest is the chrome's.
    void onCallback(int nId, void* pData) override;

    // The picture the next counted click must hit; null while none waits.
    Orn::SmartPtr<Sprite> getClickTarget() const;
    const Orn::List<Orn::SmartPtr<ParticleEmitter>>& getNoteEmitters() const { return m_lNoteEmitters; }

private:
    Orn::SmartPtr<Sprite> m_pNote;
    Orn::SmartPtr<Sprite> m_pPopup;
    // The note's sparkles, advanced here.
    Orn::List<Orn::SmartPtr<ParticleEmitter>> m_lNoteEmitters;
};
