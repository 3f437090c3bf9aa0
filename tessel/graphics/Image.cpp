// The platform-independent half of Image: geometry, insertion point, copy on
// write, lazy mirroring, transparency tests, pixel edits and blit clipping.
#include "tessel/graphics/Image.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/graphics/ImageFactory.h"
#include "tessel/graphics/PixelLock.h"

#include <algorithm>

namespace {

// Index 0 is red and 1 is green; every other index, negative ones included, gives blue.
std::uint8_t channelOf(const Color& c, int nIndex)
{
    switch (nIndex) {
    case 0:
        return c.r;
    case 1:
        return c.g;
    default:
        return c.b;
    }
}

// The pair getters' optional out-parameters: a null one is passed over.
template <class T> void givePair(T* pFirst, T first, T* pSecond, T second)
{
    if (pFirst)
        *pFirst = first;
    if (pSecond)
        *pSecond = second;
}

} // namespace

Image::Image()
    : m_nPhysWidth(0),
      m_nPhysHeight(0),
      m_nHotX(0),
      m_nHotY(0),
      m_nStoreX(0),
      m_nStoreY(0),
      m_nOffsetX(0),
      m_nOffsetY(0),
      m_nWidth(0),
      m_nHeight(0),
      m_bShared(false),
      m_bPendingHFlip(false),
      m_bPendingVFlip(false),
      m_nShapeCellSize(0),
      m_nShapeAlphaThreshold(0),
      m_fShapeSolidity(0.0f)
{
}

Image::~Image()
{
    ORN_TRACE();
    // The cached hit mask is let go here; the smart pointer's owners decide whether it outlives
    // the image.
    m_pCollisionShape.release();
}

ImageFactory* Image::getFactory()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    IPlatform* pPlatform = pApp ? pApp->getPlatform() : nullptr;
    ImageFactory* pFactory = pPlatform ? pPlatform->getImageFactory() : nullptr;
    // Any missing link (no app, no platform, or no factory) ends in this fatal exception, so
    // images can't be made before the platform exists.
    if (!pFactory)
        ORN_THROW(Orn::FatalErrorException, "No image factory: images can only be made once the platform is set up");
    return pFactory;
}

Orn::SmartPtr<Image> Image::getCached(const char* pszName)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (!pApp)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Cannot load image '%s': the application does not exist yet", pszName).getBuffer());
    return pApp->getImage(pszName);
}

void Image::blit(Image* pSrc, int x, int y)
{
    ORN_TRACE();
    // The source rectangle spans the source's virtual size, not just its stored pixels; clipBlit
    // trims it later.
    blitRect(pSrc, Rect(0, 0, pSrc->getWidth(), pSrc->getHeight()), x, y);
}

void Image::copy(Image* pSrc, int x, int y)
{
    ORN_TRACE();
    copyRect(pSrc, Rect(0, 0, pSrc->getWidth(), pSrc->getHeight()), x, y);
}

void Image::onGeometryChanged() {}

void Image::onPixelsChanged()
{
    ORN_TRACE();
    // The default geometry hook does nothing, but a pixel change always invalidates the cached hit
    // mask.
    dropCollisionShape();
}

void Image::getSize(int* pnWidth, int* pnHeight) const { givePair(pnWidth, m_nWidth, pnHeight, m_nHeight); }

void Image::getPhysicalSize(int* pnWidth, int* pnHeight) const
{
    givePair(pnWidth, m_nPhysWidth, pnHeight, m_nPhysHeight);
}

void Image::getPhysicalOffset(int* pnX, int* pnY) const { givePair(pnX, m_nOffsetX, pnY, m_nOffsetY); }

void Image::getStoreOffset(int* pnX, int* pnY) const { givePair(pnX, m_nStoreX, pnY, m_nStoreY); }

void Image::getPendingFlips(bool* pbHorizontal, bool* pbVertical) const
{
    givePair(pbHorizontal, m_bPendingHFlip, pbVertical, m_bPendingVFlip);
}

void Image::setVirtualRect(int x, int y, int w, int h)
{
    m_nOffsetX = x;
    m_nOffsetY = y;
    m_nWidth = w;
    m_nHeight = h;
}

