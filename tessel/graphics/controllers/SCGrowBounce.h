// Grows a sprite past a peak and lets it settle: one half-wave of a sine
// from a start scale over the peak to an end scale. Also bounces every
// sprite of a screen at once about one centre.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/SpriteController.h"

class GameMode;
class Sprite;

// A mirrored axis stays mirrored. The peak must not be 0 and the start and
// end scales must lie within [-peak, peak]; other values give no meaningful
// scale.
class SCGrowBounce : public SpriteController {
public:
    SCGrowBounce(float fStart, float fPeak, float fEnd, float fDuration);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    // The sine's angle at the start (radians) and its speed (radians per
    // second).
    float m_fTheta0;
    float m_fOmega;
    float m_fPeak;
};

// Puts a grow-bounce on every sprite of the screen that has an image (a
// control's waiting picture made first), all about the centre: each sprite
// gets its own copy of its image object (over the same pixels) whose
// insertion point moves to the centre while the picture stays where it is.
void growBounceAllSprites(GameMode* pScreen, const Point& centre, float fStart, float fPeak, float fEnd,
    float fDuration);
// The same for the sprites of the list only (a screen's sprites less those
// that must stand still).
void growBounceSprites(const Orn::List<Orn::SmartPtr<Sprite>>& lSprites, const Point& centre, float fStart, float fPeak,
    float fEnd, float fDuration);
