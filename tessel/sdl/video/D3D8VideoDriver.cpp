// The Direct3D 8 video driver: window and device, the render texture and
// the present pass, sprites as textured quads, render states, textures cut
// from surfaces, and recovery from a lost device.
#include "tessel/sdl/video/D3D8VideoDriver.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "platform/d3d8/D3D8GL.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SystemServices.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8TileData.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/Surface.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace {

// Position, a packed diffuse colour and one pair of texture coordinates: the layout of Vertex and
// of D3D8SpriteData's six floats, set with SetVertexShader before every draw here.
const DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// 0..1 to a colour byte, truncated.
unsigned toByte(float f) { return static_cast<unsigned>(f * 255.0f); }

// The driver's own pixel layouts (bytes red, green, blue and, with alpha,
// alpha) go onto a texture's (blue, green, red, alpha) by swapping red and
// blue and copying alpha. SDL's blit does the same through the masks a pixel
// at a time, many times slower, which told at start-up; a picture in another
// layout, or with a colour key to skip, still goes through SDL.
bool isSwappedTextureLayout(const SDL_PixelFormat* pFormat, bool bColorKey, bool bAlpha)
{
    // On a little-endian host, masks 0xFF, 0xFF00 and 0xFF0000 mean the bytes lie red, green, blue
    // in memory; a colour key sends the picture through SDL, whose blit skips keyed pixels.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || bColorKey || pFormat->Rmask != 0x000000FFu || pFormat->Gmask != 0x0000FF00u
        || pFormat->Bmask != 0x00FF0000u)
        return false;
    // The source's bytes per pixel must match the texture's: 4 with an alpha byte for A8R8G8B8, 3
    // with none for R8G8B8; a 32-bit picture uploaded without alpha goes through SDL.
    return bAlpha ? pFormat->BytesPerPixel == 4 && pFormat->Amask == 0xFF000000u
                  : pFormat->BytesPerPixel == 3 && pFormat->Amask == 0;
}

void copySwappingRedAndBlue(const void* pSource, int nSourcePitch, int w, int h, void* pTarget, int nTargetPitch,
    bool bAlpha)
{
    const int nBytes = bAlpha ? 4 : 3;
    for (int y = 0; y < h; ++y) {
        // Rows advance by each side's pitch rather than by w times the pixel size, since either
        // side may pad its rows.
        const unsigned char* pFrom = static_cast<const unsigned char*>(pSource) + y * nSourcePitch;
        unsigned char* pTo = static_cast<unsigned char*>(pTarget) + y * nTargetPitch;
        for (int x = 0; x < w; ++x, pFrom += nBytes, pTo += nBytes) {
            // Target byte 0 takes source byte 2 and byte 2 takes byte 0, so red and blue trade
            // places while green stays.
            pTo[0] = pFrom[2];
            pTo[1] = pFrom[1];
            pTo[2] = pFrom[0];
            if (bAlpha)
                pTo[3] = pFrom[3];
        }
    }
}

} // namespace

// Every Direct3D pointer starts null so releaseDevice and shutdown can run before any device
// exists.
D3D8VideoDriver::D3D8VideoDriver()
    : m_hWnd(nullptr),
      m_pD3D(nullptr),
      m_displayMode { 0, 0, 0, D3DFMT_UNKNOWN },
      m_pDevice(nullptr),
      m_pBackBuffer(nullptr),
      m_pRenderTexture(nullptr),
      m_pRenderSurface(nullptr),
      m_nViewX(0),
      m_nViewY(0)
{
    // Identity until setVideoMode and setViewOrigin fill in the real projections.
    D3DXMatrixIdentity(&m_screenProjection);
    D3DXMatrixIdentity(&m_viewIdentity);
    D3DXMatrixIdentity(&m_projection);
    std::memset(m_aPresentQuad, 0, sizeof(m_aPresentQuad));
}

D3D8VideoDriver::~D3D8VideoDriver()
{
    ORN_TRACE();
    // The cursor's sprite and image references are dropped before shutdown releases the textures
    // and the device.
    m_pCursorSprite = nullptr;
    m_pCursorImage = nullptr;
    shutdown();
}

void D3D8VideoDriver::init(const Orn::SmartPtr<Image>& pIcon)
{
    ORN_TRACE();
    startVideo(pIcon);
}

void D3D8VideoDriver::shutdown()
{
    ORN_TRACE();
    // Order: every registered texture, then the device objects, then the Direct3D object, and last
    // the SDL video.
    D3D8TextureRegistry::releaseAll();
    releaseDevice();
    if (m_pD3D) {
        m_pD3D->Release();
        m_pD3D = nullptr;
    }
    stopVideo();
}

