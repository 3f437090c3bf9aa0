// Blends a sprite's tint colour linearly from one colour to another.
#pragma once

#include "tessel/graphics/Color.h"
#include "tessel/graphics/SpriteController.h"

// The start colour is set whole when the tint starts and the end colour
// whole when it ends; in between red, green and blue are interpolated
// (truncated to bytes) with alpha 255.
class SCLinearTint : public SpriteController {
public:
    SCLinearTint(Color start, Color end, float fDuration);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Color m_start;
    Color m_end;
    // End minus start over 255, per channel.
    float m_fRedStep;
    float m_fGreenStep;
    float m_fBlueStep;
};
