// Separable convolution over an image's stored pixels, row pass into a
// scratch image and column pass back, with a running-sum path for uniform
// kernels.
#include "tessel/graphics/Filter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/PixelLock.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Truncated toward zero, limited to 0..255 (NaN gives 0).
std::uint8_t toChannel(float f)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(f);
}

// Index k limited to one line of n pixels: beyond an edge the edge pixel
// repeats.
int clampIndex(int k, int n) { return k < 0 ? 0 : (k >= n ? n - 1 : k); }

// One line of n pixels through a kernel of nTaps weights (odd), centred.
void filterLine(const Color* pIn, int n, const float* pKernel, int nTaps, bool bUniform, Color* pOut)
{
    int nHalf = nTaps / 2;
    if (bUniform) {
        // A running sum over the window: the pixel half places ahead comes
        // in, the one half places behind goes out. Integer sums are exact.
        const float fWeight = pKernel[0];
        std::int64_t r = 0, g = 0, b = 0, a = 0;
        for (int k = -nHalf; k <= nHalf; ++k) {
            const Color& c = pIn[clampIndex(k, n)];
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
        }
        for (int i = 0; i < n; ++i) {
            pOut[i] = Color(toChannel(static_cast<float>(r) * fWeight), toChannel(static_cast<float>(g) * fWeight),
                toChannel(static_cast<float>(b) * fWeight), toChannel(static_cast<float>(a) * fWeight));
            const Color& in = pIn[clampIndex(i + nHalf + 1, n)];
            const Color& out = pIn[clampIndex(i - nHalf, n)];
            r += in.r - out.r;
            g += in.g - out.g;
            b += in.b - out.b;
            a += in.a - out.a;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        for (int t = 0; t < nTaps; ++t) {
            const Color& c = pIn[clampIndex(i - nHalf + t, n)];
            r += pKernel[t] * c.r;
            g += pKernel[t] * c.g;
            b += pKernel[t] * c.b;
            a += pKernel[t] * c.a;
        }
        pOut[i] = Color(toChannel(r), toChannel(g), toChannel(b), toChannel(a));
    }
}

// value * scale per tap; true when every stored weight equals the first.
bool fillKernel(float* pKernel, int nSize, const float* pValues, float fScale)
{
    bool bUniform = true;
    for (int i = 0; i < nSize; ++i) {
        pKernel[i] = pValues[i] * fScale;
        if (pKernel[i] != pKernel[0])
            bUniform = false;
    }
    return bUniform;
}

} // namespace

SeparableFilter::SeparableFilter()
    : m_nRowSize(0),
      m_pRowData(nullptr),
      m_bRowUniform(false),
      m_nColSize(0),
      m_pColData(nullptr),
      m_bColUniform(false)
{
}

SeparableFilter::SeparableFilter(int nRowSize, const float* pRowValues, float fRowScale, int nColSize,
    const float* pColValues, float fColScale)
    : SeparableFilter()
{
    setKernels(nRowSize, pRowValues, fRowScale, nColSize, pColValues, fColScale);
}

SeparableFilter::~SeparableFilter() { freeKernels(); }

void SeparableFilter::freeKernels()
{
    delete[] m_pRowData;
    delete[] m_pColData;
    m_pRowData = nullptr;
    m_pColData = nullptr;
    m_nRowSize = 0;
    m_nColSize = 0;
    m_bRowUniform = false;
    m_bColUniform = false;
}

void SeparableFilter::setKernels(int nRowSize, const float* pRowValues, float fRowScale, int nColSize,
    const float* pColValues, float fColScale)
{
    ORN_TRACE();
    freeKernels();
    ORN_ASSERT((nRowSize % 2) == 1);
    ORN_ASSERT((nColSize % 2) == 1);
    ORN_ASSERT(pRowValues && pColValues);
    float* pRow = new float[nRowSize];
    float* pCol = new float[nColSize];
    m_bRowUniform = fillKernel(pRow, nRowSize, pRowValues, fRowScale);
    m_bColUniform = fillKernel(pCol, nColSize, pColValues, fColScale);
    m_pRowData = pRow;
    m_nRowSize = nRowSize;
    m_pColData = pCol;
    m_nColSize = nColSize;
}

void SeparableFilter::apply(Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    ORN_ASSERT(m_pRowData);
    ORN_ASSERT(m_pColData);
    ORN_ASSERT(pImage);
    // Our own pixels, mirrored as they are shown, before they are read.
    pImage->applyPending();
    int w = pImage->getPhysicalWidth();
    int h = pImage->getPhysicalHeight();
    if (w <= 0 || h <= 0)
        return;
    Orn::SmartPtr<Image> pScratch = GameApp::get()->createImage(w, h, pImage->hasAlpha());
    int nLine = std::max(w, h);
    std::unique_ptr<Color[]> pIn(new Color[nLine]);
    std::unique_ptr<Color[]> pOut(new Color[nLine]);
    {
        PixelLock scratchLock(pScratch.get());
        PixelLock imageLock(pImage.get());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                pImage->getPixel(&pIn[x], x, y);
            filterLine(pIn.get(), w, m_pRowData, m_nRowSize, m_bRowUniform, pOut.get());
            for (int x = 0; x < w; ++x)
                pScratch->setPixel(x, y, pOut[x]);
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                pScratch->getPixel(&pIn[y], x, y);
            filterLine(pIn.get(), h, m_pColData, m_nColSize, m_bColUniform, pOut.get());
            for (int y = 0; y < h; ++y)
                pImage->setPixel(x, y, pOut[y]);
        }
    }
    pImage->onPixelsChanged();
}

BoxBlur::BoxBlur(int n)
{
    ORN_TRACE();
    // An even or negative n fails in setKernels before the taps are read.
    int nTaps = n > 0 ? n : 1;
    std::unique_ptr<float[]> pOnes(new float[nTaps]);
    std::fill(pOnes.get(), pOnes.get() + nTaps, 1.0f);
    float fWeight = 1.0f / static_cast<float>(nTaps);
    setKernels(n, pOnes.get(), fWeight, n, pOnes.get(), fWeight);
}