void D3D8VideoDriver::releaseDevice()
{
    ORN_TRACE();
    // The render surface, taken from the render texture, is released before that texture, and all
    // of them before the device; each pointer is nulled so a second call does nothing.
    if (m_pRenderSurface) {
        m_pRenderSurface->Release();
        m_pRenderSurface = nullptr;
    }
    if (m_pRenderTexture) {
        m_pRenderTexture->Release();
        m_pRenderTexture = nullptr;
    }
    if (m_pBackBuffer) {
        m_pBackBuffer->Release();
        m_pBackBuffer = nullptr;
    }
    if (m_pDevice) {
        m_pDevice->Release();
        m_pDevice = nullptr;
    }
}

void D3D8VideoDriver::checkDeviceLost()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // D3DERR_DEVICENOTRESET means the device may be reset now; the application is asked to apply
    // the current fullscreen setting again (beginFrame iconified the window on seeing this state).
    if (pApp && m_pDevice && m_pDevice->TestCooperativeLevel() == D3DERR_DEVICENOTRESET)
        pApp->setFullscreen(isFullscreen());
}

void D3D8VideoDriver::createDevice()
{
    ORN_TRACE();
    // An earlier Direct3D object is released first, so calling createDevice twice keeps only one.
    if (m_pD3D)
        m_pD3D->Release();
    m_pD3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_pD3D)
        ORN_THROW(Orn::FatalErrorException, "Couldn't initialize D3D8 (1)");
    // The adapter's current display format becomes the back buffer format in createWindow and
    // decides getBitDepth.
    if (FAILED(m_pD3D->GetAdapterDisplayMode(0, &m_displayMode)))
        ORN_THROW(Orn::FatalErrorException, "Couldn't initialize D3D8 (2)");
}

bool D3D8VideoDriver::createWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int /*nFlags*/, int nSDLFlags)
{
    ORN_TRACE();
    // A failed earlier attempt may have left a device behind.
    releaseDevice();
    // The flags D3D8PrepareWindow returns are ORed into SDL's own flags for openWindow.
    const unsigned int nWindowFlags = D3D8PrepareWindow();
    if (!openWindow(nWidth, nHeight, nBits, bFullscreen, nSDLFlags | static_cast<int>(nWindowFlags)))
        return false;
    // SDL's window: the device draws into SDL's current window.
    m_hWnd = nullptr;

    // Zeroed so every presentation field not set below is 0.
    D3DPRESENT_PARAMETERS parameters;
    std::memset(&parameters, 0, sizeof(parameters));
    parameters.BackBufferWidth = static_cast<UINT>(nWidth);
    parameters.BackBufferHeight = static_cast<UINT>(nHeight);
    parameters.BackBufferFormat = m_displayMode.Format;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = !bFullscreen;
    // A missing Direct3D object (createDevice not yet run) fails the same way as a failed
    // CreateDevice.
    if (!m_pD3D
        || FAILED(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
            &m_pDevice))
        || !m_pDevice)
        return false;

    // The back buffer is kept so finishFrame can switch back to it after the frame was rendered
    // into the texture.
    m_pDevice->GetRenderTarget(&m_pBackBuffer);
    // The texture's size comes from powerOfTwoAtLeast of the physical size; only its top-left
    // physical-size part is drawn into (beginFrame's viewport) and sampled (setVideoMode's fU and
    // fV).
    const int nTextureWidth = powerOfTwoAtLeast(m_nPhysicalWidth);
    const int nTextureHeight = powerOfTwoAtLeast(m_nPhysicalHeight);
    if (FAILED(m_pDevice->CreateTexture(static_cast<UINT>(nTextureWidth), static_cast<UINT>(nTextureHeight), 1,
            D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &m_pRenderTexture))
        || !m_pRenderTexture)
        return false;
    if (FAILED(m_pRenderTexture->GetSurfaceLevel(0, &m_pRenderSurface)) || !m_pRenderSurface)
        return false;
    // Kept as floats for the present quad's texture coordinates worked out in setVideoMode.
    m_ptRenderTextureSize = Point(static_cast<float>(nTextureWidth), static_cast<float>(nTextureHeight));

    // The new render texture is cleared once to zeros so its unused area holds no leftover memory
    // before the first frame.
    m_pDevice->SetRenderTarget(m_pRenderSurface, nullptr);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    m_pDevice->SetRenderTarget(m_pBackBuffer, nullptr);
    return true;
}

