// The video driver's own record on a Surface (its texture tiles); the
// Surface owns it and deletes it with itself.
#pragma once

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the surface's pixels (Surface::markChanged);
// a driver whose textures are older uploads again.
class DrvSurfaceData {
public:
    DrvSurfaceData() : m_nChangedStamp(0) {}
    virtual ~DrvSurfaceData() {}
    DrvSurfaceData(const DrvSurfaceData&) = delete;
    DrvSurfaceData& operator=(const DrvSurfaceData&) = delete;

    int getChangedStamp() const { return m_nChangedStamp; }
    void setChangedStamp(int nFrame) { m_nChangedStamp = nFrame; }

private:
    int m_nChangedStamp;
};
