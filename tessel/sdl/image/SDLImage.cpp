// SDLImage: the engine's Image over a rectangle of a shared Surface; blits
// and copies through SDL, per-pixel blends, flips, trims, sub-image copies.
#include "tessel/sdl/image/SDLImage.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/sdl/image/DrvImageData.h"
#include "tessel/sdl/image/Surface.h"

#include <SDL.h>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using Orn::SmartPtr;
using Orn::String;

namespace {

// Makes a software surface (flags 0) in the driver's masks; it returns null on failure, which both
// callers turn into a FatalErrorException.
SDL_Surface* createSurface(const ImageFormat& format, int nWidth, int nHeight)
{
    return SDL_CreateRGBSurface(0, nWidth, nHeight, format.m_nBitsPerPixel, format.m_nRedMask, format.m_nGreenMask,
        format.m_nBlueMask, format.m_nAlphaMask);
}

// 32-bit pixels with 8-bit channels and an alpha channel: what the blend's
// fast path reads and writes by shifts instead of SDL's format calls.
bool isPlain32(const SDL_PixelFormat* pFormat)
{
    // No loss on any channel means every channel is a whole byte; 24-bit, 16-bit, palette and
    // alpha-less formats take the per-pixel path.
    return pFormat && pFormat->BytesPerPixel == 4 && pFormat->Amask && !pFormat->Rloss && !pFormat->Gloss
        && !pFormat->Bloss && !pFormat->Aloss;
}

// The byte of a pixel each channel of a plain 32-bit format sits in.
struct ChannelBytes {
    explicit ChannelBytes(const SDL_PixelFormat* pFormat)
        : r(byteOf(pFormat->Rshift)),
          g(byteOf(pFormat->Gshift)),
          b(byteOf(pFormat->Bshift)),
          a(byteOf(pFormat->Ashift))
    {
    }
    // Finds the byte that holds a channel from the machine's byte order: Ashift 24 is byte 3 on a
    // little-endian machine and byte 0 on a big-endian one.
    static int byteOf(int nShift)
    {
        const Uint32 nOne = 1;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&nOne);
        return p[0] ? nShift / 8 : 3 - nShift / 8;
    }
    const int r, g, b, a;
};

// Image::blendPixel of one source pixel onto one target pixel, both plain
// 32-bit. Where the source is opaque or the target fully transparent the
// blend gives the source pixel itself, so those pixels are only reordered.
inline void blendOne(const unsigned char* pS, const ChannelBytes& src, unsigned char* pD, const ChannelBytes& dst)
{
    const unsigned char nAlpha = pS[src.a];
    // This source pixel has no coverage, so the target stays as it is.
    if (!nAlpha)
        return;
    if (nAlpha == 255 || !pD[dst.a]) {
        const unsigned char r = pS[src.r], g = pS[src.g], b = pS[src.b];
        pD[dst.r] = r;
        pD[dst.g] = g;
        pD[dst.b] = b;
        pD[dst.a] = nAlpha;
        return;
    }
    // Target first and source second, the same order the per-pixel path in blendRect uses.
    const Color c = Image::blendPixel(Color(pD[dst.r], pD[dst.g], pD[dst.b], pD[dst.a]),
        Color(pS[src.r], pS[src.g], pS[src.b], nAlpha));
    pD[dst.r] = c.r;
    pD[dst.g] = c.g;
    pD[dst.b] = c.b;
    pD[dst.a] = c.a;
}

