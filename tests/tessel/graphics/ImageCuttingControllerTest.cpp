// The image-cutting controllers: reveal, wipe (whole and split) and the
// bottom-up progress fill; which part of the picture shows where, when the
// sub-image is rebuilt, and when each ends.
#include "fakes/FakeImageEnv.h"

#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCReveal.h"
#include "tessel/graphics/controllers/SCVerticalProgress.h"
#include "tessel/graphics/controllers/SCWipe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The picture point shown at the top left of a sprite's stored pixels.
Color firstShownPixel(Sprite& s)
{
    // Reads the colour at the image's physical offset, the first pixel it stores; the gradient
    // pictures here hold the column in red and the row in green, as the expected colours show, so
    // the result tells which part of the picture a cut-out image kept.
    Orn::SmartPtr<Image> p = s.getImage();
    int x = 0;
    int y = 0;
    p->getPhysicalOffset(&x, &y);
    return p->getColorAt(x, y);
}

// Each test gets a fresh fake environment with cache loaders set and two gradient pictures
// registered, "tall" at 80 x 100 and "wide" at 200 x 100.
class ImageCuttingTest : public ::testing::Test {
protected:
    ImageCuttingTest()
    {
        m_env.m_pApp->setCacheLoaders();
        m_env.m_factory.addPicture("tall", 80, 100, true, FakeImageEnv::gradient(80, 100));
        m_env.m_factory.addPicture("wide", 200, 100, true, FakeImageEnv::gradient(200, 100));
    }

    // A sprite on layer 3, showing the named picture or, with no name, no image; the split wipe's
    // second sprite is expected on this same layer.
    Orn::SmartPtr<Sprite> sprite(int x, int y, const char* pszImage = nullptr)
    {
        return Orn::SmartPtr<Sprite>(pszImage ? new Sprite(pszImage, x, y, 3) : new Sprite(x, y, 3));
    }

    FakeImageEnv m_env;
};

} // namespace

