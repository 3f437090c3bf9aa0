// Image: geometry, insertion point, mirroring, sub-images and copy on write,
// blit clipping and growth, the blend rule, transparency and pixel edits.
#include "PixelColors.h"
#include "fakes/FakeImageEnv.h"

#include <gtest/gtest.h>

namespace {

// Canvas 100 x 80 with 20 x 10 stored pixels at (30, 40), insertion point (50, 40).
Orn::SmartPtr<FakeImage> trimmedImage()
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::solid(20, 10, kRed);
    p->placeInCanvas(30, 40, 100, 80);
    p->setHotSpot(50, 40);
    return p;
}

class ImageTest : public ::testing::Test {
protected:
    FakeImageEnv m_env;
};

TEST_F(ImageTest, BoundsAreRelativeToTheInsertionPoint)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    EXPECT_EQ(Rect(-50, -40, 50, 40), p->getBounds());
    EXPECT_EQ(Rect(-20, 0, 0, 10), p->getPhysicalBounds());
    int w, h;
    p->getSize(&w, &h);
    EXPECT_EQ(100, w);
    EXPECT_EQ(80, p->getDimension(true));
    EXPECT_EQ(Point(20, 10), p->getPhysicalSizePoint());
    EXPECT_EQ(Point(30, 40), p->getPhysicalOffsetPoint());
    p->setHotSpot(Point(-3.9f, 7.9f));
    EXPECT_EQ(-3, p->getHotSpotX());
    EXPECT_EQ(7, p->getHotSpotY());
}

TEST_F(ImageTest, AlignHotSpotPicksLastPixelOrCentre)
{
    struct Case {
        int nFlags;
        int x, y;
    } cases[] = {
        { 0x2 | 0x10, 99, 79 },
        { 0x4 | 0x20, 50, 40 },
        { 0, 0, 0 },
        { 0x1 | 0x8, 0, 0 },
        { 0x40 | 0x1 | 0x8, 30, 40 },
        { 0x40 | 0x2 | 0x10, 49, 49 },
        { 0x40 | 0x4 | 0x20, 40, 45 },
    };
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    for (const Case& c : cases) {
        p->alignHotSpot(c.nFlags);
        EXPECT_EQ(c.x, p->getHotSpotX()) << "flags 0x" << std::hex << c.nFlags;
        EXPECT_EQ(c.y, p->getHotSpotY()) << "flags 0x" << std::hex << c.nFlags;
    }
}

TEST_F(ImageTest, HorizontalFlipMirrorsGeometryAtOnceAndPixelsLazily)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    p->hflip();
    int x, y;
    p->getPhysicalOffset(&x, &y);
    EXPECT_EQ(50, x);
    EXPECT_EQ(50, p->getHotSpotX());
    bool bH, bV;
    p->getPendingFlips(&bH, &bV);
    EXPECT_TRUE(bH);
    EXPECT_FALSE(bV);
    EXPECT_EQ(1, p->m_nGeometryChanges);

    p->hflip();
    p->getPhysicalOffset(&x, &y);
    EXPECT_EQ(30, x);
    p->getPendingFlips(&bH, &bV);
    EXPECT_FALSE(bH);

    // The pixels themselves move only when they are next written.
    Orn::SmartPtr<FakeImage> q = FakeImageEnv::pixels(3, 1, { kRed, kGreen, kBlue });
    q->hflip();
    EXPECT_EQ(kRed, q->storedAt(0, 0));
    q->applyPending();
    EXPECT_EQ(kBlue, q->storedAt(0, 0));
    EXPECT_EQ(kGreen, q->storedAt(1, 0));
    EXPECT_EQ(kRed, q->storedAt(2, 0));
}

TEST_F(ImageTest, VerticalFlipMirrorsTheOtherAxis)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    p->setHotSpot(50, 45);
    p->vflip();
    int x, y;
    p->getPhysicalOffset(&x, &y);
    EXPECT_EQ(30, y); // 80 - 10 - 40
    EXPECT_EQ(35, p->getHotSpotY());
}

