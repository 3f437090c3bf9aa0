// Image filters that rewrite an image's pixels in place: the filter
// interface, the separable convolution (a row kernel, then a column kernel)
// and the box blur built on it.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"

class Image;

// A filter holds only its settings and may be applied to any number of
// images. Main thread only.
class Filter : public Orn::RefCountedObject {
public:
    ~Filter() override {}
    // Rewrites the image's stored pixels in place.
    virtual void apply(Orn::SmartPtr<Image> pImage) = 0;
};

// Correlates every row with the row kernel, then every column with the
// column kernel (weight 0 meets the leftmost, or topmost, pixel of the
// window). Pixels beyond an edge repeat the edge pixel, so an image of any
// size, smaller than the kernel too, is read and written only inside. All
// four channels are filtered alike; sums are single-precision floats,
// truncated toward zero and limited to 0..255. Uniform kernels run on
// running sums with the same results.
class SeparableFilter : public Filter {
public:
    // Without kernels: apply throws until setKernels succeeds.
    SeparableFilter();
    SeparableFilter(int nRowSize, const float* pRowValues, float fRowScale, int nColSize, const float* pColValues,
        float fColScale);
    ~SeparableFilter() override;
    SeparableFilter(const SeparableFilter&) = delete;
    SeparableFilter& operator=(const SeparableFilter&) = delete;

    // Each kernel holds value * scale per tap. Both sizes must be odd (and
    // positive): otherwise AssertFailException "Assertion failed :
    // (nRowSize % 2) == 1" (or nColSize) and the filter has no kernels.
    void setKernels(int nRowSize, const float* pRowValues, float fRowScale, int nColSize, const float* pColValues,
        float fColScale);
    // Asserts both kernels ("Assertion failed : m_pRowData" / m_pColData)
    // before touching the image. Copies pixels the image shares with
    // another image first (that image keeps its pixels) and marks the image
    // changed afterwards, so the video driver and the image's cached hit
    // mask see the new pixels. The scratch image comes from GameApp.
    void apply(Orn::SmartPtr<Image> pImage) override;

    int getRowSize() const { return m_nRowSize; }
    int getColumnSize() const { return m_nColSize; }
    bool isRowUniform() const { return m_bRowUniform; }
    bool isColumnUniform() const { return m_bColUniform; }

private:
    void freeKernels();

    int m_nRowSize;
    float* m_pRowData;
    bool m_bRowUniform;
    int m_nColSize;
    float* m_pColData;
    bool m_bColUniform;
};

// Both kernels n equal weights 1/n, as a float. For some n that lies just
// below the exact fraction and a uniform picture loses a step per pass in
// some channel values (n = 41 turns 255 into 253); for most, n = 25 among
// them, the single-precision product rounds back. n must be odd.
class BoxBlur : public SeparableFilter {
public:
    explicit BoxBlur(int n);
};
