// PNG encoding of images: the bytes decode to the same canvas.
#include "fakes/FakeImageEnv.h"
#include "fakes/PngTestDecoder.h"
#include "orn2/MemStream.h"
#include "tessel/graphics/PngWriter.h"

#include <gtest/gtest.h>

namespace {

// The stream lives in a SmartPtr only until its bytes are copied out, so the string returned is
// the sole copy the decoder reads.
std::string encode(Image* pImage)
{
    Orn::SmartPtr<Orn::MemStream> pOut = new Orn::MemStream();
    writePng(pImage, pOut.get());
    return std::string(reinterpret_cast<const char*>(pOut->getData()), pOut->getSize());
}

void expectSameCanvas(Image* pImage, const DecodedPng& png)
{
    // Size is checked with ASSERT first, so the pixel loop never indexes past m_rgba when the
    // writer emits a wrong canvas.
    ASSERT_EQ(pImage->getWidth(), png.m_nWidth);
    ASSERT_EQ(pImage->getHeight(), png.m_nHeight);
    for (int y = 0; y < png.m_nHeight; ++y) {
        for (int x = 0; x < png.m_nWidth; ++x) {
            // Row-major RGBA offset: in a 3-wide image, pixel (1, 1) starts at 4 * (1 * 3 + 1) =
            // 16.
            const std::uint8_t* px = &png.m_rgba[4 * (y * png.m_nWidth + x)];
            // Decoded RGB pictures carry alpha 255, so an opaque image matches only if getColorAt
            // also reports alpha 255.
            EXPECT_EQ(pImage->getColorAt(x, y), Color(px[0], px[1], px[2], px[3])) << x << "," << y;
        }
    }
}

TEST(PngWriter, AlphaAndOpaqueImagesDecodeToTheirPixels)
{
    FakeImageEnv env;
    // Pixels are listed row by row and include alpha 0, partial and full, so the alpha channel
    // must survive exactly.
    Orn::SmartPtr<Image> pAlpha = FakeImageEnv::pixels(3, 2,
        { Color(1, 2, 3, 4), Color(250, 0, 7, 255), Color(0, 0, 0, 0), Color(9, 8, 7, 128), Color(255, 255, 255, 255),
            Color(40, 50, 60, 70) });
    DecodedPng png = decodeTestPng(encode(pAlpha.get()));
    EXPECT_TRUE(png.m_bAlpha);
    expectSameCanvas(pAlpha.get(), png);

    // The trailing false gives an image without alpha, for which the decoder expects colour type 2
    // and reports m_bAlpha false.
    Orn::SmartPtr<Image> pOpaque = FakeImageEnv::pixels(2, 1, { Color(10, 20, 30, 255), Color(200, 100, 0, 255) }, false);
    png = decodeTestPng(encode(pOpaque.get()));
    EXPECT_FALSE(png.m_bAlpha);
    expectSameCanvas(pOpaque.get(), png);

    // Pending mirroring is part of what the image shows.
    pAlpha->hflip();
    // Compared with the image's own getColorAt after hflip, so writer and reader must both show
    // the mirrored view.
    expectSameCanvas(pAlpha.get(), decodeTestPng(encode(pAlpha.get())));
}

TEST(PngWriter, CanvasOutsideTheStoredPixelsIsTransparent)
{
    FakeImageEnv env;
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(2, 2, Color(5, 6, 7, 255));
    // As the checks below expect, the canvas becomes 4 x 5 with the 2 x 2 stored pixels at (1, 2)
    // to (2, 3).
    pImage->setVirtualRect(1, 2, 4, 5);
    DecodedPng png = decodeTestPng(encode(pImage.get()));
    ASSERT_EQ(4, png.m_nWidth);
    ASSERT_EQ(5, png.m_nHeight);
    // Row stride is the canvas width, 4 pixels.
    auto at = [&](int x, int y) { return Color(png.m_rgba[4 * (y * 4 + x)], png.m_rgba[4 * (y * 4 + x) + 1],
        png.m_rgba[4 * (y * 4 + x) + 2], png.m_rgba[4 * (y * 4 + x) + 3]); };
    EXPECT_EQ(Color(0, 0, 0, 0), at(0, 0));
    EXPECT_EQ(Color(5, 6, 7, 255), at(1, 2));
    EXPECT_EQ(Color(5, 6, 7, 255), at(2, 3));
    EXPECT_EQ(Color(0, 0, 0, 0), at(3, 4));
}

} // namespace
