// SDL images and their factory: blits, copies, blends, fills, flips, trims,
// sub-images and conversions checked pixel by pixel, and the stamps the
// video driver reads.
#include "PictureFiles.h"
#include "PixelColors.h"
#include "SDLImageEnv.h"

#include "tessel/core/resources/SystemFontPicture.h"
#include "tessel/sdl/image/DrvImageData.h"
#include "tessel/sdl/image/DrvSurfaceData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Orn::SmartPtr;
using namespace PictureFiles;

// Each test gets a fresh SDLImageEnv, so the fake platform, factory, application and scratch
// folders are rebuilt per test and no files or images carry over.
class SDLImageTest : public ::testing::Test {
protected:
    SDLImageEnv m_env;
};

TEST_F(SDLImageTest, FactoryMakesBlankImagesOfTheDriverFormats)
{
    // The factory returns a bare pointer whose reference count is still 0, so it is wrapped in a
    // SmartPtr at once to be owned and freed; the checks show that these arguments give a 1 x 5
    // image with alpha.
    Image* pRaw = m_env.m_factory.createImage(0, 5, 1);
    EXPECT_EQ(0, pRaw->getRefCount());
    SmartPtr<Image> pClear(pRaw);
    EXPECT_EQ(1, pClear->getWidth());
    EXPECT_EQ(5, pClear->getHeight());
    EXPECT_TRUE(pClear->hasAlpha());
    ImageFormat alpha = pClear->getFormat();
    EXPECT_EQ(32, alpha.m_nBitsPerPixel);
    // The mask is cast because m_nAlphaMask is an int and 0xFF000000 does not fit in one; alpha
    // sits in the top byte of each 32-bit pixel.
    EXPECT_EQ(static_cast<int>(0xFF000000u), alpha.m_nAlphaMask);
    // A new alpha image starts fully clear: 1 x 5 gives five kClear pixels.
    EXPECT_EQ(std::vector<Color>(5, kClear), storedPixels(pClear.get()));

    // Asked through the application rather than the factory, an opaque image is 24-bit and starts
    // as opaque black, 3 x 2 = 6 pixels.
    SmartPtr<Image> pOpaque = m_env.m_app.createImage(3, 2, false);
    EXPECT_FALSE(pOpaque->hasAlpha());
    EXPECT_EQ(24, pOpaque->getFormat().m_nBitsPerPixel);
    EXPECT_EQ(std::vector<Color>(6, Color(0, 0, 0, 255)), storedPixels(pOpaque.get()));

    // The empty image has no physical pixels and no alpha.
    SmartPtr<Image> pEmpty(m_env.m_factory.createEmpty());
    EXPECT_EQ(0, pEmpty->getPhysicalWidth());
    EXPECT_FALSE(pEmpty->hasAlpha());
}

TEST_F(SDLImageTest, BlitPlacesTheSourceByItsHotSpot)
{
    SmartPtr<SDLImage> pDst = solidImage(120, 120, false, Color(0, 0, 0, 255));
    SmartPtr<SDLImage> pSrc = imageOf(2, 1, true, { kRed, Color(0, 255, 0, 0) });
    // Hot spot (10, 5) is subtracted from the target point, so blitting at (100, 100) puts the
    // first source pixel at (90, 95); the second has alpha 0 and leaves (91, 95) black, and (100,
    // 100) lies outside the 2 x 1 source.
    pSrc->setHotSpot(10, 5);
    pDst->blit(pSrc.get(), 100, 100);
    EXPECT_EQ(kRed, storedPixel(pDst.get(), 90, 95));
    EXPECT_EQ(Color(0, 0, 0, 255), storedPixel(pDst.get(), 91, 95));
    EXPECT_EQ(Color(0, 0, 0, 255), storedPixel(pDst.get(), 100, 100));
}

