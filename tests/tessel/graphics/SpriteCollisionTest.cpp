// Sprite against point and sprite: the pixel test with an alpha threshold,
// the box overlaps under rotation, scale and mirroring, and the pixel-mask
// collision of two placed images.
#include "GraphicsTestSupport.h"
#include "PixelColors.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 4 x 4, only the top-left 2 x 2 opaque.
Orn::SmartPtr<FakeImage> cornerImage()
{
    std::vector<Color> pixels(16, kClear);
    for (int i : { 0, 1, 4, 5 })
        pixels[i] = kRed;
    return Orn::SmartPtr<FakeImage>(new FakeImage(4, 4, true, pixels));
}

class SpriteCollision : public ::testing::Test {
protected:
    FakeImageEnv m_env;
};

TEST_F(SpriteCollision, PixelTestTakesAnAlphaThresholdOrAColourKey)
{
    Orn::SmartPtr<Sprite> p =
        placedSprite(FakeImageEnv::pixels(2, 1, { Color(0, 0, 0, 100), Color(0, 0, 0, 101) }), 10, 10);
    EXPECT_TRUE(p->hitTestPixel(Point(10.5f, 10.5f), 99));
    EXPECT_FALSE(p->hitTestPixel(Point(10.5f, 10.5f), 100));
    EXPECT_TRUE(p->hitTestPixel(Point(11.5f, 10.5f), 100));
    EXPECT_FALSE(p->hitTestPixel(Point(12.5f, 10.5f), 0)); // outside

    Orn::SmartPtr<FakeImage> pKeyed = FakeImageEnv::pixels(2, 1, { Color(1, 2, 3, 255), kRed }, false);
    Orn::SmartPtr<Sprite> q = placedSprite(pKeyed, 0, 0);
    EXPECT_TRUE(q->hitTest(Point(0.5f, 0.5f))); // neither alpha nor key: opaque
    pKeyed->setColorKey(Color(1, 2, 3, 255));
    EXPECT_FALSE(q->hitTest(Point(0.5f, 0.5f)));
    EXPECT_TRUE(q->hitTest(Point(1.5f, 0.5f)));
}

TEST_F(SpriteCollision, BoxTestFollowsScaleAndRotation)
{
    Orn::SmartPtr<Sprite> p = placedSprite(FakeImageEnv::solid(10, 4, kRed), 100, 100);
    p->setHitTestMode(SpriteHitBounds);
    p->setScale(2.0f);
    EXPECT_TRUE(p->hitTest(Point(119.9f, 107.9f)));
    EXPECT_FALSE(p->hitTest(Point(120.0f, 101.0f)));
    // A quarter turn clockwise about the position: x grows downwards.
    p->setScale(1.0f);
    p->setRotation(90);
    EXPECT_TRUE(p->hitTest(Point(98.5f, 109.5f)));
    EXPECT_FALSE(p->hitTest(Point(101.5f, 101.0f)));
}

TEST_F(SpriteCollision, BoxOverlapsOfWholeAndStoredPixels)
{
    // A 4 x 4 picture in a 10 x 10 canvas: 3 pixels of margin all round.
    Orn::SmartPtr<FakeImage> pFramed = FakeImageEnv::solid(4, 4, kRed);
    pFramed->placeInCanvas(3, 3, 10, 10);
    Orn::SmartPtr<Sprite> a = placedSprite(pFramed, 0, 0);
    Orn::SmartPtr<Sprite> b = placedSprite(pFramed, 8, 0);
    EXPECT_TRUE(a->overlaps(b));
    EXPECT_FALSE(a->overlapsPhysical(b));
    b->setPositionF(4, 0);
    EXPECT_TRUE(a->overlapsPhysical(b));
    // Turned by 45 degrees, the far corner no longer reaches.
    Orn::SmartPtr<Sprite> c = placedSprite(FakeImageEnv::solid(10, 10, kRed), 0, 0);
    Orn::SmartPtr<Sprite> d = placedSprite(FakeImageEnv::solid(10, 10, kRed), 15, 15);
    EXPECT_TRUE(c->overlaps(placedSprite(FakeImageEnv::solid(10, 10, kRed), 10, 10))); // corners touch
    d->getImage()->setHotSpot(5, 5);                                                   // turned about its centre
    d->setRotation(45);
    EXPECT_FALSE(c->overlaps(d));
    d->setPositionF(13.5f, 13.5f);
    EXPECT_TRUE(c->overlaps(d));

    // No image on either side: no overlap.
    Orn::SmartPtr<Sprite> empty(new Sprite());
    EXPECT_FALSE(c->overlaps(empty));
    EXPECT_FALSE(empty->overlapsPhysical(c));
    EXPECT_FALSE(empty->collidesWith(c, 0, 2));
}

