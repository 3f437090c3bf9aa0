// The pixel store behind every SDL image: one SDL software surface with a
// private copy of its pixel format, the resource it was loaded from, and the
// video driver's record; it can drop unchanged pixels and reload them.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/ImageFormat.h"

struct SDL_PixelFormat;
struct SDL_Surface;

namespace Orn {
class Resource;
}
class DrvSurfaceData;
class Rect;

// Shared by the SDL images that show it (sub-images, clones) through
// Orn::SmartPtr. A Surface loaded from a resource is "unchanged" until
// markChanged; only then may releasePixels free its pixels, which
// getSDLSurface decodes again on the next access (keeping colour key and
// per-surface alpha). The format copy outlives a release, so the format,
// key and alpha stay answerable without pixels. Main thread only.
class Surface : public Orn::RefCountedObject {
public:
    // Loads the picture (see loadFromFiles) and remembers the name and the
    // two options for reloading. Throws as loadFromFiles does.
    Surface(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion);
    // Takes over the SDL surface (freed with the Surface); counts as changed,
    // so it is never released.
    explicit Surface(SDL_Surface* pSurf);
    ~Surface() override;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // One pixel of the whole SDL surface, with the surface locked for the
    // access; no range check, no change stamp.
    virtual Color getPixel(int x, int y);
    virtual void setPixel(int x, int y, Color color);

    // --- Pixel ownership and state ---

    // Frees the current pixels, then takes pSurf: new format copy, colour-key
    // flag, width and height from it.
    void setSurface(SDL_Surface* pSurf);
    // Frees the SDL surface (when owned) and the format copy.
    void freePixels();
    // Drops the pixels of an unchanged surface loaded from a resource; a
    // no-op otherwise. The format copy and all flags stay.
    void releasePixels();
    // The pixels, decoded again first when they were released. Every pixel
    // access goes through here. A picture whose file now decodes to another
    // size or format throws ResourceException naming it, and the pixels
    // stay released.
    SDL_Surface* getSDLSurface();
    // False while the pixels are released (or the surface never had any).
    bool hasPixels() const { return m_pSurface != nullptr; }
    // The pixels differ from the resource's for good: never released again.
    // Stamps the driver's record with the current frame.
    void markChanged();
    bool isModified() const { return m_bModified; }
    void setOwnSurface(bool bOwn) { m_bOwnSurface = bOwn; }
    void getSize(int* pnWidth, int* pnHeight) const;
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    // The format copy (palette included); null only before a surface was
    // ever taken.
    SDL_PixelFormat* getFormat() const { return m_pFormat; }
    // Pixels per logical unit (1.0 unless set); setting it counts as a change.
    void setFactor(float fFactor);
    float getFactor() const { return m_fFactor; }
    // The name the picture was loaded by; empty for a surface built over
    // SDL pixels.
    const Orn::String& getResourcePrefix() const { return m_sResourcePrefix; }

    // The driver's record: null until the driver attaches one; owned (a new
    // one deletes the old).
    DrvSurfaceData* getDriverData() const { return m_pDriverData; }
    void setDriverData(DrvSurfaceData* pData);

    // --- Colour key and alpha ---

    // The colour's red, green and blue mapped through the format; applied to
    // the pixels when present, kept in the format copy either way.
    void setColorKey(Color key);
    // The key with alpha 255.
    Color getColorKey() const;
    bool hasColorKey() const { return m_bColorKey; }
    // The per-surface alpha 0..255.
    void setAlpha(int nAlpha);
    // 255 for a format with an alpha channel, else the per-surface alpha.
    int getAlpha() const;
    bool hasAlphaChannel() const;
    bool hasPalette() const;

    // --- Pixel access (coordinates of the whole SDL surface) ---

    void lock();
    void unlock();
    // Locks and gives the address of the rectangle's top-left pixel and the
    // pitch (bytes per row); unlockRect unlocks.
    void lockRect(const Rect& rect, void** ppPixels, int* pnPitch);
    void unlockRect();
    // The caller locks. 1 to 4 bytes per pixel, low byte first for 3; other
    // sizes throw BadStateException on reading and write nothing.
    Color getRawPixel(int x, int y);
    void setRawPixel(int x, int y, Color color);

    // --- Conversions ---