TEST_F(SDLImageTest, BlitBlendsBySourceAlphaAndKeepsTheTargetsAlpha)
{
    SmartPtr<SDLImage> pDst = solidImage(3, 1, true, Color(0, 0, 200, 60));
    SmartPtr<SDLImage> pSrc = imageOf(3, 1, true, { kRed, Color(200, 100, 0, 128), Color(9, 9, 9, 0) });
    pDst->blit(pSrc.get(), 0, 0);
    // Opaque red replaces the colour fully, but the target's alpha 60 survives the blit.
    EXPECT_EQ(Color(255, 0, 0, 60), storedPixel(pDst.get(), 0, 0));
    // (200 x 128 + 0 x 127) / 255 and so on, to SDL's rounding.
    const Color half = storedPixel(pDst.get(), 1, 0);
    // Expected values are r = 200 x 128 / 255, about 100; g = 100 x 128 / 255, about 50; b = 200 x
    // 127 / 255, about 100; the tolerance of 2 absorbs SDL's rounding.
    EXPECT_NEAR(100, half.r, 2);
    EXPECT_NEAR(50, half.g, 2);
    EXPECT_NEAR(100, half.b, 2);
    EXPECT_EQ(60, half.a);
    // A source pixel with alpha 0 leaves the target pixel exactly as it was.
    EXPECT_EQ(Color(0, 0, 200, 60), storedPixel(pDst.get(), 2, 0));
}

TEST_F(SDLImageTest, BlitSkipsColourKeyedPixels)
{
    SmartPtr<SDLImage> pDst = solidImage(2, 1, false, Color(50, 50, 50, 255));
    SmartPtr<SDLImage> pSrc = imageOf(2, 1, false, { Color(1, 2, 3, 255), Color(255, 0, 255, 255) });
    pSrc->setColorKey(Color(255, 0, 255, 255));
    // The magenta pixel matches the key, so it is skipped and the target's grey stays at x = 1.
    pDst->blit(pSrc.get(), 0, 0);
    EXPECT_EQ((std::vector<Color> { Color(1, 2, 3, 255), Color(50, 50, 50, 255) }), storedPixels(pDst.get()));
}

TEST_F(SDLImageTest, CopyReplacesPixelsAlphaIncludedAndLeavesTheSourceAsItWas)
{
    SmartPtr<SDLImage> pDst = solidImage(3, 1, true, Color(0, 0, 200, 60));
    const std::vector<Color> pixels = { kRed, Color(200, 100, 0, 128), Color(9, 9, 9, 0) };
    SmartPtr<SDLImage> pSrc = imageOf(3, 1, true, pixels);
    pDst->copy(pSrc.get(), 0, 0);
    EXPECT_EQ(pixels, storedPixels(pDst.get()));
    // Checked after the copy: the source's alpha flag must still be set, so any change the copy
    // makes to it must be undone.
    EXPECT_NE(0u, pSrc->getSDLSurface()->flags & SDL_SRCALPHA);

    // A keyed source copies its key pixels too, and keeps its key.
    SmartPtr<SDLImage> pKeyed = imageOf(2, 1, false, { Color(1, 2, 3, 255), Color(255, 0, 255, 255) });
    pKeyed->setColorKey(Color(255, 0, 255, 255));
    // Key and surface alpha are both set so the checks after the copy can show that neither was
    // cleared or altered.
    pKeyed->setSurfaceAlpha(90);
    SmartPtr<SDLImage> pOpaque = solidImage(2, 1, false, Color(50, 50, 50, 255));
    pOpaque->copy(pKeyed.get(), 0, 0);
    EXPECT_EQ((std::vector<Color> { Color(1, 2, 3, 255), Color(255, 0, 255, 255) }), storedPixels(pOpaque.get()));
    SDL_Surface* pSurf = pKeyed->getSDLSurface();
    EXPECT_NE(0u, pSurf->flags & SDL_SRCCOLORKEY);
    EXPECT_NE(0u, pSurf->flags & SDL_SRCALPHA);
    EXPECT_EQ(90, pSurf->format->alpha);
    // SDL_MapRGB converts the key colour into this surface's pixel format, so the comparison does
    // not depend on the byte layout.
    EXPECT_EQ(SDL_MapRGB(pSurf->format, 255, 0, 255), pSurf->format->colorkey);
}