// The virtual canvas relative to the hot spot. Example: size 32 × 16, hot spot (16, 8) → (-16, -8,
// 16, 8).
Rect Image::getBounds() const { return Rect(-m_nHotX, -m_nHotY, m_nWidth - m_nHotX, m_nHeight - m_nHotY); }

Rect Image::getPhysicalBounds() const
{
    // Example: offset (4, 2), stored 20 × 10, hot spot (16, 8) → (-12, -6, 8, 4).
    int nLeft = m_nOffsetX - m_nHotX;
    int nTop = m_nOffsetY - m_nHotY;
    return Rect(nLeft, nTop, nLeft + m_nPhysWidth, nTop + m_nPhysHeight);
}

void Image::getHotSpot(int* pnX, int* pnY) const
{
    if (pnX)
        *pnX = m_nHotX;
    if (pnY)
        *pnY = m_nHotY;
}

void Image::setHotSpot(int x, int y)
{
    m_nHotX = x;
    m_nHotY = y;
}

void Image::setHotSpot(const Point& p)
{
    m_nHotX = static_cast<int>(p.x);
    m_nHotY = static_cast<int>(p.y);
}

void Image::alignHotSpot(int nFlags)
{
    ORN_TRACE();
    Rect r(0, 0, m_nWidth, m_nHeight);
    // Any flag value at or above HOT_SPOT_OF_PIXELS aligns to the stored pixels instead of the
    // whole canvas.
    if (nFlags >= HOT_SPOT_OF_PIXELS)
        r = Rect(m_nOffsetX, m_nOffsetY, m_nOffsetX + m_nPhysWidth, m_nOffsetY + m_nPhysHeight);
    int x = r.getLeft();
    // Right wins over horizontal centre and picks the last pixel column. Example: width 32 gives
    // 31 for right and 16 for centre.
    if (nFlags & HOT_SPOT_RIGHT)
        x = r.getRight() - 1;
    else if (nFlags & HOT_SPOT_HCENTER)
        x = r.getLeft() + r.getWidth() / 2;
    int y = r.getTop();
    if (nFlags & HOT_SPOT_BOTTOM)
        y = r.getBottom() - 1;
    else if (nFlags & HOT_SPOT_VCENTER)
        y = r.getTop() + r.getHeight() / 2;
    setHotSpot(x, y);
}

void Image::hflip()
{
    ORN_TRACE();
    mirrorPending(m_bPendingHFlip, m_nHotX, m_nOffsetX, m_nWidth, m_nPhysWidth);
}

void Image::vflip()
{
    ORN_TRACE();
    mirrorPending(m_bPendingVFlip, m_nHotY, m_nOffsetY, m_nHeight, m_nPhysHeight);
}

void Image::mirrorPending(bool& bPending, int& nHot, int& nOffset, int nSize, int nPhysSize)
{
    ORN_TRACE();
    // No pixel moves yet; only the flag toggles, and applyPending does the real flip before any
    // write.
    bPending = !bPending;
    // Example: virtual width 32, stored width 20, offset 4, hot 10 → offset 8, hot 22; a second
    // flip gives back 4 and 10.
    nHot = nSize - nHot;
    nOffset = nSize - nPhysSize - nOffset;
    // The cached hit mask holds the pixels as they were before the mirroring.
    dropCollisionShape();
    onGeometryChanged();
}

void Image::unshareIfNeeded()
{
    ORN_TRACE();
    // Copy on write: a sub-image sharing its source's store gets its own copy once, just before
    // its first change.
    if (m_bShared) {
        unshare();
        m_bShared = false;
    }
}

void Image::applyPending()
{
    ORN_TRACE();
    // Unsharing comes first so the flips below change our own pixels and never the source's.
    unshareIfNeeded();
    if (m_bPendingHFlip) {
        flipHorizontal();
        m_bPendingHFlip = false;
    }
    if (m_bPendingVFlip) {
        flipVertical();
        m_bPendingVFlip = false;
    }
}

