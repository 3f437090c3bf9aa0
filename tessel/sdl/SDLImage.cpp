// SDLImage: the engine's Image over a rectangle of a shared Surface; blits
// and copies through SDL, per-pixel blends, flips, trims, sub-image copies.
#include "tessel/sdl/SDLImage.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/DrvImageData.h"
#include "tessel/sdl/Surface.h"

#include <SDL.h>

using Orn::SmartPtr;
using Orn::String;

namespace {

// Brackets pixel access so that a throw unlocks.
class ImageLock {
public:
    // Each lock call raises the image's lock depth and each unlock lowers it, so guards nest;
    // blendRect puts one on each image, even when both are the same image.
    explicit ImageLock(Image* pImage) : m_pImage(pImage) { m_pImage->lock(); }
    ~ImageLock() { m_pImage->unlock(); }
    ImageLock(const ImageLock&) = delete;
    ImageLock& operator=(const ImageLock&) = delete;

private:
    Image* m_pImage;
};

// Flags 0 asks for a plain surface whose channel layout is given by the format's masks; SDL
// returns null on failure, and both callers turn that into a FatalErrorException.
SDL_Surface* createSurface(const ImageFormat& format, int nWidth, int nHeight)
{
    return SDL_CreateRGBSurface(0, nWidth, nHeight, format.m_nBitsPerPixel, format.m_nRedMask, format.m_nGreenMask,
        format.m_nBlueMask, format.m_nAlphaMask);
}

// 32-bit pixels with 8-bit channels and an alpha channel: what the blend's
// fast path reads and writes by shifts instead of SDL's format calls.
bool isPlain32(const SDL_PixelFormat* pFormat)
{
    // Zero loss keeps 8 bits in each of the four channels, and four 8-bit masks fill the 32 bits,
    // so every channel takes exactly one whole byte.
    return pFormat && pFormat->BytesPerPixel == 4 && pFormat->Amask && !pFormat->Rloss && !pFormat->Gloss
        && !pFormat->Bloss && !pFormat->Aloss;
}

// The byte of a pixel each channel of a plain 32-bit format sits in.
struct ChannelBytes {
    explicit ChannelBytes(const SDL_PixelFormat* pFormat)
        : r(byteOf(pFormat->Rshift)), g(byteOf(pFormat->Gshift)), b(byteOf(pFormat->Bshift)), a(byteOf(pFormat->Ashift))
    {
    }
    // Turns a channel's bit shift in the pixel value into its byte's offset in memory. On a
    // little-endian machine the first byte of 1 is set, so shift 16 gives byte 2; on a big-endian
    // machine shift 16 gives 3 - 2 = 1.
    static int byteOf(int nShift)
    {
        const Uint32 nOne = 1;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&nOne);
        return p[0] ? nShift / 8 : 3 - nShift / 8;
    }
    // Byte offsets, 0 to 3, within one 4-byte pixel.
    const int r, g, b, a;
};

// Image::blendPixel over w x h pixels of two plain 32-bit stores. Where the
// source is opaque or the target fully transparent the blend gives the
// source pixel itself, so those pixels are only reordered.
// Kept out of line: its loop needs the registers to itself.
__attribute__((noinline)) void blendPlain32(const unsigned char* pSrcRow, int nSrcPitch,
    const SDL_PixelFormat* pSrcFormat, unsigned char* pDstRow, int nDstPitch, const SDL_PixelFormat* pDstFormat, int w,
    int h)
{
    const ChannelBytes src(pSrcFormat);
    const ChannelBytes dst(pDstFormat);
    const int sr = src.r, sg = src.g, sb = src.b, sa = src.a;
    const int dr = dst.r, dg = dst.g, db = dst.b, da = dst.a;
    // Rows advance by each store's pitch rather than w * 4, because both pointers address
    // rectangles inside larger surfaces.
    for (int j = 0; j < h; ++j, pSrcRow += nSrcPitch, pDstRow += nDstPitch) {
        const unsigned char* pS = pSrcRow;
        unsigned char* pD = pDstRow;
        for (int i = 0; i < w; ++i, pS += 4, pD += 4) {
            const unsigned char nAlpha = pS[sa];
            // A fully transparent source pixel leaves the target pixel as it was.
            if (!nAlpha)
                continue;
            if (nAlpha == 255 || !pD[da]) {
                const unsigned char r = pS[sr], g = pS[sg], b = pS[sb];
                pD[dr] = r;
                pD[dg] = g;
                pD[db] = b;
                pD[da] = nAlpha;
                continue;
            }
            // Only partly transparent sources over a target that is not fully transparent reach
            // the general blend.
            const Color c =
                Image::blendPixel(Color(pD[dr], pD[dg], pD[db], pD[da]), Color(pS[sr], pS[sg], pS[sb], nAlpha));
            pD[dr] = c.r;
            pD[dg] = c.g;
            pD[db] = c.b;
            pD[da] = c.a;
        }
    }
}

} // namespace

