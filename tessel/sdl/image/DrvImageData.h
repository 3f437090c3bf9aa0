// The video driver's own record on an SDLImage (its share of the surface's
// texture tiles); the image owns it and deletes it with itself.
#pragma once

#include "tessel/sdl/image/DrvRecord.h"

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the image's place in its surface or of its
// pending flips (SDLImage::onGeometryChanged); the driver then rebuilds the
// image's tiles.
class DrvImageData : public DrvRecord {
public:
    explicit DrvImageData(Drv3DTileData* pTiles = nullptr) : DrvRecord(pTiles) {}
};
