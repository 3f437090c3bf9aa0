// The 3-D video driver base: the frame walk, the cutting of surfaces into
// texture tiles and of images out of them, and the render-state cache.
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/image/DrvImageData.h"
#include "tessel/sdl/image/DrvSurfaceData.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/Surface.h"

#include <SDL.h>

int SDL3DVideoDriverBase::s_nTextureResetStamp = -1;
int SDL3DVideoDriverBase::s_nTextureResets = 0;

SDL3DVideoDriverBase::SDL3DVideoDriverBase()
    : m_bStencilUsed(false),
      m_nBlendMode(-1),
      m_bStencilTest(true),
      m_nDrawFlags(-1),
      m_bStateDirty(true)
{
}

SDL3DVideoDriverBase::~SDL3DVideoDriverBase()
{
    ORN_TRACE();
    m_pCursorSprite = nullptr;
}

int SDL3DVideoDriverBase::currentFrame()
{
    GameApp* pApp = GameApp::get();
    return pApp ? pApp->getFrameCount() : 0;
}

bool SDL3DVideoDriverBase::setVideoMode(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    if (!SDLVideoDriverBase::setVideoMode(nWidth, nHeight, nFlags))
        return false;
    initPixelFormats();
    setTextureResetStamp(currentFrame());
    m_bStateDirty = true;
    m_bStencilUsed = false;
    return true;
}

void SDL3DVideoDriverBase::initPixelFormats()
{
    ORN_TRACE();
    m_opaqueFormat = ImageFormat { 24, 0, 0x000000FF, 0x0000FF00, 0x00FF0000 };
    m_alphaFormat = ImageFormat { 32, static_cast<int>(0xFF000000u), 0x000000FF, 0x0000FF00, 0x00FF0000 };
}

void SDL3DVideoDriverBase::drawFrame()
{
    ORN_TRACE();
    if (!beginFrame())
        return;
    GameApp* pApp = GameApp::get();
    if (pApp) {
        for (int i = pApp->getLowestDrawnMode(); i >= 0; --i) {
            GameMode* pMode = pApp->getMode(i);
            if (!pMode->isLive() || !pMode->isDrawn())
                continue;
            if (pMode->hasFlag(GameMode::MF_CLEAR_FIRST))
                clear(Color(0, 0, 0, 255));
            const SpriteLayerList& lLayers = pMode->getDrawLayers();
            for (SpriteLayerList::Node* pLayer = lLayers.getHead(); pLayer; pLayer = pLayer->m_pNext) {
                for (SpriteLayer::Node* pEntry = pLayer->m_value->getHead(); pEntry; pEntry = pEntry->m_pNext) {
                    Sprite* pSprite = pEntry->m_value.get();
                    if (pSprite && pSprite->isVisible() && pSprite->getDrawnImage())
                        drawSprite(pSprite);
                }
            }
        }
        if (m_bCursorShown && m_pCursorSprite && m_bCustomCursor) {
            int x = 0;
            int y = 0;
            pApp->getMousePosition(&x, &y);
            m_pCursorSprite->setPositionI(x, y);
            drawSprite(m_pCursorSprite.get());
        }
    }
    finishFrame();
}

void SDL3DVideoDriverBase::setCursorImage(const Orn::SmartPtr<Image>& pImage)
{
    ORN_TRACE();
    SDLVideoDriverBase::setCursorImage(pImage);
    if (m_pCursorImage)
        m_pCursorSprite = new Sprite(Orn::SmartPtr<Image>(m_pCursorImage.get()), 0, 0, 0);
}

void SDL3DVideoDriverBase::preloadImage(Image* pImage)
{
    ORN_TRACE();
    if (SDLImage* pSDLImage = dynamic_cast<SDLImage*>(pImage))
        prepareImage(pSDLImage);
}

void SDL3DVideoDriverBase::setBlendMode(int nMode)
{
    if (nMode != m_nBlendMode) {
        m_nBlendMode = nMode;
        m_bStateDirty = true;
    }
}

void SDL3DVideoDriverBase::setDrawFlags(int nFlags)
{
    if (nFlags != m_nDrawFlags) {
        m_nDrawFlags = nFlags;
        m_bStateDirty = true;
    }
}

void SDL3DVideoDriverBase::setStencilTest(bool bOn)
{
    if (bOn != m_bStencilTest) {
        m_bStencilTest = bOn;
        m_bStateDirty = true;
    }
}

void SDL3DVideoDriverBase::setTextureResetStamp(int nFrame)
{
    s_nTextureResetStamp = nFrame;
    ++s_nTextureResets;
}

