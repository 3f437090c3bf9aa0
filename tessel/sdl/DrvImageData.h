// The video driver's own record on an SDLImage (its share of the surface's
// texture tiles); the image owns it and deletes it with itself.
#pragma once

// Drivers derive their records from it. The changed stamp is the frame
// number of the last change of the image's place in its surface or of its
// pending flips (SDLImage::onGeometryChanged); the driver then rebuilds the
// image's tiles.
class DrvImageData {
public:
    DrvImageData() : m_nChangedStamp(0) {}
    virtual ~DrvImageData() {}
    DrvImageData(const DrvImageData&) = delete;
    DrvImageData& operator=(const DrvImageData&) = delete;

    int getChangedStamp() const { return m_nChangedStamp; }
    void setChangedStamp(int nFrame) { m_nChangedStamp = nFrame; }

private:
    int m_nChangedStamp;
};
