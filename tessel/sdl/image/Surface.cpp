// Surface: loading pictures and their alpha and colour-key companions
// through SDL_image, pixel access, format conversion, release and reload.
#include "tessel/sdl/image/Surface.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/Rect.h"
#include "tessel/sdl/image/DrvSurfaceData.h"
#include "tessel/sdl/image/PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

using Orn::SmartPtr;
using Orn::String;

namespace {

// Where a picture is looked for: the name as given first.
const char* const s_apszPictureExtensions[] = { "", ".jpg", ".png", ".tga", nullptr };
// Where its alpha companion is looked for (name + ".alpha" + one of these).
const char* const s_apszAlphaExtensions[] = { ".jpg", ".png", nullptr };
// Picture extensions a colour-key marker name drops.
const char* const s_apszMarkerExtensions[] = { ".png", ".jpg", ".jpeg", ".tga", nullptr };

// Deep copy: the struct is copied, then its palette pointer is replaced by a new palette with its
// own colour array, so the copy outlives the SDL surface it came from. A palette of zero (or
// negative) colours still gets a one-entry array, so colors is never null.
SDL_PixelFormat* copyFormat(const SDL_PixelFormat* pSource)
{
    SDL_PixelFormat* pCopy = new SDL_PixelFormat(*pSource);
    pCopy->palette = nullptr;
    if (pSource->palette) {
        const int nColors = pSource->palette->ncolors > 0 ? pSource->palette->ncolors : 0;
        SDL_Palette* pPalette = new SDL_Palette;
        pPalette->ncolors = nColors;
        pPalette->colors = new SDL_Color[nColors > 0 ? nColors : 1];
        if (nColors > 0)
            std::memcpy(pPalette->colors, pSource->palette->colors, sizeof(SDL_Color) * nColors);
        pCopy->palette = pPalette;
    }
    return pCopy;
}

// Undoes copyFormat's allocations and nothing else; null is ignored.
void freeFormat(SDL_PixelFormat* pFormat)
{
    if (!pFormat)
        return;
    if (pFormat->palette) {
        delete[] pFormat->palette->colors;
        delete pFormat->palette;
    }
    delete pFormat;
}

// The surface is what SDL_ConvertSurface to the format with the flags would
// make of it: same depth and masks, no palette, the per-surface alpha switch
// as the flags say (on, with an opaque per-surface alpha, for the alpha
// format), and no colour key.
bool isInFormat(SDL_Surface* pSurf, const ImageFormat& format, Uint32 nFlags)
{
    const SDL_PixelFormat* pFormat = pSurf->format;
    if (pFormat->palette || pFormat->BitsPerPixel != format.m_nBitsPerPixel
        || pFormat->Rmask != static_cast<Uint32>(format.m_nRedMask)
        || pFormat->Gmask != static_cast<Uint32>(format.m_nGreenMask)
        || pFormat->Bmask != static_cast<Uint32>(format.m_nBlueMask)
        || pFormat->Amask != static_cast<Uint32>(format.m_nAlphaMask))
        return false;
    if (pSurf->flags & SDL_SRCCOLORKEY)
        return false;
    if ((pSurf->flags & SDL_SRCALPHA) != (nFlags & SDL_SRCALPHA))
        return false;
    // With SDL_SRCALPHA asked for, a per-surface alpha other than 255 (say 128) also counts as out
    // of format; without it, the per-surface alpha is not looked at.
    return !(nFlags & SDL_SRCALPHA) || pFormat->alpha == SDL_ALPHA_OPAQUE;
}

// The marker of a colour-keyed picture: its path with the picture extension
// (if any) replaced by ".colorkey"; "title.png", "title.jpeg" and "title"
// all give "title.colorkey".
String colorKeyMarkerName(const char* pszPath)
{
    String sPath(pszPath);
    String sLower = sPath.toLower();
    const int nLength = sPath.length();
    for (int i = 0; s_apszMarkerExtensions[i]; ++i) {
        const int nExtension = static_cast<int>(std::strlen(s_apszMarkerExtensions[i]));
        // Matched case-insensitively on the lowered copy, but the result keeps the caller's case:
        // "Title.PNG" gives "Title.colorkey". The length test keeps a bare ".png" whole, giving
        // ".png.colorkey".
        if (nLength > nExtension && sLower.right(nExtension) == s_apszMarkerExtensions[i])
            return sPath.left(nLength - nExtension) + ".colorkey";
    }
    return sPath + ".colorkey";
}

// Every load failure leaves as one ResourceException naming the path and the reason.
[[noreturn]] void failToLoad(const char* pszPath, const char* pszReason)
{
    ORN_THROW(Orn::ResourceException,
        String::format("Surface::loadFromResource : Can't load %s [%s]", pszPath, pszReason).getBuffer());
}

// Holds a Surface locked for a scope, so that a throw unlocks it.
class SurfaceLock {
public:
    // Locks through Surface::lock, which goes through getSDLSurface, so taking the lock may decode
    // released pixels again.
    explicit SurfaceLock(Surface* pSurface) : m_pSurface(pSurface) { m_pSurface->lock(); }
    ~SurfaceLock() { m_pSurface->unlock(); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    Surface* m_pSurface;
};

// Throws instead of returning null, so every format lookup below needs a running app with its
// video driver.
IVideoDriver* requireVideoDriver()
{
    GameApp* pApp = GameApp::get();
    IVideoDriver* pDriver = pApp ? pApp->getVideoDriver() : nullptr;
    if (!pDriver)
        ORN_THROW(Orn::FatalErrorException,
            "No video driver: pictures are converted to its formats only once it is set up");
    return pDriver;
}

} // namespace

Surface::Surface(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion)
{
    ORN_TRACE();
    // Defaults first: the guard's freePixels below reads m_pSurface and m_pFormat.
    initDefaults();
    m_sResourcePrefix = pszName;
    m_bDisplayFormat = bDisplayFormat;
    m_bAlphaCompanion = bAlphaCompanion;
    // No destructor runs for a constructor that throws.
    Orn::ScopeGuard freeOnFailure([&] { freePixels(); });
    // loadFromFiles may throw after decoding; the guard then frees the pixels and the format copy.
    loadFromFiles(pszName, bDisplayFormat, bAlphaCompanion);
    freeOnFailure.dismiss();
    // Pixels read from files count as unmodified, so releasePixels may drop them and getSDLSurface
    // decode them again from the resource name.
    m_bModified = false;
}

Surface::Surface(SDL_Surface* pSurf)
{
    ORN_TRACE();
    initDefaults();
    setSurface(pSurf);
    // An adopted surface has no resource name and is marked modified, so releasePixels never drops
    // it.
    m_bModified = true;
}

Surface::~Surface()
{
    ORN_TRACE();
    freePixels();
    // The driver record is owned here; freePixels frees the SDL surface only when m_bOwnSurface is
    // set.
    delete m_pDriverData;
}

void Surface::initDefaults()
{
    m_bColorKey = false;
    m_nWidth = 0;
    m_nHeight = 0;
    m_fFactor = 1.0f;
    m_pSurface = nullptr;
    m_pFormat = nullptr;
    m_bOwnSurface = true;
    m_bModified = false;
    m_bDisplayFormat = false;
    m_bAlphaCompanion = false;
    m_pDriverData = nullptr;
}

// Called after every SDL change of the format (alpha, colour key) so the copy matches. The copy
// outlives releasePixels, which is how key, alpha, channel and palette queries keep answering
// while the pixels are released.
void Surface::refreshFormatCopy()
{
    freeFormat(m_pFormat);
    m_pFormat = copyFormat(m_pSurface->format);
}

Color Surface::getPixel(int x, int y)
{
    ORN_TRACE();
    // Locked only for this read; the guard unlocks even when getRawPixel throws for an unknown
    // depth.
    SurfaceLock lockGuard(this);
    return getRawPixel(x, y);
}

void Surface::setPixel(int x, int y, Color color)
{
    ORN_TRACE();
    SurfaceLock lockGuard(this);
    setRawPixel(x, y, color);
}

void Surface::setSurface(SDL_Surface* pSurf)
{
    ORN_TRACE();
    // Takes the surface over: a different one frees the old pixels first; the same one is kept,
    // and only the format copy, the key flag and the size are read again.
    ORN_ASSERT(pSurf);
    if (pSurf != m_pSurface) {
        freePixels();
        m_pSurface = pSurf;
    }
    refreshFormatCopy();
    m_bColorKey = (pSurf->flags & SDL_SRCCOLORKEY) != 0;
    m_nWidth = pSurf->w;
    m_nHeight = pSurf->h;
}

void Surface::freePixels()
{
    ORN_TRACE();
    // Unlike releasePixels, this drops the format copy too, so nothing of the old pixels is
    // remembered.
    if (m_pSurface && m_bOwnSurface)
        SDL_FreeSurface(m_pSurface);
    m_pSurface = nullptr;
    freeFormat(m_pFormat);
    m_pFormat = nullptr;
}

void Surface::releasePixels()
{
    ORN_TRACE();
    // Drops only pixels that can be decoded again: unmodified, with a resource name, owned and
    // present. The format copy and size stay, so later queries and getSDLSurface's layout check
    // still have them.
    if (m_bModified || m_sResourcePrefix.isEmpty() || !m_bOwnSurface || !m_pSurface)
        return;
    SDL_FreeSurface(m_pSurface);
    m_pSurface = nullptr;
}

SDL_Surface* Surface::getSDLSurface()
{
    // Fast path before the trace: every raw pixel access comes through here.
    if (m_pSurface)
        return m_pSurface;
    ORN_TRACE();
    ORN_ASSERT(m_bOwnSurface && m_sResourcePrefix != "");
    // Decoded apart first: every reader of this surface (and the driver's
    // record) goes by the size and format it was loaded with, so a file
    // that changed since is refused before it replaces anything, and this
    // surface stays released.
    SmartPtr<Surface> pFresh(new Surface(m_sResourcePrefix.getBuffer(), m_bDisplayFormat, m_bAlphaCompanion));
    requireSameLayout(*pFresh);
    SDL_Surface* pPixels = pFresh->m_pSurface;
    // Taken from the fresh Surface and nulled there, so its destructor does not free the pixels
    // this one now owns.
    pFresh->m_pSurface = nullptr;
    // What was set on the pixels after loading lives on in the format copy.
    const bool bColorKey = m_bColorKey;
    const Color key = getColorKey();
    const int nAlpha = m_pFormat ? m_pFormat->alpha : SDL_ALPHA_OPAQUE;
    // setSurface replaces the format copy with the freshly loaded one, so the key and alpha saved
    // above are laid on again.
    setSurface(pPixels);
    // Only on a difference: setAlpha also turns SDL_SRCALPHA on, which a surface loaded without it
    // keeps off.
    if (m_pFormat->alpha != nAlpha)
        setAlpha(nAlpha);
    if (bColorKey)
        setColorKey(key);
    return m_pSurface;
}

void Surface::requireSameLayout(const Surface& fresh) const
{
    ORN_TRACE();
    const SDL_PixelFormat* pOld = m_pFormat;
    const SDL_PixelFormat* pNew = fresh.m_pFormat;
    // Compares depth, the four masks, palette presence and size; colour key and per-surface alpha
    // are not compared because getSDLSurface lays them on again. Example: a picture loaded at 32 x
    // 32 and now 64 x 64 throws, and the surface stays released.
    const bool bSameFormat = pOld && pNew && pOld->BitsPerPixel == pNew->BitsPerPixel && pOld->Rmask == pNew->Rmask
        && pOld->Gmask == pNew->Gmask && pOld->Bmask == pNew->Bmask && pOld->Amask == pNew->Amask
        && (pOld->palette != nullptr) == (pNew->palette != nullptr);
    if (bSameFormat && fresh.m_nWidth == m_nWidth && fresh.m_nHeight == m_nHeight)
        return;
    ORN_THROW(Orn::ResourceException,
        String::format("Surface::getSDLSurface : picture %s changed since it was loaded (%d x %d, %d bits per pixel; "
                       "now %d x %d, %d bits per pixel) and is not reloaded",
            m_sResourcePrefix.getBuffer(), m_nWidth, m_nHeight, pOld ? pOld->BitsPerPixel : 0, fresh.m_nWidth,
            fresh.m_nHeight, pNew ? pNew->BitsPerPixel : 0)
            .getBuffer());
}

void Surface::markChanged()
{
    // From here on releasePixels keeps the pixels: edits cannot be decoded again from the file.
    m_bModified = true;
    if (m_pDriverData) {
        GameApp* pApp = GameApp::get();
        // Stamp 0 without a GameApp.
        m_pDriverData->setChangedStamp(pApp ? pApp->getFrameCount() : 0);
    }
}

void Surface::getSize(int* pnWidth, int* pnHeight) const
{
    if (pnWidth)
        *pnWidth = m_nWidth;
    if (pnHeight)
        *pnHeight = m_nHeight;
}

void Surface::setFactor(float fFactor)
{
    ORN_TRACE();
    m_fFactor = fFactor;
    // A new factor stamps the driver record like a pixel change and pins the pixels.
    markChanged();
}

void Surface::setDriverData(DrvSurfaceData* pData)
{
    ORN_TRACE();
    // Takes ownership: the old record is deleted unless it is the same pointer; null just deletes
    // it.
    if (pData == m_pDriverData)
        return;
    delete m_pDriverData;
    m_pDriverData = pData;
}

void Surface::setColorKey(Color key)
{
    ORN_TRACE();
    // The flag is set even without a format copy, in which case no key value is stored.
    m_bColorKey = true;
    if (!m_pFormat)
        return;
    // Mapped through the format copy with alpha dropped, and stored there too, so the key survives
    // a release and is laid on again at reload.
    const Uint32 nKey = SDL_MapRGB(m_pFormat, key.r, key.g, key.b);
    m_pFormat->colorkey = nKey;
    if (m_pSurface) {
        SDL_SetColorKey(m_pSurface, SDL_SRCCOLORKEY, nKey);
        refreshFormatCopy();
    }
}

Color Surface::getColorKey() const
{
    // Without a format copy: opaque black. The alpha is always 255.
    if (!m_pFormat)
        return Color(0, 0, 0, 255);
    Uint8 r, g, b;
    SDL_GetRGB(m_pFormat->colorkey, m_pFormat, &r, &g, &b);
    return Color(r, g, b, 255);
}

void Surface::setAlpha(int nAlpha)
{
    ORN_TRACE();
    if (!m_pFormat)
        return;
    // Clamped to 0..255: 300 becomes 255 and -5 becomes 0. SDL_SRCALPHA is turned on whatever the
    // value.
    const Uint8 nValue = static_cast<Uint8>(nAlpha < 0 ? 0 : (nAlpha > 255 ? 255 : nAlpha));
    m_pFormat->alpha = nValue;
    if (m_pSurface) {
        SDL_SetAlpha(m_pSurface, SDL_SRCALPHA, nValue);
        refreshFormatCopy();
    }
}

int Surface::getAlpha() const
{
    if (!m_pFormat)
        return 255;
    // With an alpha channel the answer is 255 whatever per-surface value is stored.
    return m_pFormat->Amask ? 255 : m_pFormat->alpha;
}

bool Surface::hasAlphaChannel() const { return m_pFormat && m_pFormat->Amask != 0; }

bool Surface::hasPalette() const { return m_pFormat && m_pFormat->palette != nullptr; }

void Surface::lock()
{
    ORN_TRACE();
    // Reloads released pixels first, so lock can throw ResourceException when the picture changed
    // since loading.
    SDL_LockSurface(getSDLSurface());
}

void Surface::unlock()
{
    ORN_TRACE();
    // A released surface has nothing to unlock.
    if (m_pSurface)
        SDL_UnlockSurface(m_pSurface);
}

void Surface::lockRect(const Rect& rect, void** ppPixels, int* pnPitch)
{
    ORN_TRACE();
    SDL_Surface* pSurf = getSDLSurface();
    SDL_LockSurface(pSurf);
    Uint8* pPixels = static_cast<Uint8*>(pSurf->pixels);
    if (pPixels)
        pPixels += rect.getTop() * pSurf->pitch + rect.getLeft() * pSurf->format->BytesPerPixel;
    if (ppPixels)
        *ppPixels = pPixels;
    if (pnPitch)
        *pnPitch = pSurf->pitch;
}

void Surface::unlockRect() { unlock(); }

Color Surface::getRawPixel(int x, int y)
{
    // x and y must lie inside the surface, and the caller holds the lock.
    SDL_Surface* pSurf = getSDLSurface();
    const int nBytes = pSurf->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(pSurf->pixels) + y * pSurf->pitch + x * nBytes;
    Uint8 r, g, b, a;
    SDL_GetRGBA(readPixelBytes(p, nBytes), pSurf->format, &r, &g, &b, &a);
    return Color(r, g, b, a);
}

void Surface::setRawPixel(int x, int y, Color color)
{
    SDL_Surface* pSurf = getSDLSurface();
    const int nBytes = pSurf->format->BytesPerPixel;
    Uint8* p = static_cast<Uint8*>(pSurf->pixels) + y * pSurf->pitch + x * nBytes;
    // SDL_MapRGBA ignores the alpha for formats without an alpha channel.
    writePixelBytes(p, nBytes, SDL_MapRGBA(pSurf->format, color.r, color.g, color.b, color.a));
}

void Surface::toAlphaFormat()
{
    ORN_TRACE();
    // Pixels already in that format would only be copied as they are.
    if (isInFormat(getSDLSurface(), getDriverAlphaFormat(), SDL_SRCALPHA))
        return;
    // The converted copy replaces the pixels and setSurface frees the old ones; nothing is stamped
    // as changed.
    SDL_Surface* pSurf = convertToAlphaFormat(getSDLSurface());
    ORN_ASSERT(pSurf);
    setSurface(pSurf);
}

void Surface::toOpaqueFormat()
{
    ORN_TRACE();
    // Opaque counterpart: asks for SDL_SRCALPHA off.
    if (isInFormat(getSDLSurface(), getDriverOpaqueFormat(), 0))
        return;
    SDL_Surface* pSurf = convertToOpaqueFormat(getSDLSurface());
    ORN_ASSERT(pSurf);
    setSurface(pSurf);
}

SmartPtr<Surface> Surface::displayFormat()
{
    ORN_TRACE();
    SDL_Surface* pSource = getSDLSurface();
    SDL_Surface* pConverted =
        hasAlphaChannel() || m_bColorKey ? convertToAlphaFormat(pSource) : convertToOpaqueFormat(pSource);
    if (!pConverted)
        ORN_THROW(Orn::FatalErrorException, "Surface::displayFormat() failed");
    // The new Surface has no resource name and is marked modified, so it is never released; this
    // one is left untouched.
    SmartPtr<Surface> pSurface(new Surface(pConverted));
    if (m_bColorKey)
        pSurface->setColorKey(getColorKey());
    if (pSurface->getAlpha() != getAlpha())
        pSurface->setAlpha(getAlpha());
    // Set directly: setFactor would stamp its driver record.
    pSurface->m_fFactor = m_fFactor;
    return pSurface;
}

void Surface::loadFromFiles(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // The name as given is tried before the extensions.
    const String sPath = pApp->getResourcePath(pszName, s_apszPictureExtensions);
    if (sPath.isEmpty())
        ORN_THROW(Orn::BadParmException,
            String::format("Surface::loadFromFiles : resource %s not found", pszName).getBuffer());
    String sAlphaPath;
    // A name containing ".alpha" is taken as a companion itself, so companions never get
    // companions. When no companion is found the path stays empty.
    if (bAlphaCompanion && String(pszName).find(".alpha") < 0)
        sAlphaPath = pApp->getResourcePath((String(pszName) + ".alpha").getBuffer(), s_apszAlphaExtensions);

    {
        // Held until decoded: the decoder reads straight from its bytes.
        SmartPtr<Orn::Resource> pResource = pApp->getResource(sPath.getBuffer());
        loadFromResource(pResource.get(), sPath.getBuffer());
    }

    // A colour-keyed picture keeps its format: converting would turn the
    // key into alpha.
    if (bDisplayFormat && !m_bColorKey) {
        // A companion forces the alpha format even for an opaque picture, so applyAlpha finds a
        // channel to write.
        if (hasAlphaChannel() || !sAlphaPath.isEmpty())
            toAlphaFormat();
        else
            toOpaqueFormat();
    }

    if (!sAlphaPath.isEmpty()) {
        // A crash while the companion loads names both files.
        Orn::CallTrace::appendNote((String("; ") + sAlphaPath).getBuffer());
        // Loaded raw: neither display format nor its own companion.
        SmartPtr<Surface> pAlpha(new Surface(sAlphaPath.getBuffer(), false, false));
        applyAlpha(pAlpha.get());
    }
}

void Surface::loadFromResource(Orn::Resource* pResource, const char* pszPath)
{
    ORN_TRACE();
    ORN_ASSERT(pResource);
    const int nSize = pResource->getSize();
    PictureHeader header;
    // The header is checked before any decoder sees the bytes: an unknown kind and a damaged
    // header get different reasons.
    if (!header.read(static_cast<const unsigned char*>(pResource->getData()), nSize)) {
        if (header.getKind() == PictureHeader::KindUnknown)
            failToLoad(pszPath, "not a PNG, JPEG or TGA picture");
        failToLoad(pszPath, String::format("%s header cut short or damaged", header.getKindName()).getBuffer());
    }
    if (!header.isSizeAllowed())
        failToLoad(pszPath,
            String::format("%s picture of %d x %d pixels; pictures have 1 to %d pixels a side", header.getKindName(),
                header.getWidth(), header.getHeight(), static_cast<int>(PictureHeader::MaxSide))
                .getBuffer());

    // PNG only: every chunk up to IEND must be complete.
    if (header.getKind() == PictureHeader::KindPng
        && !PictureHeader::hasWholePngChunks(static_cast<const unsigned char*>(pResource->getData()), nSize))
        failToLoad(pszPath, "PNG file cut short: a chunk or the IEND chunk is missing");

    SDL_RWops* pReader = SDL_RWFromMem(pResource->getData(), nSize);
    if (!pReader)
        failToLoad(pszPath, SDL_GetError());
    // The decoder of the kind the header shows, not SDL_image's own guess:
    // that could pick a decoder whose size was never checked.
    SDL_Surface* pDecoded = nullptr;
    switch (header.getKind()) {
    case PictureHeader::KindPng:
        pDecoded = IMG_LoadPNG_RW(pReader);
        break;
    case PictureHeader::KindJpeg:
        pDecoded = IMG_LoadJPG_RW(pReader);
        break;
    // Any other kind the header accepted goes to the TGA decoder.
    default:
        pDecoded = IMG_LoadTGA_RW(pReader);
        break;
    }
    // The reader is freed whether or not decoding worked; the resource bytes stay with the caller.
    SDL_FreeRW(pReader);
    if (!pDecoded)
        failToLoad(pszPath, SDL_GetError());
    // The decoded size is held to the same 1..MaxSide range as the header's.
    if (pDecoded->w < 1 || pDecoded->h < 1 || pDecoded->w > PictureHeader::MaxSide
        || pDecoded->h > PictureHeader::MaxSide) {
        SDL_FreeSurface(pDecoded);
        failToLoad(pszPath, "decoded to a size other than its header's");
    }
    setSurface(pDecoded);

    // The marker's content is never read: that it exists is the signal.
    const String sMarker = colorKeyMarkerName(pszPath);
    if (GameApp::get()->hasResource(sMarker.getBuffer()))
        setColorKey(getPixel(0, m_nHeight - 1));
}

void Surface::applyAlpha(Surface* pAlpha)
{
    ORN_TRACE();
    ORN_ASSERT(pAlpha);
    // Sizes must match exactly; the alpha picture's own name is in the message.
    if (pAlpha->getWidth() != m_nWidth || pAlpha->getHeight() != m_nHeight)
        ORN_THROW(Orn::ResourceException,
            String::format("Surface::applyAlpha : alpha picture %s is %d x %d pixels, but %s is %d x %d",
                pAlpha->getResourcePrefix().getBuffer(), pAlpha->getWidth(), pAlpha->getHeight(),
                m_sResourcePrefix.getBuffer(), m_nWidth, m_nHeight)
                .getBuffer());
    // Without a channel to write, converts first, which needs the video driver.
    if (!hasAlphaChannel())
        toAlphaFormat();
    // Converting replaces the pixels, so both SDL surfaces are fetched only afterwards.
    SDL_Surface* pDst = getSDLSurface();
    SDL_Surface* pSrc = pAlpha->getSDLSurface();
    SurfaceLock lockGuard(this);
    SurfaceLock alphaLockGuard(pAlpha);
    // Three ways: a companion with its own alpha channel gives that alpha; the fast path below
    // copies bytes; otherwise the companion's red becomes alpha.
    if (pSrc->format->Amask) {
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                Color c = getRawPixel(x, y);
                c.a = pAlpha->getRawPixel(x, y).a;
                setRawPixel(x, y, c);
            }
        }
    } else if ((pSrc->format->BytesPerPixel == 3 || pSrc->format->BytesPerPixel == 4)
        && pDst->format->BytesPerPixel == 4 && pDst->format->Amask == 0xFF000000u && pSrc->format->Rmask == 0xFFu) {
        // The common case, byte by byte: the companion's first byte is its
        // red, and alpha is the top (last) byte of a little-endian pixel.
        const int nStep = pSrc->format->BytesPerPixel;
        for (int y = 0; y < m_nHeight; ++y) {
            const Uint8* pFrom = static_cast<const Uint8*>(pSrc->pixels) + y * pSrc->pitch;
            Uint8* pTo = static_cast<Uint8*>(pDst->pixels) + y * pDst->pitch;
            for (int x = 0; x < m_nWidth; ++x, pFrom += nStep, pTo += 4)
                pTo[3] = pFrom[0];
        }
    } else {
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                Color c = getRawPixel(x, y);
                // The companion's red channel is taken as the alpha.
                c.a = pAlpha->getRawPixel(x, y).r;
                setRawPixel(x, y, c);
            }
        }
    }
}

