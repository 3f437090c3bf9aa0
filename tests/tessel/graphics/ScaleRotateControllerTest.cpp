// Linear and pulsing scales, grow-bounce (alone and over a whole screen),
// spins, turns the shorter way and rocking, frame by frame.
#include "ControllerTestSupport.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/graphics/controllers/SCRotate.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCSinusoidRotate.h"
#include "tessel/graphics/controllers/SCSinusoidScale.h"

#include <cmath>
#include <limits>

namespace {

// Readers for one sprite value, handed to stepSprite so it can record that value after each step.
float scaleXOf(Sprite& s) { return s.getScaleX(); }
float scaleYOf(Sprite& s) { return s.getScaleY(); }
float rotationOf(Sprite& s) { return s.getRotation(); }

class ScaleRotateControllerTest : public ControllerTest {};

TEST_F(ScaleRotateControllerTest, LinearScaleUniformAndPerAxis)
{
    struct Case {
        const char* pszName;
        bool bPerAxis;
        float (*axis)(Sprite&);
        std::vector<float> values;
    };
    const Case cases[] = {
        { "uniform x", false, scaleXOf, { 1.25f, 1.5f, 1.75f, 2.0f } },
        { "uniform y", false, scaleYOf, { 1.25f, 1.5f, 1.75f, 2.0f } },
        { "per axis x", true, scaleXOf, { 1.25f, 1.5f, 1.75f, 2.0f } },
        { "per axis y", true, scaleYOf, { 0.875f, 0.75f, 0.625f, 0.5f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> p = bareSprite();
        // The three-argument form scales both axes from 1 to 2 in one second. The five-argument
        // form takes x from 1 to 2 and y from 1 to 0.5 over the same second.
        p->addController(c.bPerAxis ? new SCScale(1.0f, 2.0f, 1.0f, 0.5f, 1.0f) : new SCScale(1.0f, 2.0f, 1.0f));
        // Four quarter-second steps reach the end scale exactly on the fourth.
        expectTimeline(stepSprite(p, 0.25f, 4, c.axis), c.values, 4, 0.0f);
    }
}

TEST_F(ScaleRotateControllerTest, SinusoidScalePulsesFromTheMiddleForEver)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // The scale moves between 1 and 2 with a one-second period, starting from the middle value
    // 1.5, so readings every quarter second run 2, 1.5, 1, 1.5, 2. The 40 steps cover ten seconds.
    p->addController(new SCSinusoidScale(1.0f, 2.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(1.5f, p->getScaleX()); // applied in the start step
    expectTimeline(stepSprite(p, 0.25f, 40, scaleYOf), { 2.0f, 1.5f, 1.0f, 1.5f, 2.0f }, 0, 3e-3f);
}

TEST_F(ScaleRotateControllerTest, GrowBounceOvershootsThePeakAndSettlesOnTheEnd)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Rises from 0.5 to a peak near 1.2, then falls back to 1.0, all within 0.5 s.
    p->addController(new SCGrowBounce(0.5f, 1.2f, 1.0f, 0.5f));
    EXPECT_NEAR(0.5f, p->getScaleX(), 1e-6f);
    // Eleven steps of 0.05 s, one more than the 0.5 s the bounce lasts.
    std::vector<ControllerFrame> frames = stepSprite(p, 0.05f, 11, scaleXOf);
    // Half way the sine is at 0.430 + 0.25 x 3.453 rad: 1.2 sin(1.293).
    EXPECT_NEAR(1.1542f, frames[4].fValue, 1e-3f);
    // Finds the largest reading and the frame where it falls.
    float fPeak = 0.0f;
    size_t nPeakAt = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].fValue > fPeak) {
            fPeak = frames[i].fValue;
            nPeakAt = i;
        }
    }
    EXPECT_NEAR(1.2f, fPeak, 5e-3f); // sampled near the peak, well above the end
    for (size_t i = 0; i < nPeakAt; ++i)
        EXPECT_LT(frames[i].fValue, frames[i + 1].fValue) << "rises until the peak, frame " << i + 1;
    // Stops at frame 9, the last one inside the 0.5 s; frame 10 comes after the end.
    for (size_t i = nPeakAt; i + 1 < 10; ++i)
        EXPECT_GT(frames[i].fValue, frames[i + 1].fValue) << "falls back after it, frame " << i + 1;
    EXPECT_NEAR(1.0f, frames[9].fValue, 1e-5f);
    // The controller is still there after 0.45 s and gone after 0.5 s, with the end value in
    // place.
    EXPECT_EQ(1, frames[8].nControllers);
    EXPECT_EQ(0, frames[9].nControllers);
    // Both axes end on the same scale.
    EXPECT_FLOAT_EQ(p->getScaleX(), p->getScaleY());
}