// Reads see the mirrored pixels before the mirroring is carried out, so a
// hit test on a mirrored picture tests what is drawn.
TEST_F(ImageTest, PixelReadsHonourPendingFlips)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(3, 2, { kRed, kClear, kClear, kGreen, kClear, kBlue });
    p->hflip();
    p->vflip();
    // Drawn now: row 0 = (blue, clear, green), row 1 = (clear, clear, red).
    EXPECT_FALSE(p->isTransparent(0, 0, 0));
    EXPECT_TRUE(p->isTransparent(1, 0, 0));
    EXPECT_FALSE(p->isTransparent(2, 0, 0));
    EXPECT_TRUE(p->isTransparent(0, 1, 0));
    EXPECT_FALSE(p->isTransparent(2, 1, 0));
    EXPECT_EQ(kBlue, p->getColorAt(0, 0));
    EXPECT_EQ(kRed, p->getColorAt(2, 1));
    EXPECT_TRUE(p->isColumnTransparent(1, 0));
    EXPECT_FALSE(p->isRowTransparent(1, 0));
    p->lock();
    EXPECT_TRUE(p->isRowSpanClear(1, 0, 2));
    EXPECT_FALSE(p->isRowSpanClear(1, 0, 3));
    p->unlock();
    // Reads carry nothing out.
    bool bH, bV;
    p->getPendingFlips(&bH, &bV);
    EXPECT_TRUE(bH && bV);
    EXPECT_EQ(kRed, p->storedAt(0, 0));
}

TEST_F(ImageTest, TransparencyByAlphaColorKeyOrNeither)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(2, 1, { Color(1, 2, 3, 0), Color(1, 2, 3, 10) });
    p->placeInCanvas(5, 5, 20, 20);
    EXPECT_TRUE(p->isTransparent(0, 0, 0)); // outside the stored pixels
    EXPECT_TRUE(p->isTransparent(Point(0.0f, 0.0f), -1));
    EXPECT_TRUE(p->isTransparent(5, 5, 0));
    EXPECT_FALSE(p->isTransparent(6, 5, 9));
    EXPECT_TRUE(p->isTransparent(Point(6.9f, 5.9f), 10));

    Orn::SmartPtr<FakeImage> keyed = FakeImageEnv::pixels(2, 1, { kGreen, kRed }, false);
    EXPECT_FALSE(keyed->isTransparent(0, 0, 255)); // neither alpha nor key: opaque
    keyed->setColorKey(kGreen);
    EXPECT_TRUE(keyed->isTransparent(0, 0, 0));
    EXPECT_FALSE(keyed->isTransparent(1, 0, 255));
    keyed->lock();
    EXPECT_TRUE(keyed->isColumnSpanClear(0, 0, 1));
    EXPECT_FALSE(keyed->isRowSpanClear(0, 0, 2));
    keyed->unlock();

    EXPECT_EQ(Color(0, 0, 0, 255), p->getColorAt(0, 0));
    EXPECT_EQ(Color(1, 2, 3, 10), p->getColorAt(6, 5));
    EXPECT_EQ(0, p->m_nLockDepth);
}

