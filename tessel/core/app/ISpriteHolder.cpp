// The sprite holder's shared operations: bulk removal and the point search.
#include "tessel/core/app/ISpriteHolder.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

void ISpriteHolder::removeSprites(const Orn::List<Orn::SmartPtr<Sprite>>& lSprites)
{
    ORN_TRACE();
    // Each removal goes through the virtual removeSprite, so a holder's own bookkeeping runs for
    // every sprite.
    for (const Orn::SmartPtr<Sprite>& pSprite : lSprites)
        removeSprite(pSprite);
}

void ISpriteHolder::clearSprites()
{
    ORN_TRACE();
    // Iterates the copy that getSprites returns, so removing sprites from the holder does not
    // disturb the loop.
    removeSprites(getSprites());
}

Orn::SmartPtr<Sprite> ISpriteHolder::findSpriteAt(const Point& p, const Orn::List<Orn::SmartPtr<Sprite>>& lSprites,
    bool bPixelTest, int nAlphaThreshold)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pFound;
    for (const Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        Rect r = pSprite->getPhysicalBounds();
        // The bounds are half-open: a point on the right or bottom edge is outside.
        bool bInside = r.getLeft() <= p.x && p.x < r.getRight() && r.getTop() <= p.y && p.y < r.getBottom();
        if (!bInside || (bPixelTest && !pSprite->hitTestPixel(p, nAlphaThreshold)))
            continue;
        // The strict comparison keeps the earliest sprite among equal z-orders.
        if (!pFound || pSprite->getZOrder() > pFound->getZOrder())
            pFound = pSprite;
    }
    return pFound;
}