TEST_F(ScaleRotateControllerTest, GrowBounceKeepsAMirroredAxisMirrored)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // x is mirrored before the bounce starts.
    p->setScale(-1.0f, 1.0f);
    p->addController(new SCGrowBounce(0.5f, 1.2f, 1.0f, 0.5f));
    std::vector<ControllerFrame> frames = stepSprite(p, 0.05f, 10, scaleXOf);
    // Every reading keeps the minus sign, with a magnitude of at least the 0.5 start.
    for (const ControllerFrame& f : frames)
        EXPECT_LT(f.fValue, -0.49f);
    // The end scale of 1 arrives as -1 on x and 1 on y.
    EXPECT_NEAR(-1.0f, p->getScaleX(), 1e-5f);
    EXPECT_NEAR(1.0f, p->getScaleY(), 1e-5f);
}

TEST_F(ScaleRotateControllerTest, GrowBounceWithoutTimeAppliesTheEndScale)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCGrowBounce(0.5f, 1.2f, 0.8f, 0.0f));
    // With a time of zero, the first update, however short, lands on the end scale 0.8 and removes
    // the controller.
    p->updateControllers(0.016f);
    EXPECT_NEAR(0.8f, p->getScaleX(), 1e-5f);
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(ScaleRotateControllerTest, GrowBounceAllSpritesScalesAboutOneCentre)
{
    GameMode mode;
    // a and b share this one named image.
    Orn::SmartPtr<FakeImage> pShared = FakeImageEnv::solid(20, 10, Color(3, 3, 3, 255));
    pShared->setName("tile");
    Orn::SmartPtr<Sprite> a(new Sprite(pShared, 100, 100, 0));
    Orn::SmartPtr<Sprite> b(new Sprite(pShared, 300, 200, 1));
    Orn::SmartPtr<Sprite> pBare = bareSprite(5.0f, 5.0f);
    Orn::SmartPtr<Sprite> pOutside(new Sprite(pShared, 0, 0, 0)); // on no screen
    for (Orn::SmartPtr<Sprite>* pp : { &a, &b, &pBare })
        mode.addSprite(*pp);
    Rect boundsA = a->getBounds(), boundsB = b->getBounds();

    // Grows every sprite in the mode from 1 to 1.5 and back to 1 over one second, about the screen
    // point (400, 300).
    growBounceAllSprites(&mode, Point(400.0f, 300.0f), 1.0f, 1.5f, 1.0f, 1.0f);
    for (Sprite* s : { a.get(), b.get() }) {
        // Each picture sprite gets its own copy of the image, keeping its name, and its position
        // moves to the centre.
        EXPECT_NE(pShared.get(), s->getImage().get()); // an own image object
        EXPECT_EQ(Orn::String("tile"), s->getImage()->getName());
        EXPECT_EQ(Point(400.0f, 300.0f), s->getPosition());
        EXPECT_EQ(1, s->getControllerCount());
    }
    EXPECT_NE(a->getImage().get(), b->getImage().get());
    // The position jumped to the centre, yet the bounds are unchanged, so each picture is still
    // drawn where it was.
    EXPECT_EQ(boundsA, a->getBounds()); // the pictures stayed put
    EXPECT_EQ(boundsB, b->getBounds());
    EXPECT_EQ(Point(0.0f, 0.0f), pShared->getHotSpot()); // others unaffected
    // pBare is left without a controller and stays where it was.
    EXPECT_EQ(0, pBare->getControllerCount());
    EXPECT_EQ(Point(5.0f, 5.0f), pBare->getPosition());

    // The centre stays fixed on the screen while both grow about it.
    mode.update(0.5f);
    EXPECT_NEAR(1.5f, a->getScaleX(), 1e-3f);
    Rect grown = a->getBounds();
    // Each edge's distance from the centre becomes 1.5 times what it was, so the new left is 400 -
    // 1.5 x (400 - old left).
    EXPECT_NEAR(400 - 1.5f * (400 - boundsA.getLeft()), grown.getLeft(), 1.0f);
    EXPECT_NEAR(300 - 1.5f * (300 - boundsA.getTop()), grown.getTop(), 1.0f);
    mode.update(0.5f);
    EXPECT_NEAR(1.0f, b->getScaleX(), 1e-5f);
    // After the full second the scale is back at 1 and the controller is gone.
    EXPECT_EQ(0, b->getControllerCount());
}