TEST_F(ImageTest, SubImageOfTrimmedImageKeepsRequestedCanvas)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    Orn::SmartPtr<Image> pSub = p->getSubImage(0, 0, 200, 200, false);
    EXPECT_EQ(200, pSub->getWidth());
    EXPECT_EQ(200, pSub->getHeight());
    EXPECT_EQ(20, pSub->getPhysicalWidth());
    EXPECT_EQ(10, pSub->getPhysicalHeight());
    EXPECT_EQ(Point(30, 40), pSub->getPhysicalOffsetPoint());
    EXPECT_EQ(0, pSub->getHotSpotX());
    EXPECT_TRUE(pSub->isShared());

    // Partly off the stored pixels: only the overlap is stored, placed where it lies.
    Orn::SmartPtr<Image> pPart = p->getSubImage(Rect(45, 45, 60, 60), false);
    EXPECT_EQ(15, pPart->getWidth());
    EXPECT_EQ(5, pPart->getPhysicalWidth());
    EXPECT_EQ(5, pPart->getPhysicalHeight());
    EXPECT_EQ(Point(0, 0), pPart->getPhysicalOffsetPoint());
    int sx, sy;
    pPart->getStoreOffset(&sx, &sy);
    EXPECT_EQ(15, sx);
    EXPECT_EQ(5, sy);

    // Entirely off: nothing stored.
    Orn::SmartPtr<Image> pNone = p->getSubImage(0, 0, 10, 10, false);
    EXPECT_EQ(0, pNone->getPhysicalWidth());
    EXPECT_EQ(0, pNone->getPhysicalHeight());
    EXPECT_TRUE(pNone->isTransparent(5, 5, 0));
}

TEST_F(ImageTest, SubImagesSharePixelsUntilOneSideWrites)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(3, 1, { kRed, kGreen, kBlue });
    Orn::SmartPtr<Image> pSub = p->getSubImage(1, 0, 2, 1, false);
    FakeImage* pFakeSub = dynamic_cast<FakeImage*>(pSub.get());
    ASSERT_NE(nullptr, pFakeSub);
    EXPECT_EQ(p->getStore(), pFakeSub->getStore());
    EXPECT_EQ(kGreen, pSub->getColorAt(0, 0));

    pSub->setColorAt(0, 0, kRed);
    EXPECT_NE(p->getStore(), pFakeSub->getStore());
    EXPECT_EQ(kRed, pSub->getColorAt(0, 0));
    EXPECT_EQ(kGreen, p->getColorAt(1, 0));

    // A view copies before its first edit; the image it was made from is
    // not marked shared, and its views keep showing its store.
    Orn::SmartPtr<Image> pClone = p->clone(false);
    pClone->multiplyAlpha(0);
    EXPECT_EQ(0, pClone->getColorAt(0, 0).a);
    EXPECT_EQ(255, p->getColorAt(0, 0).a);
    Orn::SmartPtr<Image> pView = p->clone(false);
    p->setColorAt(0, 0, kBlue);
    EXPECT_EQ(0, p->m_nUnshares);
    EXPECT_EQ(kBlue, pView->getColorAt(0, 0));

    // With copy the pixels are private at once.
    Orn::SmartPtr<Image> pCopy = pClone->getSubImage(0, 0, 3, 1, true);
    EXPECT_FALSE(pCopy->isShared());
    EXPECT_NE(dynamic_cast<FakeImage*>(pClone.get())->getStore(), dynamic_cast<FakeImage*>(pCopy.get())->getStore());
}

TEST_F(ImageTest, CloneKeepsInsertionPointAndName)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    p->setName("lamp");
    Orn::SmartPtr<Image> pClone = p->clone(false);
    EXPECT_EQ(50, pClone->getHotSpotX());
    EXPECT_EQ(40, pClone->getHotSpotY());
    EXPECT_EQ(Orn::String("lamp"), pClone->getName());
    EXPECT_EQ(p->getPhysicalBounds(), pClone->getPhysicalBounds());
    EXPECT_EQ(p->getBounds(), pClone->getBounds());
}

// A sub-image of a mirrored picture shows the mirrored part, whether or not
// the mirroring has been carried out yet.
TEST_F(ImageTest, SubImageOfMirroredImageShowsMirroredPart)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(4, 1, { kRed, kGreen, kBlue, kClear });
    p->hflip(); // shows clear, blue, green, red
    Orn::SmartPtr<Image> pSub = p->getSubImage(0, 0, 2, 1, false);
    EXPECT_TRUE(pSub->isTransparent(0, 0, 0));
    EXPECT_EQ(kBlue, pSub->getColorAt(1, 0));
    pSub->applyPending();
    EXPECT_EQ(kBlue, pSub->getColorAt(1, 0));
    EXPECT_EQ(kClear, pSub->getColorAt(0, 0));
}