// blendOne over w x h pixels of two plain 32-bit stores. Text and sprites
// are mostly transparent or drawn onto transparent pixels: four pixels at a
// time, a block with no coverage is passed over, and one where every pixel
// is left alone or just reordered is written in one go; only blocks with a
// real blend go pixel by pixel.
// Kept out of line: its loop needs the registers to itself.
__attribute__((noinline)) void blendPlain32(const unsigned char* pSrcRow, int nSrcPitch,
    const SDL_PixelFormat* pSrcFormat, unsigned char* pDstRow, int nDstPitch, const SDL_PixelFormat* pDstFormat, int w,
    int h)
{
    const ChannelBytes src(pSrcFormat);
    const ChannelBytes dst(pDstFormat);
#ifdef __SSE2__
    // Alpha is compared under its mask without shifting: a lane equal to the mask is opaque, and a
    // lane of zero is transparent.
    const __m128i srcAlpha = _mm_set1_epi32(static_cast<int>(pSrcFormat->Amask));
    const __m128i dstAlpha = _mm_set1_epi32(static_cast<int>(pDstFormat->Amask));
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const __m128i zero = _mm_setzero_si128();
    const __m128i sr = _mm_cvtsi32_si128(pSrcFormat->Rshift), dr = _mm_cvtsi32_si128(pDstFormat->Rshift);
    const __m128i sg = _mm_cvtsi32_si128(pSrcFormat->Gshift), dg = _mm_cvtsi32_si128(pDstFormat->Gshift);
    const __m128i sb = _mm_cvtsi32_si128(pSrcFormat->Bshift), db = _mm_cvtsi32_si128(pDstFormat->Bshift);
    const __m128i sa = _mm_cvtsi32_si128(pSrcFormat->Ashift), da = _mm_cvtsi32_si128(pDstFormat->Ashift);
    // Moves one channel from its source position to its target position: shift down to the low
    // byte, keep eight bits, then shift up.
    auto channel = [&](__m128i p, __m128i from, __m128i to) {
        return _mm_sll_epi32(_mm_and_si128(_mm_srl_epi32(p, from), byteMask), to);
    };
#endif
    // Each row advances by its own pitch, so sub-images of wider surfaces are walked correctly.
    for (int j = 0; j < h; ++j, pSrcRow += nSrcPitch, pDstRow += nDstPitch) {
        int i = 0;
#ifdef __SSE2__
        // Four pixels (sixteen bytes) per step, with unaligned loads, since rows and sub-images
        // can start anywhere.
        for (; i + 4 <= w; i += 4) {
            const unsigned char* pS = pSrcRow + 4 * i;
            unsigned char* pD = pDstRow + 4 * i;
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pS));
            const __m128i alpha = _mm_and_si128(p, srcAlpha);
            const __m128i none = _mm_cmpeq_epi32(alpha, zero);
            // All sixteen mask bytes set means all four source pixels are transparent.
            if (_mm_movemask_epi8(none) == 0xFFFF)
                continue;
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pD));
            // A lane is plain when its source is transparent or opaque, or when its target is
            // transparent.
            const __m128i plain = _mm_or_si128(_mm_or_si128(none, _mm_cmpeq_epi32(alpha, srcAlpha)),
                _mm_cmpeq_epi32(_mm_and_si128(q, dstAlpha), zero));
            // If one lane needs a real blend, the whole block goes through blendOne, which still
            // handles the plain lanes.
            if (_mm_movemask_epi8(plain) != 0xFFFF) {
                for (int k = 0; k < 4; ++k)
                    blendOne(pS + 4 * k, src, pD + 4 * k, dst);
                continue;
            }
            const __m128i moved = _mm_or_si128(_mm_or_si128(channel(p, sr, dr), channel(p, sg, dg)),
                _mm_or_si128(channel(p, sb, db), channel(p, sa, da)));
            // Lanes with a transparent source keep the target, and the rest take the reordered
            // source: alphas 0, 255, 0, 255 leave pixels 0 and 2 alone and copy pixels 1 and 3.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pD),
                _mm_or_si128(_mm_and_si128(none, q), _mm_andnot_si128(none, moved)));
        }
#endif
        // Handles the last w mod 4 pixels of a row, or every pixel when SSE2 is not available.
        for (; i < w; ++i)
            blendOne(pSrcRow + 4 * i, src, pDstRow + 4 * i, dst);
    }
}

