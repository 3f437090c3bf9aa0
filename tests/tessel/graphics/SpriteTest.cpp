// Sprite: construction, bounds under scale, rotation and clip, the drawn
// image, tint and alpha as the driver sees them, cloning, properties, hit
// tests and the controller walk.
#include "PixelColors.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/SpriteController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 100 x 50 opaque image with its insertion point at the centre.
Orn::SmartPtr<Image> centredImage()
{
    // Solid 100 x 50 with the insertion point at (50, 25), so a sprite at (400, 300) covers x
    // 350..450 and y 275..325; the bounds tests below rely on these numbers.
    Orn::SmartPtr<FakeImage> p = FakeImageEnv::solid(100, 50, kRed);
    p->setHotSpot(50, 25);
    return p;
}

// Wraps the image-taking constructor in a smart pointer; z defaults to 0, and a null image is
// passed straight through.
Orn::SmartPtr<Sprite> sprite(Orn::SmartPtr<Image> pImage, int x, int y, int z = 0)
{
    return Orn::SmartPtr<Sprite>(new Sprite(pImage, x, y, z));
}

// Records its calls; finishes after a set number of updates (-1: never).
class CountingController : public SpriteController {
public:
    // The log is borrowed and must outlive the controller, because the destructor still writes to
    // it; nLife counts the updates left, and a negative value means it never finishes.
    CountingController(std::vector<std::string>* pLog, const char* pszName, int nLife)
        : m_pLog(pLog),
          m_sName(pszName),
          m_nLife(nLife)
    {
    }
    // Logging the destruction shows the tests the moment the sprite deletes a finished controller.
    ~CountingController() override { m_pLog->push_back(m_sName + ".destroyed"); }
    void onStart(Orn::SmartPtr<Sprite>) override { m_pLog->push_back(m_sName + ".start"); }
    // Logs the call, then hands the chained controller to the sprite once, clearing the pointer so
    // a later update cannot add it twice. Returns true when life reaches zero: with nLife 1 the
    // first update decrements to 0 and finishes. With -1 the check short-circuits before the
    // decrement, so it never finishes.
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override
    {
        m_pLog->push_back(m_sName + ".update");
        if (m_pChain) {
            pSprite->addController(m_pChain);
            m_pChain = nullptr;
        }
        SpriteController::update(dt, pSprite);
        return m_nLife >= 0 && --m_nLife <= 0;
    }
    // Returns true only for a controller with a finite life. In the finish test below, b (life 2)
    // is destroyed after its finish, while the chained one (life -1) returns false and stays on
    // the sprite.
    bool finish(Orn::SmartPtr<Sprite>) override
    {
        m_pLog->push_back(m_sName + ".finish");
        return m_nLife >= 0;
    }

    std::vector<std::string>* m_pLog;
    std::string m_sName;
    int m_nLife;
    // A controller to add to the sprite during this one's first update; ownership passes to the
    // sprite there.
    SpriteController* m_pChain = nullptr;
};

class SpriteTest : public ::testing::Test {
protected:
    FakeImageEnv m_env;
};

TEST_F(SpriteTest, VisibilityFollowsTheImageAtConstruction)
{
    // With a null image the sprite starts hidden.
    Orn::SmartPtr<Sprite> pNull = sprite(Orn::SmartPtr<Image>(), 1, 2);
    EXPECT_FALSE(pNull->isVisible());

    // Built from a point and a z order without an image, it is visible but has zero size and an
    // empty bounds rectangle.
    Orn::SmartPtr<Sprite> pBare(new Sprite(Point(3.5f, 4.5f), 7));
    EXPECT_TRUE(pBare->isVisible());
    EXPECT_EQ(Point(0, 0), pBare->getSize());
    EXPECT_EQ(Rect(), pBare->getBounds());
    EXPECT_EQ(7, pBare->getZOrder());
    // The x of 3.5 reads back as 3 from the integer getter.
    EXPECT_EQ(3, pBare->getX());

    Orn::SmartPtr<Sprite> pShown = sprite(centredImage(), 0, 0);
    EXPECT_TRUE(pShown->isVisible());
    EXPECT_EQ(Point(100, 50), pShown->getSize());
    // Clearing the image later also hides the sprite and gives it width 0.
    pShown->setImage(Orn::SmartPtr<Image>());
    EXPECT_FALSE(pShown->isVisible());
    EXPECT_EQ(0, pShown->getWidth());
}