TEST_F(ImageTest, DrawingClipsToTheCanvasAndGrowsStoredPixels)
{
    // Destination: canvas 10 x 10, stored 2 x 2 at (4, 4).
    Orn::SmartPtr<FakeImage> pDst = FakeImageEnv::solid(2, 2, kBlue);
    pDst->placeInCanvas(4, 4, 10, 10);
    Orn::SmartPtr<FakeImage> pSrc = FakeImageEnv::solid(3, 3, kRed, false);
    pSrc->setHotSpot(1, 1);

    // Entirely outside: nothing happens at all.
    pDst->blit(pSrc.get(), 20, 20);
    EXPECT_EQ(0, pDst->m_nDataRectChanges);
    EXPECT_EQ(0, pDst->m_nPixelChanges);

    // Insertion point at (1, 1): the source covers (0..2, 0..2).
    pDst->blit(pSrc.get(), 1, 1);
    EXPECT_EQ(Rect(0, 0, 6, 6), Rect(0, 0, 0, 0).getUnion(pDst->getPhysicalBounds()));
    EXPECT_EQ(kRed, pDst->getColorAt(0, 0));
    EXPECT_EQ(kRed, pDst->getColorAt(2, 2));
    EXPECT_EQ(kBlue, pDst->getColorAt(5, 5));
    EXPECT_EQ(0, pDst->getColorAt(3, 3).a); // grown, never drawn: transparent
    EXPECT_EQ(10, pDst->getWidth());

    // Partly past the right edge: only the overlap is drawn, no growth past the canvas.
    pDst->copy(pSrc.get(), 9, 9);
    EXPECT_EQ(Rect(0, 0, 10, 10), pDst->getPhysicalBounds());
    EXPECT_EQ(kRed, pDst->getColorAt(9, 9));
    EXPECT_EQ(kRed, pDst->getColorAt(8, 8));
}

TEST_F(ImageTest, ClipBlitConvertsToStoredCoordinates)
{
    Orn::SmartPtr<FakeImage> pDst = FakeImageEnv::solid(10, 10, kBlue);
    Orn::SmartPtr<FakeImage> pSrc = FakeImageEnv::solid(4, 4, kRed);
    pSrc->placeInCanvas(2, 2, 8, 8); // stored (2..6, 2..6) of an 8 x 8 canvas
    int sx = 0, sy = 0, w = 8, h = 8, x = -3, y = 1;
    ASSERT_TRUE(pDst->clipBlit(pSrc.get(), &sx, &sy, &w, &h, &x, &y));
    // Source clipped to its stored pixels: target moves by (2, 2) to (-1, 3),
    // then to the canvas: one more column cut on the left.
    EXPECT_EQ(1, sx);
    EXPECT_EQ(0, sy);
    EXPECT_EQ(3, w);
    EXPECT_EQ(4, h);
    EXPECT_EQ(0, x);
    EXPECT_EQ(3, y);

    sx = 0, sy = 0, w = 2, h = 2, x = 0, y = 0;
    EXPECT_FALSE(pDst->clipBlit(pSrc.get(), &sx, &sy, &w, &h, &x, &y)); // only the empty margin
}