bool D3D8VideoDriver::setVideoMode(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    // A failed base call shows a message and leaves through emergencyExit; everything below
    // assumes m_pDevice is set.
    if (!SDL3DVideoDriverBase::setVideoMode(nWidth, nHeight, nFlags)) {
        showMessage("Initialization error",
            "Can't set your video mode to the appropriate resolution.\r\nPlease update your video drivers and/or "
            "video card.");
        emergencyExit();
    }
    // Pixel (0, 0) at the top-left with y running down over the whole screen; only finishFrame's
    // present pass uses it.
    D3DXMatrixOrthoOffCenterRH(&m_screenProjection, 0.0f, static_cast<float>(m_nScreenWidth),
        static_cast<float>(m_nScreenHeight), 0.0f, -1.0f, 1.0f);

    Rect viewport;
    getViewport(viewport);
    // Direct3D 8 puts pixel centres on whole coordinates, so the half-pixel shift lines texel
    // centres up with pixel centres and the copy does not smear at 1:1.
    const float fLeft = static_cast<float>(viewport.getLeft()) - 0.5f;
    const float fTop = static_cast<float>(viewport.getTop()) - 0.5f;
    const float fRight = static_cast<float>(viewport.getRight()) - 0.5f;
    const float fBottom = static_cast<float>(viewport.getBottom()) - 0.5f;
    // The used fraction of the render texture: a physical width of 800 in a 1024-wide texture
    // gives fU 0.78125.
    const float fU = static_cast<float>(m_nPhysicalWidth) / m_ptRenderTextureSize.x;
    const float fV = static_cast<float>(m_nPhysicalHeight) / m_ptRenderTextureSize.y;
    // Top-left, top-right, bottom-left, bottom-right: the triangle-strip order finishFrame draws.
    m_aPresentQuad[0] = Vertex { fLeft, fTop, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f };
    m_aPresentQuad[1] = Vertex { fRight, fTop, 0.0f, 0xFFFFFFFFu, fU, 0.0f };
    m_aPresentQuad[2] = Vertex { fLeft, fBottom, 0.0f, 0xFFFFFFFFu, 0.0f, fV };
    m_aPresentQuad[3] = Vertex { fRight, fBottom, 0.0f, 0xFFFFFFFFu, fU, fV };
    logPrintf("D: Render target is %d x %d\n", static_cast<int>(m_ptRenderTextureSize.x),
        static_cast<int>(m_ptRenderTextureSize.y));
    logPrintf("D: Viewport is (%d, %d) - (%d, %d)\n", viewport.getLeft(), viewport.getTop(), viewport.getRight(),
        viewport.getBottom());

    D3DXMatrixIdentity(&m_viewIdentity);
    m_pDevice->SetTransform(D3DTS_VIEW, &m_viewIdentity);
    // Fixed 2D states: no depth test, no culling so mirrored or turned quads still show, no
    // lighting; then texture colour and alpha are each multiplied by the vertex's diffuse colour,
    // which is how tint and fade reach the pixels.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, 0);
    m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_pDevice->SetRenderState(D3DRS_LIGHTING, 0);
    m_pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Blending stays on for good; applyRenderState changes only its factors.
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    m_pDevice->SetVertexShader(kVertexFormat);
    return true;
}

int D3D8VideoDriver::getBitDepth()
{
    // Taken from the adapter's display mode: the 16-bit formats give 16, the paletted one 8, any
    // other 32.
    switch (m_displayMode.Format) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_X4R4G4B4:
        return 16;
    case D3DFMT_P8:
        return 8;
    default:
        return 32;
    }
}

void D3D8VideoDriver::clear(Color /*color*/)
{
    ORN_TRACE();
    // The colour argument is not used: the target is cleared to opaque black, and the stencil too
    // only when a mask was written since the last clear.
    if (m_pDevice)
        m_pDevice->Clear(0, nullptr,
            static_cast<DWORD>(D3DCLEAR_TARGET) | (m_bStencilUsed ? static_cast<DWORD>(D3DCLEAR_STENCIL) : 0u),
            0xFF000000u, 1.0f, 0);
    m_bStencilUsed = false;
}

void D3D8VideoDriver::setViewOrigin(int x, int y)
{
    ORN_TRACE();
    m_nViewX = x;
    m_nViewY = y;
    // The logical-size view with (x, y) at its top-left and y running down; beginFrame's viewport
    // then stretches it to the physical size.
    D3DXMatrixOrthoOffCenterRH(&m_projection, static_cast<float>(x), static_cast<float>(x + m_nLogicalWidth),
        static_cast<float>(y + m_nLogicalHeight), static_cast<float>(y), -1.0f, 1.0f);
    if (m_pDevice)
        m_pDevice->SetTransform(D3DTS_PROJECTION, &m_projection);
}

void D3D8VideoDriver::preloadImage(Image* pImage)
{
    ORN_TRACE();
    // Without a device no texture can be made, so preloading is skipped.
    if (m_pDevice)
        SDL3DVideoDriverBase::preloadImage(pImage);
}