// The image has no surface; methods that check m_pSurface, such as fill, hasAlpha and getScale,
// then do nothing or return their defaults.
SDLImage::SDLImage() : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr) {}

SDLImage::SDLImage(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion)
    : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr)
{
    ORN_TRACE();
    // bAlphaCompanion becomes bit 0 of the flags, the bit that loadFromResource tests.
    load(pszName, bDisplayFormat, bAlphaCompanion ? 1 : 0);
}

SDLImage::SDLImage(SDL_Surface* pSurf)
    : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pSurf);
    adoptSDLSurface(pSurf);
}

// Makes a view that shares the other image's Surface. The store corner m_nStoreX/Y says where the
// view sits in that surface, and the view's own coordinates start at (0, 0). For example, a 32x32
// rect at (8, 8) on a 16x16 surface keeps only the 8x8 overlap at store corner (8, 8). A source
// with no surface gives an empty view.
SDLImage::SDLImage(Image* pImage, const Rect& rect)
    : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pImage);
    m_pSurface = asSDLImage(pImage)->m_pSurface;
    // Kept inside the surface, so no pixel access can leave it.
    Rect r(rect.getLeft(), rect.getTop(), rect.getRight(), rect.getBottom(), true);
    if (m_pSurface)
        r = r.intersect(Rect(0, 0, m_pSurface->getWidth(), m_pSurface->getHeight()));
    else
        r = Rect();
    m_nStoreX = r.getLeft();
    m_nStoreY = r.getTop();
    m_nPhysWidth = r.getWidth();
    m_nPhysHeight = r.getHeight();
    m_bShared = true;
    setVirtualRect(0, 0, m_nPhysWidth, m_nPhysHeight);
}

// Sizes below 1 are raised to 1, so SDL is never asked for an empty surface. Only alpha images are
// cleared, to fully transparent black.
SDLImage::SDLImage(int nWidth, int nHeight, bool bAlpha, bool bClear)
    : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr)
{
    ORN_TRACE();
    if (nWidth < 1)
        nWidth = 1;
    if (nHeight < 1)
        nHeight = 1;
    const ImageFormat format = bAlpha ? getDriverAlphaFormat() : getDriverOpaqueFormat();
    SDL_Surface* pSurf = createSurface(format, nWidth, nHeight);
    if (!pSurf)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SDLImage::SDLImage failed for %dx%d [%s]", nWidth, nHeight, SDL_GetError()).getBuffer());
    adoptSDLSurface(pSurf);
    if (bAlpha && bClear)
        fill(Color(0, 0, 0, 0));
}

SDLImage::~SDLImage()
{
    ORN_TRACE();
    // The driver record belongs to the image; setDriverData hands over ownership of it.
    delete m_pDriverData;
}

SDLImage* SDLImage::asSDLImage(Image* pImage)
{
    // Each image passed in must be an SDLImage; any other kind fails the assertion and throws
    // rather than being used as one.
    SDLImage* pSDLImage = dynamic_cast<SDLImage*>(pImage);
    ORN_ASSERT(pSDLImage);
    return pSDLImage;
}

void SDLImage::setScale(float fScale)
{
    ORN_TRACE();
    // The factor lives on the Surface, so every image sharing that surface gets it.
    if (m_pSurface)
        m_pSurface->setFactor(fScale);
}