TEST_F(SDLImageTest, BlendRectWeighsSourceAgainstWhatItLeavesOfTheTarget)
{
    SmartPtr<SDLImage> pDst =
        imageOf(3, 1, true, { Color(10, 20, 30, 200), Color(10, 20, 30, 200), Color(0, 0, 255, 255) });
    SmartPtr<SDLImage> pSrc =
        imageOf(3, 1, true, { Color(255, 255, 255, 0), Color(100, 150, 200, 255), Color(255, 0, 0, 128) });
    // The arguments are the source rectangle (x, y, width, height) and the target point, as the
    // reference model in the next test confirms.
    pDst->blendRect(pSrc.get(), 0, 0, 3, 1, 0, 0);
    // Alpha 0 leaves the target alone; 255 replaces it; 128 over an opaque
    // target lowers its weight to 127: (0 x 127 + 255 x 128) / 255 = 128.
    EXPECT_EQ((std::vector<Color> { Color(10, 20, 30, 200), Color(100, 150, 200, 255), Color(128, 0, 127, 255) }),
        storedPixels(pDst.get()));

    // The source's hot spot moves it; drawImage picks the blend when both
    // images have alpha.
    SmartPtr<SDLImage> pTarget = solidImage(3, 1, true, kClear);
    SmartPtr<SDLImage> pDot = imageOf(1, 1, true, { Color(7, 8, 9, 100) });
    // Hot spot (1, 0) drawn at (2, 0) lands at x = 1; over a clear target the blend yields the
    // source pixel unchanged, alpha 100 included.
    pDot->setHotSpot(1, 0);
    pTarget->drawImage(pDot.get(), 2, 0);
    EXPECT_EQ((std::vector<Color> { kClear, Color(7, 8, 9, 100), kClear }), storedPixels(pTarget.get()));
}

TEST_F(SDLImageTest, WideBlendsFollowThePixelRuleInEveryFormatAndClip)
{
    // Rows wider than the blends' blocks, with runs of clear, opaque and
    // half-covered pixels over clear and half-covered targets; sources in
    // the target's byte order and in SDL_ttf's (ARGB).
    const int w = 37, h = 5;
    // A fixed-seed linear congruential generator makes the random data the same on every run; it
    // takes the bits from 16 up, modulo n.
    unsigned nSeed = 3;
    auto next = [&](unsigned n) {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<int>((nSeed >> 16) % n);
    };
    auto someAlpha = [&]() {
        const int k = next(6);
        // k = 0 or 1 gives alpha 0, k = 2 gives 255, k = 3 to 5 a random value, so clear, opaque
        // and partial pixels all occur.
        return k < 2 ? 0 : k == 2 ? 255 : next(256);
    };
    std::vector<Color> target, source;
    std::vector<unsigned char> coverage;
    for (int i = 0; i < w * h; ++i) {
        // Two target pixels in three are clear (next(3) non-zero); the rest get a random alpha.
        target.push_back(Color(next(256), next(256), next(256), next(3) ? 0 : next(256)));
        source.push_back(Color(next(256), next(256), next(256), someAlpha()));
        coverage.push_back(static_cast<unsigned char>(someAlpha()));
    }
    const Color ink(200, 30, 90, 255);
    // Reference model: source pixel (i, j) goes to (x + i, y + j), pixels outside the target are
    // dropped, alpha 0 is skipped, and everything else goes through Image::blendPixel; coverage
    // mode uses the ink colour with the coverage byte as alpha.
    auto expected = [&](int x, int y, bool bCoverage) {
        std::vector<Color> out = target;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                const int tx = x + i, ty = y + j;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h)
                    continue;
                const Color s = bCoverage ? Color(ink.r, ink.g, ink.b, coverage[j * w + i]) : source[j * w + i];
                if (s.a)
                    out[ty * w + tx] = Image::blendPixel(out[ty * w + tx], s);
            }
        }
        return out;
    };
    // The masks put alpha in the top byte and red in bits 16 to 23, so SDL_MapRGBA packs each
    // source colour into that layout.
    SDL_Surface* pArgb = SDL_CreateRGBSurface(0, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    for (int i = 0; i < w * h; ++i) {
        const Color& c = source[i];
        static_cast<Uint32*>(pArgb->pixels)[i] = SDL_MapRGBA(pArgb->format, c.r, c.g, c.b, c.a);
    }
    SmartPtr<SDLImage> pSdlTtfOrder(new SDLImage(pArgb));
    SmartPtr<SDLImage> pOwnOrder = imageOf(w, h, true, source);
    // Offset -6 clips the six leftmost source columns and 9 pushes the nine rightmost past the
    // edge; y = 1 drops the last source row for blendRect and y = -1 the first for coverage.
    for (const int x : { 0, -6, 9 }) {
        for (SDLImage* pSrc : { pSdlTtfOrder.get(), pOwnOrder.get() }) {
            SmartPtr<SDLImage> pDst = imageOf(w, h, true, target);
            pDst->blendRect(pSrc, 0, 0, w, h, x, 1);
            // ASSERT stops at the first mismatch, and the streamed x names the offset that failed.
            ASSERT_EQ(expected(x, 1, false), storedPixels(pDst.get())) << x;
        }
        SmartPtr<SDLImage> pDst = imageOf(w, h, true, target);
        pDst->blendCoverage(coverage.data(), w, h, ink, x, -1);
        ASSERT_EQ(expected(x, -1, true), storedPixels(pDst.get())) << x;
    }
}