void D3D8VideoDriver::releaseTextures()
{
    ORN_TRACE();
    // The current frame is stamped first; the slots then stay registered and empty, so drawSprite
    // skips their tiles until textures are stored again.
    setTextureResetStamp(currentFrame());
    D3D8TextureRegistry::releaseAll();
}

bool D3D8VideoDriver::beginFrame()
{
    ORN_TRACE();
    if (!m_pDevice)
        return false;
    // Lost: no frame until the device can be reset. Resettable: the window is iconified and the
    // frame skipped.
    const HRESULT hr = m_pDevice->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST)
        return false;
    if (hr == D3DERR_DEVICENOTRESET) {
        // Set again when the application regains the focus
        // (checkDeviceLost).
        SDL_WM_IconifyWindow();
        return false;
    }
    // Each frame renders into the render texture at physical size; finishFrame then stretches it
    // onto the back buffer.
    m_pDevice->SetRenderTarget(m_pRenderSurface, nullptr);
    D3DVIEWPORT8 viewport = { 0, 0, static_cast<DWORD>(m_nPhysicalWidth), static_cast<DWORD>(m_nPhysicalHeight), 0.0f,
        1.0f };
    m_pDevice->SetViewport(&viewport);
    if (FAILED(m_pDevice->BeginScene()))
        return false;
    // A mask written during the previous frame is wiped here so this frame's mask tests start
    // empty.
    if (m_bStencilUsed) {
        m_pDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
        m_bStencilUsed = false;
    }
    return true;
}

void D3D8VideoDriver::finishFrame()
{
    ORN_TRACE();
    m_pDevice->EndScene();
    m_pDevice->SetRenderTarget(m_pBackBuffer, nullptr);
    // The game's projection is saved here and put back at the end, so the next frame keeps
    // setViewOrigin's view without calling it again.
    D3DMATRIX kept;
    m_pDevice->GetTransform(D3DTS_PROJECTION, &kept);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_screenProjection);
    // The whole back buffer is cleared, so whatever the viewport quad leaves uncovered stays
    // black.
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
    m_pDevice->BeginScene();
    m_pDevice->SetTransform(D3DTS_VIEW, &m_viewIdentity);
    // Plain alpha blending with colour writes and no mask; with the quad's white vertices the
    // modulate stages leave the texels as they are.
    setBlendMode(0);
    setDrawFlags(SpriteDrawColor);
    setStencilTest(false);
    applyRenderState();
    m_pDevice->SetTexture(0, m_pRenderTexture);
    // Linear filtering for the stretch from the physical size to the viewport.
    m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    m_pDevice->SetVertexShader(kVertexFormat);
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, m_aPresentQuad, sizeof(Vertex));
    m_pDevice->EndScene();
    m_pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &kept);
}

