// Fades a sprite's alpha linearly from one value to another.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Absolute: the alpha is set to the interpolated value and ends exactly on
// the end value. Relative: the current alpha is multiplied by it every
// frame, so the factors of successive frames compound.
class SCLinearFade : public SpriteController {
public:
    // Alpha 1.0 is opaque; seconds.
    SCLinearFade(float fStartAlpha, float fEndAlpha, float fDuration, bool bAbsolute);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    float m_fStart;
    float m_fEnd;
    bool m_bAbsolute;
};