TEST_F(SpriteCollision, MirroredSpriteOverlapsWhereItIsDrawn)
{
    // Scale -1: the picture extends to the left of the position.
    Orn::SmartPtr<Sprite> mirrored = placedSprite(FakeImageEnv::solid(4, 4, kRed), 10, 0);
    mirrored->setScale(-1.0f, 1.0f);
    EXPECT_TRUE(mirrored->overlaps(placedSprite(FakeImageEnv::solid(4, 4, kRed), 3, 0)));
    EXPECT_FALSE(mirrored->overlaps(placedSprite(FakeImageEnv::solid(4, 4, kRed), 10.5f, 0)));
    Orn::SmartPtr<Sprite> corner = placedSprite(cornerImage(), 10, 0);
    corner->setScale(-1.0f, 1.0f);
    EXPECT_TRUE(corner->collidesWith(placedSprite(cornerImage(), 7, 0), 0, 2));
    EXPECT_FALSE(corner->collidesWith(placedSprite(cornerImage(), 10.5f, 0), 0, 2));
}

TEST_F(SpriteCollision, PixelMasksCollideOnlyWhereBothAreSolid)
{
    Orn::SmartPtr<Sprite> a = placedSprite(cornerImage(), 0, 0);
    Orn::SmartPtr<Sprite> b = placedSprite(cornerImage(), 3, 3);
    EXPECT_TRUE(a->overlaps(b));
    EXPECT_FALSE(a->collidesWith(b, 0, 2));
    b->setPositionF(1, 1);
    EXPECT_TRUE(a->collidesWith(b, 0, 2));
    EXPECT_TRUE(b->collidesWith(a, 0, 2));
    b->setPositionF(2, 0); // solid squares touching edge to edge
    EXPECT_TRUE(a->collidesWith(b, 0, 2));
    // Turned a quarter clockwise about its position, b's solid corner
    // swings from x 3..5 to x 1..3.
    b->setPositionF(3, 0);
    EXPECT_FALSE(a->collidesWith(b, 0, 2));
    b->setRotation(90);
    EXPECT_TRUE(a->collidesWith(b, 0, 2));

    // Pixels of alpha 100 are holes at threshold 100.
    Orn::SmartPtr<Sprite> faint = placedSprite(FakeImageEnv::solid(2, 2, Color(0, 0, 0, 100)), 0, 0);
    EXPECT_FALSE(a->collidesWith(faint, 100, 2));
    EXPECT_TRUE(a->collidesWith(faint, 99, 2));
    // Scaled up, b's solid corner reaches a from further away.
    Orn::SmartPtr<Sprite> big = placedSprite(cornerImage(), -3, 0);
    EXPECT_FALSE(a->collidesWith(big, 0, 2));
    big->setScale(2.0f);
    EXPECT_TRUE(a->collidesWith(big, 0, 2));
}

TEST_F(SpriteCollision, ClippedSpriteCollidesWhereItsImageIs)
{
    // 8 x 1 with its insertion point at x 2, so at (12, 10) it covers x
    // 10..17 with the two solid pixels at 10 and 11. The clip keeps pixels
    // 4..7 on the screen, but the mask (of the whole image) stays where the
    // image is.
    Orn::SmartPtr<FakeImage> pImage =
        FakeImageEnv::pixels(8, 1, { kRed, kRed, kClear, kClear, kClear, kClear, kClear, kClear });
    pImage->setHotSpot(2, 0);
    Orn::SmartPtr<Sprite> a = placedSprite(pImage, 12, 10);
    Orn::SmartPtr<Sprite> onSolid = placedSprite(FakeImageEnv::solid(1, 1, kRed), 10, 10);
    Orn::SmartPtr<Sprite> onClear = placedSprite(FakeImageEnv::solid(1, 1, kRed), 15, 10);
    for (bool bClipped : { false, true }) {
        SCOPED_TRACE(bClipped ? "clipped" : "whole");
        if (bClipped) {
            a->setClipRect(Rect(14, 0, 100, 100));
            ASSERT_TRUE(a->isClipped());
        }
        EXPECT_TRUE(a->collidesWith(onSolid, 0, 1));
        EXPECT_FALSE(a->collidesWith(onClear, 0, 1));
    }
    // Clipped away entirely: the image is still there for the mask test.
    a->setClipRect(Rect(200, 200, 300, 300));
    ASSERT_FALSE(a->getDrawnImage());
    EXPECT_TRUE(a->collidesWith(onSolid, 0, 1));
    EXPECT_FALSE(a->collidesWith(onClear, 0, 1));
}

TEST_F(SpriteCollision, MaskFollowsAMirroredImage)
{
    // 4 x 1 with the left half solid; mirrored in place, the right half is.
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::pixels(4, 1, { kRed, kRed, kClear, kClear });
    Orn::SmartPtr<Sprite> a = placedSprite(pImage, 0, 0);
    Orn::SmartPtr<Sprite> probe = placedSprite(FakeImageEnv::solid(1, 1, kRed), -1, 0);
    EXPECT_FALSE(a->collidesWith(probe, 0, 1)); // left of the image
    pImage->hflip();                            // the insertion point moves to x 4: the image now spans -4..0
    EXPECT_TRUE(a->collidesWith(probe, 0, 1));
    pImage->hflip();
    EXPECT_FALSE(a->collidesWith(probe, 0, 1));
}

} // namespace