void D3D8VideoDriver::drawSprite(Sprite* pSprite)
{
    ORN_TRACE();
    if (!m_pDevice)
        return;
    Orn::SmartPtr<Image> pDrawn = pSprite->getDrawnImage();
    // Only SDLImage pictures can be drawn; a sprite showing any other image is skipped.
    SDLImage* pImage = dynamic_cast<SDLImage*>(pDrawn.get());
    if (!pImage)
        return;
    // Surface alpha over 255 times the sprite's alpha, clamped to 0..1: surface alpha 255 and
    // sprite alpha 0.5 give 0.5, which toByte makes 127.
    float fAlpha = static_cast<float>(pImage->getSurfaceAlpha()) / 255.0f * pSprite->getAlpha();
    fAlpha = fAlpha < 0.0f ? 0.0f : (fAlpha > 1.0f ? 1.0f : fAlpha);
    // Tested before prepareImage so an invisible sprite's picture is not built or uploaded.
    if (leavesNoMark(pSprite, fAlpha))
        return;
    prepareImage(pImage);
    DrvImageData* pData = pImage->getDriverData();
    if (!pData)
        return;
    const D3D8TileData* pTiles = static_cast<const D3D8TileData*>(pData->getTiles());

    float px = 0.0f;
    float py = 0.0f;
    pSprite->getPositionF(&px, &py);
    int ox = 0;
    int oy = 0;
    pImage->getPhysicalOffset(&ox, &oy);
    const float hx = static_cast<float>(pImage->getHotSpotX());
    const float hy = static_cast<float>(pImage->getHotSpotY());
    const float f = pImage->getScale();
    const Color tint = pSprite->getColor();

    // The same half-pixel shift as the present quad.
    float x = px - 0.5f;
    float y = py - 0.5f;
    // A sprite drawn as it stands (neither turned nor scaled, its picture at
    // its own size) draws only its tiles' drawn parts: such a cut quad
    // samples the texture exactly as the whole one. Turned or scaled, a cut
    // quad's texture coordinates would round differently here and there, so
    // such a sprite draws its tiles whole (those with no drawn part are
    // left out either way, which changes no pixel).
    bool bCut = false;
    if (pSprite->getRotation() == 0.0f && !pSprite->isScaled()) {
        bCut = f == 1.0f;
        m_pDevice->SetTransform(D3DTS_VIEW, &m_viewIdentity);
        // Without a transform the picture's offset and hot spot fold into x and y, divided by the
        // image's scale: offset 4, hot spot 10 and f 2 move x by -3.
        x += (static_cast<float>(ox) - hx) / f;
        y += (static_cast<float>(oy) - hy) / f;
    } else {
        // Scale and rotation about the sprite's position, where the hot
        // spot lands.
        D3DXMATRIX scaling;
        D3DXMATRIX rotation;
        D3DXMATRIX translation;
        D3DXMATRIX view;
        // Row vectors, so scaling then rotation then translation: the picture is scaled and turned
        // about the sprite's position, then moved there; degrees become radians.
        D3DXMatrixScaling(&scaling, pSprite->getScaleX(), pSprite->getScaleY(), 1.0f);
        D3DXMatrixRotationZ(&rotation, pSprite->getRotation() * 3.14159265358979f / 180.0f);
        D3DXMatrixTranslation(&translation, x, y, 0.0f);
        D3DXMatrixMultiply(&view, &scaling, &rotation);
        D3DXMatrixMultiply(&view, &view, &translation);
        m_pDevice->SetTransform(D3DTS_VIEW, &view);
        // Here x and y are relative to the sprite's position, since the view matrix carries the
        // position.
        x = (static_cast<float>(ox) - hx) / f;
        y = (static_cast<float>(oy) - hy) / f;
    }

    // The setters only record the state; applyRenderState sends it to the device when something
    // changed.
    setBlendMode(pSprite->getBlendMode());
    setDrawFlags(pSprite->getDrawFlags());
    setStencilTest(pSprite->isMasked());
    applyRenderState();
    // Alpha byte from fAlpha truncated, red, green and blue from the tint, all multiplied with the
    // texture by setVideoMode's stage states.
    const D3DCOLOR color = D3DCOLOR_ARGB(toByte(fAlpha), tint.r, tint.g, tint.b);

    m_pDevice->SetVertexShader(kVertexFormat);
    // A sprite with a path draws that path as a strip instead of its tiles.
    if (!pSprite->getPath().isEmpty()) {
        drawPath(pSprite, x, y, color);
        return;
    }
    // Each tile's four corners sit at 4 * i in the tile arrays, stored top-left, top-right,
    // bottom-right, bottom-left by uploadTexture.
    for (int i = 0; i < pTiles->m_nCount; ++i) {
        IDirect3DTexture8* pTexture = pTiles->getTexture(i);
        // A tile with no texture (never uploaded, or emptied by a reset) is skipped.
        if (!pTexture)
            continue;
        m_pDevice->SetTexture(0, pTexture);
        m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        // Clamping keeps linear filtering at a tile's edge from reading the texture's opposite
        // edge.
        m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        const int c = 4 * i;
        float afX[4];
        float afY[4];
        float afU[4];
        float afV[4];
        if (bCut) {
            // The tile's four m_pDrawn values go to cutCorners, which fills the corner arrays for
            // the cut quad.
            const float* pDrawn = pTiles->m_pDrawn + c;
            cutCorners(pTiles, i, pDrawn[0], pDrawn[1], pDrawn[2], pDrawn[3], afX, afY, afU, afV);
        } else {
            std::memcpy(afX, pTiles->m_pX + c, sizeof(afX));
            std::memcpy(afY, pTiles->m_pY + c, sizeof(afY));
            std::memcpy(afU, pTiles->m_pU + c, sizeof(afU));
            std::memcpy(afV, pTiles->m_pV + c, sizeof(afV));
        }
        // Strip order: top-left, top-right, bottom-left, bottom-right.
        static const int s_anCorner[4] = { 0, 1, 3, 2 };
        Vertex aQuad[4];
        // s_anCorner maps strip position to stored corner, so stored corner 3 (bottom-left) goes
        // third and corner 2 (bottom-right) last.
        for (int k = 0; k < 4; ++k) {
            const int n = s_anCorner[k];
            aQuad[k] = Vertex { x + afX[n], y + afY[n], 0.0f, color, afU[n], afV[n] };
        }
        m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(Vertex));
    }
}