TEST_F(SpriteTest, BoundsUnderScaleAndRotation)
{
    Orn::SmartPtr<Sprite> p = sprite(centredImage(), 400, 300);
    // Position minus the insertion point: 400 - 50 = 350 and 300 - 25 = 275, plus the 100 x 50
    // size.
    EXPECT_EQ(Rect(350, 275, 450, 325), p->getBounds());
    EXPECT_EQ(Point(450, 325), p->getPositionAligned(0x2 | 0x10));
    EXPECT_EQ(Point(400, 300), p->getPositionAligned(0x4 | 0x20));
    EXPECT_EQ(Point(400, 300), p->getPositionAligned(0));

    p->setScale(2.0f);
    EXPECT_TRUE(p->isScaled());
    // Scaling by 2 about the position gives 400 - 2 * 50 = 300 to 500, and 300 - 2 * 25 = 250 to
    // 350.
    EXPECT_EQ(Rect(300, 250, 500, 350), p->getBounds());
    p->setScale(1.0f);

    // A quarter turn about the centred insertion point swaps width and height and keeps the
    // centre; the tolerance of 1 allows for rounding of the rotated corners.
    p->setRotation(90.0f);
    Rect r = p->getBounds();
    EXPECT_NEAR(50, r.getWidth(), 1);
    EXPECT_NEAR(100, r.getHeight(), 1);
    EXPECT_NEAR(400, r.getCenterX(), 1);
    EXPECT_NEAR(300, r.getCenterY(), 1);
    // Size is the image's, unscaled and unrotated.
    EXPECT_EQ(Point(100, 50), p->getSize());

    // Stored-pixel bounds of a trimmed image.
    Orn::SmartPtr<FakeImage> pTrim = FakeImageEnv::solid(20, 10, kRed);
    // 20 x 10 stored pixels at (30, 40) of a 100 x 80 canvas. At (100, 100) with the insertion
    // point (50, 40), they start at 100 - 50 + 30 = 80 and 100 - 40 + 40 = 100.
    pTrim->placeInCanvas(30, 40, 100, 80);
    pTrim->setHotSpot(50, 40);
    Orn::SmartPtr<Sprite> q = sprite(pTrim, 100, 100);
    EXPECT_EQ(Rect(80, 100, 100, 110), q->getPhysicalBounds());
    EXPECT_EQ(Point(80, 100), q->getPositionAligned(0x40 | 0x1 | 0x8));
    // Offsets scale from the insertion point: left 100 + (30 - 50) * 2 = 60, top 100 + 0 * 3 =
    // 100, right 60 + 20 * 2 = 100, bottom 100 + 10 * 3 = 130.
    q->setScale(2.0f, 3.0f);
    EXPECT_EQ(Rect(60, 100, 100, 130), q->getPhysicalBounds());
}

