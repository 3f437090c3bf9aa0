// Makes a sprite pulse: its scale follows a sine between two factors.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Uniform on both axes; never ends by itself.
class SCSinusoidScale : public SpriteController {
public:
    // Frequency in cycles per second, phase in radians.
    SCSinusoidScale(float fMinimum, float fMaximum, float fFrequency, float fPhase);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fMinimum;
    float m_fMaximum;
    float m_fFrequency;
    float m_fPhase;
};
