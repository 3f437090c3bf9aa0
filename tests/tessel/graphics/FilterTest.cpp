// Image filters: box blurs and general separable kernels over stored
// pixels, edge clamping (images smaller than the kernel too), rounding and
// limits of the channel sums, and the kernels that are refused.
#include "PixelColors.h"
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Filter.h"
#include "tessel/graphics/Shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<Color> row(FakeImage* pImage, int y)
{
    std::vector<Color> v;
    for (int x = 0; x < pImage->getPhysicalWidth(); ++x)
        v.push_back(pImage->storedAt(x, y));
    return v;
}

class FilterTest : public ::testing::Test {
protected:
    FakeImageEnv m_env;
};

TEST_F(FilterTest, BoxBlurSpreadsALineOverThreePixels)
{
    // 5 x 3 opaque black with a white column at x 2.
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(5, 3, kBlack);
    for (int y = 0; y < 3; ++y)
        pImage->getStore()->at(2, y) = kWhite;
    BoxBlur blur(3);
    EXPECT_TRUE(blur.isRowUniform());
    EXPECT_TRUE(blur.isColumnUniform());
    blur.apply(pImage);
    const Color grey(85, 85, 85, 255);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::vector<Color>({ kBlack, grey, grey, grey, kBlack }), row(pImage.get(), y)) << y;
    EXPECT_EQ(0, pImage->m_nLockDepth);
}