TEST_F(SpriteTest, MirroredSpriteHasBoundsUnderRotation)
{
    // Scale -1 puts the 10 x 4 image left of the position: (90, 100, 100, 104).
    Orn::SmartPtr<Sprite> p = sprite(FakeImageEnv::solid(10, 4, kRed), 100, 100);
    p->setScale(-1.0f, 1.0f);
    EXPECT_EQ(Rect(90, 100, 100, 104), p->getBounds());
    // A quarter turn clockwise takes it above the position: (96, 90, 100, 100).
    p->setRotation(90.0f);
    // Screen y grows downwards, so a clockwise quarter turn maps the offset (dx, dy) to (-dy, dx):
    // dx in -10..0 becomes y 90..100, and dy in 0..4 becomes x 96..100.
    const Rect expected(96, 90, 100, 100);
    // With no trimmed margin, the whole and stored-pixel bounds must agree.
    for (const Rect& r : { p->getBounds(), p->getPhysicalBounds() }) {
        EXPECT_NEAR(expected.getLeft(), r.getLeft(), 1);
        EXPECT_NEAR(expected.getTop(), r.getTop(), 1);
        EXPECT_NEAR(expected.getRight(), r.getRight(), 1);
        EXPECT_NEAR(expected.getBottom(), r.getBottom(), 1);
    }
    // Clipping works from those bounds: the lower half stays.
    p->setClipRect(Rect(0, 95, 200, 200));
    // A clip keeping y 95..100 leaves a drawn image whose top sits on the clip edge.
    ASSERT_TRUE(p->getDrawnImage());
    EXPECT_NEAR(95, p->getPhysicalBounds().getTop(), 1);
}

TEST_F(SpriteTest, LocalAndScreenCoordinatesAreInverse)
{
    Orn::SmartPtr<Sprite> p = sprite(centredImage(), 400, 300);
    p->setRotation(30.0f);
    p->setScale(1.5f, 0.5f);
    Point local(10.0f, 40.0f);
    // The round trip has to undo both rotation and non-uniform scale; 1e-3 absorbs float error.
    Point back = p->screenToLocal(p->localToScreen(local));
    EXPECT_NEAR(local.x, back.x, 1e-3);
    EXPECT_NEAR(local.y, back.y, 1e-3);
    // The position itself maps to the insertion point in local pixels.
    EXPECT_EQ(Point(50, 25), sprite(centredImage(), 400, 300)->screenToLocal(Point(400, 300)));
}

TEST_F(SpriteTest, KeepImageMovesTheInsertionPointInstead)
{
    Orn::SmartPtr<Image> pImage = centredImage();
    Orn::SmartPtr<Sprite> p = sprite(pImage, 400, 300);
    Rect before = p->getBounds();
    // The position moves by (+10, -5), and the insertion point moves by the same amount, to (60,
    // 20), so the picture stays put on screen.
    p->setPositionKeepImageI(410, 295, true);
    EXPECT_EQ(before, p->getBounds());
    EXPECT_EQ(60, pImage->getHotSpotX());
    EXPECT_EQ(20, pImage->getHotSpotY());
    EXPECT_EQ(Point(410, 295), p->getPosition());

    // The same whether the clip keeps part of the image or none of it.
    const Rect clips[] = { Rect(380, 0, 800, 600), Rect(0, 0, 10, 10) };
    // The first clip cuts the image and the second misses it entirely; in both cases the insertion
    // point must still move.
    for (const Rect& clip : clips) {
        SCOPED_TRACE(clip.toString().getBuffer());
        Orn::SmartPtr<Image> pClippedImage = centredImage();
        Orn::SmartPtr<Sprite> q = sprite(pClippedImage, 400, 300);
        q->setClipRect(clip);
        q->setPositionKeepImageI(410, 295, true);
        EXPECT_EQ(60, pClippedImage->getHotSpotX());
        EXPECT_EQ(20, pClippedImage->getHotSpotY());
        // Bounds are compared with the clip removed, because a clip changes what getBounds
        // reports.
        q->clearClipRect();
        EXPECT_EQ(before, q->getBounds());
    }
}