float SDLImage::getScale() { return m_pSurface ? m_pSurface->getFactor() : 1.0f; }

void SDLImage::blitRect(Image* pSrc, const Rect& srcRect, int x, int y)
{
    ORN_TRACE();
    transfer(pSrc, srcRect, x, y, false);
}

void SDLImage::copyRect(Image* pSrc, const Rect& srcRect, int x, int y)
{
    ORN_TRACE();
    transfer(pSrc, srcRect, x, y, true);
}

// Shared by blitRect and copyRect. The source is placed with its hot spot on (x, y): hot spot (4,
// 4) drawn at (10, 10) starts at (6, 6). clipBlit trims the rects in image coordinates, and the
// store corners then turn them into positions in the SDL surfaces.
void SDLImage::transfer(Image* pSrcImage, const Rect& srcRect, int x, int y, bool bCopy)
{
    ORN_TRACE();
    SDLImage* pSrc = asSDLImage(pSrcImage);
    x -= pSrc->getHotSpotX();
    y -= pSrc->getHotSpotY();
    int sx = srcRect.getLeft();
    int sy = srcRect.getTop();
    int w = srcRect.getWidth();
    int h = srcRect.getHeight();
    if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
        return;
    // Taken after the clipping, which may give either image new pixels.
    SDL_Surface* pFrom = pSrc->getSDLSurface();
    SDL_Surface* pTo = getSDLSurface();
    sx += pSrc->m_nStoreX;
    sy += pSrc->m_nStoreY;
    x += m_nStoreX;
    y += m_nStoreY;
    // A copy goes through copySurfaceRect. A blit goes through SDL_UpperBlit, which applies the
    // source's colour key and surface alpha and clips to the target surface; SDL ignores the
    // target rect's w and h and takes the size from the source rect.
    if (bCopy) {
        copySurfaceRect(pFrom, pTo, sx, sy, w, h, x, y);
    } else {
        SDL_Rect from;
        from.x = static_cast<Sint16>(sx);
        from.y = static_cast<Sint16>(sy);
        from.w = static_cast<Uint16>(w);
        from.h = static_cast<Uint16>(h);
        SDL_Rect to;
        to.x = static_cast<Sint16>(x);
        to.y = static_cast<Sint16>(y);
        to.w = 0;
        to.h = 0;
        SDL_UpperBlit(pFrom, &from, pTo, &to);
    }
    // Marks the target's Surface changed, so drivers upload it again.
    onPixelsChanged();
}

void SDLImage::fill(Color color)
{
    ORN_TRACE();
    // Fills only this image's part of the store, so other images sharing the surface keep their
    // pixels. SDL_MapRGBA drops the alpha on formats without an alpha channel.
    if (!m_pSurface || m_nPhysWidth <= 0 || m_nPhysHeight <= 0)
        return;
    SDL_Surface* pSurf = getSDLSurface();
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(m_nStoreX);
    rect.y = static_cast<Sint16>(m_nStoreY);
    rect.w = static_cast<Uint16>(m_nPhysWidth);
    rect.h = static_cast<Uint16>(m_nPhysHeight);
    SDL_FillRect(pSurf, &rect, SDL_MapRGBA(pSurf->format, color.r, color.g, color.b, color.a));
    onPixelsChanged();
}

ImageFormat SDLImage::getFormat()
{
    // With no surface the format is all zeros.
    ImageFormat format = { 0, 0, 0, 0, 0 };
    if (const SDL_PixelFormat* pFormat = getSDLFormat()) {
        format.m_nBitsPerPixel = pFormat->BitsPerPixel;
        format.m_nAlphaMask = static_cast<int>(pFormat->Amask);
        format.m_nRedMask = static_cast<int>(pFormat->Rmask);
        format.m_nGreenMask = static_cast<int>(pFormat->Gmask);
        format.m_nBlueMask = static_cast<int>(pFormat->Bmask);
    }
    return format;
}