// blendOne of a pixel of the colour with that coverage as its alpha.
inline void blendCoverageOne(unsigned char nAlpha, const Color& color, unsigned char* pD, const ChannelBytes& dst)
{
    if (!nAlpha)
        return;
    if (nAlpha == 255 || !pD[dst.a]) {
        pD[dst.r] = color.r;
        pD[dst.g] = color.g;
        pD[dst.b] = color.b;
        pD[dst.a] = nAlpha;
        return;
    }
    const Color c =
        Image::blendPixel(Color(pD[dst.r], pD[dst.g], pD[dst.b], pD[dst.a]), Color(color.r, color.g, color.b, nAlpha));
    pD[dst.r] = c.r;
    pD[dst.g] = c.g;
    pD[dst.b] = c.b;
    pD[dst.a] = c.a;
}

// blendCoverageOne over w x h pixels of a plain 32-bit store: sixteen
// pixels without coverage are passed over at once, and four whose pixels
// are left alone or just take the colour are written in one go.
__attribute__((noinline)) void blendCoverage32(const unsigned char* pCoverageRow, int nCoveragePitch, Color color,
    unsigned char* pDstRow, int nDstPitch, const SDL_PixelFormat* pDstFormat, int w, int h)
{
    const ChannelBytes dst(pDstFormat);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i dstAlpha = _mm_set1_epi32(static_cast<int>(pDstFormat->Amask));
    const __m128i alphaShift = _mm_cvtsi32_si128(pDstFormat->Ashift);
    // The colour in the target's layout with its alpha bits zero, so each lane's coverage can be
    // ORed in as alpha.
    const __m128i colour = _mm_set1_epi32(static_cast<int>(static_cast<Uint32>(color.r) << pDstFormat->Rshift
        | static_cast<Uint32>(color.g) << pDstFormat->Gshift | static_cast<Uint32>(color.b) << pDstFormat->Bshift));
    // Four coverage values, one to a lane, onto four target pixels.
    auto blendFour = [&](__m128i coverage, const unsigned char* pC, unsigned char* pD) {
        // Lanes with no coverage keep the target.
        const __m128i none = _mm_cmpeq_epi32(coverage, zero);
        if (_mm_movemask_epi8(none) == 0xFFFF)
            return;
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pD));
        // Plain lanes have coverage 0 or 255, or a transparent target.
        const __m128i plain = _mm_or_si128(_mm_or_si128(none, _mm_cmpeq_epi32(coverage, full)),
            _mm_cmpeq_epi32(_mm_and_si128(q, dstAlpha), zero));
        if (_mm_movemask_epi8(plain) != 0xFFFF) {
            for (int k = 0; k < 4; ++k)
                blendCoverageOne(pC[k], color, pD + 4 * k, dst);
            return;
        }
        // Coverage values are 0..255 in 32-bit lanes, so shifting by Ashift puts each one into the
        // alpha byte.
        const __m128i moved = _mm_or_si128(colour, _mm_sll_epi32(coverage, alphaShift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pD),
            _mm_or_si128(_mm_and_si128(none, q), _mm_andnot_si128(none, moved)));
    };
#endif
    for (int j = 0; j < h; ++j, pCoverageRow += nCoveragePitch, pDstRow += nDstPitch) {
        int i = 0;
#ifdef __SSE2__
        // One compare skips sixteen pixels whose coverage is all zero.
        for (; i + 16 <= w; i += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pCoverageRow + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, zero)) == 0xFFFF)
                continue;
            // Zero-extends the sixteen bytes to 16 bits, then each quarter to 32 bits; lane k of
            // the third call holds coverage byte i + 8 + k.
            const __m128i lo = _mm_unpacklo_epi8(c, zero);
            const __m128i hi = _mm_unpackhi_epi8(c, zero);
            blendFour(_mm_unpacklo_epi16(lo, zero), pCoverageRow + i, pDstRow + 4 * i);
            blendFour(_mm_unpackhi_epi16(lo, zero), pCoverageRow + i + 4, pDstRow + 4 * (i + 4));
            blendFour(_mm_unpacklo_epi16(hi, zero), pCoverageRow + i + 8, pDstRow + 4 * (i + 8));
            blendFour(_mm_unpackhi_epi16(hi, zero), pCoverageRow + i + 12, pDstRow + 4 * (i + 12));
        }