TEST_F(SDLImageTest, FillOfASubImageShowsInEveryImageSharingItsSurface)
{
    SmartPtr<SDLImage> pParent = solidImage(4, 4, true, kWhite);
    SmartPtr<Image> pSub = pParent->getSubImage(1, 1, 2, 2, false);
    SmartPtr<Image> pClone = pParent->clone(false);
    // The sub-image covers parent pixels (1, 1) to (2, 2), so the fill turns exactly that block
    // red in the parent and in the clone, while the corners stay white.
    pSub->fill(kRed);
    EXPECT_TRUE(pSub->isShared());
    EXPECT_EQ(std::vector<Color>(4, kRed), storedPixels(pSub.get()));
    for (SmartPtr<Image> p : { SmartPtr<Image>(pParent), pClone }) {
        EXPECT_EQ(kWhite, p->getColorAt(0, 0));
        EXPECT_EQ(kRed, p->getColorAt(1, 1));
        EXPECT_EQ(kRed, p->getColorAt(2, 2));
        EXPECT_EQ(kWhite, p->getColorAt(3, 1));
    }
}

TEST_F(SDLImageTest, FlipsMirrorTheStoredPixels)
{
    const Color p[6] = { Color(1, 0, 0, 255), Color(2, 0, 0, 255), Color(3, 0, 0, 255), Color(4, 0, 0, 255),
        Color(5, 0, 0, 255), Color(6, 0, 0, 255) };
    SmartPtr<SDLImage> pImage = imageOf(3, 2, false, std::vector<Color>(p, p + 6));
    // The odd middle column stays where it is.
    pImage->flipHorizontal();
    EXPECT_EQ((std::vector<Color> { p[2], p[1], p[0], p[5], p[4], p[3] }), storedPixels(pImage.get()));
    pImage->flipVertical();
    EXPECT_EQ((std::vector<Color> { p[5], p[4], p[3], p[2], p[1], p[0] }), storedPixels(pImage.get()));

    // Through the engine's lazy mirroring, on a sub-image of a shared store:
    // the parent keeps its pixels.
    SmartPtr<SDLImage> pSheet = imageOf(3, 2, false, std::vector<Color>(p, p + 6));
    SmartPtr<Image> pSub = pSheet->getSubImage(0, 0, 3, 2, false);
    // vflip only records the mirroring and applyPending carries it out; the sub-image's pixels
    // change while the sheet it shares keeps its original order.
    pSub->vflip();
    pSub->applyPending();
    EXPECT_EQ((std::vector<Color> { p[3], p[4], p[5], p[0], p[1], p[2] }), storedPixels(pSub.get()));
    EXPECT_EQ(std::vector<Color>(p, p + 6), storedPixels(pSheet.get()));
}