// After applyPending the image owns its surface from (0, 0) on, so the
// whole surface is exactly its pixels.
SmartPtr<Image> SDLImage::convert(const ImageFormat& format)
{
    ORN_TRACE();
    applyPending();
    SDLImage* pImage = m_pSurface ? new SDLImage(convertSurfaceTo(getSDLSurface(), format, 0)) : new SDLImage();
    // The new image is held by the SmartPtr before copyGeometryFrom runs, so it is released if
    // that call throws.
    SmartPtr<Image> pResult(pImage);
    pImage->copyGeometryFrom(this);
    return pResult;
}

bool SDLImage::hasAlpha() { return m_pSurface && m_pSurface->hasAlphaChannel(); }

bool SDLImage::hasColorKey() { return m_pSurface && m_pSurface->hasColorKey(); }

void SDLImage::setColorKey(Color key)
{
    ORN_TRACE();
    if (m_pSurface)
        m_pSurface->setColorKey(key);
}

void SDLImage::getColorKey(Color* pKey)
{
    if (pKey)
        *pKey = m_pSurface ? m_pSurface->getColorKey() : Color(0, 0, 0, 255);
}

void SDLImage::convertToAlphaFormat()
{
    ORN_TRACE();
    // As in convert, pending work is applied first, so the conversion applies to a surface the
    // image owns from (0, 0).
    applyPending();
    if (m_pSurface)
        m_pSurface->toAlphaFormat();
    onPixelsChanged();
}

void SDLImage::convertToOpaqueFormat()
{
    ORN_TRACE();
    applyPending();
    if (m_pSurface)
        m_pSurface->toOpaqueFormat();
    onPixelsChanged();
}

void SDLImage::setSurfaceAlpha(int nAlpha)
{
    ORN_TRACE();
    // Per-surface alpha applies to every image sharing the surface.
    if (m_pSurface)
        m_pSurface->setAlpha(nAlpha);
}

int SDLImage::getSurfaceAlpha() { return m_pSurface ? m_pSurface->getAlpha() : 255; }

void SDLImage::onGeometryChanged()
{
    ORN_TRACE();
    Image::onGeometryChanged();
    // Stamps the driver record with the current frame so the video driver rebuilds this image's
    // tiles. With no application the stamp is 0, the same as a fresh record's.
    if (m_pDriverData) {
        GameApp* pApp = GameApp::get();
        m_pDriverData->setChangedStamp(pApp ? pApp->getFrameCount() : 0);
    }
}

void SDLImage::onPixelsChanged()
{
    ORN_TRACE();
    Image::onPixelsChanged();
    // markChanged works on the whole Surface, so every image sharing it has its textures uploaded
    // again.
    if (m_pSurface)
        m_pSurface->markChanged();
}

// Each call locks the surface over this image's store rect again; the pointer it gets is the
// image's (0, 0), which getPixel, setPixel and blendRect index from. With no surface the pointer
// is null but the depth still rises.
void SDLImage::lock()
{
    ORN_TRACE();
    void* pPixels = nullptr;
    int nPitch = 0;
    if (m_pSurface)
        getPixelData(&pPixels, &nPitch);
    m_pLockedPixels = static_cast<unsigned char*>(pPixels);
    m_nLockedPitch = nPitch;
    ++m_nLockDepth;
}

void SDLImage::unlock()
{
    ORN_TRACE();
    // An unlock without a matching lock is ignored. The pointer is cleared only when the depth
    // returns to 0, so an inner unlock leaves an outer lock's pixels usable.
    if (m_nLockDepth <= 0)
        return;
    if (m_pSurface)
        m_pSurface->unlockRect();
    if (--m_nLockDepth == 0)
        m_pLockedPixels = nullptr;
}

void SDLImage::getPixel(Color* pColor, int x, int y)
{
    // Unchecked preconditions: the image is locked, it has a surface, and (x, y) lies within its
    // stored pixels.
    const SDL_PixelFormat* pFormat = m_pSurface->getFormat();
    const int nBytes = pFormat->BytesPerPixel;
    const unsigned char* p = m_pLockedPixels + y * m_nLockedPitch + x * nBytes;
    Uint8 r, g, b, a;
    SDL_GetRGBA(readPixelBytes(p, nBytes), const_cast<SDL_PixelFormat*>(pFormat), &r, &g, &b, &a);
    *pColor = Color(r, g, b, a);
}

