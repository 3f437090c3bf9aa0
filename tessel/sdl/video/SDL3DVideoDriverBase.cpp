// The 3-D video driver base: the frame walk, the cutting of surfaces into
// texture tiles and of images out of them, and the render-state cache.
#include "tessel/sdl/video/SDL3DVideoDriverBase.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/image/DrvImageData.h"
#include "tessel/sdl/image/DrvSurfaceData.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/Surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

// The frame of the last texture reset, -1 before any, together with a count of all resets, so that
// two resets in the same frame can be told apart.
int SDL3DVideoDriverBase::s_nTextureResetStamp = -1;
int SDL3DVideoDriverBase::s_nTextureResets = 0;

// Blend mode and draw flags start at -1 so the first setter call always differs and marks the
// state dirty; the state also starts dirty.
SDL3DVideoDriverBase::SDL3DVideoDriverBase()
    : m_bStencilUsed(false),
      m_nBlendMode(-1),
      m_bStencilTest(true),
      m_nDrawFlags(-1),
      m_bStateDirty(true),
      m_bCutTiles(true),
      m_bSkipCovered(true)
{
}

// The cursor sprite is dropped here, before the base classes are destroyed.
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
    // Only after the base class has set the mode: on failure none of these are touched.
    initPixelFormats();
    // Stamping the reset at the current frame makes every tile set built before it stale (see
    // isCurrent).
    setTextureResetStamp(currentFrame());
    m_bStateDirty = true;
    m_bStencilUsed = false;
    return true;
}

void SDL3DVideoDriverBase::initPixelFormats()
{
    ORN_TRACE();
    // The two formats share their 0xFF / 0xFF00 / 0xFF0000 masks; only the second, 32-bit one has
    // a mask in the top byte.
    m_opaqueFormat = ImageFormat { 24, 0, 0x000000FF, 0x0000FF00, 0x00FF0000 };
    m_alphaFormat = ImageFormat { 32, static_cast<int>(0xFF000000u), 0x000000FF, 0x0000FF00, 0x00FF0000 };
}

void SDL3DVideoDriverBase::drawFrame()
{
    ORN_TRACE();
    // When beginFrame refuses, nothing is drawn and finishFrame is not called either.
    if (!beginFrame())
        return;
    GameApp* pApp = GameApp::get();
    if (pApp) {
        // Without a cover the walk starts at the lowest drawn mode and goes down to index 0, so
        // mode 0 is drawn last.
        FrameStart start { pApp->getLowestDrawnMode(), nullptr, nullptr };
        // With a cover, the modes drawn before it and the sprites before it in its own mode are
        // skipped, since it paints over the whole frame.
        const bool bCovered = m_bSkipCovered && findFrameCover(pApp, &start);
        for (int i = start.nMode; i >= 0; --i) {
            GameMode* pMode = pApp->getMode(i);
            if (!pMode->isLive() || !pMode->isDrawn())
                continue;
            const bool bFromCover = bCovered && i == start.nMode;
            // The covering mode is not cleared, because its cover overwrites every pixel anyway.
            if (pMode->hasFlag(GameMode::MF_CLEAR_FIRST) && !bFromCover)
                clear(Color(0, 0, 0, 255));
            const SpriteLayerList& lLayers = pMode->getDrawLayers();
            // Only the covering mode starts mid-list; within it, the cover's layer starts at the
            // cover's entry and every later layer starts from its head.
            SpriteLayerList::Node* pLayer = bFromCover ? start.pLayer : lLayers.getHead();
            for (; pLayer; pLayer = pLayer->m_pNext) {
                SpriteLayer::Node* pEntry =
                    bFromCover && pLayer == start.pLayer ? start.pEntry : pLayer->m_value->getHead();
                for (; pEntry; pEntry = pEntry->m_pNext) {
                    Sprite* pSprite = pEntry->m_value.get();
                    if (pSprite && pSprite->isVisible() && pSprite->getDrawnImage())
                        drawSprite(pSprite);
                }
            }
        }
        // The cursor is drawn after every mode, at the mouse position.
        if (isCursorDrawn()) {
            int x = 0;
            int y = 0;
            pApp->getMousePosition(&x, &y);
            m_pCursorSprite->setPositionI(x, y);
            drawSprite(m_pCursorSprite.get());
        }
    }
    finishFrame();
}

