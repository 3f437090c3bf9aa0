// Starts a wrapped effect after a delay: "wait 0.2 s, then fade".
#pragma once

#include "tessel/graphics/SpriteController.h"

// Owns the child and destroys it when it ends (or with itself). The frame
// in which the delay runs out gives the child its start step and a first
// update by the time left over. A delay of 0 or less counts as already
// over: the child runs from the first frame, without a start step.
class SCDelayController : public SpriteController {
public:
    // Seconds.
    SCDelayController(float fDelay, SpriteController* pChild);
    ~SCDelayController() override;

    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
    // Starts the child first when the delay had not run out.
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fDelay;
    SpriteController* m_pChild;
};
