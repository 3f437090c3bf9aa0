// Spins a sprite at a constant speed, or turns it from one angle to another
// the shorter way round.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Degrees, clockwise on the screen. A spin never ends by itself and its
// clock never runs; a turn ends on its end angle.
class SCRotate : public SpriteController {
public:
    // Spin: degrees per second (not 0).
    explicit SCRotate(float fSpinSpeed);
    // Turn: from start to end over the duration (seconds).
    SCRotate(float fStartAngle, float fEndAngle, float fDuration);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

private:
    // 0 selects the turn.
    float m_fSpinSpeed;
    float m_fStartAngle;
    float m_fEndAngle;
};