ImageFormat getDriverAlphaFormat()
{
    ORN_TRACE();
    // Throws FatalErrorException without a video driver.
    return requireVideoDriver()->getAlphaFormat();
}

ImageFormat getDriverOpaqueFormat()
{
    ORN_TRACE();
    return requireVideoDriver()->getOpaqueFormat();
}

unsigned int readPixelBytes(const unsigned char* p, int nBytes)
{
    // Pixel value from 1 to 4 bytes: 2 and 4 go through memcpy in host order, 3 is assembled low
    // byte first. Other sizes throw BadStateException.
    switch (nBytes) {
    case 1:
        return p[0];
    case 2: {
        Uint16 nValue;
        std::memcpy(&nValue, p, 2);
        return nValue;
    }
    case 3:
        return p[0] | (p[1] << 8) | (static_cast<unsigned int>(p[2]) << 16);
    case 4: {
        Uint32 nValue;
        std::memcpy(&nValue, p, 4);
        return nValue;
    }
    default:
        ORN_THROW(Orn::BadStateException,
            String::format("Surface::getPixel : Unknown surface bpp %d", nBytes).getBuffer());
    }
}

void writePixelBytes(unsigned char* p, int nBytes, unsigned int nValue)
{
    // Mirror of readPixelBytes; other sizes write nothing.
    switch (nBytes) {
    case 1:
        p[0] = static_cast<Uint8>(nValue);
        break;
    case 2: {
        const Uint16 n16 = static_cast<Uint16>(nValue);
        std::memcpy(p, &n16, 2);
        break;
    }
    case 3:
        p[0] = static_cast<Uint8>(nValue);
        p[1] = static_cast<Uint8>(nValue >> 8);
        p[2] = static_cast<Uint8>(nValue >> 16);
        break;
    case 4: {
        const Uint32 n32 = nValue;
        std::memcpy(p, &n32, 4);
        break;
    }
    default:
        break;
    }
}

