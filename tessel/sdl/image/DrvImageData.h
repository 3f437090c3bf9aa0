// The video driver's own record on an SDLImage (its share of the surface's
// texture tiles); the image owns it and deletes it with itself.
#pragma once

#include "tessel/sdl/video/Drv3DTileData.h"

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the image's place in its surface or of its
// pending flips (SDLImage::onGeometryChanged); the driver then rebuilds the
// image's tiles. A 3-D driver's record carries the image's tile set, which
// it owns.
class DrvImageData {
public:
    explicit DrvImageData(Drv3DTileData* pTiles = nullptr) : m_nChangedStamp(0), m_pTiles(pTiles) {}
    virtual ~DrvImageData() { delete m_pTiles; }
    DrvImageData(const DrvImageData&) = delete;
    DrvImageData& operator=(const DrvImageData&) = delete;

    int getChangedStamp() const { return m_nChangedStamp; }
    void setChangedStamp(int nFrame) { m_nChangedStamp = nFrame; }
    // Null for a driver without tiles.
    Drv3DTileData* getTiles() const { return m_pTiles; }

private:
    int m_nChangedStamp;
    Drv3DTileData* m_pTiles;
};