Orn::SmartPtr<Image> Image::getSubImage(int x, int y, int w, int h, bool bCopy)
{
    ORN_TRACE();
    // The bare image comes from the factory and takes its pixels from initSubImage; bCopy makes it
    // copy them at once instead of at the first write.
    Orn::SmartPtr<Image> pSub(getFactory()->createEmpty());
    pSub->initSubImage(this, x, y, w, h);
    if (bCopy)
        pSub->unshareIfNeeded();
    return pSub;
}

Orn::SmartPtr<Image> Image::getSubImage(const Rect& rect, bool bCopy)
{
    ORN_TRACE();
    return getSubImage(rect.getLeft(), rect.getTop(), rect.getWidth(), rect.getHeight(), bCopy);
}

Orn::SmartPtr<Image> Image::clone(bool bCopy)
{
    ORN_TRACE();
    // Carrying the hit mask and its three key values lets findCollisionShape hit on the clone
    // without rebuilding.
    Orn::SmartPtr<Image> pClone = getSubImage(0, 0, m_nWidth, m_nHeight, bCopy);
    pClone->setHotSpot(m_nHotX, m_nHotY);
    pClone->m_sName = m_sName;
    pClone->m_pCollisionShape = m_pCollisionShape;
    pClone->m_nShapeCellSize = m_nShapeCellSize;
    pClone->m_nShapeAlphaThreshold = m_nShapeAlphaThreshold;
    pClone->m_fShapeSolidity = m_fShapeSolidity;
    return pClone;
}

void Image::initSubImage(Image* pSrc, int x, int y, int w, int h)
{
    ORN_TRACE();
    ORN_ASSERT(pSrc);
    Rect d(pSrc->m_nOffsetX, pSrc->m_nOffsetY, pSrc->m_nOffsetX + pSrc->m_nPhysWidth,
        pSrc->m_nOffsetY + pSrc->m_nPhysHeight);
    // Example: source offset (4, 2), stored 20 × 10, request (0, 0, 10, 10): d is (4, 2, 24, 12),
    // r clamps to (4, 2, 10, 10) and translates to (0, 0, 6, 8).
    Rect r(x, y, x + w, y + h, true);
    r.clampTo(d);
    r.translate(-pSrc->m_nOffsetX, -pSrc->m_nOffsetY);
    sharePixels(pSrc);
    // While src's mirroring is still pending its store holds the pixels
    // unmirrored, so the part we show sits at the mirrored place in it; the
    // copied pending flip then mirrors that part back.
    int nStoreLeft = pSrc->m_bPendingHFlip ? pSrc->m_nPhysWidth - r.getRight() : r.getLeft();
    int nStoreTop = pSrc->m_bPendingVFlip ? pSrc->m_nPhysHeight - r.getBottom() : r.getTop();
    m_nStoreX = pSrc->m_nStoreX + nStoreLeft;
    m_nStoreY = pSrc->m_nStoreY + nStoreTop;
    m_nPhysWidth = r.getWidth();
    m_nPhysHeight = r.getHeight();
    // An empty overlap in either direction empties both, so the sub-image stores nothing.
    if (m_nPhysWidth == 0 || m_nPhysHeight == 0)
        m_nPhysWidth = m_nPhysHeight = 0;
    // The hot spot restarts at the corner; clone puts the source's back.
    m_nHotX = m_nHotY = 0;
    // Marked shared so the first write copies the store.
    m_bShared = true;
    m_bPendingHFlip = pSrc->m_bPendingHFlip;
    m_bPendingVFlip = pSrc->m_bPendingVFlip;
    // Continuing the example: the offset becomes (0 + 4 - 0, 0 + 2 - 0) = (4, 2), so 6 × 8 stored
    // pixels sit at (4, 2) on a 10 × 10 canvas.
    setVirtualRect(r.getLeft() + pSrc->m_nOffsetX - x, r.getTop() + pSrc->m_nOffsetY - y, w, h);
    copyKeyAndAlphaFrom(pSrc);
}

void Image::copyGeometryFrom(Image* pSrc)
{
    ORN_TRACE();
    copyKeyAndAlphaFrom(pSrc);
    m_nHotX = pSrc->m_nHotX;
    m_nHotY = pSrc->m_nHotY;
    // Only hot spot, offset and virtual size are copied; the stored size stays as it is.
    setVirtualRect(pSrc->m_nOffsetX, pSrc->m_nOffsetY, pSrc->m_nWidth, pSrc->m_nHeight);
}