// Source over destination: the destination keeps weight da lowered to
// 255 - sa, so the weights never pass 255 and the alpha is their sum.
TEST_F(ImageTest, BlendRuleCapsDestinationWeight)
{
    struct Case {
        Color dst, src, expected;
    } cases[] = {
        { Color(0, 0, 255, 255), Color(255, 0, 0, 128), Color(128, 0, 127, 255) },
        { Color(0, 0, 255, 255), Color(255, 0, 0, 255), Color(255, 0, 0, 255) },
        { Color(0, 0, 255, 0), Color(255, 0, 0, 128), Color(255, 0, 0, 128) },
        { Color(0, 0, 200, 100), Color(200, 0, 0, 100), Color(100, 0, 100, 200) },
        { Color(10, 20, 30, 40), Color(0, 0, 0, 0), Color(10, 20, 30, 40) }, // draws skip such pixels anyway
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Image::blendPixel(c.dst, c.src)) << keyToString(c.dst).getBuffer();

    Orn::SmartPtr<FakeImage> pDst = FakeImageEnv::pixels(2, 1, { Color(0, 0, 255, 255), Color(1, 2, 3, 4) });
    Orn::SmartPtr<FakeImage> pSrc = FakeImageEnv::pixels(2, 1, { Color(255, 0, 0, 128), Color(9, 9, 9, 0) });
    pDst->drawImage(pSrc.get(), 0, 0);
    EXPECT_EQ(1, pDst->m_nBlends);
    EXPECT_EQ(Color(128, 0, 127, 255), pDst->getColorAt(0, 0));
    EXPECT_EQ(Color(1, 2, 3, 4), pDst->getColorAt(1, 0)); // alpha-0 source pixel skipped

    // Without alpha on both sides drawing is the platform's blit.
    Orn::SmartPtr<FakeImage> pOpaque = FakeImageEnv::solid(1, 1, kGreen, false);
    pDst->drawImageRect(pOpaque.get(), Rect(0, 0, 1, 1), 1, 0);
    EXPECT_EQ(1, pDst->m_nBlits);
}

TEST_F(ImageTest, PixelEdits)
{
    Orn::SmartPtr<FakeImage> p =
        FakeImageEnv::pixels(3, 1, { Color(10, 20, 30, 255), Color(0, 0, 0, 0), Color(255, 255, 255, 128) });
    p->multiplyAlpha(255);
    EXPECT_EQ(0, p->m_nPixelChanges); // nothing at all
    p->multiplyAlpha(128);
    EXPECT_EQ(127, p->getColorAt(0, 0).a);
    EXPECT_EQ(0, p->getColorAt(1, 0).a);
    EXPECT_EQ(64, p->getColorAt(2, 0).a);

    p->remapChannels(2, 0, 1);
    EXPECT_EQ(Color(30, 10, 20, 127), p->getColorAt(0, 0));
    p->multiplyColor(Color(255, 128, 0, 0));
    EXPECT_EQ(Color(29, 5, 0, 127), p->getColorAt(0, 0));
    EXPECT_EQ(Color(254, 127, 0, 64), p->getColorAt(2, 0));
    EXPECT_EQ(3, p->m_nPixelChanges);

    Orn::SmartPtr<Image> pGrey = p->alphaToGrey();
    EXPECT_EQ(Color(127, 127, 127, 255), pGrey->getColorAt(0, 0));
    EXPECT_EQ(Color(0, 0, 0, 255), pGrey->getColorAt(1, 0));
}

TEST_F(ImageTest, MultiplyAlphaSaturates)
{
    struct Case {
        int nFactor;
        int nFrom;
        int nWant;
    };
    // Factors above 255 brighten up to opaque, never wrap round; below 0
    // they act as 0; fully transparent pixels stay so.
    const Case cases[] = { { 510, 100, 199 }, { 510, 200, 255 }, { 1000000, 1, 255 }, { 2147483647, 255, 255 },
        { -5, 200, 0 }, { 510, 0, 0 } };
    for (const Case& c : cases) {
        Orn::SmartPtr<FakeImage> p = FakeImageEnv::pixels(1, 1, { Color(1, 2, 3, static_cast<std::uint8_t>(c.nFrom)) });
        p->multiplyAlpha(c.nFactor);
        EXPECT_EQ(c.nWant, p->getColorAt(0, 0).a) << c.nFactor << " x " << c.nFrom;
    }
}