void SDLImage::setPixel(int x, int y, Color color)
{
    SDL_Surface* pSurf = getSDLSurface();
    const int nBytes = pSurf->format->BytesPerPixel;
    unsigned char* p = m_pLockedPixels + y * m_nLockedPitch + x * nBytes;
    // SDL_MapRGBA packs the colour into this surface's format, dropping alpha on opaque formats.
    writePixelBytes(p, nBytes, SDL_MapRGBA(pSurf->format, color.r, color.g, color.b, color.a));
}

// Takes the source rect as numbers rather than a Rect, but clips and places it as transfer does.
// The guards unlock both images even if a blend throws, and onPixelsChanged runs only after both
// are unlocked.
void SDLImage::blendRect(Image* pSrcImage, int sx, int sy, int w, int h, int x, int y)
{
    ORN_TRACE();
    SDLImage* pSrc = asSDLImage(pSrcImage);
    x -= pSrc->getHotSpotX();
    y -= pSrc->getHotSpotY();
    if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
        return;
    {
        ImageLock lockGuard(this);
        ImageLock sourceLockGuard(pSrc);
        const SDL_PixelFormat* pDstFormat = m_pSurface->getFormat();
        const SDL_PixelFormat* pSrcFormat = pSrc->m_pSurface->getFormat();
        // The byte-shuffling path needs both stores in the plain 32-bit form; otherwise each pixel
        // goes through SDL's format conversion, which is slower but handles any format.
        if (isPlain32(pDstFormat) && isPlain32(pSrcFormat)) {
            blendPlain32(pSrc->m_pLockedPixels + sy * pSrc->m_nLockedPitch + sx * 4, pSrc->m_nLockedPitch, pSrcFormat,
                m_pLockedPixels + y * m_nLockedPitch + x * 4, m_nLockedPitch, pDstFormat, w, h);
        } else {
            for (int j = 0; j < h; ++j) {
                for (int i = 0; i < w; ++i) {
                    Color s;
                    pSrc->getPixel(&s, sx + i, sy + j);
                    if (s.a == 0)
                        continue;
                    Color d;
                    getPixel(&d, x + i, y + j);
                    setPixel(x + i, y + j, Image::blendPixel(d, s));
                }
            }
        }
    }
    onPixelsChanged();
}

void SDLImage::sharePixels(Image* pSrc)
{
    ORN_TRACE();
    // Only the surface pointer changes; the store corner, sizes and driver stamp stay as they
    // were.
    m_pSurface = asSDLImage(pSrc)->m_pSurface;
}

// Gives the image a new store of w x h whose corner is (x, y) in image coordinates, while the
// virtual size stays the same. Old pixels at offset (m_nOffsetX, m_nOffsetY) land at (m_nOffsetX -
// x, m_nOffsetY - y): an old offset (2, 3) with a new corner (1, 1) puts them at (1, 2). Negative
// sizes become 0.
void SDLImage::setDataRect(int x, int y, int w, int h)
{
    ORN_TRACE();
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    // An image that never had pixels gets the alpha format, so that what it
    // does not cover stays transparent.
    const ImageFormat format = !m_pSurface || hasAlpha() ? getDriverAlphaFormat() : getDriverOpaqueFormat();
    SDL_Surface* pNew = createSurface(format, w, h);
    if (!pNew)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SDLImage::setDataRect failed for %dx%d [%s]", w, h, SDL_GetError()).getBuffer());
    if (m_pSurface) {
        SDL_Surface* pOld = getSDLSurface();
        // A colour-keyed image is transparent where the key shows: the new
        // area starts as the key and the key comes along.
        if (m_pSurface->hasColorKey()) {
            const Color key = m_pSurface->getColorKey();
            const Uint32 nKey = SDL_MapRGB(pNew->format, key.r, key.g, key.b);
            SDL_FillRect(pNew, nullptr, nKey);
            SDL_SetColorKey(pNew, SDL_SRCCOLORKEY, nKey);
        }
        if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
            copySurfaceRect(pOld, pNew, m_nStoreX, m_nStoreY, m_nPhysWidth, m_nPhysHeight, m_nOffsetX - x, m_nOffsetY - y);
        // An opaque new store keeps the old per-surface alpha; an alpha-format store uses
        // per-pixel alpha instead.
        if ((pOld->flags & SDL_SRCALPHA) && !pNew->format->Amask)
            SDL_SetAlpha(pNew, SDL_SRCALPHA, pOld->format->alpha);
    }
    // Saved before adoptSDLSurface, which sets the virtual rect to the new store's size.
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    adoptSDLSurface(pNew);
    setVirtualRect(x, y, nWidth, nHeight);
}