void Image::copyKeyAndAlphaFrom(Image* pSrc)
{
    ORN_TRACE();
    setSurfaceAlpha(pSrc->getSurfaceAlpha());
    // When the source has no key, our own key, if any, is kept.
    if (pSrc->hasColorKey()) {
        Color key;
        pSrc->getColorKey(&key);
        setColorKey(key);
    }
}

void Image::readPixel(Color* pColor, int x, int y)
{
    // The coordinates are in the displayed stored layout and are mapped into the still unmirrored
    // store. Example: stored width 20, x 3 reads column 16.
    if (m_bPendingHFlip)
        x = m_nPhysWidth - 1 - x;
    if (m_bPendingVFlip)
        y = m_nPhysHeight - 1 - y;
    getPixel(pColor, x, y);
}

bool Image::isTransparent(int x, int y, int nAlphaThreshold)
{
    ORN_TRACE();
    int px = x - m_nOffsetX;
    int py = y - m_nOffsetY;
    // Takes virtual coordinates; anything outside the stored pixels counts as transparent.
    if (px < 0 || py < 0 || px >= m_nPhysWidth || py >= m_nPhysHeight)
        return true;
    // With neither alpha nor a key, every stored pixel is opaque, and no lock is needed.
    if (!hasAlpha() && !hasColorKey())
        return false;
    PixelLock lockGuard(this);
    return isPixelTransparent(px, py, nAlphaThreshold);
}

bool Image::isTransparent(const Point& p, int nAlphaThreshold)
{
    return isTransparent(static_cast<int>(p.x), static_cast<int>(p.y), nAlphaThreshold);
}

bool Image::isPixelTransparent(int x, int y, int nAlphaThreshold)
{
    ORN_TRACE();
    // Alpha wins over a color key; a pixel is transparent when its alpha is at or below the
    // threshold, so threshold 0 passes only fully clear pixels.
    if (hasAlpha()) {
        Color c;
        readPixel(&c, x, y);
        return c.a <= nAlphaThreshold;
    }
    if (hasColorKey()) {
        Color c, key;
        readPixel(&c, x, y);
        getColorKey(&key);
        return c == key;
    }
    return false;
}

bool Image::isRowTransparent(int y, int nAlphaThreshold)
{
    ORN_TRACE();
    // One lock covers the whole line; x and y here are stored-pixel coordinates, with no offset
    // applied.
    PixelLock lockGuard(this);
    return isLineTransparent(0, y, 1, 0, m_nPhysWidth, nAlphaThreshold);
}

bool Image::isColumnTransparent(int x, int nAlphaThreshold)
{
    ORN_TRACE();
    PixelLock lockGuard(this);
    return isLineTransparent(x, 0, 0, 1, m_nPhysHeight, nAlphaThreshold);
}

// x1 is exclusive and x1 <= x0 gives true; the threshold is fixed at exact zero, and unlike
// isRowTransparent no lock is taken here.
bool Image::isRowSpanClear(int y, int x0, int x1) { return isSpanClear(x0, y, 1, 0, x1 - x0); }

bool Image::isColumnSpanClear(int x, int y0, int y1) { return isSpanClear(x, y0, 0, 1, y1 - y0); }

bool Image::isLineTransparent(int x, int y, int dx, int dy, int nCount, int nAlphaThreshold)
{
    ORN_TRACE();
    for (int i = 0; i < nCount; ++i, x += dx, y += dy) {
        if (!isPixelTransparent(x, y, nAlphaThreshold))
            return false;
    }
    return true;
}

bool Image::isSpanClear(int x, int y, int dx, int dy, int nCount)
{
    ORN_TRACE();
    bool bAlpha = hasAlpha();
    Color key;
    if (!bAlpha)
        getColorKey(&key);
    for (int i = 0; i < nCount; ++i, x += dx, y += dy) {
        Color c;
        readPixel(&c, x, y);
        // With alpha, only alpha 0 is clear; without it, only the exact key color is.
        if (bAlpha ? c.a != 0 : c != key)
            return false;
    }
    return true;
}