TEST_F(SpriteTest, ClipRectangleDecidesTheDrawnImage)
{
    Orn::SmartPtr<Image> pImage = centredImage();
    Orn::SmartPtr<Sprite> p = sprite(pImage, 400, 300);
    // The factory counts the empty images it creates; an unchanged count proves no sub-image was
    // made for a clip that covers everything.
    int nEmptyBefore = m_env.m_factory.m_nEmptyCreated;

    // Covering everything: the image itself, no sub-image made.
    p->setClipRect(Rect(0, 0, 800, 600));
    // A clip covering the whole image does not count as clipped.
    EXPECT_FALSE(p->isClipped());
    EXPECT_EQ(pImage, p->getDrawnImage());
    EXPECT_EQ(nEmptyBefore, m_env.m_factory.m_nEmptyCreated);

    // Missing the stored pixels: nothing drawn, still "visible".
    p->setClipRect(Rect(0, 0, 10, 10));
    // Visibility stays on even though nothing is drawn; the bounds are empty, so the bounds hit
    // test fails even at the position.
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->getDrawnImage().isNull());
    EXPECT_EQ(Rect(), p->getBounds());
    EXPECT_FALSE(p->hitTestBounds(400, 300));

    // Cutting: the left half, drawn where it lies.
    p->setClipRect(Rect(0, 0, 400, 600));
    // The clip ends at x 400 inside the bounds 350..450, so the sprite is now clipped.
    ASSERT_TRUE(p->isClipped());
    // The extra local pixel keeps a partly covered last column.
    EXPECT_EQ(Rect(350, 275, 401, 325), p->getPhysicalBounds());
    EXPECT_EQ(Rect(0, 0, 400, 600), p->getClipRect());
    // Moving keeps the clip in screen coordinates.
    p->moveBy(Point(20, 0));
    // Only the left edge follows the 20-pixel move; the right edge stays at 401, because the clip
    // stays in screen coordinates.
    EXPECT_EQ(Rect(370, 275, 401, 325), p->getPhysicalBounds());

    // Clearing the clip restores the full image at the moved position: 370..470.
    p->clearClipRect();
    EXPECT_FALSE(p->hasClipRect());
    EXPECT_EQ(pImage, p->getDrawnImage());
    EXPECT_EQ(Rect(370, 275, 470, 325), p->getBounds());
    EXPECT_EQ(Rect(), p->getClipRect());
}

TEST_F(SpriteTest, ClipUnderScaleCoversTheScreenRectangle)
{
    Orn::SmartPtr<Sprite> p = sprite(centredImage(), 400, 300);
    p->setScale(2.0f);
    // At scale 2 the drawn width is 61 image pixels, so the stored-pixel right edge is 300 + 61 *
    // 2 = 422.
    p->setClipRect(Rect(0, 0, 420, 600)); // bounds (300..500): keeps 120 px = 60 image px (+1)
    ASSERT_TRUE(p->isClipped());
    EXPECT_EQ(61, p->getDrawnImage()->getWidth());
    Rect r = p->getPhysicalBounds();
    EXPECT_EQ(300, r.getLeft());
    EXPECT_EQ(422, r.getRight());
}

TEST_F(SpriteTest, AlphaAndTintAreStoredAsGiven)
{
    Orn::SmartPtr<Sprite> p = sprite(centredImage(), 0, 0);
    EXPECT_FLOAT_EQ(1.0f, p->getAlpha());
    EXPECT_EQ(Color(255, 255, 255, 255), p->getColor());
    // The setter stores 1.7 without clamping; the drawing test below shows the driver clamping
    // opacity to 1.
    p->setAlpha(1.7f);
    EXPECT_FLOAT_EQ(1.7f, p->getAlpha());
    p->setColor(Color(10, 20, 30, 40));
    EXPECT_EQ(Color(10, 20, 30, 40), p->getColor());
}

