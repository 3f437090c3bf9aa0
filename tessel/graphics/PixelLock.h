// Scoped pixel access to an image: locks on construction, unlocks on
// destruction, so every early return and every exception unlocks.
#pragma once

#include "tessel/graphics/Image.h"

// Image::getPixel and Image::setPixel are only valid between lock and
// unlock; code that reads or writes pixels holds one of these for the span.
class PixelLock {
public:
    explicit PixelLock(Image* pImage) : m_pImage(pImage) { m_pImage->lock(); }
    ~PixelLock() { m_pImage->unlock(); }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;

private:
    Image* m_pImage;
};