Color Image::getColorAt(int x, int y)
{
    ORN_TRACE();
    int px = x - m_nOffsetX;
    int py = y - m_nOffsetY;
    if (px < 0 || py < 0 || px >= m_nPhysWidth || py >= m_nPhysHeight)
        return Color(0, 0, 0, 255);
    Color c;
    PixelLock lockGuard(this);
    readPixel(&c, px, py);
    return c;
}

void Image::setColorAt(int x, int y, Color color)
{
    ORN_TRACE();
    int px = x - m_nOffsetX;
    int py = y - m_nOffsetY;
    if (px < 0 || py < 0 || px >= m_nPhysWidth || py >= m_nPhysHeight)
        return;
    // Unshare first so the source is untouched, and perform the pending flips so setPixel
    // addresses the displayed layout directly.
    applyPending();
    {
        PixelLock lockGuard(this);
        setPixel(px, py, color);
    }
    // A cached hit mask no longer matches the pixels.
    dropCollisionShape();
}

// Every stored pixel is visited once after the pending flips are done, so raw getPixel matches the
// display; a pixel is written back only when the callback returns true.
template <class Change> void Image::changePixels(Change fnChange)
{
    ORN_TRACE();
    applyPending();
    {
        PixelLock lockGuard(this);
        for (int y = 0; y < m_nPhysHeight; ++y) {
            for (int x = 0; x < m_nPhysWidth; ++x) {
                Color c;
                getPixel(&c, x, y);
                if (fnChange(c))
                    setPixel(x, y, c);
            }
        }
    }
    onPixelsChanged();
}

void Image::remapChannels(int i, int j, int k)
{
    ORN_TRACE();
    // Example: (2, 1, 0) swaps red and blue; alpha is always kept.
    changePixels([i, j, k](Color& c) {
        c = Color(channelOf(c, i), channelOf(c, j), channelOf(c, k), c.a);
        return true;
    });
}

void Image::multiplyColor(Color m)
{
    ORN_TRACE();
    // The factors work in 256ths. Example: red 200 times factor 255 gives 199, and factor 128
    // halves it.
    changePixels([m](Color& c) {
        c = Color(static_cast<std::uint8_t>((c.r * m.r) >> 8), static_cast<std::uint8_t>((c.g * m.g) >> 8),
            static_cast<std::uint8_t>((c.b * m.b) >> 8), c.a);
        return true;
    });
}

void Image::multiplyAlpha(int nFactor)
{
    ORN_TRACE();
    // 255 returns early as no change, although the formula would lower alpha slightly.
    if (nFactor == 255)
        return;
    // Beyond 65536 every visible pixel is opaque anyway; limited so the
    // product stays in range.
    const int nClamped = nFactor < 0 ? 0 : (nFactor > 65536 ? 65536 : nFactor);
    changePixels([nClamped](Color& c) {
        // Fully clear pixels stay clear and are not rewritten. Example: alpha 200 with factor 128
        // gives 100, with factor 512 gives 400, capped at 255.
        if (c.a == 0)
            return false;
        const int nAlpha = (c.a * nClamped) >> 8;
        c.a = static_cast<std::uint8_t>(nAlpha > 255 ? 255 : nAlpha);
        return true;
    });
}

void Image::applyMask(Image* pMask, int nMode)
{
    ORN_TRACE();
    ORN_ASSERT(pMask);
    applyPending();
    // Converted first so the alpha written below is kept.
    if (!hasAlpha())
        convertToAlphaFormat();
    bool bMaskAlpha = pMask->hasAlpha();
    // Both images are read at the same stored-pixel coordinates; only the
    // part both of them store is walked.
    int nWidth = std::min(m_nPhysWidth, pMask->m_nPhysWidth);
    int nHeight = std::min(m_nPhysHeight, pMask->m_nPhysHeight);
    {
        PixelLock lockGuard(this);
        PixelLock maskLockGuard(pMask);
        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                Color m;
                pMask->readPixel(&m, x, y);
                // The mask's alpha is used when the mask has one, otherwise its red channel.
                int nValue = bMaskAlpha ? m.a : m.r;
                Color c;
                getPixel(&c, x, y);
                // Mode 0 sets alpha to the mask value, mode 1 scales it in 256ths, and any other
                // mode leaves every pixel as it was.
                if (nMode == 0)
                    c.a = static_cast<std::uint8_t>(nValue);
                else if (nMode == 1)
                    c.a = static_cast<std::uint8_t>((c.a * nValue) >> 8);
                else
                    continue;
                setPixel(x, y, c);
            }
        }
    }
    // The alphas changed, and with them what the hit mask was built from.
    dropCollisionShape();
    // Here the geometry hook is called, not onPixelsChanged; the mask is dropped explicitly just
    // above.
    onGeometryChanged();
}