void SDLImage::loadFromResource(const char* pszName, bool bTrim, int nFlags)
{
    ORN_TRACE();
    // Bit 0 of nFlags is the only one read here.
    SmartPtr<Surface> pSurface(new Surface(pszName, bTrim, (nFlags & 1) != 0));
    attachSurface(pSurface);
}

// Moves the store to the smallest rectangle that holds every visible pixel. The top scan is
// bounded, so a fully transparent image ends up with an empty store. After that some row holds a
// visible pixel, so the three unbounded scans stop inside the image. For example, a 10x10 image
// visible only in rows 2 to 5 and columns 3 to 7 gets a 5x4 store at offset +3, +2.
void SDLImage::trim()
{
    ORN_TRACE();
    if (m_nPhysWidth <= 0 || m_nPhysHeight <= 0)
        return;
    int nTop = 0;
    while (nTop < m_nPhysHeight && isRowTransparent(nTop, 0))
        ++nTop;
    if (nTop == m_nPhysHeight) {
        setDataRect(m_nOffsetX, m_nOffsetY, 0, 0);
        return;
    }
    int nBottom = m_nPhysHeight - 1;
    while (isRowTransparent(nBottom, 0))
        --nBottom;
    int nLeft = 0;
    while (isColumnTransparent(nLeft, 0))
        ++nLeft;
    int nRight = m_nPhysWidth - 1;
    while (isColumnTransparent(nRight, 0))
        --nRight;
    if (nLeft == 0 && nTop == 0 && nRight == m_nPhysWidth - 1 && nBottom == m_nPhysHeight - 1)
        return;
    setDataRect(m_nOffsetX + nLeft, m_nOffsetY + nTop, nRight - nLeft + 1, nBottom - nTop + 1);
}

// Gives the image a surface of its own holding only its store rect, in the same format, so that
// later changes no longer reach the images it shared with. adoptSDLSurface clears m_bShared and
// resets the geometry, so the saved offset and size are put back afterwards.
void SDLImage::unshare()
{
    ORN_TRACE();
    if (!m_pSurface)
        return;
    const SDL_PixelFormat* pFormat = m_pSurface->getFormat();
    SDL_Surface* pNew = SDL_CreateRGBSurface(0, m_nPhysWidth, m_nPhysHeight, pFormat->BitsPerPixel, pFormat->Rmask,
        pFormat->Gmask, pFormat->Bmask, pFormat->Amask);
    if (!pNew)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SDLImage::unshare failed for %dx%d [%s]", m_nPhysWidth, m_nPhysHeight, SDL_GetError())
                .getBuffer());
    // A palette picture keeps its palette, or the copy would remap it.
    if (pFormat->palette && pNew->format->palette)
        SDL_SetColors(pNew, pFormat->palette->colors, 0, pFormat->palette->ncolors);
    SDL_Surface* pOld = getSDLSurface();
    if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
        copySurfaceRect(pOld, pNew, m_nStoreX, m_nStoreY, m_nPhysWidth, m_nPhysHeight, 0, 0);
    // Per-surface alpha and colour key as they are in force on the old one.
    if (pOld->flags & SDL_SRCALPHA)
        SDL_SetAlpha(pNew, SDL_SRCALPHA, pOld->format->alpha);
    else
        SDL_SetAlpha(pNew, 0, 0);
    if (pOld->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(pNew, SDL_SRCCOLORKEY, pOld->format->colorkey);
    const int x = m_nOffsetX;
    const int y = m_nOffsetY;
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    adoptSDLSurface(pNew);
    setVirtualRect(x, y, nWidth, nHeight);
}

