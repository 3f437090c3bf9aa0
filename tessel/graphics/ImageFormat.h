// The pixel-format record the video driver hands out for opaque and alpha
// images, and that an image reports for its own pixels.
#pragma once

struct ImageFormat {
    int m_nBitsPerPixel;
    int m_nAlphaMask;
    int m_nRedMask;
    int m_nGreenMask;
    int m_nBlueMask;
};