Orn::SmartPtr<Image> Image::alphaToGrey()
{
    ORN_TRACE();
    // The grey image has the stored size only; offset and hot spot are not carried over.
    Orn::SmartPtr<Image> pGrey(getFactory()->createImage(m_nPhysWidth, m_nPhysHeight, 0));
    PixelLock lockGuard(this);
    PixelLock greyLockGuard(pGrey.get());
    for (int y = 0; y < m_nPhysHeight; ++y) {
        for (int x = 0; x < m_nPhysWidth; ++x) {
            Color c;
            readPixel(&c, x, y);
            // Each alpha becomes an opaque grey level, read through readPixel so pending flips
            // count.
            pGrey->setPixel(x, y, Color(c.a, c.a, c.a, 255));
        }
    }
    return pGrey;
}

void Image::drawImage(Image* pSrc, int x, int y)
{
    ORN_TRACE();
    drawImageRect(pSrc, Rect(0, 0, pSrc->getWidth(), pSrc->getHeight()), x, y);
}

void Image::drawImageRect(Image* pSrc, const Rect& srcRect, int x, int y)
{
    ORN_TRACE();
    // Blending happens only when both images have alpha; otherwise it is a plain blitRect.
    if (hasAlpha() && pSrc->hasAlpha())
        blendRect(pSrc, srcRect.getLeft(), srcRect.getTop(), srcRect.getWidth(), srcRect.getHeight(), x, y);
    else
        blitRect(pSrc, srcRect, x, y);
}