TEST_F(SDLImageTest, TrimKeepsTheBoxOfVisiblePixelsInPlace)
{
    std::vector<Color> pixels(20, kClear);
    pixels[1 * 5 + 1] = Color(9, 9, 9, 255);
    pixels[2 * 5 + 2] = Color(8, 8, 8, 1);
    SmartPtr<SDLImage> pImage = imageOf(5, 4, true, pixels);
    // Visible pixels are at (1, 1) and (2, 2) (alpha 1 still counts), so the kept box is 2 x 2
    // with bounds Rect(1, 1, 3, 3), right and bottom exclusive; the logical 5 x 4 size and
    // getColorAt coordinates do not change.
    pImage->trim();
    EXPECT_EQ(2, pImage->getPhysicalWidth());
    EXPECT_EQ(2, pImage->getPhysicalHeight());
    EXPECT_EQ(5, pImage->getWidth());
    EXPECT_EQ(4, pImage->getHeight());
    EXPECT_EQ(Rect(1, 1, 3, 3), pImage->getPhysicalBounds());
    EXPECT_EQ((std::vector<Color> { Color(9, 9, 9, 255), kClear, kClear, Color(8, 8, 8, 1) }),
        storedPixels(pImage.get()));
    EXPECT_EQ(Color(8, 8, 8, 1), pImage->getColorAt(2, 2));

    SmartPtr<SDLImage> pInvisible = solidImage(3, 3, true, kClear);
    // With no visible pixel, trimming leaves zero physical size but keeps the logical 3 x 3.
    pInvisible->trim();
    EXPECT_EQ(0, pInvisible->getPhysicalWidth());
    EXPECT_EQ(0, pInvisible->getPhysicalHeight());
    EXPECT_EQ(3, pInvisible->getWidth());

    // Nothing transparent: the image keeps its very surface.
    SmartPtr<SDLImage> pOpaque = solidImage(3, 3, false, kRed);
    Surface* pBefore = pOpaque->getSurface().get();
    // An opaque image has nothing to trim, and the surface pointer is compared to show that no new
    // surface was made.
    pOpaque->trim();
    EXPECT_EQ(pBefore, pOpaque->getSurface().get());
}

TEST_F(SDLImageTest, DrawingOutsideATrimmedImageGrowsItsPixels)
{
    std::vector<Color> pixels(20, kClear);
    pixels[1 * 5 + 1] = Color(9, 9, 9, 255);
    SmartPtr<SDLImage> pImage = imageOf(5, 4, true, pixels);
    pImage->trim();
    ASSERT_EQ(Rect(1, 1, 2, 2), pImage->getPhysicalBounds());
    // The copy target (4, 3) lies outside Rect(1, 1, 2, 2), so the bounds grow to Rect(1, 1, 5,
    // 4); the added area is clear, as (3, 1) shows.
    pImage->copy(imageOf(1, 1, true, { kBlue }).get(), 4, 3);
    EXPECT_EQ(Rect(1, 1, 5, 4), pImage->getPhysicalBounds());
    EXPECT_EQ(Color(9, 9, 9, 255), pImage->getColorAt(1, 1));
    EXPECT_EQ(kBlue, pImage->getColorAt(4, 3));
    EXPECT_EQ(kClear, pImage->getColorAt(3, 1));
}