TEST_F(ScaleRotateControllerTest, TurnTakesTheShorterWayAndSpinNeverEnds)
{
    struct Case {
        const char* pszName;
        float fStart, fEnd;
        std::vector<float> angles;
    };
    const Case cases[] = {
        { "forward through 360", 350.0f, 10.0f, { 355.0f, 360.0f, 365.0f, 370.0f } },
        { "back through 0", 10.0f, 350.0f, { 5.0f, 0.0f, -5.0f, -10.0f } },
        { "a full turn is no turn", 0.0f, 360.0f, { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "plain", 0.0f, 90.0f, { 22.5f, 45.0f, 67.5f, 90.0f } },
    };
    // 350 to 10 moves +20 and so passes 360 rather than wrapping. 10 to 350 moves -20, and 0 to
    // 360 is no turn at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> p = bareSprite();
        p->setRotation(123.0f);
        p->addController(new SCRotate(c.fStart, c.fEnd, 1.0f));
        // The start angle replaces the 123 set just before, as soon as the controller is added.
        EXPECT_FLOAT_EQ(c.fStart, p->getRotation());
        expectTimeline(stepSprite(p, 0.25f, 4, rotationOf), c.angles, 4, 0.0f);
    }

    Orn::SmartPtr<Sprite> p = bareSprite();
    p->setRotation(30.0f);
    // With one argument, the controller spins endlessly at 90 degrees a second from the sprite's
    // own 30.
    SCRotate* pSpin = new SCRotate(90.0f);
    p->addController(pSpin);
    EXPECT_FLOAT_EQ(30.0f, p->getRotation());
    // Each half second adds 45.
    std::vector<ControllerFrame> frames = stepSprite(p, 0.5f, 4, rotationOf);
    expectTimeline(frames, { 75.0f, 120.0f, 165.0f, 210.0f }, 0, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, pSpin->getTimer()->getElapsed()); // the clock never runs
    // Finishing leaves the spin in place and the angle where it was.
    p->finishControllers();
    EXPECT_EQ(1, p->getControllerCount());
    EXPECT_FLOAT_EQ(210.0f, p->getRotation());

    // Finishing a turn half way puts it on its end angle.
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCRotate(350.0f, 10.0f, 1.0f));
    // Half way from 350 toward 370.
    q->updateControllers(0.5f);
    q->finishControllers();
    // The end is 370, the start plus the short +20, not 10.
    EXPECT_FLOAT_EQ(370.0f, q->getRotation());
    EXPECT_EQ(0, q->getControllerCount());
}

TEST_F(ScaleRotateControllerTest, SinusoidRotateRocksPositiveFirst)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    // Rocks by 10 degrees about 0 once a second, starting on the centre and swinging positive
    // first.
    p->addController(new SCSinusoidRotate(0.0f, 10.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, p->getRotation());
    expectTimeline(stepSprite(p, 0.25f, 40, rotationOf), { 10.0f, 0.0f, -10.0f, 0.0f, 10.0f }, 0, 0.05f);

    Orn::SmartPtr<Sprite> q = bareSprite();
    // This one stops after half a second, back on its centre of 45. It reads 55 after a quarter
    // second and 45 from then on.
    q->addController(new SCSinusoidRotate(45.0f, 10.0f, 1.0f, 0.5f));
    expectTimeline(stepSprite(q, 0.25f, 3, rotationOf), { 55.0f, 45.0f, 45.0f }, 2, 0.05f);
}

TEST_F(ScaleRotateControllerTest, LerpAngleGoesTheShortWayAndNeverHangs)
{
    // The short way from 350 to 10 is +20, so half way is 360 rather than 180.
    EXPECT_FLOAT_EQ(360.0f, lerpAngle(350.0f, 10.0f, 0.5f));
    EXPECT_FLOAT_EQ(0.0f, lerpAngle(10.0f, 350.0f, 0.5f));
    // The 1080-degree difference is three whole turns and leaves nothing to cover.
    EXPECT_FLOAT_EQ(10.0f, lerpAngle(10.0f, 1090.0f, 0.5f)); // three whole turns are no turn
    // Exactly half a turn keeps the direction it was given: +180 stays +180 and -180 stays -180.
    EXPECT_FLOAT_EQ(180.0f, lerpAngle(0.0f, 180.0f, 1.0f));
    EXPECT_FLOAT_EQ(-180.0f, lerpAngle(0.0f, -180.0f, 1.0f));
    // Far-off and infinite differences come back at once.
    EXPECT_TRUE(std::isfinite(lerpAngle(0.0f, 1e30f, 0.5f)));
    // An infinite target gives back a value that is not finite.
    EXPECT_FALSE(std::isfinite(lerpAngle(0.0f, std::numeric_limits<float>::infinity(), 0.5f)));
}

} // namespace