// Tiles built in the frame of a reset but after it are current: otherwise an
// image drawn by several sprites in that frame (the first frame of all, or
// the first after a mode change) would be uploaded again for each of them.
bool SDL3DVideoDriverBase::isCurrent(const Drv3DTileData* pTiles, int nChangedStamp)
{
    if (pTiles->m_nBuiltStamp < 0 || pTiles->m_nBuiltStamp < nChangedStamp)
        return false;
    return pTiles->m_nBuiltStamp > s_nTextureResetStamp
        || (pTiles->m_nBuiltStamp == s_nTextureResetStamp && pTiles->m_nBuiltResets == s_nTextureResets);
}

int SDL3DVideoDriverBase::powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

void SDL3DVideoDriverBase::markBuilt(Drv3DTileData* pTiles)
{
    pTiles->m_nBuiltStamp = currentFrame();
    pTiles->m_nBuiltResets = s_nTextureResets;
}

int SDL3DVideoDriverBase::getTileSize(int nLength)
{
    static const int s_anCandidates[] = { 64, 128, 256, 512 };
    int nBest = 64;
    int nBestCost = -1;
    for (int g : s_anCandidates) {
        if (g != 64 && g > nLength)
            break;
        const int nCost = g * (nLength / g) + powerOfTwoAtLeast(nLength % g);
        if (nBestCost < 0 || nCost <= nBestCost) {
            nBest = g;
            nBestCost = nCost;
        }
    }
    return nBest;
}

bool SDL3DVideoDriverBase::uploadSurface(Surface* pSurface)
{
    ORN_TRACE();
    if (!pSurface->getDriverData())
        pSurface->setDriverData(createSurfaceData());
    DrvSurfaceData* pData = pSurface->getDriverData();
    Drv3DTileData* pTiles = pData->getTiles();
    if (isCurrent(pTiles, pData->getChangedStamp()))
        return false;

    const bool bAlpha = pSurface->hasAlphaChannel() || pSurface->hasColorKey();
    // Palette pixels are converted for the device; the copy goes at the end.
    Orn::SmartPtr<Surface> pConverted;
    if (pSurface->hasPalette())
        pConverted = pSurface->displayFormat();
    Surface* pSource = pConverted ? pConverted.get() : pSurface;

    pTiles->releaseTextures();
    const int w = pSurface->getWidth();
    const int h = pSurface->getHeight();
    const int tw = getTileSize(w);
    const int th = getTileSize(h);
    const int nx = w / tw;
    const int ny = h / th;
    const int rw = w % tw;
    const int rh = h % th;
    const int pw = rw > 0 ? powerOfTwoAtLeast(rw) : 0;
    const int ph = rh > 0 ? powerOfTwoAtLeast(rh) : 0;
    int nCount = nx * ny;
    if (rw > 0)
        nCount += ny;
    if (rh > 0)
        nCount += nx;
    if (rw > 0 && rh > 0)
        ++nCount;
    pTiles->allocate(nCount);
    pTiles->m_nTextureWidth = nx * tw + pw;
    pTiles->m_nTextureHeight = ny * th + ph;
    pTiles->m_nBuildId = Drv3DTileData::nextBuildId();

    int nTile = 0;
    for (int r = 0; r < ny; ++r) {
        for (int c = 0; c < nx; ++c, ++nTile)
            uploadTexture(pTiles, nTile, pData, pSource, 4 * nTile, c * tw, r * th, (c + 1) * tw < w ? (c + 1) * tw : w,
                (r + 1) * th < h ? (r + 1) * th : h, bAlpha);
    }
    if (rw > 0) {
        for (int r = 0; r < ny; ++r, ++nTile)
            uploadTexture(pTiles, nTile, pData, pSource, 4 * nTile, nx * tw, r * th, w, (r + 1) * th, bAlpha);
    }
    if (rh > 0) {
        for (int c = 0; c < nx; ++c, ++nTile)
            uploadTexture(pTiles, nTile, pData, pSource, 4 * nTile, c * tw, ny * th, (c + 1) * tw, h, bAlpha);
    }
    if (rw > 0 && rh > 0)
        uploadTexture(pTiles, nTile, pData, pSource, 4 * nTile, nx * tw, ny * th, w, h, bAlpha);

    markBuilt(pTiles);
    pSurface->releasePixels();
    return true;
}

