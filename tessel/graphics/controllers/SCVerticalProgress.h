// Fills a picture from the bottom upward, as a progress bar does, by giving
// the sprite the picture's lowest rows.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/SpriteController.h"

// Runs on its own update, not on the controller's clock. The shown rows keep
// their place in the whole picture; the sprite's image is rebuilt only when
// a whole row is gained, so before the first whole row the sprite keeps the
// image it had. Ends when the shown rows reach the target exactly.
class SCVerticalProgress : public SpriteController {
public:
    // Rows per second; the picture comes from the application's image
    // cache (a missing name throws as the cache does).
    SCVerticalProgress(int nTargetRows, float fSpeed, const char* pszImageName);

    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    // A new row count to grow to; a lower one is taken at the next update.
    void setTarget(int nRows) { m_nTarget = nRows; }
    float getRowsShown() const { return m_fRows; }

private:
    float m_fRows;
    int m_nTarget;
    float m_fSpeed;
    Orn::SmartPtr<Image> m_pImage;
};