// Checked in the order of cost: the sprite's own values, its place, and
// last its picture's tiles, built here when needed (drawing would build
// them anyway).
bool D3D8VideoDriver::coversFrame(Sprite* pSprite)
{
    ORN_TRACE();
    // Only when physical and logical sizes agree can logical pixels be compared with the target's;
    // false means only that covering is not known.
    if (!m_pDevice || m_nPhysicalWidth != m_nLogicalWidth || m_nPhysicalHeight != m_nLogicalHeight)
        return false;
    // Any transform, mask, path, draw flags other than colour alone, blend mode other than 0, or
    // tint alpha below 255 could let the frame below show through.
    if (pSprite->getRotation() != 0.0f || pSprite->isScaled() || pSprite->isMasked() || !pSprite->getPath().isEmpty()
        || pSprite->getDrawFlags() != SpriteDrawColor || pSprite->getBlendMode() != 0 || pSprite->getColor().a != 255)
        return false;
    Orn::SmartPtr<Image> pDrawn = pSprite->getDrawnImage();
    SDLImage* pImage = dynamic_cast<SDLImage*>(pDrawn.get());
    if (!pImage || pImage->getScale() != 1.0f)
        return false;
    float fAlpha = static_cast<float>(pImage->getSurfaceAlpha()) / 255.0f * pSprite->getAlpha();
    fAlpha = fAlpha < 0.0f ? 0.0f : (fAlpha > 1.0f ? 1.0f : fAlpha);
    // The alpha must reach byte 255 after truncation, as with surface alpha 255 and sprite alpha
    // 1.0.
    if (toByte(fAlpha) != 255)
        return false;
    float px = 0.0f;
    float py = 0.0f;
    pSprite->getPositionF(&px, &py);
    // A fractional position would be filtered across pixels, so only whole positions qualify.
    if (px != std::floor(px) || py != std::floor(py))
        return false;
    int ox = 0;
    int oy = 0;
    pImage->getPhysicalOffset(&ox, &oy);
    // Whole numbers, so the picture's pixels land on the target's pixels;
    // worked out exactly.
    const double fLeft = static_cast<double>(px) + (ox - pImage->getHotSpotX());
    const double fTop = static_cast<double>(py) + (oy - pImage->getHotSpotY());
    const double fRight = fLeft + pImage->getPhysicalWidth();
    const double fBottom = fTop + pImage->getPhysicalHeight();
    // The picture must reach from the view origin across the whole logical size: with the view at
    // (0, 0) and 640 x 480 logical, a 640 x 480 picture at (0, 0) covers, one at (1, 0) does not.
    if (fLeft > m_nViewX || fTop > m_nViewY || fRight < static_cast<double>(m_nViewX) + m_nLogicalWidth
        || fBottom < static_cast<double>(m_nViewY) + m_nLogicalHeight)
        return false;
    prepareImage(pImage);
    DrvImageData* pData = pImage->getDriverData();
    // Last, the tile set must report itself opaque.
    return pData && pData->getTiles()->m_bOpaque;
}

// Fully transparent (its colour's alpha byte 0), blended by a mode that adds
// nothing at alpha 0 (or not reaching the colour at all) and neither writing
// nor clearing the mask: drawing it would change no pixel. Its picture is
// not even uploaded until a frame shows it (the first frame of a fade-in,
// the first frame of the game's splash).
bool D3D8VideoDriver::leavesNoMark(Sprite* pSprite, float fAlpha)
{
    // toByte truncates, so any fAlpha below 1/255 counts as fully transparent.
    if (toByte(fAlpha) != 0)
        return false;
    const int nFlags = pSprite->getDrawFlags();
    if (nFlags & (SpriteDrawWriteMask | SpriteDrawClearMask))
        return false;
    const int nBlend = pSprite->getBlendMode();
    // Modes 0 (source alpha, inverse source alpha) and 1 (source alpha, one) both leave the target
    // unchanged at alpha 0; without the colour flag nothing reaches the colour buffer anyway.
    return !(nFlags & SpriteDrawColor) || nBlend == 0 || nBlend == 1;
}

