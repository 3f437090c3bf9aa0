// Takes a picture away toward one side over a duration, optionally as two
// halves that open from the middle.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/SpriteController.h"

// Runs on the controller's clock (clamped). Works on the image the sprite
// has when it takes the controller, whose insertion point is expected at its
// top left; the part still shown stays where it lay on the screen. The split
// form puts the second half on a sprite of its own on the same screen and
// always takes that sprite away at the end.
class SCWipe : public SpriteController {
public:
    enum {
        Up = 0,   // the lower edge rises
        Down = 1, // the upper edge falls
        Left = 2, // the right edge moves left
        Right = 3 // the left edge moves right
    };

    // Seconds. With bRemoveWhenDone the sprite leaves its screen at the end.
    SCWipe(int nDirection, bool bSplit, float fDuration, bool bRemoveWhenDone);

    // Records size, position and image. The split form needs the sprite to
    // be on a screen; both need it to have an image.
    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    // The sprite holding the far half of a split wipe, or null.
    Orn::SmartPtr<Sprite> getSecondSprite() const { return m_pSecond; }

private:
    void updateWhole(float k, Orn::SmartPtr<Sprite> pSprite);
    void updateSplit(float k, Orn::SmartPtr<Sprite> pSprite);

    int m_nDirection;
    bool m_bSplit;
    Orn::SmartPtr<Sprite> m_pSecond;
    int m_nHeight;
    int m_nWidth;
    int m_nX;
    int m_nY;
    Orn::SmartPtr<Image> m_pImage;
    bool m_bRemoveWhenDone;
};