// The same modes, layers and sprites as the frame's walk, backwards.
bool SDL3DVideoDriverBase::findFrameCover(GameApp* pApp, FrameStart* pStart)
{
    ORN_TRACE();
    // Any masked sprite met while walking back, or a masked cursor, ends the search, so nothing
    // drawn before it is ever skipped.
    if (isCursorDrawn() && m_pCursorSprite->isMasked())
        return false;
    const int nLowest = pApp->getLowestDrawnMode();
    // The walk goes from mode 0 and from each list's tail, that is against drawing order, so the
    // first cover found is the latest one drawn and the most is skipped.
    for (int i = 0; i <= nLowest; ++i) {
        GameMode* pMode = pApp->getMode(i);
        if (!pMode->isLive() || !pMode->isDrawn())
            continue;
        const SpriteLayerList& lLayers = pMode->getDrawLayers();
        for (SpriteLayerList::Node* pLayer = lLayers.getTail(); pLayer; pLayer = pLayer->m_pPrev) {
            for (SpriteLayer::Node* pEntry = pLayer->m_value->getTail(); pEntry; pEntry = pEntry->m_pPrev) {
                Sprite* pSprite = pEntry->m_value.get();
                if (!pSprite || !pSprite->isVisible() || !pSprite->getDrawnImage())
                    continue;
                if (pSprite->isMasked())
                    return false;
                if (coversFrame(pSprite)) {
                    *pStart = FrameStart { i, pLayer, pEntry };
                    return true;
                }
            }
        }
    }
    return false;
}

void SDL3DVideoDriverBase::setCursorImage(const Orn::SmartPtr<Image>& pImage)
{
    ORN_TRACE();
    SDLVideoDriverBase::setCursorImage(pImage);
    // The sprite is built at (0, 0) with z-order 0; drawFrame moves it to the mouse each frame.
    if (m_pCursorImage)
        m_pCursorSprite = new Sprite(Orn::SmartPtr<Image>(m_pCursorImage.get()), 0, 0, 0);
}

void SDL3DVideoDriverBase::preloadImage(Image* pImage)
{
    ORN_TRACE();
    // Images that are not SDL images are ignored.
    if (SDLImage* pSDLImage = dynamic_cast<SDLImage*>(pImage))
        prepareImage(pSDLImage);
}

void SDL3DVideoDriverBase::setBlendMode(int nMode)
{
    // Each setter marks the state dirty only on a real change, so setting the same value again
    // costs no state upload.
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
    // Example: with a reset at frame 10 that made the reset count 3, a set built in frame 10 with
    // count 3 is current, one built in frame 10 with count 2 (before the reset) is stale, and so
    // is one built in frame 9. A set built before its data last changed (nChangedStamp) is stale
    // too.
    if (pTiles->m_nBuiltStamp < 0 || pTiles->m_nBuiltStamp < nChangedStamp)
        return false;
    return pTiles->m_nBuiltStamp > s_nTextureResetStamp
        || (pTiles->m_nBuiltStamp == s_nTextureResetStamp && pTiles->m_nBuiltResets == s_nTextureResets);
}

