// The system's video driver: SDL opens the window and Direct3D 8 draws into
// it. Each frame goes into an off-screen render texture of the physical
// size, which is then drawn, filtered, into the viewport of the back buffer
// (scaled, and pillar-boxed on wide desktops in full screen) and shown.
#pragma once

#include "platform/d3d8/D3DX8.h"
#include "tessel/core/events/Point.h"
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

// Sprites are textured quads with a tint and an alpha, turned and scaled
// about their hot spot. The driver recovers from a lost device by setting
// the mode again when the application regains the focus. Made by the
// platform's createDrivers (or a test) and installed with
// SDLPlatform::setVideoDriver; main thread only.
class D3D8VideoDriver : public SDL3DVideoDriverBase {
public:
    D3D8VideoDriver();
    // Releases the cursor image and sprite, then shuts down.
    ~D3D8VideoDriver() override;

    // SDL's video (with the "--pw" parent window), the icon, the desktop.
    // FatalErrorException "Could not initialize SDL video : %s" when SDL's
    // video cannot start.
    void init(const Orn::SmartPtr<Image>& pIcon) override;
    // Every registered texture, the device and its targets released; SDL's
    // video stopped.
    void shutdown() override;
    const char* getName() override { return "Direct3D 8.1 Video Driver v1.0"; }
    bool is3D() override { return true; }
    // A device that needs a reset: the whole mode is set again.
    void checkDeviceLost() override;
    // When no mode can be set at all, the player is told and the program
    // ends (exit code 1).
    bool setVideoMode(int nWidth, int nHeight, int nFlags) override;
    // From the desktop's format: 32 for 24- and 32-bit desktops, 16, or 8.
    int getBitDepth() override;
    // Presenting is part of the frame's end.
    void present() override {}
    // The render target to opaque black whatever the colour (and the mask
    // when a sprite wrote it).
    void clear(Color color) override;
    void clearScreen(Color color) override { clear(color); }
    // The logical rectangle drawn from (x, y) on.
    void setViewOrigin(int x, int y) override;
    // Nothing before the first mode: there is no device to upload to; the
    // first draw builds the tiles then.
    void preloadImage(Image* pImage) override;
    // Texture reset: every registered texture released; tiles rebuild on
    // their next use.
    void releaseTextures() override;
    // FatalErrorException "Couldn't initialize D3D8 (1)" without Direct3D,
    // "Couldn't initialize D3D8 (2)" without the desktop's display mode.
    void createDevice() override;
    // SDL's window, the device, its back buffer and the render texture;
    // false when any of them cannot be had at that size.
    bool createWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int nFlags, int nSDLFlags) override;

    // Frames are skipped while the device is lost; a device that needs a
    // reset minimises the window and waits for the focus.
    bool beginFrame() override;
    void finishFrame() override;
    void drawSprite(Sprite* pSprite) override;
    DrvImageData* createImageData() override;
    DrvSurfaceData* createSurfaceData() override;
    // FatalErrorException "D3DXCreateTexture" (and "D: Error 0x%08X" in the
    // log) when the texture cannot be made.
    void uploadTexture(Drv3DTileData* pTiles, int nTile, DrvSurfaceData* pData, Surface* pSurface, int nVertex, int x0,
        int y0, int x1, int y1, bool bAlpha) override;
    void applyRenderState() override;
    // The sprite drawn as it stands (not turned or scaled, its picture at
    // its own size, placed on whole pixels), at full alpha with normal
    // blending, colour only and no mask, its picture opaque in every pixel
    // and covering the logical screen from the view origin, on a render
    // target of the logical size (a scaled one filters the picture's edge
    // with what lies beyond it).
    bool coversFrame(Sprite* pSprite) override;

    // The device; null between modes. For tests (device loss).
    IDirect3DDevice8* getDevice() const { return m_pDevice; }
    Point getRenderTextureSize() const { return m_ptRenderTextureSize; }

private:
    // The vertex of all drawing: position, ARGB colour, texture coordinates.
    struct Vertex {
        float x, y, z;
        D3DCOLOR color;
        float u, v;
    };

    // The device, its back buffer and the render texture with its surface.
    void releaseDevice();
    void drawPath(Sprite* pSprite, float x, float y, D3DCOLOR color);
    // Drawing the sprite at this alpha would change no pixel and no mask.
    static bool leavesNoMark(Sprite* pSprite, float fAlpha);

    HWND m_hWnd;
    IDirect3D8* m_pD3D;
    D3DDISPLAYMODE m_displayMode;
    IDirect3DDevice8* m_pDevice;
    IDirect3DSurface8* m_pBackBuffer;
    IDirect3DTexture8* m_pRenderTexture;
    IDirect3DSurface8* m_pRenderSurface;
    Point m_ptRenderTextureSize;
    D3DXMATRIX m_screenProjection;
    D3DXMATRIX m_viewIdentity;
    // The logical picture's projection, kept across the present pass.
    D3DXMATRIX m_projection;
    // The logical point at the render target's top-left corner.
    int m_nViewX;
    int m_nViewY;
    Vertex m_aPresentQuad[4];
};
