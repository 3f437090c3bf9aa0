// Makes a sprite breathe: its alpha follows a sine between two values.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Never ends by itself.
class SCSinusoidAlpha : public SpriteController {
public:
    // Frequency in cycles per second, phase in radians.
    SCSinusoidAlpha(float fMinimum, float fMaximum, float fFrequency, float fPhase);
    // Between 0.0 and 1.0.
    SCSinusoidAlpha(float fFrequency, float fPhase);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fFrequency;
    float m_fMinimum;
    float m_fMaximum;
    float m_fPhase;
};
