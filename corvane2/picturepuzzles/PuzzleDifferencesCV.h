// The game's spot-the-differences puzzle: the stock differences puzzle with
// the differences left in the HUD's status line, each found difference
// flying off the picture over a burst, and the hint button pointing at a
// difference through the HUD's hint effect.
#pragma once

#include "hoframework/puzzles/PuzzleDifferences.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

// Script words and clicks are the stock puzzle's. Engine word
// "cvdifferences"; it runs in the game's chrome (CVPuzzleModeCustomizer),
// which its hint needs ("Assertion failed : pCVPMCustomizer" without it)
// and through which the status line is written: the text of
// "difference_status_bar" filled with the differences left and then their
// total, checked conversion by conversion (a text it cannot fill shows as
// written). A found difference's sprites each swell, fly along an arc to
// FLIGHT_TARGET, swell again and fade out, and stay on the screen at alpha
// 0; the burst under each is taken off the screen when its animation ends.
// Main thread only.
class PuzzleDifferencesCV : public PuzzleDifferences {
public:
    // The flying sprites above the help column; the bursts among the
    // puzzle's pieces.
    enum { FLIGHT_Z = 1221, BURST_Z = 211 };
    // Where every found sprite flies.
    static const Point FLIGHT_TARGET;
    // Seconds of the effects: each swell, the flight, the wait before the
    // fade and the fade.
    static constexpr float SWELL_SECONDS = 0.15f;
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float FADE_DELAY = 0.9f;
    static constexpr float FADE_SECONDS = 0.25f;
    // A swell grows the sprite to this factor of its scale.
    static constexpr float SWELL_FACTOR = 1.8f;

    PuzzleDifferencesCV(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleDifferencesCV() override;

    // The stock entry (the script, the hint button), then the first status
    // text.
    void onEnter() override;
    // The flight and burst of each of the difference's sprites, then the
    // stock marking (which posts the solve after the last), then the status
    // text.
    void markFound(Diff* pDiff) override;
    // The HUD's hint effect at the centre of a sprite of a difference not
    // yet found (chosen as the stock hint chooses); nothing once all are
    // found.
    void showHint() override;

    // The differences left and their total into the chrome's status line.
    void updateStatusText();
    // The height of the arc's apex for a sprite starting at height y: the
    // higher of y and the target's, raised by a third of the distance
    // between them.
    static float arcApexFor(float y);

private:
    void flyOff(Orn::SmartPtr<Sprite> pSprite);
};