void D3D8VideoDriver::drawPath(Sprite* pSprite, float x, float y, D3DCOLOR color)
{
    ORN_TRACE();
    // The record is made on the first path draw and handed to the sprite with setDriverData.
    D3D8SpriteData* pData = dynamic_cast<D3D8SpriteData*>(pSprite->getDriverData());
    if (!pData) {
        pData = new D3D8SpriteData();
        pSprite->setDriverData(pData);
    }
    const Orn::List<Point>& lPath = pSprite->getPath();
    // Positions are rebuilt when the sprite's path stamp is newer than the one built for or the
    // point count changed; the colour is written on every draw, since tint and alpha may change
    // freely.
    if (pSprite->getPathStamp() > pData->m_nPathStamp || pData->m_nVertexCount != lPath.size()) {
        pData->resize(lPath.size());
        int i = 0;
        for (const Orn::ListNode<Point>* pNode = lPath.getHead(); pNode; pNode = pNode->m_pNext, ++i) {
            // Six floats per vertex: x and y set here, z at 2 and u, v at 4 and 5 left as resize's
            // zeros, the colour at 3.
            float* pVertex = pData->m_pVertices + 6 * i;
            pVertex[0] = pNode->m_value.x;
            pVertex[1] = pNode->m_value.y;
        }
        pData->m_nPathStamp = pSprite->getPathStamp();
    }
    for (int i = 0; i < pData->m_nVertexCount; ++i)
        std::memcpy(pData->m_pVertices + 6 * i + 3, &color, sizeof(color));
    // Fewer than three points make no triangle.
    if (pData->m_nVertexCount < 3)
        return;
    D3DXMATRIX view;
    D3DXMATRIX translation;
    m_pDevice->GetTransform(D3DTS_VIEW, &view);
    D3DXMatrixTranslation(&translation, x, y, 0.0f);
    // The translation goes before the view already set (identity, or scale and rotation), so path
    // points are relative to x and y.
    D3DXMatrixMultiply(&view, &translation, &view);
    m_pDevice->SetTransform(D3DTS_VIEW, &view);
    m_pDevice->SetTexture(0, nullptr);
    // No texture bound; a strip of n points gives n - 2 triangles, so five points draw three.
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(pData->m_nVertexCount - 2), pData->m_pVertices,
        sizeof(Vertex));
}

DrvImageData* D3D8VideoDriver::createImageData() { return new D3D8ImageData(); }

DrvSurfaceData* D3D8VideoDriver::createSurfaceData() { return new D3D8SurfaceData(); }

