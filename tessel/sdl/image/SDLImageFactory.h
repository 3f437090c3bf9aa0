// The platform's image factory: SDL images loaded by resource name (with
// their companions), blank, over caller-owned pixels, or empty.
#pragma once

#include "tessel/graphics/ImageFactory.h"

// The SDL platform installs one; the application's image cache loads
// through it. Every result is a new SDLImage with reference count 0.
class SDLImageFactory : public ImageFactory {
public:
    ~SDLImageFactory() override;

    // In the video driver's format, with its alpha companion, trimmed when
    // auto-trim is on.
    Image* load(const char* pszName) override;
    // A resource of that name with ".jpg", ".png" or ".subimage" exists; a
    // picture found only under its bare name does not count, although
    // load would find it.
    bool exists(const char* pszName) override;
    // As load; bTrim is the display-format option (and allows trimming).
    Image* loadImage(const char* pszName, bool bTrim) override;
    // Over the caller's pixels, not copied: they must outlive the image.
    Image* createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch, int nRedMask,
        int nGreenMask, int nBlueMask, int nAlphaMask) override;
    // nFlags bit 0x1: with an alpha channel, fully transparent; else opaque
    // black. Sizes below 1 become 1.
    Image* createImage(int nWidth, int nHeight, int nFlags) override;
    Image* createEmpty() override;
};
