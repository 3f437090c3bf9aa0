// The video driver's own record on a Surface (its texture tiles); the
// Surface owns it and deletes it with itself.
#pragma once

#include "tessel/sdl/video/Drv3DTileData.h"

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the surface's pixels (Surface::markChanged);
// a driver whose textures are older uploads again. A 3-D driver's record
// carries the surface's tile set, which it owns.
class DrvSurfaceData {
public:
    explicit DrvSurfaceData(Drv3DTileData* pTiles = nullptr) : m_nChangedStamp(0), m_pTiles(pTiles) {}
    virtual ~DrvSurfaceData() { delete m_pTiles; }
    DrvSurfaceData(const DrvSurfaceData&) = delete;
    DrvSurfaceData& operator=(const DrvSurfaceData&) = delete;

    int getChangedStamp() const { return m_nChangedStamp; }
    void setChangedStamp(int nFrame) { m_nChangedStamp = nFrame; }
    // Null for a driver without tiles.
    Drv3DTileData* getTiles() const { return m_pTiles; }

private:
    int m_nChangedStamp;
    Drv3DTileData* m_pTiles;
};