SDL_Surface* convertSurfaceTo(SDL_Surface* pSurf, const ImageFormat& format, unsigned int nFlags)
{
    ORN_TRACE();
    ORN_ASSERT(pSurf);
    // A surface of no pixels, only for its SDL pixel format.
    SDL_Surface* pFormatSurface = SDL_CreateRGBSurface(0, 0, 0, format.m_nBitsPerPixel, format.m_nRedMask,
        format.m_nGreenMask, format.m_nBlueMask, format.m_nAlphaMask);
    if (!pFormatSurface)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SDL_CreateRGBSurface failed for %d BPP [%08X %08X %08X %08X] : %s", format.m_nBitsPerPixel,
                static_cast<unsigned int>(format.m_nRedMask), static_cast<unsigned int>(format.m_nGreenMask),
                static_cast<unsigned int>(format.m_nBlueMask), static_cast<unsigned int>(format.m_nAlphaMask),
                SDL_GetError())
                .getBuffer());
    // The flags decide SDL_SRCALPHA on the result; the format surface is freed at once, and the
    // converted one belongs to the caller. Never returns null: failures throw.
    SDL_Surface* pConverted = SDL_ConvertSurface(pSurf, pFormatSurface->format, nFlags);
    SDL_FreeSurface(pFormatSurface);
    if (!pConverted)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SDL_ConvertSurface failed : %s", SDL_GetError()).getBuffer());
    return pConverted;
}