TEST_F(SDLImageTest, SubImageSharesItsSurfaceUntilItChanges)
{
    const std::vector<Color> pixels = { Color(1, 1, 1, 255), Color(2, 2, 2, 255), Color(3, 3, 3, 255),
        Color(4, 4, 4, 255) };
    SmartPtr<SDLImage> pParent = imageOf(4, 1, false, pixels);
    // Key and alpha are set on the parent before the sub-image is taken, so the checks after the
    // copy-on-write show that they carry over.
    pParent->setColorKey(pixels[0]);
    pParent->setSurfaceAlpha(100);
    SmartPtr<Image> pSub = pParent->getSubImage(1, 0, 2, 1, false);
    SDLImage* pSubImage = dynamic_cast<SDLImage*>(pSub.get());
    ASSERT_NE(nullptr, pSubImage);
    EXPECT_EQ(pParent->getSurface(), pSubImage->getSurface());
    // The first write gives the sub-image its own surface; the parent's pixels stay as they were.
    pSub->setColorAt(0, 0, kRed);
    EXPECT_NE(pParent->getSurface(), pSubImage->getSurface());
    EXPECT_EQ((std::vector<Color> { kRed, pixels[2] }), storedPixels(pSub.get()));
    EXPECT_EQ(pixels, storedPixels(pParent.get()));
    // The private copy keeps key and alpha.
    Color key;
    pSub->getColorKey(&key);
    EXPECT_TRUE(pSub->hasColorKey());
    EXPECT_EQ(pixels[0], key);
    EXPECT_EQ(100, pSub->getSurfaceAlpha());
    EXPECT_EQ(100, pSubImage->getSDLSurface()->format->alpha);

    // A view of a surface rectangle, kept inside the surface.
    SmartPtr<SDLImage> pView(new SDLImage(pParent.get(), Rect(2, 0, 9, 5)));
    EXPECT_EQ(pParent->getSurface(), pView->getSurface());
    EXPECT_EQ((std::vector<Color> { pixels[2], pixels[3] }), storedPixels(pView.get()));
    // A null parent fails an assertion, which surfaces as an Orn exception formatted by failureOf.
    EXPECT_EQ("AssertFailException: Assertion failed : pImage", failureOf([] { SDLImage(nullptr, Rect()); }));
}

TEST_F(SDLImageTest, ConvertMakesANewImageInTheFormatWithTheSameGeometry)
{
    SmartPtr<SDLImage> pImage = imageOf(2, 1, true, { Color(0x11, 0x22, 0x33, 0x44), kBlue });
    pImage->setHotSpot(1, 1);
    // Bits per pixel come first, then the masks: alpha in the top byte, then red, green and blue,
    // as the mask checks below confirm.
    const ImageFormat argb = { 32, static_cast<int>(0xFF000000u), 0x00FF0000, 0x0000FF00, 0x000000FF };
    SmartPtr<Image> pConverted = pImage->convert(argb);
    const ImageFormat format = pConverted->getFormat();
    EXPECT_EQ(0x00FF0000, format.m_nRedMask);
    EXPECT_EQ(0x000000FF, format.m_nBlueMask);
    EXPECT_EQ(1, pConverted->getHotSpotX());
    EXPECT_EQ(1, pConverted->getHotSpotY());
    EXPECT_EQ(Color(0x11, 0x22, 0x33, 0x44), storedPixel(pConverted.get(), 0, 0));
    // Bytes in memory: blue, green, red, alpha.
    SDL_Surface* pSurf = dynamic_cast<SDLImage*>(pConverted.get())->getSDLSurface();
    std::uint32_t nFirst;
    std::memcpy(&nFirst, pSurf->pixels, 4);
    // Read as a native 32-bit value, the pixel is alpha 0x44, red 0x11, green 0x22, blue 0x33 from
    // the top byte down, matching the masks.
    EXPECT_EQ(0x44112233u, nFirst);
    // The original is untouched.
    EXPECT_EQ(static_cast<int>(0x000000FF), pImage->getFormat().m_nRedMask);
}

TEST_F(SDLImageTest, FormatConversionsInPlaceKeepThePixels)
{
    SmartPtr<SDLImage> pImage = imageOf(2, 1, false, { Color(10, 20, 30, 255), kBlue });
    // The opaque pixels gain alpha 255, and after converting back to 24-bit the same colours come
    // out.
    pImage->convertToAlphaFormat();
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_EQ((std::vector<Color> { Color(10, 20, 30, 255), kBlue }), storedPixels(pImage.get()));
    pImage->convertToOpaqueFormat();
    EXPECT_FALSE(pImage->hasAlpha());
    EXPECT_EQ(24, pImage->getFormat().m_nBitsPerPixel);
    EXPECT_EQ((std::vector<Color> { Color(10, 20, 30, 255), kBlue }), storedPixels(pImage.get()));
}