#endif
        // Handles the last w mod 16 pixels of a row, or every pixel when SSE2 is not available.
        for (; i < w; ++i)
            blendCoverageOne(pCoverageRow[i], color, pDstRow + 4 * i, dst);
    }
}

} // namespace

// An image with no surface; blendCoverage builds one only to clip a coverage map.
SDLImage::SDLImage() : m_pLockedPixels(nullptr), m_nLockedPitch(0), m_nLockDepth(0), m_pDriverData(nullptr) {}

SDLImage::SDLImage(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion)
    : m_pLockedPixels(nullptr),
      m_nLockedPitch(0),
      m_nLockDepth(0),
      m_pDriverData(nullptr)
{
    ORN_TRACE();
    // bAlphaCompanion travels as the flag value 1, the bit that loadFromResource hands to the
    // Surface.
    load(pszName, bDisplayFormat, bAlphaCompanion ? 1 : 0);
}

SDLImage::SDLImage(SDL_Surface* pSurf)
    : m_pLockedPixels(nullptr),
      m_nLockedPitch(0),
      m_nLockDepth(0),
      m_pDriverData(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pSurf);
    // The SDL surface becomes the image's whole store, starting at (0, 0).
    adoptSDLSurface(pSurf);
}

SDLImage::SDLImage(Image* pImage, const Rect& rect)
    : m_pLockedPixels(nullptr),
      m_nLockedPitch(0),
      m_nLockDepth(0),
      m_pDriverData(nullptr)
{
    ORN_TRACE();
    ORN_ASSERT(pImage);
    // The sub-image shares the parent's Surface, so drawing into the shared rectangle changes both
    // images.
    m_pSurface = asSDLImage(pImage)->m_pSurface;
    // Kept inside the surface, so no pixel access can leave it.
    Rect r(rect.getLeft(), rect.getTop(), rect.getRight(), rect.getBottom(), true);
    // For example, a rect (-5, -5)-(10, 10) on an 8 x 8 surface keeps (0, 0)-(8, 8): store (0, 0),
    // 8 x 8 pixels, and a virtual rect at 0, 0.
    if (m_pSurface)
        r = r.intersect(Rect(0, 0, m_pSurface->getWidth(), m_pSurface->getHeight()));
    else
        r = Rect();
    m_nStoreX = r.getLeft();
    m_nStoreY = r.getTop();
    m_nPhysWidth = r.getWidth();
    m_nPhysHeight = r.getHeight();
    // Marks the pixels as belonging to another image; attachSurface, and therefore unshare and
    // setDataRect, clear this flag again.
    m_bShared = true;
    setVirtualRect(0, 0, m_nPhysWidth, m_nPhysHeight);
}

SDLImage::SDLImage(int nWidth, int nHeight, bool bAlpha, bool bClear)
    : m_pLockedPixels(nullptr),
      m_nLockedPitch(0),
      m_nLockDepth(0),
      m_pDriverData(nullptr)
{
    ORN_TRACE();
    // Sizes below 1 become 1, so a 0 x 5 request gives a 1 x 5 image.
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
    // Only an alpha image is cleared, to transparent black; an opaque one keeps whatever the new
    // surface holds.
    if (bAlpha && bClear)
        fill(Color(0, 0, 0, 0));
}

SDLImage::~SDLImage()
{
    ORN_TRACE();
    // The driver record is owned here; the Surface goes away with its smart pointer.
    delete m_pDriverData;
}

SDLImage* SDLImage::asSDLImage(Image* pImage)
{
    // Any other kind of Image fails the assertion.
    SDLImage* pSDLImage = dynamic_cast<SDLImage*>(pImage);
    ORN_ASSERT(pSDLImage);
    return pSDLImage;
}

