// The drawing half of the video drivers that draw textured quads through a
// 3-D device: the frame walk over the modes and the cursor, surfaces cut
// into texture tiles, images clipped from them, and the render-state cache.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/app/SpriteLayer.h"
#include "tessel/sdl/video/SDLVideoDriverBase.h"

class DrvImageData;
class DrvSurfaceData;
class Drv3DTileData;
class GameApp;
class Rect;
class SDLImage;
class Sprite;
class Surface;

// Every picture lives in a Surface, cut into tiles of 64 to 512 texels
// once and again only when its pixels change or the device was reset; an
// SDLImage's tiles are its surface's tiles clipped to its rectangle,
// sharing their textures. A picture with transparency keeps, for each
// tile, the part that can change a pixel (getDrawnPart, decided when the
// tile is uploaded): a tile with none has no texture and no image takes
// it, and a sprite drawn unturned and unscaled draws only that part of the
// others, so a full-screen overlay costs the pixels it shows, not the
// screen's. Likewise a frame starts at the topmost sprite that hides the
// whole screen under opaque pixels (coversFrame): what lies below it, in
// its own screen or in the see-through screens' lower ones, could change
// no pixel and is not drawn. Main thread only.
class SDL3DVideoDriverBase : public SDLVideoDriverBase {
public:
    SDL3DVideoDriverBase();
    ~SDL3DVideoDriverBase() override;

    // The window half's mode; on success the pixel formats, the texture
    // reset (every tile set is rebuilt on its next use) and a full
    // render-state apply at the next draw.
    bool setVideoMode(int nWidth, int nHeight, int nFlags) override;
    // beginFrame; the modes from the lowest drawn one up to the top (live
    // and drawn ones only; cleared first with their flag), each sprite that
    // is visible and has a drawn image; the cursor sprite last at the
    // mouse position when the cursor is shown and custom; finishFrame.
    // With the skip on, the walk starts at the frame's cover
    // (findFrameCover) instead, and a mode it starts inside is not
    // cleared: the cover paints over every pixel.
    void drawFrame() override;
    // With an image, a new cursor sprite showing it at (0, 0); a null image
    // keeps the previous sprite.
    void setCursorImage(const Orn::SmartPtr<Image>& pImage) override;
    Sprite* getCursorSprite() override { return m_pCursorSprite.get(); }
    // Builds the image's tiles ahead of its first draw.
    void preloadImage(Image* pImage) override;

    // Opaque: 24 bits, bytes R, G, B. Alpha: 32 bits, bytes R, G, B, A.
    virtual void initPixelFormats();
    // Uploads the image's surface when needed and clips the image's tiles
    // from it (those whose drawn part it shows, with that part); an image
    // without a surface gets nothing.
    virtual void prepareImage(SDLImage* pImage);
    // Cuts the surface into tiles and uploads them, unless its tiles are
    // current; true when it did. A tile with nothing to draw gets no
    // texture, and its corners and drawn part are all zeros.
    virtual bool uploadSurface(Surface* pSurface);
    // Makes the device ready and starts a scene; false: nothing is drawn or
    // shown this frame.
    virtual bool beginFrame() { return true; }
    // Ends the scene and shows it.
    virtual void finishFrame() {}
    virtual void drawSprite(Sprite* pSprite) = 0;
    virtual DrvImageData* createImageData() = 0;
    virtual DrvSurfaceData* createSurfaceData() = 0;
    // Creates tile nTile's texture from the surface rectangle (x0, y0)-(x1,
    // y1) and writes its four corners at corner index nVertex.
    virtual void uploadTexture(Drv3DTileData* pTiles, int nTile, DrvSurfaceData* pData, Surface* pSurface, int nVertex,
        int x0, int y0, int x1, int y1, bool bAlpha) = 0;
    // Sends the cached render state to the device when it changed.
    virtual void applyRenderState() = 0;
    // Drawn now, the sprite (visible, with a drawn image) would leave
    // every pixel of the frame its own, whatever was drawn before it: its
    // opaque picture covers the whole logical screen and it draws plainly
    // (full alpha, normal blending, colour only, no mask). When in doubt,
    // false; here always false.
    virtual bool coversFrame(Sprite* /*pSprite*/) { return false; }