TEST_F(SDLImageTest, CreateFromPixelsShowsTheCallersMemoryWithoutCopying)
{
    // Masks: red in the low byte, alpha in the top byte, so 0xFF0000FF reads as opaque red; the
    // vector is declared before the image, so it outlives it.
    std::vector<std::uint32_t> pixels(4, 0xFF0000FFu);
    SmartPtr<Image> pImage = m_env.m_app.createImageFromPixels(pixels.data(), 2, 2, 32, 8, 0x000000FF, 0x0000FF00,
        0x00FF0000, static_cast<int>(0xFF000000u));
    EXPECT_EQ(kRed, pImage->getColorAt(1, 1));
    // Writing the vector changes what the image reports at (1, 1), which shows that the image
    // reads this memory in place.
    pixels[3] = 0xFFFF0000u;
    EXPECT_EQ(kBlue, pImage->getColorAt(1, 1));
}

TEST_F(SDLImageTest, ChangesStampTheDriversRecords)
{
    SmartPtr<SDLImage> pImage = solidImage(4, 4, true, kWhite);
    DrvSurfaceData* pSurfaceData = new DrvSurfaceData();
    DrvImageData* pImageData = new DrvImageData();
    pImage->getSurface()->setDriverData(pSurfaceData);
    pImage->setDriverData(pImageData);
    // The stamps take the application's frame count: after three frames, hflip stamps the image
    // record with 3 and leaves the surface record at 0; the fill and setScale after the fourth and
    // fifth frames stamp the surface with 4 and 5.
    for (int i = 0; i < 3; ++i)
        m_env.nextFrame();
    // Mirroring changes the image's place, not the surface's pixels.
    pImage->hflip();
    EXPECT_EQ(3, pImageData->getChangedStamp());
    EXPECT_EQ(0, pSurfaceData->getChangedStamp());
    m_env.nextFrame();
    pImage->fill(kRed);
    EXPECT_EQ(4, pSurfaceData->getChangedStamp());
    m_env.nextFrame();
    pImage->setScale(2.0f);
    EXPECT_EQ(5, pSurfaceData->getChangedStamp());
    EXPECT_EQ(2.0f, pImage->getScale());
}

TEST_F(SDLImageTest, LoadsByNameThroughTheCacheWithSubImages)
{
    m_env.write("sheet.png", pngOf(4, 2, gradientPixels(4, 2, true), true));
    // The subimage file names the parent picture and a rectangle starting at x = 2, so part shares
    // the sheet's surface and its (1, 1) is the sheet's (3, 1).
    m_env.write("part.subimage", "sheet 2 0 2 2");
    m_env.serve(false);
    SmartPtr<Image> pSheet = m_env.m_app.getImage("sheet");
    SmartPtr<Image> pPart = m_env.m_app.getImage("part");
    EXPECT_EQ(Orn::String("sheet"), pSheet->getName());
    EXPECT_EQ(dynamic_cast<SDLImage*>(pSheet.get())->getSurface(), dynamic_cast<SDLImage*>(pPart.get())->getSurface());
    EXPECT_EQ(pSheet->getColorAt(3, 1), pPart->getColorAt(1, 1));
    EXPECT_EQ(2, pPart->getWidth());
}

TEST_F(SDLImageTest, ExistsCountsOnlyPictureAndSubImageExtensions)
{
    m_env.write("a.png", pngOf(1, 1, { kRed }, false));
    m_env.write("b", pngOf(1, 1, { kRed }, false));
    m_env.write("c.jpg", jpegOf(8, 8, std::vector<Color>(64, kRed), 90));
    m_env.write("d.subimage", "a 0 0 1 1");
    m_env.write("e.tga", std::string(18, '\0'));
    m_env.serve(false);
    // exists accepts the .png, .jpg and .subimage files but rejects the extension-less b and the
    // .tga e.
    EXPECT_TRUE(m_env.m_factory.exists("a"));
    EXPECT_FALSE(m_env.m_factory.exists("b"));
    EXPECT_TRUE(m_env.m_factory.exists("c"));
    EXPECT_TRUE(m_env.m_factory.exists("d"));
    EXPECT_FALSE(m_env.m_factory.exists("e"));
    // Loading finds the bare name all the same.
    SmartPtr<Image> pBare(m_env.m_factory.load("b"));
    EXPECT_EQ(kRed, pBare->getColorAt(0, 0));
}