// On entry the source rectangle is in source virtual coordinates and the target in ours; on
// success everything is rewritten in stored-pixel coordinates and clipped on both sides. It
// returns false when nothing is left to draw.
bool Image::clipBlit(Image* pSrcImage, int* pnSrcX, int* pnSrcY, int* pnWidth, int* pnHeight, int* pnX, int* pnY)
{
    ORN_TRACE();
    // Both images' pending flips are performed so stored coordinates match the displayed ones.
    applyPending();
    pSrcImage->applyPending();

    // The wanted source rectangle in the source's stored-pixel coordinates.
    Rect rSrc(*pnSrcX, *pnSrcY, *pnSrcX + *pnWidth, *pnSrcY + *pnHeight, true);
    rSrc.translate(-pSrcImage->m_nOffsetX, -pSrcImage->m_nOffsetY);
    Rect rSrcData(0, 0, pSrcImage->m_nPhysWidth, pSrcImage->m_nPhysHeight);
    if (!rSrc.intersects(rSrcData))
        return false;
    Rect rSrcPhys = rSrc.intersect(rSrcData);
    // The target moves by whatever was trimmed off the source's top-left. Example: source offset
    // (4, 2), request (0, 0) 10 × 10 at (50, 50): rSrc (-4, -2, 6, 8) becomes (0, 0, 6, 8), target
    // (54, 52).
    int x = *pnX + rSrcPhys.getLeft() - rSrc.getLeft();
    int y = *pnY + rSrcPhys.getTop() - rSrc.getTop();
    int nSrcX = rSrcPhys.getLeft();
    int nSrcY = rSrcPhys.getTop();
    int nW = rSrcPhys.getWidth();
    int nH = rSrcPhys.getHeight();
    ORN_ASSERT(rSrcPhys.getLeft() >= rSrc.getLeft());
    ORN_ASSERT(rSrcPhys.getTop() >= rSrc.getTop());
    ORN_ASSERT(rSrcPhys.getLeft() + nW <= rSrcData.getRight());
    ORN_ASSERT(rSrcPhys.getTop() + nH <= rSrcData.getBottom());

    // The target, clipped to our canvas.
    Rect rDst(x, y, x + nW, y + nH);
    Rect rDstVirt(0, 0, m_nWidth, m_nHeight);
    if (!rDst.intersects(rDstVirt))
        return false;
    Rect rClipped = rDst.intersect(rDstVirt);
    // Clipping the target shifts the source start by the same amount. Example: target x -3 gives
    // dx 3.
    int dx = rClipped.getLeft() - rDst.getLeft();
    int dy = rClipped.getTop() - rDst.getTop();
    x += dx;
    y += dy;
    nSrcX += dx;
    nSrcY += dy;
    nW = rClipped.getWidth();
    nH = rClipped.getHeight();
    rDst = Rect(x, y, x + nW, y + nH);
    ORN_ASSERT(rDst.intersect(rDstVirt) == rDst);

    // Our stored pixels grow to take the drawing, so drawing into a trimmed
    // or empty image loses nothing.
    Rect rStored(m_nOffsetX, m_nOffsetY, m_nOffsetX + m_nPhysWidth, m_nOffsetY + m_nPhysHeight);
    // Example: stored (4, 2, 24, 12) and rDst (20, 10, 30, 14) join to (4, 2, 30, 14), which is
    // handed to setDataRect.
    if (rStored.intersect(rDst) != rDst) {
        if (rStored.isEmpty())
            rStored = rDst;
        else
            rStored.unite(rDst);
        setDataRect(rStored.getLeft(), rStored.getTop(), rStored.getWidth(), rStored.getHeight());
    }

    *pnX = rDst.getLeft() - m_nOffsetX;
    *pnY = rDst.getTop() - m_nOffsetY;
    *pnSrcX = nSrcX;
    *pnSrcY = nSrcY;
    *pnWidth = nW;
    *pnHeight = nH;
    return true;
}

// Source over destination with integer weights. The destination keeps
// weight da, but never more than what the source leaves over (255 - sa), so
// the two weights never sum past 255: the result's alpha is sa + that
// lowered da, and an opaque destination stays opaque. Callers skip source
// pixels with alpha 0; an all-zero pair divides by 1.
Color Image::blendPixel(const Color& dst, const Color& src)
{
    int sa = src.a;
    int v = dst.a;
    if (v > 255 - sa)
        v = 255 - sa;
    // Example: dst (0, 0, 255, 255) under src (255, 0, 0, 128): v is 127 and n is 255, giving
    // (128, 0, 127, 255).
    int n = std::max(sa + v, 1);
    return Color(static_cast<std::uint8_t>((dst.r * v + src.r * sa) / n),
        static_cast<std::uint8_t>((dst.g * v + src.g * sa) / n),
        static_cast<std::uint8_t>((dst.b * v + src.b * sa) / n), static_cast<std::uint8_t>(std::min(n, 255)));
}

Orn::SmartPtr<Orn::RefCountedObject> Image::findCollisionShape(int nCellSize, int nAlphaThreshold,
    float fSolidity) const
{
    // A hit needs all three parameters equal, the solidity by exact float equality; anything else
    // gives a null pointer.
    if (m_pCollisionShape && m_nShapeCellSize == nCellSize && m_nShapeAlphaThreshold == nAlphaThreshold
        && m_fShapeSolidity == fSolidity)
        return m_pCollisionShape;
    return Orn::SmartPtr<Orn::RefCountedObject>();
}

void Image::storeCollisionShape(const Orn::SmartPtr<Orn::RefCountedObject>& pShape, int nCellSize, int nAlphaThreshold,
    float fSolidity)
{
    // Any earlier shape is replaced along with its key values.
    m_pCollisionShape = pShape;
    m_nShapeCellSize = nCellSize;
    m_nShapeAlphaThreshold = nAlphaThreshold;
    m_fShapeSolidity = fSolidity;
}

// Only the pointer is cleared; the stored key values stay but cannot match without a shape.
void Image::dropCollisionShape() { m_pCollisionShape.release(); }