TEST_F(ImageTest, ApplyMaskModes)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::solid(2, 1, Color(9, 9, 9, 255), false);
    Orn::SmartPtr<FakeImage> pMask =
        FakeImageEnv::pixels(2, 1, { Color(255, 0, 0, 255), Color(100, 0, 0, 255) }, false);
    p->applyMask(pMask.get(), 0);
    EXPECT_EQ(1, p->m_nFormatConversions); // took an alpha channel first
    EXPECT_EQ(255, p->getColorAt(0, 0).a);
    EXPECT_EQ(100, p->getColorAt(1, 0).a);
    p->applyMask(pMask.get(), 1);
    EXPECT_EQ(254, p->getColorAt(0, 0).a); // 255 * 255 >> 8
    EXPECT_EQ(39, p->getColorAt(1, 0).a);
    p->applyMask(pMask.get(), 7);
    EXPECT_EQ(39, p->getColorAt(1, 0).a);
    EXPECT_EQ(Color(9, 9, 9, 39), p->getColorAt(1, 0));
}

// A trimmed image, or a mask smaller than the image, is walked only where
// both store pixels; the rest is left as it was.
TEST_F(ImageTest, ApplyMaskStaysInsideBothStoredSizes)
{
    Orn::SmartPtr<FakeImage> pTrimmed = FakeImageEnv::solid(2, 2, Color(1, 1, 1, 255));
    pTrimmed->placeInCanvas(3, 3, 8, 8);
    Orn::SmartPtr<FakeImage> pMask = FakeImageEnv::solid(8, 8, Color(0, 0, 0, 50));
    EXPECT_NO_THROW(pTrimmed->applyMask(pMask.get(), 0));
    EXPECT_EQ(50, pTrimmed->getColorAt(4, 4).a);

    Orn::SmartPtr<FakeImage> pBig = FakeImageEnv::solid(4, 3, Color(1, 1, 1, 255));
    Orn::SmartPtr<FakeImage> pSmallMask = FakeImageEnv::solid(2, 1, Color(0, 0, 0, 7));
    EXPECT_NO_THROW(pBig->applyMask(pSmallMask.get(), 0));
    EXPECT_EQ(7, pBig->getColorAt(1, 0).a);
    EXPECT_EQ(255, pBig->getColorAt(2, 0).a);
    EXPECT_EQ(255, pBig->getColorAt(0, 1).a);
}

TEST_F(ImageTest, SetColorAtOutsideDoesNothing)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    p->setColorAt(0, 0, kGreen);
    p->setColorAt(30, 40, kGreen);
    EXPECT_EQ(kGreen, p->getColorAt(30, 40));
    EXPECT_EQ(kRed, p->getColorAt(31, 40));
    EXPECT_EQ(20, p->getPhysicalWidth());
}

TEST_F(ImageTest, CopyGeometryAndKey)
{
    Orn::SmartPtr<FakeImage> p = trimmedImage();
    p->setColorKey(kGreen);
    p->setSurfaceAlpha(77);
    Orn::SmartPtr<FakeImage> q = FakeImageEnv::solid(20, 10, kBlue);
    q->copyGeometryFrom(p.get());
    EXPECT_EQ(p->getBounds(), q->getBounds());
    EXPECT_EQ(p->getPhysicalBounds(), q->getPhysicalBounds());
    EXPECT_EQ(77, q->getSurfaceAlpha());
    EXPECT_TRUE(q->hasColorKey());
}

TEST(ImageFactoryAccess, WithoutPlatformIsAClearError)
{
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::solid(2, 2, kRed);
    EXPECT_THROW(p->getSubImage(0, 0, 1, 1, false), Orn::FatalErrorException);
}

} // namespace
