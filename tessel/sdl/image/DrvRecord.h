// What the video driver's records on images and surfaces (DrvImageData,
// DrvSurfaceData) share: a changed stamp and the texture tiles they own.
#pragma once

#include "tessel/sdl/video/Drv3DTileData.h"

// The changed stamp is a frame number the owner sets when its picture
// changes; a driver whose tiles are older rebuilds or uploads them. A 3-D
// driver's record carries a tile set, which it owns.
class DrvRecord {
public:
    explicit DrvRecord(Drv3DTileData* pTiles) : m_nChangedStamp(0), m_pTiles(pTiles) {}
    virtual ~DrvRecord() { delete m_pTiles; }
    DrvRecord(const DrvRecord&) = delete;
    DrvRecord& operator=(const DrvRecord&) = delete;

    int getChangedStamp() const { return m_nChangedStamp; }
    void setChangedStamp(int nFrame) { m_nChangedStamp = nFrame; }
    // Null for a driver without tiles.
    Drv3DTileData* getTiles() const { return m_pTiles; }

private:
    int m_nChangedStamp;
    Drv3DTileData* m_pTiles;
};
