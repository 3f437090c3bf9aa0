// The magnifying glass: its frame sprite and the inscribed square.
#include "hoframework/scenes/core/MagnifyingGlass.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

// The second argument to buildShape is the ring's width between the inner and outer radius.
MagnifyingGlass::MagnifyingGlass(GameMode* pOwner, float fZoom, int nRadius, int nOuterRadius, int nBaseZ, int nFrameZ,
    Orn::SmartPtr<Image> pFrameImage)
    : ScopeEffect(pOwner, nBaseZ)
{
    ORN_TRACE();
    setZoom(fZoom);
    buildShape(nRadius, nOuterRadius - nRadius);
    m_pFrame = pOwner->addSprite(Orn::SmartPtr<Sprite>(new Sprite(pFrameImage, 0, 0, nFrameZ)));
    // The points at 225 and 45 degrees on the outer circle are opposite corners of the square
    // inside it. Example: an outer radius of 100 gives corners of about -70.7 and 70.7, which
    // truncate to a 140-pixel square.
    Point a = rotatePoint(Point(static_cast<float>(nOuterRadius), 0.0f), 225.0f);
    Point b = rotatePoint(Point(static_cast<float>(nOuterRadius), 0.0f), 45.0f);
    m_rcInner.set(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), true);
}

MagnifyingGlass::~MagnifyingGlass()
{
    ORN_TRACE();
    // The frame sprite was added to the owner in the constructor, so it is taken out of the owner
    // here.
    m_pOwner->removeSprite(m_pFrame);
    m_pFrame.release();
}

void MagnifyingGlass::moveTo(const Point& p)
{
    ORN_TRACE();
    // The frame follows the same point as the effect, so the two stay together.
    m_pFrame->setPosition(p);
    ScopeEffect::moveTo(p);
}

void MagnifyingGlass::setVisible(bool bVisible)
{
    ORN_TRACE();
    ScopeEffect::setVisible(bVisible);
    m_pFrame->setVisible(bVisible);
}

Rect MagnifyingGlass::getSourceRect()
{
    ORN_TRACE();
    // The half sizes are the inner square divided by the zoom. Example: a 140-pixel square at zoom
    // 2 reads a 70-pixel square, which spans 35 pixels on each side of m_ptSource.
    float hw = (static_cast<float>(m_rcInner.getWidth()) / m_fZoom) * 0.5f;
    float hh = (static_cast<float>(m_rcInner.getHeight()) / m_fZoom) * 0.5f;
    float x = m_ptSource.x;
    float y = m_ptSource.y;
    return Rect(static_cast<int>(x - hw), static_cast<int>(y - hh), static_cast<int>(x + hw), static_cast<int>(y + hh),
        true);
}
