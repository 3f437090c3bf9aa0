// The engine's one transition effect: the screen fades to black, the
// screens change, and the black fades away again.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/app/ModeTransition.h"

class Sprite;

// Each half takes 1 / rate seconds (0.5 s: 30 frames at 60 frames per
// second). The black sprite covers the screen in steps of 10 pixels, so a
// screen size not divisible by 10 leaves a strip of up to 9 pixels at the
// right or bottom edge.
class TrnFadeToBlack : public ModeTransition {
public:
    TrnFadeToBlack();
    ~TrnFadeToBlack() override;

    // The black sprite, at the opacity of the half's start.
    void onEnter() override;
    ModeTransition* createFollowUp() override;
    // The level moves by rate x dt towards its end; true until it is 0 or
    // 1 (a level within a millionth of either counts as there).
    bool step(float dt) override;

    // Opacity of the black, 0 to 1.
    float getLevel() const { return m_fLevel; }
    // Level change per second.
    void setRate(float fRate) { m_fRate = fRate; }
    float getRate() const { return m_fRate; }
    Orn::SmartPtr<Sprite> getBlackSprite() const;

private:
    Orn::SmartPtr<Sprite> m_pBlack;
    float m_fLevel;
    float m_fRate;
};
