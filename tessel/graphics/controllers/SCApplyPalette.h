// Walks a sprite's tint along the pixels of a one-row palette image.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/SpriteController.h"

class Image;

// Row 0 of the palette, left to right over the duration; the last pixel in
// the last frame.
class SCApplyPalette : public SpriteController {
public:
    // The palette must not be null.
    SCApplyPalette(Orn::SmartPtr<Image> pPalette, float fDuration);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Orn::SmartPtr<Image> m_pPalette;
};