void SDL3DVideoDriverBase::prepareImage(SDLImage* pImage)
{
    ORN_TRACE();
    Orn::SmartPtr<Surface> pSurface = pImage->getSurface();
    if (!pSurface)
        return;
    const bool bChanged = uploadSurface(pSurface.get());
    if (!pImage->getDriverData())
        pImage->setDriverData(createImageData());
    DrvImageData* pData = pImage->getDriverData();
    Drv3DTileData* pTiles = pData->getTiles();
    const Drv3DTileData* pSurfaceTiles = pSurface->getDriverData()->getTiles();
    // Cut from an older build of the surface: its textures are gone.
    if (!bChanged && isCurrent(pTiles, pData->getChangedStamp()) && pTiles->m_nBuildId == pSurfaceTiles->m_nBuildId)
        return;

    int ix = 0;
    int iy = 0;
    pImage->getStoreOffset(&ix, &iy);
    const int pw = pImage->getPhysicalWidth();
    const int ph = pImage->getPhysicalHeight();
    const float rx0 = static_cast<float>(ix);
    const float ry0 = static_cast<float>(iy);
    const float rx1 = static_cast<float>(ix + pw);
    const float ry1 = static_cast<float>(iy + ph);

    // Tiles overlapping the image's rectangle with a positive area; a
    // tile's rectangle is its first and third corners.
    int nCount = 0;
    for (int k = 0; k < pSurfaceTiles->m_nCount; ++k) {
        const float x0 = pSurfaceTiles->m_pX[4 * k];
        const float y0 = pSurfaceTiles->m_pY[4 * k];
        const float x1 = pSurfaceTiles->m_pX[4 * k + 2];
        const float y1 = pSurfaceTiles->m_pY[4 * k + 2];
        if (x0 < rx1 && x1 > rx0 && y0 < ry1 && y1 > ry0)
            ++nCount;
    }
    pTiles->releaseTextures();
    pTiles->allocate(nCount);

    bool bFlipH = false;
    bool bFlipV = false;
    pImage->getPendingFlips(&bFlipH, &bFlipV);
    const float f = pImage->getScale();
    int j = 0;
    for (int k = 0; k < pSurfaceTiles->m_nCount; ++k) {
        const int s = 4 * k;
        const float x0 = pSurfaceTiles->m_pX[s];
        const float y0 = pSurfaceTiles->m_pY[s];
        const float x1 = pSurfaceTiles->m_pX[s + 2];
        const float y1 = pSurfaceTiles->m_pY[s + 2];
        if (!(x0 < rx1 && x1 > rx0 && y0 < ry1 && y1 > ry0))
            continue;
        const float ix0 = x0 > rx0 ? x0 : rx0;
        const float iy0 = y0 > ry0 ? y0 : ry0;
        const float ix1 = x1 < rx1 ? x1 : rx1;
        const float iy1 = y1 < ry1 ? y1 : ry1;
        pTiles->shareTexture(j, const_cast<Drv3DTileData*>(pSurfaceTiles), k);
        const float uL = pSurfaceTiles->m_pU[s];
        const float uR = pSurfaceTiles->m_pU[s + 1];
        const float vT = pSurfaceTiles->m_pV[s];
        const float vB = pSurfaceTiles->m_pV[s + 2];
        const float uA = uL + (uR - uL) * (ix0 - x0) / (x1 - x0);
        const float uB = uL + (uR - uL) * (ix1 - x0) / (x1 - x0);
        const float vA = vT + (vB - vT) * (iy0 - y0) / (y1 - y0);
        const float vC = vT + (vB - vT) * (iy1 - y0) / (y1 - y0);
        const float afU[4] = { uA, uB, uB, uA };
        const float afV[4] = { vA, vA, vC, vC };
        const float afX[4] = { ix0 - rx0, ix1 - rx0, ix1 - rx0, ix0 - rx0 };
        const float afY[4] = { iy0 - ry0, iy0 - ry0, iy1 - ry0, iy1 - ry0 };
        const int d = 4 * j;
        for (int c = 0; c < 4; ++c) {
            float x = afX[c];
            float y = afY[c];
            // Pending mirroring is drawn, not carried out on the pixels.
            if (bFlipH)
                x = static_cast<float>(pw) - x;
            if (bFlipV)
                y = static_cast<float>(ph) - y;
            if (f != 1.0f) {
                x /= f;
                y /= f;
            }
            pTiles->m_pU[d + c] = afU[c];
            pTiles->m_pV[d + c] = afV[c];
            pTiles->m_pX[d + c] = x;
            pTiles->m_pY[d + c] = y;
        }
        ++j;
    }
    pTiles->m_nBuildId = pSurfaceTiles->m_nBuildId;
    markBuilt(pTiles);
}
