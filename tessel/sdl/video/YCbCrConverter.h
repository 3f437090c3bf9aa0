// Conversion of decoded Y'CbCr video frames into 32-bit RGBA pixels, through
// tables shared by every video player.
#pragma once

#include <cstdint>

// One plane of a decoded frame: top row first, rows nStride bytes apart.
struct YCbCrPlane {
    int nWidth;
    int nHeight;
    int nStride;
    const unsigned char* pData;
};

// Pixels come out as the 32-bit value 0xFF000000 | B << 16 | G << 8 | R
// (bytes R, G, B, 255 in memory on this machine): R = Y + RV[Cr],
// G = Y + GU[Cb] + GV[Cr], B = Y + BU[Cb], each clamped to 0..255. The
// callers check the planes' sizes against the frame before converting.
class YCbCrConverter {
public:
    // Chroma layouts: 4:2:0 (one chroma sample for 2 x 2 pixels), 4:2:2
    // (for 2 x 1), 4:4:4 (for each pixel).
    enum Layout { Layout420, Layout422, Layout444 };

    // Builds the shared tables on first use; for b = i - 128 they hold
    // b x 1.37, b x -0.336, b x -0.698 and b x 1.732, truncated toward zero.
    YCbCrConverter();

    static int tableRV(int i);
    static int tableGU(int i);
    static int tableGV(int i);
    static int tableBU(int i);

    // One pixel.
    static std::uint32_t convertPixel(int nY, int nCb, int nCr);

    // nWidth x nHeight pixels into pPixels, rows nPitch pixels apart.
    // 4:2:0 takes the 2 x 2 block path (the size must then be even);
    // the others the general one.
    void convert(Layout layout, const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth,
        int nHeight, std::uint32_t* pPixels, int nPitch) const;
    // Row by row: the chroma row is the pixel row / nChromaRowDivisor, the
    // chroma column the pixel column, or half of it without full-width
    // chroma.
    void convertGeneral(const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth, int nHeight,
        int nChromaRowDivisor, bool bFullWidthChroma, std::uint32_t* pPixels, int nPitch) const;
    // One Cb and one Cr sample serve the four pixels of each 2 x 2 block.
    void convert420(const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth, int nHeight,
        std::uint32_t* pPixels, int nPitch) const;
};
