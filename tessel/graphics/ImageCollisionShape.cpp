// An image's cached hit mask: built by the shape class, kept by the image
// until its pixels change.
#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Shape.h"

Orn::SmartPtr<Shape> Image::getCollisionShape(int nCellSize, int nAlphaThreshold, float fSolidity)
{
    ORN_TRACE();
    Orn::SmartPtr<Shape> pShape = findCollisionShape(nCellSize, nAlphaThreshold, fSolidity).dynamicCast<Shape>();
    if (pShape)
        return pShape;
    pShape = new Shape(Orn::SmartPtr<Image>(this), nCellSize, static_cast<float>(nAlphaThreshold) / 255.0f, fSolidity);
    storeCollisionShape(pShape, nCellSize, nAlphaThreshold, fSolidity);
    return pShape;
}