int SDL3DVideoDriverBase::powerOfTwoAtLeast(int n)
{
    // The smallest power of two not below n: 100 gives 128, 0 and 1 give 1.
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

void SDL3DVideoDriverBase::markBuilt(Drv3DTileData* pTiles)
{
    // Recording the reset count next to the frame is what lets isCurrent order a build against a
    // reset made in the same frame.
    pTiles->m_nBuiltStamp = currentFrame();
    pTiles->m_nBuiltResets = s_nTextureResets;
}

int SDL3DVideoDriverBase::getTileSize(int nLength)
{
    // The cost is the full tiles plus the remainder rounded up to a power of two, and ties go to
    // the larger size. Example for 300: 64 costs 256+64, 128 costs 256+64, 256 costs 256+64, and
    // 512 is past the length, so 256 wins. For 200, 64 costs exactly 200 and 128 costs 256, so 64
    // wins. A length below 64 still gets 64.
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
    // The surface's driver data is made on first use.
    if (!pSurface->getDriverData())
        pSurface->setDriverData(createSurfaceData());
    DrvSurfaceData* pData = pSurface->getDriverData();
    Drv3DTileData* pTiles = pData->getTiles();
    // false tells the caller that nothing was uploaded.
    if (isCurrent(pTiles, pData->getChangedStamp()))
        return false;

    // A colour key is handled like alpha, so its transparent pixels can be cut out of the tiles.
    const bool bAlpha = pSurface->hasAlphaChannel() || pSurface->hasColorKey();
    // Palette pixels are converted for the device; the copy goes at the end.
    Orn::SmartPtr<Surface> pConverted;
    if (pSurface->hasPalette())
        pConverted = pSurface->displayFormat();
    Surface* pSource = pConverted ? pConverted.get() : pSurface;

    // The old textures are released before the arrays are replaced.
    pTiles->releaseTextures();
    const int w = pSurface->getWidth();
    const int h = pSurface->getHeight();
    const int tw = getTileSize(w);
    const int th = getTileSize(h);
    // Example: w = 300 takes tw = 256, so nx = 1, rw = 44 and pw = 64, and the textures cover 320
    // pixels across.
    const int nx = w / tw;
    const int ny = h / th;
    const int rw = w % tw;
    const int rh = h % th;
    const int pw = rw > 0 ? powerOfTwoAtLeast(rw) : 0;
    const int ph = rh > 0 ? powerOfTwoAtLeast(rh) : 0;
    // Tile order is the full grid row by row, then the right-hand strip, then the bottom strip,
    // then the corner: nx = 1, ny = 2 with both remainders gives 2 + 2 + 1 + 1 = 6 tiles.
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
            uploadTile(pTiles, nTile, pData, pSource, c * tw, r * th, (c + 1) * tw < w ? (c + 1) * tw : w,
                (r + 1) * th < h ? (r + 1) * th : h, bAlpha);
    }
    if (rw > 0) {
        for (int r = 0; r < ny; ++r, ++nTile)
            uploadTile(pTiles, nTile, pData, pSource, nx * tw, r * th, w, (r + 1) * th, bAlpha);
    }
    if (rh > 0) {
        for (int c = 0; c < nx; ++c, ++nTile)
            uploadTile(pTiles, nTile, pData, pSource, c * tw, ny * th, (c + 1) * tw, h, bAlpha);
    }
    if (rw > 0 && rh > 0)
        uploadTile(pTiles, nTile, pData, pSource, nx * tw, ny * th, w, h, bAlpha);
    // The set is opaque only when every tile is flagged; tiles skipped for being empty keep flag
    // 0, and a set of no tiles is not opaque.
    pTiles->m_bOpaque = nCount > 0;
    for (int k = 0; k < nCount; ++k)
        pTiles->m_bOpaque = pTiles->m_bOpaque && pTiles->m_pOpaque[k];

    markBuilt(pTiles);
    pSurface->releasePixels();
    return true;
}

void SDL3DVideoDriverBase::uploadTile(Drv3DTileData* pTiles, int nTile, DrvSurfaceData* pData, Surface* pSurface,
    int x0, int y0, int x1, int y1, bool bAlpha)
{
    ORN_TRACE();
    const Rect tile(x0, y0, x1, y1);
    bool bOpaque = true;
    Rect drawn = tile;
    // Without alpha or a key, the drawn part is the whole tile and the tile counts as opaque.
    if (bAlpha) {
        const Rect part = getDrawnPart(pSurface, tile, &bOpaque);
        // With cutting off, opacity is still measured but the drawn part stays the whole tile.
        if (m_bCutTiles)
            drawn = part;
    }
    // Nothing of it can show: its corners and drawn part stay all zeros.
    if (drawn.isEmpty())
        return;
    // Only uploaded tiles get an opacity flag and a texture; the vertex index passed on is the
    // tile's first corner slot.
    pTiles->m_pOpaque[nTile] = bOpaque ? 1 : 0;
    uploadTexture(pTiles, nTile, pData, pSurface, 4 * nTile, x0, y0, x1, y1, bAlpha);
    float* pDrawn = pTiles->m_pDrawn + 4 * nTile;
    pDrawn[0] = static_cast<float>(drawn.getLeft());
    pDrawn[1] = static_cast<float>(drawn.getTop());
    pDrawn[2] = static_cast<float>(drawn.getRight());
    pDrawn[3] = static_cast<float>(drawn.getBottom());
}

void SDL3DVideoDriverBase::setTilesCutToDrawnPart(bool bOn)
{
    ORN_TRACE();
    if (bOn == m_bCutTiles)
        return;
    // Released textures make every tile rebuild on its next use, with drawn parts cut the new way.
    m_bCutTiles = bOn;
    releaseTextures();
}