// What a recording driver reads of a sprite.
TEST_F(SpriteTest, DrawingContractAsTheDriverSeesIt)
{
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(20, 10, kRed);
    pImage->placeInCanvas(30, 40, 100, 80);
    pImage->setHotSpot(50, 40);
    // The surface alpha multiplies into the opacity the driver reads: 128 / 255 * 0.5.
    pImage->setSurfaceAlpha(128);
    Orn::SmartPtr<Sprite> p = sprite(pImage, 200, 100, 3);
    p->setAlpha(0.5f);
    // The tint is the colour divided by 255: 255 gives 1, 51 gives 0.2, 0 gives 0. The colour's
    // own alpha of 7 is not among the tint values checked.
    p->setColor(Color(255, 51, 0, 7));
    p->setScale(2.0f, 1.0f);
    p->setRotation(15.0f);
    p->setDrawFlags(SpriteDrawWriteMask | SpriteDrawClearMask);
    p->setBlendMode(1);
    p->setMasked(true);

    FakeVideoDriver* pDriver = m_env.video();
    // The fake driver only records what it reads from the sprite, so each field below is the
    // sprite's side of the drawing contract.
    pDriver->drawSprite(p.get());
    ASSERT_EQ(1u, pDriver->m_drawn.size());
    const FakeVideoDriver::DrawnSprite& d = pDriver->m_drawn[0];
    EXPECT_EQ(pImage.get(), d.pImage);
    EXPECT_EQ(20, d.nPhysWidth);
    EXPECT_EQ(10, d.nPhysHeight);
    EXPECT_EQ(30, d.nOffsetX);
    EXPECT_EQ(40, d.nOffsetY);
    EXPECT_EQ(50, d.nHotX);
    EXPECT_EQ(40, d.nHotY);
    EXPECT_FLOAT_EQ(200.0f, d.fX);
    EXPECT_FLOAT_EQ(15.0f, d.fRotation);
    EXPECT_FLOAT_EQ(2.0f, d.fScaleX);
    EXPECT_TRUE(d.bScaled);
    EXPECT_NEAR(128.0f / 255.0f * 0.5f, d.fOpacity, 1e-6);
    EXPECT_FLOAT_EQ(1.0f, d.fTintR);
    EXPECT_FLOAT_EQ(0.2f, d.fTintG);
    EXPECT_FLOAT_EQ(0.0f, d.fTintB);
    EXPECT_EQ(SpriteDrawWriteMask | SpriteDrawClearMask, d.nDrawFlags);
    EXPECT_EQ(1, d.nBlendMode);
    EXPECT_TRUE(d.bMasked);
    // The image's corner lands where localToScreen says.
    EXPECT_EQ(p->localToScreen(Point(30, 40)), d.topLeftOnScreen);

    // Opacity clamps; a mirrored image shows its pending flip; a path replaces the image.
    pDriver->m_drawn.clear();
    p->setAlpha(1.7f);
    // With a surface alpha of 255 and a sprite alpha of 1.7, the clamped opacity is exactly 1.
    pImage->setSurfaceAlpha(255);
    pImage->hflip();
    // The path stamp checked below ties the recorded path to the sprite's current one.
    p->setPath(Orn::List<Point>(Point(0, 0), Point(5, 0), Point(0, 5)));
    pDriver->drawSprite(p.get());
    ASSERT_EQ(1u, pDriver->m_drawn.size());
    EXPECT_FLOAT_EQ(1.0f, pDriver->m_drawn[0].fOpacity);
    EXPECT_TRUE(pDriver->m_drawn[0].bHFlip);
    EXPECT_EQ(3, pDriver->m_drawn[0].nPathPoints);
    EXPECT_EQ(p->getPathStamp(), pDriver->m_drawn[0].nPathStamp);

    // Hidden, or clipped away: not drawn.
    pDriver->m_drawn.clear();
    p->setVisible(false);
    pDriver->drawSprite(p.get());
    p->setVisible(true);
    // A 1 x 1 clip at the origin misses the image, so this second draw records nothing either.
    p->setClipRect(Rect(0, 0, 1, 1));
    pDriver->drawSprite(p.get());
    EXPECT_TRUE(pDriver->m_drawn.empty());
}

TEST_F(SpriteTest, ClippedSpriteIsDrawnFromItsPartOfTheStore)
{
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(10, 10, kRed);
    Orn::SmartPtr<Sprite> p = sprite(pImage, 100, 100);
    // A clip starting at x 104 cuts the 10-pixel image at x 100 to stored columns 4..9: width 6,
    // store offset 4, drawn from (104, 100).
    p->setClipRect(Rect(104, 0, 800, 600));
    FakeVideoDriver* pDriver = m_env.video();
    pDriver->drawSprite(p.get());
    ASSERT_EQ(1u, pDriver->m_drawn.size());
    const FakeVideoDriver::DrawnSprite& d = pDriver->m_drawn[0];
    EXPECT_EQ(6, d.nPhysWidth);
    EXPECT_EQ(4, d.nStoreX);
    EXPECT_EQ(Point(104, 100), d.topLeftOnScreen);
}