TEST_F(FilterTest, UniformImagesStayAsTheyAreButForTheWeightsRounding)
{
    struct Case {
        int n;
        Color in;
        Color out;
    };
    const Case cases[] = {
        { 1, Color(10, 20, 30, 40), Color(10, 20, 30, 40) },
        { 3, Color(255, 255, 255, 255), Color(255, 255, 255, 255) },
        { 3, Color(7, 100, 201, 13), Color(7, 100, 201, 13) },
        // 1/25 as a float lies just below 0.04, but 6375 times it rounds
        // back to 255 in single precision.
        { 25, Color(255, 255, 255, 255), Color(255, 255, 255, 255) },
        { 25, Color(1, 2, 3, 4), Color(1, 2, 3, 4) },
        // For 41 it does not: each pass can lose one.
        { 41, Color(255, 200, 100, 16), Color(253, 200, 100, 14) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(6, 4, c.in);
        BoxBlur(c.n).apply(pImage);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(std::vector<Color>(6, c.out), row(pImage.get(), y));
    }
    // BoxBlur(1) leaves any picture alone.
    Orn::SmartPtr<FakeImage> pMixed = FakeImageEnv::pixels(3, 1, { kWhite, Color(1, 2, 3, 4), kBlack });
    BoxBlur(1).apply(pMixed);
    EXPECT_EQ(std::vector<Color>({ kWhite, Color(1, 2, 3, 4), kBlack }), row(pMixed.get(), 0));
}

TEST_F(FilterTest, KernelsCorrelateFromTheLeftAndClampTheirSums)
{
    // Weight 0 meets the leftmost pixel of the window: {1, 0, 0} takes each
    // pixel's left neighbour (the edge pixel repeats at the left end).
    const float shift[] = { 1.0f, 0.0f, 0.0f };
    const float one[] = { 1.0f };
    const Color c10(10, 0, 0, 255), c20(20, 0, 0, 255), c30(30, 0, 0, 255), c40(40, 0, 0, 255);
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::pixels(4, 1, { c10, c20, c30, c40 });
    SeparableFilter right(3, shift, 1.0f, 1, one, 1.0f);
    EXPECT_FALSE(right.isRowUniform());
    right.apply(pImage);
    EXPECT_EQ(std::vector<Color>({ c10, c10, c20, c30 }), row(pImage.get(), 0));
    // The column kernel runs along y, the same way round.
    Orn::SmartPtr<FakeImage> pColumn =
        FakeImageEnv::pixels(1, 3, { Color(5, 5, 5, 5), Color(6, 6, 6, 6), Color(7, 7, 7, 7) });
    SeparableFilter(1, one, 1.0f, 3, shift, 1.0f).apply(pColumn);
    EXPECT_EQ(Color(5, 5, 5, 5), pColumn->storedAt(0, 1));
    EXPECT_EQ(Color(6, 6, 6, 6), pColumn->storedAt(0, 2));

    // Sums above 255 stop there, negative ones at 0, fractions truncate.
    const float values[] = { 0.0f, 1.0f, 0.0f };
    struct Case {
        float fScale;
        Color out;
    };
    const Case cases[] = {
        { 2.0f, Color(255, 255, 200, 255) }, { -1.0f, Color(0, 0, 0, 0) },
        { 0.999f, Color(199, 149, 99, 127) }, // 200 * 0.999 = 199.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fScale);
        Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(1, 1, { Color(200, 150, 100, 128) });
        SeparableFilter(3, values, c.fScale, 1, one, 1.0f).apply(p);
        EXPECT_EQ(c.out, p->storedAt(0, 0));
    }
}

TEST_F(FilterTest, ImagesSmallerThanTheKernelAreReadOnlyInside)
{
    // The fake image throws on any pixel outside it. A 2 x 1 line under a
    // 25-tap blur: pixel 0 sees 13 copies of itself and 12 of pixel 1.
    Orn::SmartPtr<FakeImage> pTiny = FakeImageEnv::pixels(2, 1, { kBlack, Color(255, 255, 255, 255) });
    BoxBlur(25).apply(pTiny);
    EXPECT_EQ(Color(122, 122, 122, 255), pTiny->storedAt(0, 0));
    EXPECT_EQ(Color(132, 132, 132, 255), pTiny->storedAt(1, 0));
    // The general path too, on a single pixel.
    // Weights 0.25 .. 1.25, 3.75 in all: 10 -> 37.5 -> 37 -> 138.75 -> 138.
    const float ramp[] = { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
    Orn::SmartPtr<FakeImage> pDot = FakeImageEnv::pixels(1, 1, { Color(10, 10, 10, 10) });
    SeparableFilter(5, ramp, 0.25f, 5, ramp, 0.25f).apply(pDot);
    EXPECT_EQ(Color(138, 138, 138, 138), pDot->storedAt(0, 0));
}

TEST_F(FilterTest, AlphaIsBlurredLikeTheColours)
{
    const Color clear(0, 0, 0, 0);
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::pixels(3, 1, { clear, Color(90, 90, 90, 255), clear });
    BoxBlur(3).apply(pImage);
    const Color soft(30, 30, 30, 85);
    EXPECT_EQ(std::vector<Color>({ soft, soft, soft }), row(pImage.get(), 0));
}

TEST_F(FilterTest, SharedPixelsAreCopiedAndTheImageIsMarkedChanged)
{
    Orn::SmartPtr<FakeImage> pWhole = FakeImageEnv::pixels(3, 1, { kBlack, kWhite, kBlack });
    Orn::SmartPtr<Image> pView = pWhole->getSubImage(0, 0, 3, 1, false);
    Orn::SmartPtr<Shape> pShape = pView->getCollisionShape(1, 0, 0.5f);
    int nChangesBefore = static_cast<FakeImage*>(pView.get())->m_nPixelChanges;
    BoxBlur(3).apply(pView);
    EXPECT_EQ(Color(85, 85, 85, 255), pView->getColorAt(0, 0));
    EXPECT_EQ(std::vector<Color>({ kBlack, kWhite, kBlack }), row(pWhole.get(), 0));
    EXPECT_GT(static_cast<FakeImage*>(pView.get())->m_nPixelChanges, nChangesBefore);
    EXPECT_NE(pShape, pView->getCollisionShape(1, 0, 0.5f));
}

TEST_F(FilterTest, EvenOrMissingKernelsAreRefused)
{
    EXPECT_EQ("Assertion failed : (nRowSize % 2) == 1", thrownMessage([] { BoxBlur blur(4); }));
    EXPECT_EQ("Assertion failed : (nRowSize % 2) == 1", thrownMessage([] { BoxBlur blur(-3); }));
    EXPECT_EQ("Assertion failed : (nRowSize % 2) == 1", thrownMessage([] { BoxBlur blur(0); }));
    const float three[] = { 1.0f, 1.0f, 1.0f };
    EXPECT_EQ("Assertion failed : (nColSize % 2) == 1",
        thrownMessage([&] { SeparableFilter filter(3, three, 1.0f, 2, three, 1.0f); }));

    // A filter without kernels touches nothing.
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::pixels(2, 1, { kBlack, kWhite });
    SeparableFilter none;
    EXPECT_EQ("Assertion failed : m_pRowData", thrownMessage([&] { none.apply(pImage); }));
    SeparableFilter failed(3, three, 1.0f, 1, three, 1.0f);
    EXPECT_EQ("Assertion failed : (nColSize % 2) == 1",
        thrownMessage([&] { failed.setKernels(3, three, 1.0f, 4, three, 1.0f); }));
    EXPECT_EQ(0, failed.getRowSize());
    EXPECT_EQ("Assertion failed : m_pRowData", thrownMessage([&] { failed.apply(pImage); }));
    EXPECT_EQ(std::vector<Color>({ kBlack, kWhite }), row(pImage.get(), 0));
    EXPECT_EQ(0, pImage->m_nLocks);
}

} // namespace