TEST_F(SDLImageTest, ReleasedPixelsReloadWhenTheImageIsRead)
{
    const std::vector<Color> pixels = gradientPixels(3, 2, true);
    m_env.write("pic.png", pngOf(3, 2, pixels, true));
    m_env.serve(true);
    SmartPtr<Image> pImage(m_env.m_factory.load("pic"));
    SmartPtr<Surface> pSurface = dynamic_cast<SDLImage*>(pImage.get())->getSurface();
    // The pixels are dropped from a surface loaded from the archive; hasAlpha still answers
    // without them, and locking for the read loads them back.
    pSurface->releasePixels();
    ASSERT_FALSE(pSurface->hasPixels());
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_EQ(pixels, storedPixels(pImage.get()));
    EXPECT_TRUE(pSurface->hasPixels());
}

TEST_F(SDLImageTest, PalettePictureCopiesKeepTheirColours)
{
    const std::vector<Color> palette = { Color(250, 10, 10, 255), Color(10, 250, 10, 255), Color(10, 10, 250, 255),
        Color(128, 64, 32, 255) };
    m_env.write("pal.png", png(4, 1, PngPalette, { 3, 2, 1, 0 }, palette));
    m_env.serve(false);
    // The palette PNG stays 8-bit, and the copy from x = 1, three wide, reads indices 2, 1, 0, so
    // it must carry the palette to show palette[2], palette[1], palette[0].
    SmartPtr<Image> pImage(m_env.m_factory.loadImage("pal", false));
    ASSERT_EQ(8, pImage->getFormat().m_nBitsPerPixel);
    SmartPtr<Image> pCopy = pImage->getSubImage(1, 0, 3, 1, true);
    EXPECT_EQ(8, pCopy->getFormat().m_nBitsPerPixel);
    EXPECT_EQ((std::vector<Color> { palette[2], palette[1], palette[0] }), storedPixels(pCopy.get()));
}

TEST_F(SDLImageTest, BuiltInResourcesComeThroughTheFactory)
{
    // Registering the built-ins makes these names resolvable through the cache: the overlay is
    // opaque with surface alpha 128, and empty is transparent at (1, 1).
    m_env.m_app.registerBuiltinResources();
    SmartPtr<Image> pOverlay = m_env.m_app.getImage("greyoverlaypatch");
    EXPECT_FALSE(pOverlay->hasAlpha());
    EXPECT_EQ(128, pOverlay->getSurfaceAlpha());
    EXPECT_TRUE(m_env.m_app.getImage("empty")->isTransparent(1, 1, 0));

    // The font sheet, decoded by SDL_image from its in-memory PNG.
    SmartPtr<Image> pFont = m_env.m_app.getImage("Tessel::SystemFont");
    ASSERT_EQ(static_cast<int>(SystemFontPicture::Width), pFont->getWidth());
    ASSERT_EQ(static_cast<int>(SystemFontPicture::Height), pFont->getHeight());
    ASSERT_TRUE(pFont->hasAlpha());
    const unsigned char* pPixels = SystemFontPicture::getPixels();
    for (int y = 0; y < SystemFontPicture::Height; y += 7) {
        for (int x = 0; x < SystemFontPicture::Width; x += 5) {
            // The source pixels take two bytes each, grey then alpha; the grey fills r, g and b.
            // Sampling every seventh row and fifth column keeps the loop short, and the
            // coordinates are streamed on failure.
            const unsigned char* p = pPixels + 2 * (y * SystemFontPicture::Width + x);
            ASSERT_EQ(Color(p[0], p[0], p[0], p[1]), pFont->getColorAt(x, y)) << x << ", " << y;
        }
    }
}
