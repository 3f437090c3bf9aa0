// The customiser of the fireplace puzzle: its ending slides the fireplace's
// two halves apart while its copper pieces dim away.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "tessel/graphics/Rect.h"

class Sprite;

// Chosen by the customiser word "fireplace", on any puzzle. When the end
// presentation starts (after a solve or a skip alike) every sprite of the
// puzzle's screen is sorted by the name of its picture:
//   - "c13_s01_fireplace_copper" and any name that begins with it: fades
//     from alpha 1.0 to 0.25 in 0.5 s and leaves the screen;
//   - the left half ("c13_s01_fireplace_left", "..._left_overlay",
//     "..._gold1_solved", "..._gold4_solved", "..._gold_v_large", and
//     "..._gold_h" standing left of x = 400): after 0.5 s moves 200 pixels
//     left in 1 s;
//   - the right half ("c13_s01_fireplace_right", "..._right_overlay",
//     "..._right_overlay_2", "..._gold2_solved", "..._gold3_solved",
//     "..._gold_v", and "..._gold_h" at x = 400 or right of it): the same,
//     200 pixels right;
//   - anything else (and a sprite without a picture) stays as it is.
// The sliding halves are clipped to the fireplace's opening (0, 0) to
// (535, 533) moved by the puzzle's offset, so they disappear into the
// wall. "sfx_slidegrate" plays and the presentation ends at once: the slide
// runs during the puzzle's win delay. No end click picture is shown. Main
// thread only.
class CVPMCFireplace : public CVPuzzleModeCustomizer {
public:
    // Where the horizontal gold bar belongs to the right half.
    static constexpr float SPLIT_X = 400.0f;
    // Pixels each half moves, its delay and its time in seconds.
    static constexpr float SLIDE = 200.0f;
    static constexpr float SLIDE_DELAY = 0.5f;
    static constexpr float SLIDE_SECONDS = 1.0f;
    // The copper pieces' fade.
    static constexpr float COPPER_ALPHA = 0.25f;
    static constexpr float COPPER_SECONDS = 0.5f;

    // How a sprite takes part in the ending, by its picture's name and its
    // place.
    enum Role { ROLE_NONE, ROLE_COPPER, ROLE_LEFT, ROLE_RIGHT };

    CVPMCFireplace(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVPMCFireplace() override;

    void startEndPresentation() override;

    static Role roleOf(Orn::SmartPtr<Sprite> pSprite);

private:
    void slide(Orn::SmartPtr<Sprite> pSprite, float dx, const Rect& clip);
};
