// The one-shot placement setters.
#include "tessel/graphics/controllers/SCSetPosition.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

namespace {
// Takes a plain pointer; each caller still holds the counted reference, which keeps the sprite
// alive.
void alignImageOf(Sprite* pSprite, int nFlags)
{
    ORN_TRACE();
    // A sprite without an image is skipped, leaving nothing to align.
    Orn::SmartPtr<Image> pImage = pSprite->getImage();
    if (pImage)
        pImage->alignHotSpot(nFlags);
}
} // namespace

SCSetPosition::SCSetPosition(const Point& position) : m_position(position) {}

bool SCSetPosition::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Returning true makes this a single step.
    pSprite->setPosition(m_position);
    return true;
}

SCSetInsPoint::SCSetInsPoint(int nFlags) : m_nFlags(nFlags) {}

bool SCSetInsPoint::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Changes the image itself, not the sprite, so the flags affect every sprite sharing that
    // image.
    alignImageOf(pSprite.get(), m_nFlags);
    return true;
}

SCSetScreenPosition::SCSetScreenPosition(const Point& position, int nFlags) : m_position(position), m_nFlags(nFlags) {}

bool SCSetScreenPosition::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Aligning and moving happen in the same update, so no frame shows the new insertion point at
    // the old position.
    alignImageOf(pSprite.get(), m_nFlags);
    pSprite->setPosition(m_position);
    return true;
}

SCSetZOrder::SCSetZOrder(int nZOrder) : m_nZOrder(nZOrder) {}

bool SCSetZOrder::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // One-shot like the setters above.
    pSprite->setZOrder(m_nZOrder);
    return true;
}