// The quad's texture coordinates are linear in its positions: u in x, v in
// y. An edge that stays where it was keeps its coordinate as it is.
void SDL3DVideoDriverBase::cutCorners(const Drv3DTileData* pTiles, int nTile, float fLeft, float fTop, float fRight,
    float fBottom, float* pfX, float* pfY, float* pfU, float* pfV)
{
    // Only corners 0, 1 and 3 are read: top-left and top-right give the x and u range, top-left
    // and bottom-left the y and v range.
    const int s = 4 * nTile;
    const float x0 = pTiles->m_pX[s];
    const float x1 = pTiles->m_pX[s + 1];
    const float y0 = pTiles->m_pY[s];
    const float y1 = pTiles->m_pY[s + 3];
    const float u0 = pTiles->m_pU[s];
    const float u1 = pTiles->m_pU[s + 1];
    const float v0 = pTiles->m_pV[s];
    const float v1 = pTiles->m_pV[s + 3];
    // A mirrored quad's first corner is on its right (or bottom) edge.
    const float nx0 = x0 <= x1 ? fLeft : fRight;
    const float nx1 = x0 <= x1 ? fRight : fLeft;
    const float ny0 = y0 <= y1 ? fTop : fBottom;
    const float ny1 = y0 <= y1 ? fBottom : fTop;
    // Example: x from 0 to 64 with u from 0 to 1, cut to a left edge at 16, gives u = 0.25; an
    // unchanged edge keeps its exact coordinate, free of rounding.
    const float nu0 = nx0 == x0 ? u0 : u0 + (u1 - u0) * (nx0 - x0) / (x1 - x0);
    const float nu1 = nx1 == x1 ? u1 : u0 + (u1 - u0) * (nx1 - x0) / (x1 - x0);
    const float nv0 = ny0 == y0 ? v0 : v0 + (v1 - v0) * (ny0 - y0) / (y1 - y0);
    const float nv1 = ny1 == y1 ? v1 : v0 + (v1 - v0) * (ny1 - y0) / (y1 - y0);
    const float afX[4] = { nx0, nx1, nx1, nx0 };
    const float afY[4] = { ny0, ny0, ny1, ny1 };
    const float afU[4] = { nu0, nu1, nu1, nu0 };
    const float afV[4] = { nv0, nv0, nv1, nv1 };
    for (int c = 0; c < 4; ++c) {
        pfX[c] = afX[c];
        pfY[c] = afY[c];
        pfU[c] = afU[c];
        pfV[c] = afV[c];
    }
}

Rect SDL3DVideoDriverBase::getDrawnPart(Surface* pSurface, const Rect& rect, bool* pbOpaque)
{
    ORN_TRACE();
    const SDL_PixelFormat* pFormat = pSurface->getSDLSurface()->format;
    const Uint32 nAlphaMask = pFormat->Amask;
    // A key on a picture with alpha may leave pixels of the key's colour
    // with alpha: only alpha 0 counts as transparent there.
    const bool bKey = nAlphaMask == 0 && pSurface->hasColorKey();
    if (pbOpaque)
        *pbOpaque = true;
    // With neither alpha nor a key, the whole rectangle is drawn and opaque, and the pixels are
    // never locked.
    if (nAlphaMask == 0 && !bKey)
        return rect;
    const Uint32 nKey = pFormat->colorkey;
    // Whether such a pixel is drawn at all depends on how the key is
    // matched; for opacity it counts as a hole either way.
    const Uint32 nColorMask = pFormat->Rmask | pFormat->Gmask | pFormat->Bmask;
    // On a surface with alpha and a key, a pixel whose colour bits equal the key's is not opaque,
    // whatever its alpha.
    const bool bKeyOnAlpha = nAlphaMask != 0 && pSurface->hasColorKey();
    const int nBytes = pFormat->BytesPerPixel;
    const int w = rect.getWidth();
    const int h = rect.getHeight();
    void* pPixels = nullptr;
    int nPitch = 0;
    pSurface->lockRect(rect, &pPixels, &nPitch);
    auto read = [&](const unsigned char* p) {
        Uint32 n = 0;
        // Four-byte pixels are copied straight; other sizes go through readPixelBytes.
        if (nBytes == 4)
            std::memcpy(&n, p, 4);
        else
            n = readPixelBytes(p, nBytes);
        return n;
    };
    auto isShown = [&](const unsigned char* p) {
        const Uint32 n = read(p);
        return bKey ? n != nKey : (n & nAlphaMask) != 0;
    };
    auto isOpaque = [&](const unsigned char* p) {
        const Uint32 n = read(p);
        if (bKey)
            return n != nKey;
        return (n & nAlphaMask) == nAlphaMask && !(bKeyOnAlpha && (n & nColorMask) == (nKey & nColorMask));
    };
    // Without pbOpaque the opacity scan never runs.
    bool bOpaque = pbOpaque != nullptr;
    // Sentinels: nLeft starts past the last column and nRight, nTop and nBottom before the first,
    // so the first shown pixel sets them all.
    int nLeft = w;
    int nRight = -1;
    int nTop = -1;
    int nBottom = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* pRow = static_cast<const unsigned char*>(pPixels) + y * nPitch;
        // Opaque so far: every pixel of the row is looked at until one is
        // not.
        for (int x = 0; bOpaque && x < w; ++x)
            bOpaque = isOpaque(pRow + x * nBytes);
        // Each row is scanned from both ends for its first and last shown pixel; rows with none
        // leave the bounds alone.
        int nFirst = 0;
        while (nFirst < w && !isShown(pRow + nFirst * nBytes))
            ++nFirst;
        if (nFirst == w)
            continue;
        int nLast = w - 1;
        while (nLast > nFirst && !isShown(pRow + nLast * nBytes))
            --nLast;
        nLeft = nFirst < nLeft ? nFirst : nLeft;
        nRight = nLast > nRight ? nLast : nRight;
        if (nTop < 0)
            nTop = y;
        nBottom = y;
    }
    pSurface->unlockRect();
    // An empty rectangle is never reported as opaque.
    if (pbOpaque)
        *pbOpaque = bOpaque && w > 0 && h > 0;
    // No shown pixel at all gives an empty rectangle, and uploadTile then skips the tile.
    if (nTop < 0)
        return Rect();
    const int x0 = rect.getLeft();
    const int y0 = rect.getTop();
    // The bounds grow by one pixel on each side and are clipped to the tile. Example: tile (64,
    // 0)-(128, 64) with shown columns 10..20 in row 5 only gives (73, 4)-(86, 7).
    return Rect(x0 + nLeft - 1, y0 + nTop - 1, x0 + nRight + 2, y0 + nBottom + 2).intersect(rect);
}