    // 0 normal alpha blending, 1 additive.
    void setBlendMode(int nMode);
    // Bits 0x1 colour, 0x2 write the mask, 0x4 clear the mask.
    void setDrawFlags(int nFlags);
    // Draw only where the mask is set.
    void setStencilTest(bool bOn);
    int getBlendMode() const { return m_nBlendMode; }
    int getDrawFlags() const { return m_nDrawFlags; }
    bool isStencilTest() const { return m_bStencilTest; }
    bool isStateDirty() const { return m_bStateDirty; }

    // Whether tiles keep their drawn part (on at start). Off, every tile's
    // drawn part is the whole tile, drawn with its transparent pixels too:
    // the reference the tests compare with. A change builds every tile
    // again.
    void setTilesCutToDrawnPart(bool bOn);
    // Whether a frame starts at its cover (on at start). Off, every sprite
    // of the drawn modes is drawn: the reference the tests compare with.
    void setCoveredSpritesSkipped(bool bOn) { m_bSkipCovered = bOn; }

    // The part of the surface's rectangle (whole-surface coordinates) that
    // drawing it can change: the box of its pixels that are not fully
    // transparent (alpha 0, or the colour key on a picture without alpha),
    // grown by one pixel on each side, which bilinear filtering reaches
    // from a pixel beyond the box, and kept within the rectangle. Empty
    // when every pixel is transparent; the whole rectangle for a picture
    // without transparency. With pbOpaque, also whether every pixel of the
    // rectangle is opaque: full alpha, and not of the key's colour on a
    // picture with a key.
    static Rect getDrawnPart(Surface* pSurface, const Rect& rect, bool* pbOpaque = nullptr);

    // The tile side for a surface side of nLength pixels: of 64, 128, 256
    // and 512 (the larger ones only up to nLength) the one wasting the
    // fewest texels, ties going to the larger.
    static int getTileSize(int nLength);
    // The frame of the last device reset: tiles built before it, or in it
    // before the reset, are stale. -1 at start.
    static int getTextureResetStamp() { return s_nTextureResetStamp; }
    static void setTextureResetStamp(int nFrame);
    // The application's frame count; 0 without an application.
    static int currentFrame();

protected:
    // Where a frame's walk starts: the mode (its index from the top), the
    // layer and the sprite entry.
    struct FrameStart {
        int nMode;
        SpriteLayerList::Node* pLayer;
        SpriteLayer::Node* pEntry;
    };
    // The topmost sprite of the drawn modes for which coversFrame holds,
    // looked for from the top down; false when there is none, and when a
    // masked sprite comes first (it reads a mask that sprites below the
    // cover may write) or the cursor drawn on top is masked.
    bool findFrameCover(GameApp* pApp, FrameStart* pStart);
    // The cursor sprite goes on top of this frame.
    bool isCursorDrawn() const { return m_bCursorShown && m_pCursorSprite && m_bCustomCursor; }

    // The four corners (positions and texture coordinates, in the set's
    // corner order) of the rectangle fLeft, fTop, fRight, fBottom within
    // tile nTile's quad, mirrored as the quad is.
    static void cutCorners(const Drv3DTileData* pTiles, int nTile, float fLeft, float fTop, float fRight, float fBottom,
        float* pfX, float* pfY, float* pfU, float* pfV);

    // Uploads the surface rectangle as tile nTile (uploadTexture) and
    // records its drawn part; a tile with none gets no texture.
    void uploadTile(Drv3DTileData* pTiles, int nTile, DrvSurfaceData* pData, Surface* pSurface, int x0, int y0, int x1,
        int y1, bool bAlpha);

    // The smallest power of two >= n (textures are made in such sizes); 1
    // for 0 and 1.
    static int powerOfTwoAtLeast(int n);
    // The tiles are current: built since the owner's last change and after
    // the last reset.
    static bool isCurrent(const Drv3DTileData* pTiles, int nChangedStamp);
    // Stamps the tiles as built now.
    static void markBuilt(Drv3DTileData* pTiles);

    Orn::SmartPtr<Sprite> m_pCursorSprite;
    // A sprite wrote the mask since the last clear.
    bool m_bStencilUsed;
    int m_nBlendMode;
    bool m_bStencilTest;
    int m_nDrawFlags;
    bool m_bStateDirty;
    bool m_bCutTiles;
    bool m_bSkipCovered;

    static int s_nTextureResetStamp;
    // Resets so far: tells a build made in the reset's frame after the reset
    // (current) from one made before it (stale).
    static int s_nTextureResets;
};
