// The Y'CbCr to RGBA conversion: the coefficient tables and clamping tables
// built once for the process, and the two converters.
#include "tessel/sdl/video/YCbCrConverter.h"

#include "orn2/CallTrace.h"

namespace {

// Sums reach from -256 to 511 (Y 0..255 plus the largest table values);
// the clamping tables hold each colour already shifted into its place.
const int kClampLow = 256;
// Indices 0 to 767 cover the sums -256 to 511: kClampLow below zero, 256 in range and 256 above.
const int kClampSize = 768;

// The four chroma tables hold each sample byte's contribution to a colour. The three clamping
// tables are indexed by a sum plus kClampLow.
struct Tables {
    int aRV[256];
    int aGU[256];
    int aGV[256];
    int aBU[256];
    std::uint32_t aRed[kClampSize];
    std::uint32_t aGreen[kClampSize];
    std::uint32_t aBlue[kClampSize];

    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            // Subtracting 128 centres chroma, so a sample of 128 adds nothing to any colour.
            const float b = static_cast<float>(i - 128);
            // The cast truncates toward zero. For example, i = 0 gives -128 x 1.37 = -175.36,
            // which becomes -175.
            aRV[i] = static_cast<int>(b * 1.37f);
            aGU[i] = static_cast<int>(b * -0.336f);
            aGV[i] = static_cast<int>(b * -0.698f);
            aBU[i] = static_cast<int>(b * 1.732f);
        }
        for (int i = 0; i < kClampSize; ++i) {
            const int v = i - kClampLow;
            // The index is clamped back to a byte. For example, index 600 is v = 344, which
            // becomes 255, and index 100 is v = -156, which becomes 0.
            const std::uint32_t c = static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            // Only the red table carries the alpha byte, so OR-ing the three lookups gives exactly
            // one opaque pixel.
            aRed[i] = c | 0xFF000000u;
            aGreen[i] = c << 8;
            aBlue[i] = c << 16;
        }
    }
};

// A function-local static, built by the first caller and then shared by every converter for the
// rest of the process.
const Tables& tables()
{
    static const Tables s_tables;
    return s_tables;
}

// Each table entry is already shifted into place, so the three lookups combine with a plain OR.
// For example, Y = 100 with neutral chroma gives three lookups at index 356 and the pixel
// 0xFF646464.
inline std::uint32_t pixelOf(const Tables& t, int nY, int nRV, int nGUV, int nBU)
{
    return t.aRed[nY + nRV + kClampLow] | t.aGreen[nY + nGUV + kClampLow] | t.aBlue[nY + nBU + kClampLow];
}

} // namespace

// Only forces the tables to be built, so the first frame does not pay for it.
YCbCrConverter::YCbCrConverter() { tables(); }

// Masking wraps any int into 0..255: 256 reads entry 0 and -1 reads entry 255.
int YCbCrConverter::tableRV(int i) { return tables().aRV[i & 255]; }
int YCbCrConverter::tableGU(int i) { return tables().aGU[i & 255]; }
int YCbCrConverter::tableGV(int i) { return tables().aGV[i & 255]; }
int YCbCrConverter::tableBU(int i) { return tables().aBU[i & 255]; }

std::uint32_t YCbCrConverter::convertPixel(int nY, int nCb, int nCr)
{
    const Tables& t = tables();
    // Green takes both chroma terms. For example, Y = 200 and Cr = 200 give R = 200 + 98, which
    // clamps to 255.
    return pixelOf(t, nY & 255, t.aRV[nCr & 255], t.aGU[nCb & 255] + t.aGV[nCr & 255], t.aBU[nCb & 255]);
}

void YCbCrConverter::convert(Layout layout, const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth,
    int nHeight, std::uint32_t* pPixels, int nPitch) const
{
    ORN_TRACE();
    // There is no default case, so a value outside the three layouts writes no pixels.
    switch (layout) {
    case Layout420:
        convert420(y, cb, cr, nWidth, nHeight, pPixels, nPitch);
        break;
    case Layout422:
        // For 4:2:2, a divisor of 1 gives every pixel row its own chroma row, while columns are
        // halved.
        convertGeneral(y, cb, cr, nWidth, nHeight, 1, false, pPixels, nPitch);
        break;
    case Layout444:
        convertGeneral(y, cb, cr, nWidth, nHeight, 1, true, pPixels, nPitch);
        break;
    }
}

void YCbCrConverter::convertGeneral(const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth,
    int nHeight, int nChromaRowDivisor, bool bFullWidthChroma, std::uint32_t* pPixels, int nPitch) const
{
    ORN_TRACE();
    const Tables& t = tables();
    for (int i = 0; i < nHeight; ++i) {
        // The arithmetic is done in long, so large row offsets are not computed in int.
        const unsigned char* pY = y.pData + static_cast<long>(i) * y.nStride;
        // For example, with a divisor of 2, pixel row 5 reads chroma row 2.
        const long nChromaRow = static_cast<long>(i / nChromaRowDivisor);
        const unsigned char* pU = cb.pData + nChromaRow * cb.nStride;
        const unsigned char* pV = cr.pData + nChromaRow * cr.nStride;
        std::uint32_t* pOut = pPixels + static_cast<long>(i) * nPitch;
        for (int j = 0; j < nWidth; ++j) {
            // For example, without full-width chroma, pixel columns 6 and 7 both read chroma
            // column 3.
            const int c = bFullWidthChroma ? j : j >> 1;
            // The samples are unsigned bytes, so they index the 256-entry tables with no masking.
            const int u = pU[c], v = pV[c];
            pOut[j] = pixelOf(t, pY[j], t.aRV[v], t.aGU[u] + t.aGV[v], t.aBU[u]);
        }
    }
}

void YCbCrConverter::convert420(const YCbCrPlane& y, const YCbCrPlane& cb, const YCbCrPlane& cr, int nWidth,
    int nHeight, std::uint32_t* pPixels, int nPitch) const
{
    ORN_TRACE();
    const Tables& t = tables();
    // Integer halves: an odd height or width leaves the last row or column unwritten.
    for (int r = 0; r < nHeight / 2; ++r) {
        const unsigned char* pY0 = y.pData + static_cast<long>(2 * r) * y.nStride;
        const unsigned char* pY1 = pY0 + y.nStride;
        const unsigned char* pU = cb.pData + static_cast<long>(r) * cb.nStride;
        const unsigned char* pV = cr.pData + static_cast<long>(r) * cr.nStride;
        std::uint32_t* pOut0 = pPixels + static_cast<long>(2 * r) * nPitch;
        std::uint32_t* pOut1 = pOut0 + nPitch;
        for (int c = 0; c < nWidth / 2; ++c) {
            const int u = pU[c], v = pV[c];
            // The three chroma terms are looked up once per block and reused for its four pixels.
            const int nRV = t.aRV[v], nGUV = t.aGU[u] + t.aGV[v], nBU = t.aBU[u];
            pOut0[2 * c] = pixelOf(t, pY0[2 * c], nRV, nGUV, nBU);
            pOut0[2 * c + 1] = pixelOf(t, pY0[2 * c + 1], nRV, nGUV, nBU);
            pOut1[2 * c] = pixelOf(t, pY1[2 * c], nRV, nGUV, nBU);
            pOut1[2 * c + 1] = pixelOf(t, pY1[2 * c + 1], nRV, nGUV, nBU);
        }
    }
}
