// The platform's maker of images: loads them by resource name for the image
// cache and creates blank or pixel-backed ones.
#pragma once

#include "tessel/core/resources/IResourceLoader.h"

class Image;

// Every image returned is new with reference count 0; the caller's counted
// pointer owns it.
class ImageFactory : public IResourceLoader<Image> {
public:
    ~ImageFactory() override {}

    // Loads the named picture trimmed to its visible pixels.
    Image* load(const char* pszName) override = 0;
    // True when a resource of that name exists with an image extension.
    bool exists(const char* pszName) override = 0;
    virtual Image* loadImage(const char* pszName, bool bTrim) = 0;
    // An image over pixel memory the caller supplies.
    virtual Image* createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch, int nRedMask,
        int nGreenMask, int nBlueMask, int nAlphaMask) = 0;
    virtual Image* createImage(int nWidth, int nHeight, int nFlags) = 0;
    // An image without pixels (all geometry 0), filled later as a sub-image.
    virtual Image* createEmpty() = 0;
};
