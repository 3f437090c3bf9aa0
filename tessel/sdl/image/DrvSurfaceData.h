// The video driver's own record on a Surface (its texture tiles); the
// Surface owns it and deletes it with itself.
#pragma once

#include "tessel/sdl/image/DrvRecord.h"

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the surface's pixels (Surface::markChanged);
// a driver whose textures are older uploads again.
class DrvSurfaceData : public DrvRecord {
public:
    explicit DrvSurfaceData(Drv3DTileData* pTiles = nullptr) : DrvRecord(pTiles) {}
};
