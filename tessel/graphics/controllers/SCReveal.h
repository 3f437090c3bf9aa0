// Uncovers a picture edge by edge at a constant speed by giving the sprite a
// growing sub-image of it.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/SpriteController.h"

// Runs on its own update, not on the controller's clock. The visible part
// keeps its place in the whole picture, and the sprite's image is rebuilt
// only when the moving edge crosses a whole pixel. Ends when the whole
// picture shows; never with a speed of 0, and finish does not jump ahead.
class SCReveal : public SpriteController {
public:
    enum {
        Upward = 0,    // from the bottom edge
        Downward = 1,  // from the top edge
        Rightward = 2, // from the left edge
        Leftward = 3   // from the right edge
    };

    // Pixels per second; the picture comes from the application's image
    // cache (a missing name throws as the cache does).
    SCReveal(int nDirection, float fSpeed, const char* pszImageName);

    // Shows the empty strip at the start edge.
    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    float getEdge() const { return m_fEdge; }

private:
    int m_nDirection;
    float m_fEdge;
    int m_nStep;
    float m_fSpeed;
    Orn::SmartPtr<Image> m_pImage;
    // The stored pixels of the picture, relative to its insertion point.
    int m_nTop;
    int m_nLeft;
    int m_nBottom;
    int m_nRight;
};