TEST_F(SpriteTest, CloneCopiesLookButNotPropertiesOrControllers)
{
    std::vector<std::string> log;
    Orn::SmartPtr<Sprite> p = sprite(centredImage(), 10, 20, 4);
    p->setRotation(12.0f);
    p->setColor(Color(1, 2, 3, 4));
    p->setScale(2.0f, 3.0f);
    p->setAlpha(0.25f);
    p->setClipRect(Rect(0, 0, 30, 30));
    p->setBlendMode(1);
    p->setDrawFlags(0);
    p->setMasked(true);
    p->setHitTestMode(SpriteHitBounds);
    p->setProperty("tag", &log);
    // Its destructor writes to log, so log, declared first, must outlive both sprites.
    p->addController(new CountingController(&log, "c", -1));

    // The clone shares the image pointer and copies every drawing setting, the clip included, but
    // starts with no controllers and no properties.
    Orn::SmartPtr<Sprite> q = p->clone();
    EXPECT_EQ(p->getImage(), q->getImage());
    EXPECT_EQ(Point(10, 20), q->getPosition());
    EXPECT_EQ(4, q->getZOrder());
    EXPECT_FLOAT_EQ(12.0f, q->getRotation());
    EXPECT_EQ(Color(1, 2, 3, 4), q->getColor());
    EXPECT_EQ(Point(2, 3), q->getScale());
    EXPECT_FLOAT_EQ(0.25f, q->getAlpha());
    EXPECT_EQ(Rect(0, 0, 30, 30), q->getClipRect());
    EXPECT_EQ(1, q->getBlendMode());
    EXPECT_EQ(0, q->getDrawFlags());
    EXPECT_TRUE(q->isMasked());
    EXPECT_EQ(SpriteHitBounds, q->getHitTestMode());
    EXPECT_EQ(0, q->getControllerCount());
    EXPECT_THROW(q->getProperty("tag"), Orn::FatalErrorException);
    EXPECT_EQ(&log, p->getProperty("tag"));
}

TEST_F(SpriteTest, PropertiesAreNamedUnownedValues)
{
    // Properties hold raw pointers the sprite does not own; setting nullptr keeps the key, so
    // removal succeeds once and then returns false.
    Orn::SmartPtr<Sprite> p(new Sprite());
    int nValue = 0;
    p->setProperty("a", &nValue);
    p->setProperty("a", nullptr);
    EXPECT_EQ(nullptr, p->getProperty("a"));
    EXPECT_TRUE(p->removeProperty("a"));
    EXPECT_FALSE(p->removeProperty("a"));
    // A missing key throws FatalErrorException, and its message carries the prefix checked below.
    try {
        p->getProperty("missing");
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_NE(nullptr, std::strstr(e.getMessage(), "Hash key not found : "));
    }
}

