// The platform's picture: an engine Image over a rectangle of a shared
// Surface, with SDL blits, blends, fills, flips, trims and conversions.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"
#include "tessel/sdl/image/Surface.h"

struct SDL_PixelFormat;
struct SDL_Surface;

class DrvImageData;

// Several images may share one Surface (sub-images, clones): each shows the
// rectangle of it at its store offset (Image::getStoreOffset) of its
// physical size. Pixel coordinates of getPixel, setPixel and getPixelData
// are relative to that origin. Pixel changes stamp the Surface for the
// video driver (onPixelsChanged); changes of the image's place or flips
// stamp the image's own driver record (onGeometryChanged). Main thread
// only.
class SDLImage : public Image {
public:
    // Without pixels: the factory's createEmpty, filled as a sub-image.
    SDLImage();
    // Loads the named picture through Image::load: bDisplayFormat converts
    // it to the video driver's format (and allows trimming), bAlphaCompanion
    // applies its ".alpha" companion.
    SDLImage(const char* pszName, bool bDisplayFormat, bool bAlphaCompanion);
    // Takes over the SDL surface (AssertFailException for null).
    explicit SDLImage(SDL_Surface* pSurf);
    // Shows the rectangle (surface coordinates) of pImage's Surface, shared.
    SDLImage(Image* pImage, const Rect& rect);
    // A blank image of at least 1 x 1 in the driver's alpha format (bAlpha)
    // or opaque format; with both options every pixel is (0, 0, 0, 0), and
    // a new opaque image is black. FatalErrorException "SDLImage::SDLImage
    // failed for %dx%d [%s]" when SDL cannot make it.
    SDLImage(int nWidth, int nHeight, bool bAlpha, bool bClear);
    ~SDLImage() override;

    // --- Image's platform operations ---

    // The Surface's factor (pixels per logical unit); setting it is a change.
    void setScale(float fScale) override;
    float getScale() override;
    // SDL's blit: the source's alpha and colour key as they are in force (a
    // per-pixel-alpha source blends and leaves our alpha channel alone).
    void blitRect(Image* pSrc, const Rect& srcRect, int x, int y) override;
    // The source's pixels, alpha included, replace ours.
    void copyRect(Image* pSrc, const Rect& srcRect, int x, int y) override;
    // Writes this image's own rectangle of the Surface, which every image
    // sharing it shows.
    void fill(Color color) override;
    ImageFormat getFormat() override;
    // A new image of our pixels in that format, with our surface alpha,
    // colour key, hot spot and canvas.
    Orn::SmartPtr<Image> convert(const ImageFormat& format) override;
    bool hasAlpha() override;
    bool hasColorKey() override;
    void setColorKey(Color key) override;
    void getColorKey(Color* pKey) override;
    void convertToAlphaFormat() override;
    void convertToOpaqueFormat() override;
    void setSurfaceAlpha(int nAlpha) override;
    int getSurfaceAlpha() override;
    // Stamps this image's driver record with the current frame.
    void onGeometryChanged() override;
    // Drops the hit mask and stamps the Surface (Surface::markChanged).
    void onPixelsChanged() override;
    // Nestable; getPixel and setPixel work on the address lock takes.
    void lock() override;
    void unlock() override;
    void getPixel(Color* pColor, int x, int y) override;
    // Stamps nothing: callers call onPixelsChanged when done.
    void setPixel(int x, int y, Color color) override;
    void blendRect(Image* pSrc, int sx, int sy, int w, int h, int x, int y) override;
    // What blendRect does with a w x h image of the colour whose alpha is
    // the coverage (w x h bytes, rows without gaps) drawn at (x, y), without
    // making that image: text comes as coverage.
    void blendCoverage(const unsigned char* pCoverage, int w, int h, Color color, int x, int y);
    void sharePixels(Image* pSrc) override;
    // A new Surface in the driver's alpha format (hasAlpha) or opaque
    // format covering the canvas rectangle; the old pixels keep their canvas
    // position; elsewhere it is transparent (alpha 0, or the colour key).
    void setDataRect(int x, int y, int w, int h) override;
    // nFlags bit 0x1 asks for the alpha companion; bTrim is the
    // display-format option (Image::load trims only with it).
    void loadFromResource(const char* pszName, bool bTrim, int nFlags) override;
    // Shrinks the pixels to the box of not fully transparent ones; a fully
    // transparent image keeps no pixels.
    void trim() override;
    void unshare() override;
    void flipHorizontal() override;
    void flipVertical() override;
    // Locks the Surface and gives the address of our pixel-data origin and
    // the pitch; unlock with unlock().
    virtual void getPixelData(void** ppPixels, int* pnPitch);

    // --- The pixel store ---

    // Takes the Surface: store offset (0, 0), physical size the surface's,
    // canvas (0, 0, width, height); the hot spot stays.
    void attachSurface(const Orn::SmartPtr<Surface>& pSurface);
    // Wraps the SDL surface in a new (changed) Surface and attaches it.
    void adoptSDLSurface(SDL_Surface* pSurf);
    Orn::SmartPtr<Surface> getSurface() const { return m_pSurface; }
    // The Surface's format copy; null without a Surface.
    SDL_PixelFormat* getSDLFormat() const;
    // The Surface's pixels, decoded again when they were released.
    SDL_Surface* getSDLSurface();

    // The driver's record: null until the driver attaches one; owned.
    DrvImageData* getDriverData() const { return m_pDriverData; }
    void setDriverData(DrvImageData* pData);

private:
    static SDLImage* asSDLImage(Image* pImage);
    // The blit and the copy: hot spot, clipping, then SDL.
    void transfer(Image* pSrc, const Rect& srcRect, int x, int y, bool bCopy);

    Orn::SmartPtr<Surface> m_pSurface;
    unsigned char* m_pLockedPixels;
    int m_nLockedPitch;
    int m_nLockDepth;
    DrvImageData* m_pDriverData;
};
