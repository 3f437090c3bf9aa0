// The magnifying glass of a hidden-object scene: a scope effect with a drawn
// rim (the frame sprite) that moves with the window.
#pragma once

#include "hoframework/scenes/core/ScopeEffect.h"

// The frame image's hot spot, set by the caller, is the point of the frame
// that follows the window's centre.
class MagnifyingGlass : public ScopeEffect {
public:
    // The window is a disc of nRadius whose rectangles reach out to
    // nOuterRadius; the pieces start at z-order nBaseZ, the frame is drawn
    // at nFrameZ.
    MagnifyingGlass(GameMode* pOwner, float fZoom, int nRadius, int nOuterRadius, int nBaseZ, int nFrameZ,
        Orn::SmartPtr<Image> pFrameImage);
    // Takes the frame off the owner (the base takes the pieces).
    ~MagnifyingGlass() override;

    // The frame goes to the point too.
    void moveTo(const Point& p) override;
    // The frame is shown or hidden with the pieces.
    void setVisible(bool bVisible) override;
    // The scene area seen through the square inscribed in the outer circle.
    virtual Rect getSourceRect();

    Orn::SmartPtr<Sprite> getFrame() const { return m_pFrame; }
    Rect getInnerRect() const { return m_rcInner; }

protected:
    Orn::SmartPtr<Sprite> m_pFrame;
    // The square inscribed in the outer circle, around the window's centre.
    Rect m_rcInner;
};