SDL_Surface* convertToAlphaFormat(SDL_Surface* pSurf)
{
    ORN_TRACE();
    return convertSurfaceTo(pSurf, getDriverAlphaFormat(), SDL_SRCALPHA);
}

SDL_Surface* convertToOpaqueFormat(SDL_Surface* pSurf)
{
    ORN_TRACE();
    return convertSurfaceTo(pSurf, getDriverOpaqueFormat(), 0);
}

void blitSurfaceRect(SDL_Surface* pSrc, SDL_Surface* pDst, int nSrcX, int nSrcY, int nWidth, int nHeight, int nDstX,
    int nDstY)
{
    ORN_TRACE();
    SDL_Rect srcRect;
    // SDL 1.2 rectangles hold Sint16 positions and Uint16 sizes, so values must fit them.
    // SDL_UpperBlit clips to both surfaces and ignores the destination's width and height.
    srcRect.x = static_cast<Sint16>(nSrcX);
    srcRect.y = static_cast<Sint16>(nSrcY);
    srcRect.w = static_cast<Uint16>(nWidth);
    srcRect.h = static_cast<Uint16>(nHeight);
    SDL_Rect dstRect;
    dstRect.x = static_cast<Sint16>(nDstX);
    dstRect.y = static_cast<Sint16>(nDstY);
    dstRect.w = 0;
    dstRect.h = 0;
    SDL_UpperBlit(pSrc, &srcRect, pDst, &dstRect);
}

void copySurfaceRect(SDL_Surface* pSrc, SDL_Surface* pDst, int nSrcX, int nSrcY, int nWidth, int nHeight, int nDstX,
    int nDstY)
{
    ORN_TRACE();
    ORN_ASSERT(pSrc && pDst);
    // Per-surface alpha and colour key are switched off for the blit, so the source's pixels,
    // alpha bytes included, land unblended; the saved flags and values are then restored. Example:
    // a source with SDL_SRCALPHA at 128 is copied raw, then set back to SDL_SRCALPHA at 128.
    const Uint32 nFlags = pSrc->flags;
    const Uint8 nAlpha = pSrc->format->alpha;
    const Uint32 nKey = pSrc->format->colorkey;
    if (nFlags & SDL_SRCALPHA)
        SDL_SetAlpha(pSrc, 0, nAlpha);
    if (nFlags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(pSrc, 0, nKey);
    blitSurfaceRect(pSrc, pDst, nSrcX, nSrcY, nWidth, nHeight, nDstX, nDstY);
    if (nFlags & SDL_SRCALPHA)
        SDL_SetAlpha(pSrc, SDL_SRCALPHA, nAlpha);
    if (nFlags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(pSrc, SDL_SRCCOLORKEY, nKey);
}
