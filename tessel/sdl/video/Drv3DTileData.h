// The texture tiles of a 3-D video driver for one surface or one image: per
// tile its four corners' texture coordinates and positions; the textures
// themselves belong to the concrete driver.
#pragma once

// Corners in the order top-left, top-right, bottom-right, bottom-left, four
// floats per tile in each array. Positions are surface pixels for a
// surface's set, image pixels (after flips and the surface factor) for an
// image's set. Beside the corners, each tile's drawn part: the rectangle
// of its quad that drawing it can change (see
// SDL3DVideoDriverBase::getDrawnPart), and whether every pixel of the
// tile is opaque. A plain record of the driver's; main thread only.
class Drv3DTileData {
public:
    Drv3DTileData();
    // Frees the arrays. A derived set releases its textures in its own
    // destructor (a base destructor cannot reach the derived release).
    virtual ~Drv3DTileData();
    Drv3DTileData(const Drv3DTileData&) = delete;
    Drv3DTileData& operator=(const Drv3DTileData&) = delete;

    // Arrays for nCount tiles (replacing and freeing those held before),
    // all zeros.
    virtual void allocate(int nCount);
    // Frees the arrays; count and texture sizes 0, built stamp -1.
    virtual void clear();
    virtual void releaseTextures() = 0;
    // Tile nIndex draws with the texture of pOther's tile nOtherIndex.
    virtual void shareTexture(int nIndex, Drv3DTileData* pOther, int nOtherIndex) = 0;

    // A number no other build of any surface's tiles had; images record
    // the one they were cut from, so they are cut again after every build.
    static int nextBuildId();

    // Frame count when the tiles were last built; -1 never.
    int m_nBuiltStamp;
    // The driver's count of texture resets at that build.
    int m_nBuiltResets;
    int m_nCount;
    float* m_pU;
    float* m_pV;
    float* m_pX;
    float* m_pY;
    // Left, top, right and bottom of each tile's drawn part, in the
    // positions' units; left == right for a tile with nothing to draw (a
    // surface's tile without a texture).
    float* m_pDrawn;
    // Per tile, 1 when every pixel of the (surface's) tile is opaque: no
    // alpha below full and no colour-keyed pixel.
    unsigned char* m_pOpaque;
    // Every pixel the set draws is opaque: a surface's every tile, or the
    // whole of an image's rectangle lying in opaque tiles of its surface.
    // Decided at each build; false before the first.
    bool m_bOpaque;
    // A surface's set: the size all its textures cover together.
    int m_nTextureWidth;
    int m_nTextureHeight;
    // A surface's set: this build's number; an image's set: the number of
    // the surface build it was cut from. 0 before the first build.
    int m_nBuildId;

private:
    // Frees the arrays and leaves their pointers null.
    void freeArrays();
};
