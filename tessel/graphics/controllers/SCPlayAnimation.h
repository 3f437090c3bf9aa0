// Drives an animated sprite, plays the sound of each animation frame it
// passes, and optionally takes the sprite off its screen at the end.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Needs an AnimSprite: any other sprite raises "Assertion failed : pAS".
// Runs for as long as the animation plays, so a looping sequence keeps it
// for ever. A frame's "sound" property names a sample, played once each time
// the frame is reached or passed over; the frame current at the start is
// not sounded.
class SCPlayAnimation : public SpriteController {
public:
    // bRestartOnStart: the sprite starts over at frame 0 of its current
    // sequence when it takes the controller.
    SCPlayAnimation(bool bRemoveWhenDone, bool bRestartOnStart);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    // A factor on the elapsed time: 2.0 plays twice as fast.
    virtual void setSpeed(float fSpeed);
    virtual float getSpeed();

private:
    bool m_bRemoveWhenDone;
    bool m_bRestartOnStart;
    float m_fSpeed;
};