void SDLImage::flipHorizontal()
{
    ORN_TRACE();
    if (!m_pSurface)
        return;
    {
        ImageLock lockGuard(this);
        const int nBytes = m_pSurface->getFormat()->BytesPerPixel;
        // Swaps pixel bytes across each row's m_nPhysWidth pixels, so this works for any pixel
        // size and leaves the rest of a shared surface alone; in an odd width the middle column
        // stays where it is.
        for (int y = m_nPhysHeight - 1; y >= 0; --y) {
            unsigned char* pRow = m_pLockedPixels + y * m_nLockedPitch;
            for (int i = 0; i < m_nPhysWidth / 2; ++i) {
                unsigned char* pLeft = pRow + i * nBytes;
                unsigned char* pRight = pRow + (m_nPhysWidth - 1 - i) * nBytes;
                for (int k = 0; k < nBytes; ++k) {
                    const unsigned char c = pLeft[k];
                    pLeft[k] = pRight[k];
                    pRight[k] = c;
                }
            }
        }
    }
    onPixelsChanged();
}

void SDLImage::flipVertical()
{
    ORN_TRACE();
    if (!m_pSurface)
        return;
    {
        ImageLock lockGuard(this);
        // Swaps only the image's width of each row, so the other images' parts of a shared surface
        // row are untouched; in an odd height the middle row stays where it is.
        const int nRowBytes = m_nPhysWidth * m_pSurface->getFormat()->BytesPerPixel;
        for (int r = 0; r < m_nPhysHeight / 2; ++r) {
            unsigned char* pTop = m_pLockedPixels + r * m_nLockedPitch;
            unsigned char* pBottom = m_pLockedPixels + (m_nPhysHeight - 1 - r) * m_nLockedPitch;
            for (int k = 0; k < nRowBytes; ++k) {
                const unsigned char c = pTop[k];
                pTop[k] = pBottom[k];
                pBottom[k] = c;
            }
        }
    }
    onPixelsChanged();
}

void SDLImage::getPixelData(void** ppPixels, int* pnPitch)
{
    ORN_TRACE();
    if (!m_pSurface) {
        if (ppPixels)
            *ppPixels = nullptr;
        if (pnPitch)
            *pnPitch = 0;
        return;
    }
    // Each call leaves a surface lock over the store rect, and one unlock releases it.
    m_pSurface->lockRect(Rect(m_nStoreX, m_nStoreY, m_nStoreX + m_nPhysWidth, m_nStoreY + m_nPhysHeight), ppPixels, pnPitch);
}

void SDLImage::attachSurface(const SmartPtr<Surface>& pSurface)
{
    ORN_TRACE();
    ORN_ASSERT(pSurface);
    // Makes the image the whole of pSurface: the store starts at (0, 0), the virtual rect has the
    // same size, and the image is not marked shared.
    m_pSurface = pSurface;
    m_nStoreX = 0;
    m_nStoreY = 0;
    m_nPhysWidth = pSurface->getWidth();
    m_nPhysHeight = pSurface->getHeight();
    m_bShared = false;
    setVirtualRect(0, 0, m_nPhysWidth, m_nPhysHeight);
    // The image's place in a (new) surface changed.
    onGeometryChanged();
}

void SDLImage::adoptSDLSurface(SDL_Surface* pSurf)
{
    ORN_TRACE();
    ORN_ASSERT(pSurf);
    attachSurface(SmartPtr<Surface>(new Surface(pSurf)));
}

SDL_PixelFormat* SDLImage::getSDLFormat() const { return m_pSurface ? m_pSurface->getFormat() : nullptr; }

SDL_Surface* SDLImage::getSDLSurface() { return m_pSurface ? m_pSurface->getSDLSurface() : nullptr; }

void SDLImage::setDriverData(DrvImageData* pData)
{
    ORN_TRACE();
    // Setting the same pointer again does nothing, so the record held is not deleted while it is
    // still kept; a null pointer deletes the current record.
    if (pData == m_pDriverData)
        return;
    delete m_pDriverData;
    m_pDriverData = pData;
}