TEST_F(SpriteTest, HitTestModes)
{
    // 4 x 2: transparent left column, alpha 1 at (1, 0).
    Orn::SmartPtr<FakeImage> pImage =
        FakeImageEnv::pixels(4, 2, { kClear, Color(0, 0, 0, 1), kRed, kRed, kClear, kRed, kRed, kRed });
    // The stored pixels start 2 columns into an 8 x 2 canvas, so at (100, 100) they cover screen x
    // 102..105, and x 100..101 is trimmed margin.
    pImage->placeInCanvas(2, 0, 8, 2);
    Orn::SmartPtr<Sprite> p = sprite(pImage, 100, 100);
    EXPECT_FALSE(p->hitTest(Point(102.5f, 100.5f))); // fully transparent pixel
    // Any alpha above 0 counts as solid in the default pixel mode.
    EXPECT_TRUE(p->hitTest(Point(103.5f, 100.5f)));  // alpha 1
    EXPECT_FALSE(p->hitTest(Point(100.5f, 100.5f))); // trimmed margin
    // In data-rectangle mode the whole stored rectangle counts, transparent pixels included, but
    // the trimmed margin still does not.
    p->setHitTestMode(SpriteHitDataRect);
    EXPECT_TRUE(p->hitTest(Point(102.5f, 100.5f)));
    EXPECT_FALSE(p->hitTest(Point(100.5f, 100.5f)));
    p->setHitTestMode(SpriteHitBounds);
    EXPECT_TRUE(p->hitTest(Point(100.5f, 100.5f)));
    // An unknown mode value matches nothing, even on a pixel that every other mode would hit.
    p->setHitTestMode(99);
    EXPECT_FALSE(p->hitTest(Point(102.5f, 100.5f)));

    // Right and bottom edges are outside.
    Orn::SmartPtr<Sprite> q = sprite(FakeImageEnv::solid(100, 50, kRed), 10, 10);
    q->setHitTestMode(SpriteHitBounds);
    // The top and left edges are inside, while the right and bottom edges at x 110 and y 60 are
    // outside.
    EXPECT_TRUE(q->hitTest(Point(10, 10)));
    EXPECT_TRUE(q->hitTest(Point(109.9f, 59.9f)));
    EXPECT_FALSE(q->hitTest(Point(110, 30)));
    EXPECT_FALSE(Orn::SmartPtr<Sprite>(new Sprite())->hitTest(Point(0, 0)));

    // A mirrored picture is hit where its mirrored pixels are.
    // Insertion point x becomes 8: canvas column c is at screen 92 + c, and
    // stored row 0 shows red, red, alpha 1, transparent.
    pImage->hflip();
    p->setHitTestMode(SpriteHitPixel);
    // After the flip the stored pixels occupy canvas columns 2..5, screen 94..97, so x 97 is the
    // transparent pixel and x 96 is the alpha-1 one.
    EXPECT_FALSE(p->hitTest(Point(97.5f, 100.5f)));
    EXPECT_TRUE(p->hitTest(Point(96.5f, 100.5f)));
}

TEST_F(SpriteTest, ControllersRunInOrderAndLeaveWhenFinished)
{
    std::vector<std::string> log;
    Orn::SmartPtr<Sprite> p(new Sprite());
    CountingController* pFirst = new CountingController(&log, "a", 1);
    pFirst->m_pChain = new CountingController(&log, "chained", -1);
    // Adding a controller logs its start, which is why the log is cleared before the walk.
    p->addController(pFirst);
    p->addController(new CountingController(&log, "b", 2));
    EXPECT_EQ(2, p->getControllerCount());
    log.clear();

    // The controller a adds gets its start during a's update and is appended, so the same walk
    // reaches it after b; a finishes on its single update and is deleted before b runs.
    p->updateControllers(0.1f);
    // a finishes and goes at once; b still runs; the chained one joins the same walk.
    EXPECT_EQ((std::vector<std::string> { "a.update", "chained.start", "a.destroyed", "b.update", "chained.update" }),
        log);
    EXPECT_EQ(2, p->getControllerCount());

    log.clear();
    p->pause();
    // While the sprite is paused, updates reach no controller at all.
    p->updateControllers(0.1f);
    EXPECT_TRUE(log.empty());
    // Finish still runs while paused: b's finish returns true and it is deleted, while the chained
    // one returns false and is kept.
    p->finishControllers(); // endless ones survive it
    EXPECT_EQ((std::vector<std::string> { "b.finish", "b.destroyed", "chained.finish" }), log);
    ASSERT_EQ(1, p->getControllerCount());

    SpriteController* pLeft = p->getController(0);
    p->removeController(pLeft);
    // Removing a controller that is no longer held is ignored, and indexing the empty list throws.
    p->removeController(pLeft); // already gone: nothing
    EXPECT_EQ(0, p->getControllerCount());
    EXPECT_THROW(p->getController(0), Orn::FatalErrorException);
}

} // namespace
