// Sprite against sprite: the rotated-box overlap of the drawn images and the
// pixel-mask collision of the images.
#include "tessel/graphics/Sprite.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Shape.h"

namespace {

// A rectangle relative to the insertion point, scaled (each edge truncated),
// as a centre on the screen and a size. Mirrored sprites (negative scale)
// get the same box as unmirrored ones, so the edges are put back in order.
void placeBox(Sprite* pSprite, const Rect& local, Point* pCentre, Point* pSize)
{
    ORN_TRACE();
    Rect r(static_cast<int>(local.getLeft() * pSprite->getScaleX()),
        static_cast<int>(local.getTop() * pSprite->getScaleY()),
        static_cast<int>(local.getRight() * pSprite->getScaleX()),
        static_cast<int>(local.getBottom() * pSprite->getScaleY()), true);
    *pCentre = rotatePoint(r.getCenter(), pSprite->getRotation()) + pSprite->getPosition();
    *pSize = r.getSize();
}

bool boxesOfSpritesOverlap(Sprite* pA, const Rect& localA, Sprite* pB, const Rect& localB)
{
    ORN_TRACE();
    Point centreA, sizeA, centreB, sizeB;
    placeBox(pA, localA, &centreA, &sizeA);
    placeBox(pB, localB, &centreB, &sizeB);
    return boxesOverlap(centreA, sizeA, pA->getRotation(), centreB, sizeB, pB->getRotation());
}

// The boxes of both sprites' drawn images, each bounded as fnBounds gives
// it; false when either has no drawn image (or there is no other sprite).
bool drawnImagesOverlap(Sprite* pA, Sprite* pB, Rect (Image::*fnBounds)() const)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImageA = pA->getDrawnImage();
    Orn::SmartPtr<Image> pImageB = pB ? pB->getDrawnImage() : Orn::SmartPtr<Image>();
    if (!pImageA || !pImageB)
        return false;
    return boxesOfSpritesOverlap(pA, (pImageA.get()->*fnBounds)(), pB, (pImageB.get()->*fnBounds)());
}

} // namespace

bool Sprite::overlaps(Orn::SmartPtr<Sprite> pOther)
{
    ORN_TRACE();
    return drawnImagesOverlap(this, pOther.get(), &Image::getBounds);
}

bool Sprite::overlapsPhysical(Orn::SmartPtr<Sprite> pOther)
{
    ORN_TRACE();
    return drawnImagesOverlap(this, pOther.get(), &Image::getPhysicalBounds);
}

bool Sprite::collidesWith(Orn::SmartPtr<Sprite> pOther, int nAlphaThreshold, int nCellSize)
{
    ORN_TRACE();
    // The images themselves, not their clipped parts.
    Orn::SmartPtr<Image> pOwnImage = getImage();
    Orn::SmartPtr<Image> pOtherImage = pOther ? pOther->getImage() : Orn::SmartPtr<Image>();
    if (!pOwnImage || !pOtherImage)
        return false;
    Orn::SmartPtr<Shape> pOwnShape = pOwnImage->getCollisionShape(nCellSize, nAlphaThreshold, 0.5f);
    Orn::SmartPtr<Shape> pOtherShape = pOtherImage->getCollisionShape(nCellSize, nAlphaThreshold, 0.5f);
    return pOwnShape->collidesWith(Orn::SmartPtr<Sprite>(this), pOtherShape.get(), pOther);
}
