// Scales a sprite linearly, uniformly or per axis.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Ends exactly on the end factors.
class SCScale : public SpriteController {
public:
    // Both axes from start to end (factors, 1.0 natural size); seconds.
    SCScale(float fStart, float fEnd, float fDuration);
    SCScale(float fStartX, float fEndX, float fStartY, float fEndY, float fDuration);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    bool m_bPerAxis;
    float m_fStartX;
    float m_fStartY;
    float m_fChangeX;
    float m_fChangeY;
    float m_fEndX;
    float m_fEndY;
};