void D3D8VideoDriver::uploadTexture(Drv3DTileData* pTiles, int nTile, DrvSurfaceData* /*pData*/, Surface* pSurface,
    int nVertex, int x0, int y0, int x1, int y1, bool bAlpha)
{
    ORN_TRACE();
    const int w = x1 - x0;
    const int h = y1 - y0;
    // Texture sizes come from powerOfTwoAtLeast; the used fraction follows, so a 100-pixel-wide
    // tile in a 128-wide texture gives fU 0.78125.
    const int tw = powerOfTwoAtLeast(w);
    const int th = powerOfTwoAtLeast(h);
    D3D8TextureSlot* pSlot = static_cast<D3D8TileData*>(pTiles)->getSlot(nTile);
    IDirect3DTexture8* pTexture = nullptr;
    // The managed pool keeps a copy the device can restore; alpha tiles get A8R8G8B8, the others
    // 3-byte R8G8B8.
    const HRESULT hr = D3DXCreateTexture(m_pDevice, static_cast<UINT>(tw), static_cast<UINT>(th), 1, 0,
        bAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_R8G8B8, D3DPOOL_MANAGED, &pTexture);
    if (FAILED(hr) || !pTexture) {
        logPrintf("D: Error 0x%08X\n", static_cast<unsigned>(hr));
        ORN_THROW(Orn::FatalErrorException, "D3DXCreateTexture");
    }
    // A texture the slot already holds is released and replaced by the new one.
    if (pSlot) {
        if (pSlot->m_pTexture)
            pSlot->m_pTexture->Release();
        pSlot->m_pTexture = pTexture;
    }

    const float fU = static_cast<float>(w) / static_cast<float>(tw);
    const float fV = static_cast<float>(h) / static_cast<float>(th);
    // Corners are stored top-left, top-right, bottom-right, bottom-left at nVertex to nVertex + 3,
    // the order drawSprite reorders for its strip.
    const float afU[4] = { 0.0f, fU, fU, 0.0f };
    const float afV[4] = { 0.0f, 0.0f, fV, fV };
    const int anX[4] = { x0, x1, x1, x0 };
    const int anY[4] = { y0, y0, y1, y1 };
    for (int c = 0; c < 4; ++c) {
        pTiles->m_pU[nVertex + c] = afU[c];
        pTiles->m_pV[nVertex + c] = afV[c];
        pTiles->m_pX[nVertex + c] = static_cast<float>(anX[c]);
        pTiles->m_pY[nVertex + c] = static_cast<float>(anY[c]);
    }

    // The rectangle's pixels onto the texture, alpha copied, not blended;
    // colour-keyed pixels are skipped and keep the new texture's zeros
    // (transparent black).
    void* pPixels = nullptr;
    int nPitch = 0;
    pSurface->lockRect(Rect(x0, y0, x1, y1), &pPixels, &nPitch);
    const SDL_PixelFormat* pFormat = pSurface->getSDLSurface()->format;
    D3DLOCKED_RECT locked;
    // Fast path: the whole level 0 is locked and copied byte for byte; the surface is unlocked
    // before the assert so a failed lock still leaves it unlocked.
    if (isSwappedTextureLayout(pFormat, pSurface->hasColorKey(), bAlpha)) {
        const bool bLocked = SUCCEEDED(pTexture->LockRect(0, &locked, nullptr, 0));
        if (bLocked) {
            copySwappingRedAndBlue(pPixels, nPitch, w, h, locked.pBits, locked.Pitch, bAlpha);
            pTexture->UnlockRect(0);
        }
        pSurface->unlockRect();
        ORN_ASSERT(bLocked);
        return;
    }
    // Any other layout: the locked rectangle and the texture's memory are both wrapped as SDL
    // surfaces, the texture's masks naming its blue, green, red and alpha bytes, and SDL's blit
    // converts.
    SDL_Surface* pSource = SDL_CreateRGBSurfaceFrom(pPixels, w, h, pFormat->BitsPerPixel, nPitch, pFormat->Rmask,
        pFormat->Gmask, pFormat->Bmask, pFormat->Amask);
    SDL_Surface* pTexSurf = nullptr;
    if (pSource && SUCCEEDED(pTexture->LockRect(0, &locked, nullptr, 0))) {
        pTexSurf = bAlpha
            ? SDL_CreateRGBSurfaceFrom(locked.pBits, w, h, 32, locked.Pitch, 0x00FF0000, 0x0000FF00, 0x000000FF,
                0xFF000000)
            : SDL_CreateRGBSurfaceFrom(locked.pBits, w, h, 24, locked.Pitch, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        if (pTexSurf) {
            if (pSurface->hasColorKey())
                SDL_SetColorKey(pSource, SDL_SRCCOLORKEY, pFormat->colorkey);
            // With per-surface alpha off, the blit copies the source's alpha bytes instead of
            // blending them onto the texture.
            SDL_SetAlpha(pSource, 0, SDL_ALPHA_OPAQUE);
            SDL_BlitSurface(pSource, nullptr, pTexSurf, nullptr);
            SDL_FreeSurface(pTexSurf);
        }
        pTexture->UnlockRect(0);
    }
    if (pSource)
        SDL_FreeSurface(pSource);
    pSurface->unlockRect();
    ORN_ASSERT(pTexSurf);
}

void D3D8VideoDriver::applyRenderState()
{
    ORN_TRACE();
    // Runs only after a setter marked the state changed; without a device the state stays marked
    // until one exists.
    if (!m_bStateDirty || !m_pDevice)
        return;
    m_bStateDirty = false;
    const int nFlags = m_nDrawFlags;
    // The stencil is on while a mask is being written or tested.
    m_pDevice->SetRenderState(D3DRS_STENCILENABLE, (nFlags & SpriteDrawWriteMask) || m_bStencilTest ? 1 : 0);
    // The clear-mask flag wipes the whole stencil buffer at once, when the state is applied.
    if (nFlags & SpriteDrawClearMask)
        m_pDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
    if (nFlags & SpriteDrawColor) {
        // Mode 0 blends as target = source × a + target × (1 − a), mode 1 adds as target = source
        // × a + target; any other mode keeps the factors already set.
        if (m_nBlendMode == 0) {
            m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        } else if (m_nBlendMode == 1) {
            m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        }
    } else {
        // Nothing reaches the colour buffer.
        m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    }
    m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    if (nFlags & SpriteDrawWriteMask) {
        // Marked so the next clear or beginFrame wipes the mask; every pixel that passes the alpha
        // test sets its stencil to 1.
        m_bStencilUsed = true;
        m_pDevice->SetRenderState(D3DRS_STENCILMASK, 1);
        m_pDevice->SetRenderState(D3DRS_STENCILREF, 1);
        m_pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
        m_pDevice->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_REPLACE);
        m_pDevice->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_REPLACE);
        m_pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
        // Only pixels with some alpha write the mask.
        m_pDevice->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        // Reference 0 with GREATER passes only alpha above 0, so fully transparent pixels leave
        // the mask alone.
        m_pDevice->SetRenderState(D3DRS_ALPHAREF, 0);
        m_pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    } else if (m_bStencilTest) {
        m_pDevice->SetRenderState(D3DRS_STENCILMASK, 1);
        m_pDevice->SetRenderState(D3DRS_STENCILREF, 1);
        // Testing: a pixel draws only where the stencil holds 1, and the stencil itself is kept
        // unchanged.
        m_pDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
        m_pDevice->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
        m_pDevice->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
        m_pDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    }
}