void SDLImage::setScale(float fScale)
{
    ORN_TRACE();
    // The factor belongs to the Surface, so every image sharing it sees the change.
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

void SDLImage::transfer(Image* pSrcImage, const Rect& srcRect, int x, int y, bool bCopy)
{
    ORN_TRACE();
    SDLImage* pSrc = asSDLImage(pSrcImage);
    // The hot spot shifts the source back: hot spot (4, 6) drawn at (10, 10) puts its top-left at
    // (6, 4).
    x -= pSrc->getHotSpotX();
    y -= pSrc->getHotSpotY();
    int sx = srcRect.getLeft();
    int sy = srcRect.getTop();
    int w = srcRect.getWidth();
    int h = srcRect.getHeight();
    // When clipBlit refuses, nothing is drawn and no change is reported.
    if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
        return;
    // Taken after the clipping, which may give either image new pixels.
    SDL_Surface* pFrom = pSrc->getSDLSurface();
    SDL_Surface* pTo = getSDLSurface();
    // Image coordinates become surface coordinates: a source stored at (32, 0) reads its column 3
    // from surface column 35.
    sx += pSrc->m_nStoreX;
    sy += pSrc->m_nStoreY;
    x += m_nStoreX;
    y += m_nStoreY;
    if (bCopy)
        copySurfaceRect(pFrom, pTo, sx, sy, w, h, x, y);
    else
        blitSurfaceRect(pFrom, pTo, sx, sy, w, h, x, y);
    // Only the target is marked as changed, not the source.
    onPixelsChanged();
}

void SDLImage::fill(Color color)
{
    ORN_TRACE();
    if (!m_pSurface || m_nPhysWidth <= 0 || m_nPhysHeight <= 0)
        return;
    SDL_Surface* pSurf = getSDLSurface();
    // Only the image's own rectangle of the shared surface is filled; SDL_FillRect writes the
    // value as it is, with no blending.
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
    // All fields stay zero when there is no surface.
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
    // Without a surface the result is an empty SDLImage rather than a null pointer.
    SDLImage* pImage = m_pSurface ? new SDLImage(convertSurfaceTo(getSDLSurface(), format, 0)) : new SDLImage();
    // The smart pointer owns the image before copyGeometryFrom runs, so it is released if that
    // call throws.
    SmartPtr<Image> pResult(pImage);
    pImage->copyGeometryFrom(this);
    return pResult;
}

bool SDLImage::hasAlpha() { return m_pSurface && m_pSurface->hasAlphaChannel(); }

bool SDLImage::hasColorKey() { return m_pSurface && m_pSurface->hasColorKey(); }

void SDLImage::setColorKey(Color key)
{
    ORN_TRACE();
    // The key is set on the Surface, so it applies to every image sharing it.
    if (m_pSurface)
        m_pSurface->setColorKey(key);
}

void SDLImage::getColorKey(Color* pKey)
{
    // Without a surface the key is opaque black; a null pKey is ignored.
    if (pKey)
        *pKey = m_pSurface ? m_pSurface->getColorKey() : Color(0, 0, 0, 255);
}

void SDLImage::convertToAlphaFormat()
{
    ORN_TRACE();
    // applyPending runs before the format changes, and the change reaches every image sharing the
    // Surface.
    applyPending();
    if (m_pSurface)
        m_pSurface->toAlphaFormat();
    onPixelsChanged();
}

void SDLImage::convertToOpaqueFormat()
{
    ORN_TRACE();
    // Same order as convertToAlphaFormat: pending work first, then the Surface's new format.
    applyPending();
    if (m_pSurface)
        m_pSurface->toOpaqueFormat();
    onPixelsChanged();
}

void SDLImage::setSurfaceAlpha(int nAlpha)
{
    ORN_TRACE();
    // Per-surface alpha is shared, like the key, with every image on the Surface.
    if (m_pSurface)
        m_pSurface->setAlpha(nAlpha);
}

// Returns 255, fully opaque, when there is no surface.
int SDLImage::getSurfaceAlpha() { return m_pSurface ? m_pSurface->getAlpha() : 255; }

void SDLImage::onGeometryChanged()
{
    ORN_TRACE();
    Image::onGeometryChanged();
    if (m_pDriverData) {
        GameApp* pApp = GameApp::get();
        // Uses the app's frame count, or 0 without an app; an image with no driver record keeps no
        // stamp.
        m_pDriverData->setChangedStamp(pApp ? pApp->getFrameCount() : 0);
    }
}

void SDLImage::onPixelsChanged()
{
    ORN_TRACE();
    Image::onPixelsChanged();
    // The whole Surface is marked, so its textures are uploaded again even when only this image's
    // rectangle changed.
    if (m_pSurface)
        m_pSurface->markChanged();
}

void SDLImage::lock()
{
    ORN_TRACE();
    void* pPixels = nullptr;
    int nPitch = 0;
    // getPixelData locks only this image's rectangle, so m_pLockedPixels points at its top-left
    // and pixel coordinates are the image's own.
    if (m_pSurface)
        getPixelData(&pPixels, &nPitch);
    m_pLockedPixels = static_cast<unsigned char*>(pPixels);
    m_nLockedPitch = nPitch;
    // Counted even without a surface, so each lock still pairs with one unlock.
    ++m_nLockDepth;
}

void SDLImage::unlock()
{
    ORN_TRACE();
    // An unlock without a matching lock is ignored.
    if (m_nLockDepth <= 0)
        return;
    if (m_pSurface)
        m_pSurface->unlockRect();
    // Every unlock releases one surface lock, but the pointer is cleared only at the outermost
    // one.
    if (--m_nLockDepth == 0)
        m_pLockedPixels = nullptr;
}

void SDLImage::getPixel(Color* pColor, int x, int y)
{
    // Valid only between lock and unlock, with x and y inside the physical pixels; nothing here
    // checks either condition.
    const SDL_PixelFormat* pFormat = m_pSurface->getFormat();
    const int nBytes = pFormat->BytesPerPixel;
    // x and y count from the image's top-left, since the locked pointer already sits at its store
    // position.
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
    // The colour is mapped into the surface's format and stored as it is, with no blending.
    writePixelBytes(p, nBytes, SDL_MapRGBA(pSurf->format, color.r, color.g, color.b, color.a));
}

void SDLImage::blendRect(Image* pSrcImage, int sx, int sy, int w, int h, int x, int y)
{
    ORN_TRACE();
    SDLImage* pSrc = asSDLImage(pSrcImage);
    x -= pSrc->getHotSpotX();
    y -= pSrc->getHotSpotY();
    // As in transfer, the source's hot spot moves the target point before clipping.
    if (!clipBlit(pSrc, &sx, &sy, &w, &h, &x, &y))
        return;
    {
        // Both images stay locked for the block, and the locks are released at its end, before
        // onPixelsChanged.
        PixelLock lockGuard(this);
        PixelLock sourceLockGuard(pSrc);
        const SDL_PixelFormat* pDstFormat = m_pSurface->getFormat();
        const SDL_PixelFormat* pSrcFormat = pSrc->m_pSurface->getFormat();
        if (isPlain32(pDstFormat) && isPlain32(pSrcFormat)) {
            // Starts at row sy and column sx, four bytes per pixel, of each locked rectangle.
            blendPlain32(pSrc->m_pLockedPixels + sy * pSrc->m_nLockedPitch + sx * 4, pSrc->m_nLockedPitch, pSrcFormat,
                m_pLockedPixels + y * m_nLockedPitch + x * 4, m_nLockedPitch, pDstFormat, w, h);
        } else {
            for (int j = 0; j < h; ++j) {
                for (int i = 0; i < w; ++i) {
                    Color s;
                    pSrc->getPixel(&s, sx + i, sy + j);
                    // A transparent source pixel is skipped without reading the target.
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

void SDLImage::blendCoverage(const unsigned char* pCoverage, int w, int h, Color color, int x, int y)
{
    ORN_TRACE();
    // Placed and clipped as an image of w x h pixels without a hot spot.
    SDLImage shape;
    shape.m_nPhysWidth = w;
    shape.m_nPhysHeight = h;
    shape.setVirtualRect(0, 0, w, h);
    // Taken before clipBlit may narrow w, so coverage rows stay w bytes apart even when only part
    // of each row is drawn.
    const int nPitch = w;
    int sx = 0, sy = 0;
    // When the map is clipped away entirely, nothing is drawn and no change is reported.
    if (!clipBlit(&shape, &sx, &sy, &w, &h, &x, &y))
        return;
    {
        PixelLock lockGuard(this);
        const SDL_PixelFormat* pDstFormat = m_pSurface->getFormat();
        // The first coverage byte left after clipping, sy rows and sx bytes in.
        const unsigned char* pFrom = pCoverage + sy * nPitch + sx;
        if (isPlain32(pDstFormat)) {
            // The same fast path as blendRect, but only the target must be plain 32-bit, since the
            // coverage map has one byte per pixel.
            blendCoverage32(pFrom, nPitch, color, m_pLockedPixels + y * m_nLockedPitch + x * 4, m_nLockedPitch,
                pDstFormat, w, h);
        } else {
            for (int j = 0; j < h; ++j) {
                for (int i = 0; i < w; ++i) {
                    // Each coverage byte is the alpha of the colour at that pixel.
                    const unsigned char nAlpha = pFrom[j * nPitch + i];
                    if (nAlpha == 0)
                        continue;
                    Color d;
                    getPixel(&d, x + i, y + j);
                    setPixel(x + i, y + j, Image::blendPixel(d, Color(color.r, color.g, color.b, nAlpha)));
                }
            }
        }
    }
    onPixelsChanged();
}

void SDLImage::sharePixels(Image* pSrc)
{
    ORN_TRACE();
    // Only the Surface is taken; the store position and sizes stay this image's own.
    m_pSurface = asSDLImage(pSrc)->m_pSurface;
}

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
        // Old pixels keep their place in virtual coordinates: with offset (10, 10) and a new rect
        // at (4, 6), they land at (6, 4) of the new surface.
        if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
            copySurfaceRect(pOld, pNew, m_nStoreX, m_nStoreY, m_nPhysWidth, m_nPhysHeight, m_nOffsetX - x,
                m_nOffsetY - y);
        // Per-surface alpha is carried over only when the new format has no alpha channel of its
        // own.
        if ((pOld->flags & SDL_SRCALPHA) && !pNew->format->Amask)
            SDL_SetAlpha(pNew, SDL_SRCALPHA, pOld->format->alpha);
    }
    // Saved because adoptSDLSurface resets the virtual rect to the new surface's size, while the
    // image keeps its old size around the new data.
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    adoptSDLSurface(pNew);
    setVirtualRect(x, y, nWidth, nHeight);
}

void SDLImage::loadFromResource(const char* pszName, bool bTrim, int nFlags)
{
    ORN_TRACE();
    // The flag value 1 goes to the Surface as its third argument, and bTrim is passed on
    // unchanged.
    SmartPtr<Surface> pSurface(new Surface(pszName, bTrim, (nFlags & 1) != 0));
    attachSurface(pSurface);
}

void SDLImage::trim()
{
    ORN_TRACE();
    if (m_nPhysWidth <= 0 || m_nPhysHeight <= 0)
        return;
    int nTop = 0;
    while (nTop < m_nPhysHeight && isRowTransparent(nTop, 0))
        ++nTop;
    // When every row is transparent, the image keeps its offset but has no pixels.
    if (nTop == m_nPhysHeight) {
        setDataRect(m_nOffsetX, m_nOffsetY, 0, 0);
        return;
    }
    int nBottom = m_nPhysHeight - 1;
    // At least one row is not transparent, so each of these scans stops inside the image.
    while (isRowTransparent(nBottom, 0))
        --nBottom;
    int nLeft = 0;
    while (isColumnTransparent(nLeft, 0))
        ++nLeft;
    int nRight = m_nPhysWidth - 1;
    while (isColumnTransparent(nRight, 0))
        --nRight;
    // There is nothing to trim, so the surface is left as it is.
    if (nLeft == 0 && nTop == 0 && nRight == m_nPhysWidth - 1 && nBottom == m_nPhysHeight - 1)
        return;
    // For example, 10 x 10 pixels with content in rows 2..7 and columns 3..5 become 3 x 6 at the
    // offset plus (3, 2).
    setDataRect(m_nOffsetX + nLeft, m_nOffsetY + nTop, nRight - nLeft + 1, nBottom - nTop + 1);
}

void SDLImage::unshare()
{
    ORN_TRACE();
    if (!m_pSurface)
        return;
    const SDL_PixelFormat* pFormat = m_pSurface->getFormat();
    // A private surface holding just the store rectangle, in the same format as the shared one.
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
    // The offset and virtual size are kept; only where the pixels live changes.
    const int x = m_nOffsetX;
    const int y = m_nOffsetY;
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    // adoptSDLSurface resets the store to (0, 0) and clears m_bShared, so later drawing no longer
    // reaches other images.
    adoptSDLSurface(pNew);
    setVirtualRect(x, y, nWidth, nHeight);
}

void SDLImage::flipHorizontal()
{
    ORN_TRACE();
    if (!m_pSurface)
        return;
    {
        PixelLock lockGuard(this);
        const int nBytes = m_pSurface->getFormat()->BytesPerPixel;
        for (int y = m_nPhysHeight - 1; y >= 0; --y) {
            unsigned char* pRow = m_pLockedPixels + y * m_nLockedPitch;
            // Swaps whole pixels from the two ends of the row; the middle column of an odd width
            // stays in place.
            for (int i = 0; i < m_nPhysWidth / 2; ++i) {
                unsigned char* pLeft = pRow + i * nBytes;
                std::swap_ranges(pLeft, pLeft + nBytes, pRow + (m_nPhysWidth - 1 - i) * nBytes);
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
        PixelLock lockGuard(this);
        // Uses the row width in bytes, not the pitch, so pixels of other images on the same
        // surface are not touched.
        const int nRowBytes = m_nPhysWidth * m_pSurface->getFormat()->BytesPerPixel;
        for (int r = 0; r < m_nPhysHeight / 2; ++r) {
            unsigned char* pTop = m_pLockedPixels + r * m_nLockedPitch;
            std::swap_ranges(pTop, pTop + nRowBytes, m_pLockedPixels + (m_nPhysHeight - 1 - r) * m_nLockedPitch);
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
    // Locks just the store rectangle; every call pairs with the unlockRect in unlock.
    m_pSurface->lockRect(Rect(m_nStoreX, m_nStoreY, m_nStoreX + m_nPhysWidth, m_nStoreY + m_nPhysHeight), ppPixels,
        pnPitch);
}

void SDLImage::attachSurface(const SmartPtr<Surface>& pSurface)
{
    ORN_TRACE();
    ORN_ASSERT(pSurface);
    m_pSurface = pSurface;
    m_nStoreX = 0;
    m_nStoreY = 0;
    m_nPhysWidth = pSurface->getWidth();
    m_nPhysHeight = pSurface->getHeight();
    // An attached surface is the image's own, whole, starting at (0, 0).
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
    // Handing back the current record does nothing, so it is not deleted while still in use.
    if (pData == m_pDriverData)
        return;
    // The image owns the record, and a null pData just deletes the current one.
    delete m_pDriverData;
    m_pDriverData = pData;
}
