// Effects that only wait: a fixed delay and a delay drawn at random when it
// starts; as steps of a queue they space out the other effects.
#pragma once

#include "orn2/Random.h"
#include "tessel/graphics/SpriteController.h"

// Over once the clock reaches the duration (seconds); the clock is not
// clamped, so a long frame runs past the end.
class SCDelay : public SpriteController {
public:
    explicit SCDelay(float fDuration);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;
};

// The duration is drawn from [minimum, maximum) seconds in the start step;
// a delay that is never started keeps duration 0 and ends on its first
// update.
class SCRandomDelay : public SpriteController {
public:
    SCRandomDelay(float fMinimum, float fMaximum);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fMinimum;
    float m_fMaximum;
    // Seeded from the clock when the delay is made.
    Orn::Random m_random;
};