    // Replace the pixels by a copy in the video driver's alpha (or opaque)
    // format. Do not stamp a change by themselves.
    void toAlphaFormat();
    void toOpaqueFormat();
    // A new, changed Surface over a copy in the driver's alpha format (when
    // this has an alpha channel or a colour key) or opaque format, with the
    // colour key, alpha and factor copied.
    Orn::SmartPtr<Surface> displayFormat();

    // --- Loading ---

    // Finds the picture (the name as given, then ".jpg", ".png", ".tga") and,
    // with bAlphaCompanion and no ".alpha" in the name, its alpha companion
    // (name + ".alpha" with ".jpg" or ".png"); decodes it (loadFromResource);
    // with bDisplayFormat and no colour key converts it to the driver's
    // alpha format (alpha channel or companion) or opaque format; then
    // takes the companion's grey (or alpha) as its alpha channel. A missing
    // picture throws BadParmException; a companion whose size differs from
    // the picture's throws ResourceException.
    void loadFromFiles(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion);
    // Decodes a PNG, JPEG or TGA picture from the resource's bytes; the size
    // in its header is checked (PictureHeader) before anything is allocated.
    // With a "<path without extension>.colorkey" resource present the
    // bottom-left pixel becomes the colour key. Failures throw
    // ResourceException "Surface::loadFromResource : Can't load %s [%s]".
    void loadFromResource(Orn::Resource* pResource, const char* pszPath);
    // The companion's alpha (or, without an alpha channel, its red) becomes
    // this surface's alpha channel; converts to the alpha format first when
    // needed. Both must have the same size (ResourceException otherwise).
    // Stamps no change: it is part of loading.
    void applyAlpha(Surface* pAlpha);

private:
    void initDefaults();
    void refreshFormatCopy();
    // Throws unless the freshly decoded picture has this surface's size and
    // pixel layout.
    void requireSameLayout(const Surface& fresh) const;

    bool m_bColorKey;
    int m_nWidth;
    int m_nHeight;
    float m_fFactor;
    SDL_Surface* m_pSurface;
    SDL_PixelFormat* m_pFormat;
    bool m_bOwnSurface;
    bool m_bModified;
    Orn::String m_sResourcePrefix;
    bool m_bDisplayFormat;
    bool m_bAlphaCompanion;
    DrvSurfaceData* m_pDriverData;
};

// The current video driver's pixel formats; FatalErrorException while there
// is no video driver.
ImageFormat getDriverAlphaFormat();
ImageFormat getDriverOpaqueFormat();
// A pixel value of 1 to 4 bytes (low byte first) read from or written to
// pixel memory; reading other sizes throws BadStateException "Surface::getPixel
// : Unknown surface bpp %d", writing them writes nothing.
unsigned int readPixelBytes(const unsigned char* p, int nBytes);
void writePixelBytes(unsigned char* p, int nBytes, unsigned int nValue);
// A new SDL surface with the pixels of pSurf in that format (SDL_ConvertSurface
// with the flags); pSurf stays untouched. FatalErrorException when SDL fails.
SDL_Surface* convertSurfaceTo(SDL_Surface* pSurf, const ImageFormat& format, unsigned int nFlags);
// A new SDL surface with the pixels of pSurf in the video driver's alpha
// format (per-pixel alpha on) or opaque format; pSurf stays untouched.
// Failures throw FatalErrorException.
SDL_Surface* convertToAlphaFormat(SDL_Surface* pSurf);
SDL_Surface* convertToOpaqueFormat(SDL_Surface* pSurf);
// Blits the rectangle of pSrc to (nDstX, nDstY) of pDst as SDL blits: by
// the source's alpha and colour key.
void blitSurfaceRect(SDL_Surface* pSrc, SDL_Surface* pDst, int nSrcX, int nSrcY, int nWidth, int nHeight, int nDstX,
    int nDstY);
// Copies the rectangle of pSrc to (nDstX, nDstY) of pDst unblended: the
// source's per-surface alpha and colour key are off during the copy, so its
// pixels, alpha included, replace the destination's; both come back on
// afterwards exactly as they were.
void copySurfaceRect(SDL_Surface* pSrc, SDL_Surface* pDst, int nSrcX, int nSrcY, int nWidth, int nHeight, int nDstX,
    int nDstY);