TEST_F(ImageCuttingTest, RevealUncoversFromEachEdgeKeepingThePartInPlace)
{
    struct Case {
        int nDirection;
        Rect afterOneSecond; // screen box of the shown pixels, sprite at (10, 20)
        Color firstPixel;    // picture pixel at the top left of that box
    };
    // At 50 pixels per second the edge is 50 pixels in after one second. Upward uncovers from the
    // bottom: rows 50 to 100, drawn at y 70 to 120 with the sprite at y 20. Leftward keeps columns
    // 30 to 80 at x 40 to 90 and shows (30, 0) first. The shown part stays where it sits in the
    // whole picture.
    const Case cases[] = {
        { SCReveal::Upward, Rect(10, 70, 90, 120), Color(0, 50, 7, 255) },
        { SCReveal::Downward, Rect(10, 20, 90, 70), Color(0, 0, 7, 255) },
        { SCReveal::Rightward, Rect(10, 20, 60, 120), Color(0, 0, 7, 255) },
        { SCReveal::Leftward, Rect(40, 20, 90, 120), Color(30, 0, 7, 255) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        Orn::SmartPtr<Sprite> s = sprite(10, 20);
        s->addController(new SCReveal(c.nDirection, 50.0f, "tall"));
        // The start shows an empty strip at the start edge.
        EXPECT_EQ(0, s->getImage()->getPhysicalWidth() * s->getImage()->getPhysicalHeight());

        s->updateControllers(1.0f);
        EXPECT_EQ(c.afterOneSecond, s->getPhysicalBounds());
        EXPECT_EQ(c.firstPixel, firstShownPixel(*s));
        EXPECT_EQ(1, s->getControllerCount());

        // Overshooting lands exactly on the far edge: the whole picture.
        s->updateControllers(1.5f);
        // After 2.5 seconds the edge would be at 125, past both the 100 rows and the 80 columns,
        // so it stops at the far edge and the controller removes itself.
        EXPECT_EQ(Rect(10, 20, 90, 120), s->getPhysicalBounds());
        EXPECT_EQ(Color(0, 0, 7, 255), firstShownPixel(*s));
        EXPECT_EQ(0, s->getControllerCount());
    }
}

TEST_F(ImageCuttingTest, RevealRebuildsOnlyWhenTheEdgeCrossesAWholePixel)
{
    Orn::SmartPtr<Sprite> s = sprite(0, 0);
    SCReveal* pReveal = new SCReveal(SCReveal::Downward, 10.0f, "tall");
    s->addController(pReveal);
    // Image creations are counted from here, so only the rebuilds during the frames are measured.
    int nBuilt = m_env.m_factory.m_nEmptyCreated;
    std::vector<int> rows;
    for (int i = 0; i < 12; ++i) {
        Image* pBefore = s->getImage().get();
        s->updateControllers(0.025f); // a quarter pixel per frame
        // -1 marks a frame that kept the same image. At 10 pixels per second each 0.025 s frame
        // moves the edge a quarter pixel, so the image is rebuilt every fourth frame, at heights
        // 1, 2 and 3, three images in all.
        rows.push_back(s->getImage().get() != pBefore ? s->getImage()->getHeight() : -1);
    }
    EXPECT_EQ((std::vector<int> { -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3 }), rows);
    EXPECT_EQ(3, m_env.m_factory.m_nEmptyCreated - nBuilt);

    // finish is an update by 0: the picture is rebuilt where the edge is,
    // and the reveal does not jump to its end.
    s->finishControllers();
    EXPECT_EQ(1, s->getControllerCount());
    EXPECT_EQ(3, s->getImage()->getHeight());
    // After twelve quarter-pixel steps the edge sits at 3.0, and finishing leaves it there.
    EXPECT_FLOAT_EQ(3.0f, pReveal->getEdge());
}

TEST_F(ImageCuttingTest, RevealAtSpeedZeroNeverEnds)
{
    Orn::SmartPtr<Sprite> s = sprite(0, 0);
    // At speed 0 the edge never moves, so fifty seconds of updates and a finish still leave a
    // zero-width image and the controller in place.
    s->addController(new SCReveal(SCReveal::Rightward, 0.0f, "tall"));
    for (int i = 0; i < 5; ++i)
        s->updateControllers(10.0f);
    s->finishControllers();
    EXPECT_EQ(1, s->getControllerCount());
    EXPECT_EQ(0, s->getImage()->getWidth());
}

TEST_F(ImageCuttingTest, RevealRejectsAMissingPictureAndAnUnknownDirection)
{
    // A picture name the factory does not know throws from the constructor; direction 7 throws
    // BadParmException naming the direction, and FAIL catches a constructor that accepts it.
    EXPECT_THROW(SCReveal(SCReveal::Upward, 1.0f, "nothing-here"), Orn::Exception);
    try {
        SCReveal(7, 1.0f, "tall");
        FAIL() << "no exception";
    } catch (const Orn::BadParmException& e) {
        EXPECT_NE(nullptr, std::strstr(e.getMessage(), "direction 7"));
    }
}

TEST_F(ImageCuttingTest, VerticalProgressFillsFromTheBottomUpToTheTarget)
{
    m_env.m_factory.addPicture("bar", 40, 100, true, FakeImageEnv::gradient(40, 100));
    Orn::SmartPtr<Sprite> s = sprite(0, 0, "bar");
    Orn::SmartPtr<Image> pWhole = s->getImage();
    // The bar fills 60 of its 100 rows at 120 rows per second.
    s->addController(new SCVerticalProgress(60, 120.0f, "bar"));

    // Less than a whole row: the sprite keeps the image it had.
    s->updateControllers(0.005f);
    // 0.005 s is 0.6 of a row, so the original image object is still the one shown.
    EXPECT_EQ(pWhole, s->getImage());

    // 0.25 s in all gives 30 rows: a 40 x 30 image whose hot spot (0, -70) draws it over rows 70
    // to 100, starting with the picture's row 70.
    s->updateControllers(0.245f);
    Orn::SmartPtr<Image> p = s->getImage();
    EXPECT_EQ(30, p->getHeight());
    EXPECT_EQ(40, p->getWidth());
    EXPECT_EQ(Point(0, -70), p->getHotSpot());
    EXPECT_EQ(Color(0, 70, 7, 255), firstShownPixel(*s));
    EXPECT_EQ(Rect(0, 70, 40, 100), s->getPhysicalBounds());
    EXPECT_EQ(1, s->getControllerCount());

    // Another 0.25 s gives 60 rows, exactly the target, which ends the controller with rows 40 to
    // 100 shown.
    s->updateControllers(0.25f);
    EXPECT_EQ(60, s->getImage()->getHeight());
    EXPECT_EQ(Rect(0, 40, 40, 100), s->getPhysicalBounds());
    EXPECT_EQ(0, s->getControllerCount());
}

TEST_F(ImageCuttingTest, VerticalProgressGrowsToANewTargetAndRebuildsOnWholeRows)
{
    m_env.m_factory.addPicture("bar", 40, 100, true, FakeImageEnv::gradient(40, 100));
    Orn::SmartPtr<Sprite> s = sprite(0, 0, "bar");
    // The target is raised from 2 to 3 before any update, at 4 rows per second. Each 0.125 s frame
    // is half a row, so images are rebuilt on the second and fourth frames at heights 1 and 2;
    // reaching the old target 2 does not end the controller, and a later second stops at 3 and
    // ends it.
    SCVerticalProgress* pBar = new SCVerticalProgress(2, 4.0f, "bar");
    s->addController(pBar);
    pBar->setTarget(3);
    std::vector<int> rebuilt;
    for (int i = 0; i < 4; ++i) {
        Image* pBefore = s->getImage().get();
        s->updateControllers(0.125f); // half a row per frame
        rebuilt.push_back(s->getImage().get() != pBefore ? s->getImage()->getHeight() : -1);
    }
    EXPECT_EQ((std::vector<int> { -1, 1, -1, 2 }), rebuilt);
    EXPECT_EQ(1, s->getControllerCount());
    s->updateControllers(1.0f);
    EXPECT_EQ(3, s->getImage()->getHeight());
    EXPECT_EQ(0, s->getControllerCount());
}

TEST_F(ImageCuttingTest, WipeTakesThePictureAwayTowardEachSide)
{
    struct Case {
        int nDirection;
        Rect halfway; // screen box of the shown pixels, sprite at (10, 20)
        Color firstPixel;
    };
    // The third argument acts as the duration: after 1 of 2 seconds half the 200 x 100 picture is
    // gone. Up keeps the top rows 0 to 50, Down the bottom rows from row 50, Left the left
    // columns, and Right the columns from 100, moved to x 110.
    const Case cases[] = {
        { SCWipe::Up, Rect(10, 20, 210, 70), Color(0, 0, 7, 255) },
        { SCWipe::Down, Rect(10, 70, 210, 120), Color(0, 50, 7, 255) },
        { SCWipe::Left, Rect(10, 20, 110, 120), Color(0, 0, 7, 255) },
        { SCWipe::Right, Rect(110, 20, 210, 120), Color(100, 0, 7, 255) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        GameMode mode;
        Orn::SmartPtr<Sprite> s = mode.addSprite(sprite(10, 20, "wide"));
        s->addController(new SCWipe(c.nDirection, false, 2.0f, false));
        s->updateControllers(1.0f);
        EXPECT_EQ(c.halfway, s->getPhysicalBounds());
        EXPECT_EQ(c.firstPixel, firstShownPixel(*s));

        s->updateControllers(1.0f);
        // At the end nothing is shown and the controller is gone, but without the remove flag the
        // sprite stays on its screen.
        EXPECT_EQ(0, s->getImage()->getPhysicalWidth() * s->getImage()->getPhysicalHeight());
        EXPECT_EQ(0, s->getControllerCount());
        EXPECT_TRUE(mode.hasSprite(s));
    }
}

TEST_F(ImageCuttingTest, WipeLeftShowsTheLeftColumnsAndLeavesTheScreenOnlyWhenAsked)
{
    for (bool bRemove : { false, true }) {
        SCOPED_TRACE(bRemove);
        GameMode mode;
        Orn::SmartPtr<Sprite> s = mode.addSprite(sprite(0, 0, "wide"));
        s->addController(new SCWipe(SCWipe::Left, false, 2.5f, bRemove));
        // 1.25 s of a 2.5 s wipe leaves 100 columns, the last being the picture's column 99.
        s->updateControllers(1.25f);
        EXPECT_EQ(100, s->getImage()->getWidth());
        EXPECT_EQ(Color(99, 0, 7, 255), s->getImage()->getColorAt(99, 0));
        s->updateControllers(1.25f);
        EXPECT_EQ(0, s->getImage()->getWidth());
        // The sprite leaves the screen only when the fourth constructor argument is true.
        EXPECT_EQ(!bRemove, mode.hasSprite(s));
    }
}

TEST_F(ImageCuttingTest, WipeRightMovesTheSpriteSoTheRemainingColumnsStayPut)
{
    GameMode mode;
    Orn::SmartPtr<Sprite> s = mode.addSprite(sprite(10, 20, "wide"));
    s->addController(new SCWipe(SCWipe::Right, false, 4.0f, false));
    // Over 4 seconds the 200 columns go at 50 a second: after i seconds 50i have gone from the
    // left, the left edge is at 10 + 50i while the right stays at 210, and the first pixel's red
    // is 50i (50, 100, 150, which fit an unsigned char).
    for (int i = 1; i <= 3; ++i) {
        s->updateControllers(1.0f);
        int nGone = 50 * i;
        EXPECT_EQ(Rect(10 + nGone, 20, 210, 120), s->getPhysicalBounds()) << "second " << i;
        EXPECT_EQ(Color(static_cast<unsigned char>(nGone), 0, 7, 255), firstShownPixel(*s));
    }
}

TEST_F(ImageCuttingTest, SplitWipeOpensFromTheMiddleAndTakesTheSecondHalfAway)
{
    struct Case {
        int nDirection;
        Rect firstAtStart, secondAtStart, firstHalfway, secondHalfway;
    };
    // A 200 x 100 picture at (10, 20).
    const Case cases[] = {
        { SCWipe::Left, Rect(10, 20, 110, 120), Rect(110, 20, 210, 120), Rect(10, 20, 60, 120),
            Rect(160, 20, 210, 120) },
        { SCWipe::Right, Rect(10, 20, 110, 120), Rect(110, 20, 210, 120), Rect(10, 20, 60, 120),
            Rect(160, 20, 210, 120) },
        { SCWipe::Up, Rect(10, 20, 210, 70), Rect(10, 70, 210, 120), Rect(10, 20, 210, 45), Rect(10, 95, 210, 120) },
        { SCWipe::Down, Rect(10, 20, 210, 70), Rect(10, 70, 210, 120), Rect(10, 20, 210, 45), Rect(10, 95, 210, 120) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        GameMode mode;
        Orn::SmartPtr<Sprite> s = mode.addSprite(sprite(10, 20, "wide"));
        // A true second argument splits the picture: the sprite keeps the left or top half and a
        // second sprite on the same screen shows the other. Both halves shrink toward the outer
        // edges, so the gap opens at the middle; after 1 of 2 seconds each keeps 50 of its 100
        // columns or 25 of its 50 rows, the same boxes for either direction on an axis.
        SCWipe* pWipe = new SCWipe(c.nDirection, true, 2.0f, false);
        s->addController(pWipe);
        Orn::SmartPtr<Sprite> pSecond = pWipe->getSecondSprite();
        ASSERT_TRUE(pSecond);
        EXPECT_TRUE(mode.hasSprite(pSecond));
        EXPECT_EQ(3, pSecond->getZOrder());
        EXPECT_EQ(c.firstAtStart, s->getPhysicalBounds());
        EXPECT_EQ(c.secondAtStart, pSecond->getPhysicalBounds());

        s->updateControllers(1.0f);
        EXPECT_EQ(c.firstHalfway, s->getPhysicalBounds());
        EXPECT_EQ(c.secondHalfway, pSecond->getPhysicalBounds());
        // The outer edges show the picture's outer pixels.
        Orn::SmartPtr<Image> pFar = pSecond->getImage();
        // The far corner of the second half's image is the picture's bottom-right pixel (199, 99),
        // so that half keeps the outer pixels while it shrinks.
        EXPECT_EQ(Color(199, 99, 7, 255), pFar->getColorAt(pFar->getWidth() - 1, pFar->getHeight() - 1));

        s->updateControllers(1.0f);
        EXPECT_EQ(0, s->getControllerCount());
        // When the split wipe ends, the second sprite is taken off the screen and the first stays.
        EXPECT_FALSE(mode.hasSprite(pSecond));
        EXPECT_TRUE(mode.hasSprite(s));
    }
}

TEST_F(ImageCuttingTest, WipeNeedsAnImageAndSplitNeedsAScreen)
{
    Orn::SmartPtr<Sprite> pBare = sprite(0, 0);
    // A sprite without an image rejects a wipe, and a split wipe needs the sprite already on a
    // screen to add its second sprite to; both throw BadStateException from addController.
    EXPECT_THROW(pBare->addController(new SCWipe(SCWipe::Left, false, 1.0f, false)), Orn::BadStateException);
    Orn::SmartPtr<Sprite> pLoose = sprite(0, 0, "wide");
    EXPECT_THROW(pLoose->addController(new SCWipe(SCWipe::Left, true, 1.0f, false)), Orn::BadStateException);

    // Removal at the end of a sprite that is on no screen is nothing to do.
    Orn::SmartPtr<Sprite> pOff = sprite(0, 0, "wide");
    // A 1 s wipe updated for 2 s finishes and removes its controller without throwing, though
    // there is no screen to take the sprite off.
    pOff->addController(new SCWipe(SCWipe::Up, false, 1.0f, true));
    pOff->updateControllers(2.0f);
    EXPECT_EQ(0, pOff->getControllerCount());
}