void SDL3DVideoDriverBase::prepareImage(SDLImage* pImage)
{
    ORN_TRACE();
    Orn::SmartPtr<Surface> pSurface = pImage->getSurface();
    // An image without a surface is left as it is.
    if (!pSurface)
        return;
    // The surface is built first; a fresh build forces the image to be cut again even if its own
    // stamps look current.
    const bool bChanged = uploadSurface(pSurface.get());
    if (!pImage->getDriverData())
        pImage->setDriverData(createImageData());
    DrvImageData* pData = pImage->getDriverData();
    Drv3DTileData* pTiles = pData->getTiles();
    const Drv3DTileData* pSurfaceTiles = pSurface->getDriverData()->getTiles();
    // Cut from an older build of the surface: its textures are gone.
    if (!bChanged && isCurrent(pTiles, pData->getChangedStamp()) && pTiles->m_nBuildId == pSurfaceTiles->m_nBuildId)
        return;

    // The image's rectangle in surface pixels: its store offset plus its physical size.
    int ix = 0;
    int iy = 0;
    pImage->getStoreOffset(&ix, &iy);
    const int pw = pImage->getPhysicalWidth();
    const int ph = pImage->getPhysicalHeight();
    const float rx0 = static_cast<float>(ix);
    const float ry0 = static_cast<float>(iy);
    const float rx1 = static_cast<float>(ix + pw);
    const float ry1 = static_cast<float>(iy + ph);

    // The image takes the tiles whose drawn part overlaps its rectangle
    // with a positive area: elsewhere in a tile nothing would show.
    auto overlaps = [&](int k) {
        const float* pDrawn = pSurfaceTiles->m_pDrawn + 4 * k;
        // Tiles with an empty drawn part, such as skipped ones whose drawn values are all zero,
        // never overlap.
        return pDrawn[0] < pDrawn[2] && pDrawn[1] < pDrawn[3] && pDrawn[0] < rx1 && pDrawn[2] > rx0 && pDrawn[1] < ry1
            && pDrawn[3] > ry0;
    };
    int nCount = 0;
    for (int k = 0; k < pSurfaceTiles->m_nCount; ++k) {
        if (overlaps(k))
            ++nCount;
    }
    // The image's old tiles are released before the arrays are replaced.
    pTiles->releaseTextures();
    pTiles->allocate(nCount);
    // The surface's tiles do not overlap: the image is opaque when its
    // opaque ones cover all of its rectangle.
    double fOpaqueArea = 0.0;
    // The area uses each opaque tile's full quad, not its drawn part. Example: a 100x50 image
    // across two opaque tiles, 64 and 36 pixels of it wide, sums 3200 + 1800 = 5000 = 100 x 50, so
    // it is opaque.
    for (int k = 0; k < pSurfaceTiles->m_nCount; ++k) {
        if (!pSurfaceTiles->m_pOpaque[k])
            continue;
        const int s = 4 * k;
        const float fWidth = std::min(pSurfaceTiles->m_pX[s + 2], rx1) - std::max(pSurfaceTiles->m_pX[s], rx0);
        const float fHeight = std::min(pSurfaceTiles->m_pY[s + 2], ry1) - std::max(pSurfaceTiles->m_pY[s], ry0);
        if (fWidth > 0.0f && fHeight > 0.0f)
            fOpaqueArea += static_cast<double>(fWidth) * static_cast<double>(fHeight);
    }
    pTiles->m_bOpaque = pw > 0 && ph > 0 && fOpaqueArea == static_cast<double>(pw) * static_cast<double>(ph);

    bool bFlipH = false;
    bool bFlipV = false;
    pImage->getPendingFlips(&bFlipH, &bFlipV);
    // Positions are divided by the scale: at f = 2, a point 40 surface pixels into the image lands
    // at 20.
    const float f = pImage->getScale();
    // Surface pixels to the image's own positions. Pending mirroring is
    // drawn, not carried out on the pixels.
    auto place = [&](float& x, float& y) {
        x -= rx0;
        y -= ry0;
        // Mirroring sends x to pw - x (30 becomes 70 when pw = 100), which turns the quad around
        // so its first corner lies on the right.
        if (bFlipH)
            x = static_cast<float>(pw) - x;
        if (bFlipV)
            y = static_cast<float>(ph) - y;
        if (f != 1.0f) {
            x /= f;
            y /= f;
        }
    };
    int j = 0;
    for (int k = 0; k < pSurfaceTiles->m_nCount; ++k) {
        if (!overlaps(k))
            continue;
        const int s = 4 * k;
        const float x0 = pSurfaceTiles->m_pX[s];
        const float y0 = pSurfaceTiles->m_pY[s];
        const float x1 = pSurfaceTiles->m_pX[s + 2];
        const float y1 = pSurfaceTiles->m_pY[s + 2];
        // The image's tile draws with the surface tile's own texture; no pixels are copied.
        pTiles->shareTexture(j, const_cast<Drv3DTileData*>(pSurfaceTiles), k);
        pTiles->m_pOpaque[j] = pSurfaceTiles->m_pOpaque[k];
        const int d = 4 * j;
        // The surface tile's corners are cut to the part inside the image's rectangle, with
        // texture coordinates moved to match, before being placed in image space.
        cutCorners(pSurfaceTiles, k, x0 > rx0 ? x0 : rx0, y0 > ry0 ? y0 : ry0, x1 < rx1 ? x1 : rx1, y1 < ry1 ? y1 : ry1,
            pTiles->m_pX + d, pTiles->m_pY + d, pTiles->m_pU + d, pTiles->m_pV + d);
        for (int c = 0; c < 4; ++c)
            place(pTiles->m_pX[d + c], pTiles->m_pY[d + c]);
        const float* pFrom = pSurfaceTiles->m_pDrawn + s;
        float dx0 = pFrom[0] > rx0 ? pFrom[0] : rx0;
        float dy0 = pFrom[1] > ry0 ? pFrom[1] : ry0;
        float dx1 = pFrom[2] < rx1 ? pFrom[2] : rx1;
        float dy1 = pFrom[3] < ry1 ? pFrom[3] : ry1;
        place(dx0, dy0);
        place(dx1, dy1);
        float* pDrawn = pTiles->m_pDrawn + d;
        // A flip can swap the drawn part's edges, so they are put back in left-top-right-bottom
        // order.
        pDrawn[0] = dx0 < dx1 ? dx0 : dx1;
        pDrawn[1] = dy0 < dy1 ? dy0 : dy1;
        pDrawn[2] = dx0 < dx1 ? dx1 : dx0;
        pDrawn[3] = dy0 < dy1 ? dy1 : dy0;
        ++j;
    }
    // Taking the surface's build id is what lets the next call notice a rebuild of the surface and
    // cut the image again.
    pTiles->m_nBuildId = pSurfaceTiles->m_nBuildId;
    markBuilt(pTiles);
}
