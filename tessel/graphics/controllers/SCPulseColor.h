// Makes a sprite's tint pulse around a colour.
#pragma once

#include "tessel/graphics/Color.h"
#include "tessel/graphics/SpriteController.h"

// Red, green and blue swing from start - (end - start) through start to
// end on a sine; alpha 255. Never ends by itself.
class SCPulseColor : public SpriteController {
public:
    // Frequency in radians per second.
    SCPulseColor(Color start, Color end, float fFrequency);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Color m_start;
    int m_nRedDiff;
    int m_nGreenDiff;
    int m_nBlueDiff;
    float m_fFrequency;
};
