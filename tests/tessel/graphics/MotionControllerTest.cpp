// Straight paths (relative, absolute, by speed), the thrown arc, the swing
// and the one-shot placement setters, frame by frame.
#include "ControllerTestSupport.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCSetPosition.h"
#include "tessel/graphics/controllers/SCSinusoidPath.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include <cstring>

namespace {

// Samplers handed to stepSprite to pick which coordinate each frame records.
float xOf(Sprite& s) { return s.getPosition().x; }
float yOf(Sprite& s) { return s.getPosition().y; }

class MotionControllerTest : public ControllerTest {};

// The path adds 100 to x over one second from wherever the sprite is: 0.25 s steps give 10 + 25 =
// 35, then 60.
TEST_F(MotionControllerTest, RelativePathMovesByItsOffsetFromWhereverTheSpriteIs)
{
    Orn::SmartPtr<Sprite> p = bareSprite(10.0f, 20.0f);
    p->addController(new SCLinearPath(Point(100.0f, 0.0f), 1.0f, SCLinearPath::ByDuration));
    EXPECT_EQ(Point(10.0f, 20.0f), p->getPosition()); // no jump at the start
    expectTimeline(stepSprite(p, 0.25f, 2, xOf), { 35.0f, 60.0f }, 0);
    p->moveBy(Point(0.0f, 5.0f)); // movements add up with the path
    // The y move does not disturb x, which continues 85, 110 and then holds at 110; the final y is
    // 20 + 5.
    expectTimeline(stepSprite(p, 0.25f, 3, xOf), { 85.0f, 110.0f, 110.0f }, 2);
    EXPECT_EQ(Point(110.0f, 25.0f), p->getPosition());
}

TEST_F(MotionControllerTest, AbsolutePathStartsOnItsStartAndEndsExactlyOnItsEnd)
{
    Orn::SmartPtr<Sprite> p = bareSprite(500.0f, 500.0f);
    // Adding an absolute path puts the sprite on its start at once, regardless of its earlier
    // (500, 500).
    p->addController(new SCLinearPath(Point(0.0f, 0.0f), Point(100.0f, 0.0f), 1.0f, SCLinearPath::ByDuration));
    EXPECT_EQ(Point(0.0f, 0.0f), p->getPosition());
    p->updateControllers(0.25f);
    p->moveBy(Point(3.0f, 7.0f));
    // The (3, 7) nudge survives as an offset while the path runs: y reads 7 for two frames, then
    // the last frame lands exactly on the end and drops it.
    expectTimeline(stepSprite(p, 0.25f, 3, yOf), { 7.0f, 7.0f, 0.0f }, 3);
    EXPECT_EQ(Point(100.0f, 0.0f), p->getPosition());
}

TEST_F(MotionControllerTest, SpeedModeFixesTheDurationFromTheDistance)
{
    struct Case {
        Point start, end;
        float fSpeed;
        float fDuration;
    };
    // Duration is distance over speed: 500 / 100 = 5 and 60 / 120 = 0.5. Speed 0 yields 100000
    // rather than a division by zero.
    const Case cases[] = {
        { Point(0, 0), Point(300, 400), 100.0f, 5.0f },
        { Point(10, 10), Point(10, 70), 120.0f, 0.5f },
        { Point(0, 0), Point(300, 400), 0.0f, 100000.0f },
    };
    for (const Case& c : cases) {
        SCLinearPath path(c.start, c.end, c.fSpeed, SCLinearPath::BySpeed);
        EXPECT_FLOAT_EQ(c.fDuration, path.getTimer()->getDuration());
        EXPECT_EQ(Timer::Clamp, path.getTimer()->getFlags());
    }
    // A relative offset of (-30, 40) has length 50, so 50 / 10 = 5 s.
    SCLinearPath relative(Point(-30.0f, 40.0f), 10.0f, SCLinearPath::BySpeed);
    EXPECT_FLOAT_EQ(5.0f, relative.getTimer()->getDuration());

    // Speed 0: the sprite practically stands still.
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCLinearPath(Point(300.0f, 400.0f), 0.0f, SCLinearPath::BySpeed));
    p->updateControllers(1.0f);
    // One second of a 100000 s path over 300 moves 300 / 100000 = 0.003.
    EXPECT_NEAR(0.003f, p->getPosition().x, 1e-5f);
}

TEST_F(MotionControllerTest, UnknownPathTypeIsRejected)
{
    // Values other than the two named modes, here 2 and -1, must throw from the constructor;
    // reaching ADD_FAILURE means none was thrown.
    for (int eType : { 2, -1 }) {
        try {
            SCLinearPath path(Point(1.0f, 1.0f), 1.0f, eType);
            ADD_FAILURE() << "no exception for eType " << eType;
        } catch (const Orn::FatalErrorException& e) {
            EXPECT_STREQ("Unsupported eType", e.getMessage());
        }
    }
}

TEST_F(MotionControllerTest, ParabolaRisesToThreeQuartersOfTheApexAndLandsOnTheEnd)
{
    Orn::SmartPtr<Sprite> p = bareSprite(-5.0f, -5.0f);
    p->addController(new SCVerticalParabola(Point(0.0f, 300.0f), Point(100.0f, 300.0f), 200.0f, 1.0f));
    std::vector<ControllerFrame> frames = stepSprite(p, 0.25f, 4, xOf);
    // x runs linearly to the end whatever the sprite's starting (-5, -5).
    expectTimeline(frames, { 25.0f, 50.0f, 75.0f, 100.0f }, 4);
    // y = 300 - 300 p + 300 p^2.
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCVerticalParabola(Point(0.0f, 300.0f), Point(100.0f, 300.0f), 200.0f, 1.0f));
    // Traced through the formula: p = 0.25 gives 300 - 75 + 18.75 = 243.75, and p = 0.5 gives 225.
    expectTimeline(stepSprite(q, 0.25f, 4, yOf), { 243.75f, 225.0f, 243.75f, 300.0f }, 4);

    // Different heights: starts at start.y, ends exactly at end.y.
    Orn::SmartPtr<Sprite> r = bareSprite();
    r->addController(new SCVerticalParabola(Point(0.0f, 400.0f), Point(60.0f, 100.0f), 50.0f, 0.5f));
    r->updateControllers(0.0f);
    EXPECT_FLOAT_EQ(400.0f, r->getPosition().y);
    // 0.7 s overshoots the 0.5 s duration, yet the sprite lands exactly on the end and the
    // finished controller is removed.
    r->updateControllers(0.7f);
    EXPECT_FLOAT_EQ(60.0f, r->getPosition().x);
    EXPECT_FLOAT_EQ(100.0f, r->getPosition().y);
    EXPECT_EQ(0, r->getControllerCount());
}

TEST_F(MotionControllerTest, SinusoidPathSwingsThroughTheStartToTheMirrorPoint)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCSinusoidPath(Point(100.0f, 100.0f), Point(150.0f, 100.0f), 2.0f, 0.0f));
    EXPECT_EQ(Point(100.0f, 100.0f), p->getPosition()); // placed at the start when added
    // Duration 0 keeps the swing going; each 0.5 s step moves x a quarter swing: 150, 100, 50 (the
    // start mirrored), 100, 150.
    expectTimeline(stepSprite(p, 0.5f, 40, xOf), { 150.0f, 100.0f, 50.0f, 100.0f, 150.0f }, 0, 0.2f);
    EXPECT_FLOAT_EQ(100.0f, p->getPosition().y);

    // With a duration it ends, on whatever point the sine gives then.
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCSinusoidPath(Point(0.0f, 0.0f), Point(0.0f, 40.0f), 2.0f, 1.0f));
    // With duration 1 the path ends after its second step, and y stays where the sine put it: 0.
    expectTimeline(stepSprite(q, 0.5f, 3, yOf), { 40.0f, 0.0f, 0.0f }, 2, 0.1f);
}

TEST_F(MotionControllerTest, OneShotSettersActInTheirFirstUpdate)
{
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(10, 20, Color(255, 0, 0, 255));
    Orn::SmartPtr<Sprite> p(new Sprite(pImage, 5, 5, 0));
    Orn::SmartPtr<Sprite> pSharing(new Sprite(pImage, 50, 50, 0));

    // On the 10 x 20 image, flags 0x4 | 0x20 centre the insertion point at (5, 10). Flags 0x2 |
    // 0x10 below pick the last pixel (9, 19).
    p->addController(new SCSetInsPoint(0x4 | 0x20));
    EXPECT_EQ(Point(0.0f, 0.0f), pImage->getHotSpot()); // nothing before the update
    p->updateControllers(0.1f);
    EXPECT_EQ(Point(5.0f, 10.0f), pImage->getHotSpot());
    // The change is made on the shared image, so the other sprite using it sees it too.
    EXPECT_EQ(Point(5.0f, 10.0f), pSharing->getImage()->getHotSpot()); // the image object itself
    EXPECT_EQ(0, p->getControllerCount());

    p->addController(new SCSetScreenPosition(Point(40.0f, 30.0f), 0x2 | 0x10));
    p->addController(new SCSetPosition(Point(41.0f, 31.0f)));
    p->updateControllers(0.1f);
    EXPECT_EQ(Point(9.0f, 19.0f), pImage->getHotSpot());
    // Both setters act in one update, and the position left is that of the later SCSetPosition.
    EXPECT_EQ(Point(41.0f, 31.0f), p->getPosition());
    EXPECT_EQ(0, p->getControllerCount());

    // Without an image there is no insertion point to move.
    Orn::SmartPtr<Sprite> pBare = bareSprite();
    pBare->addController(new SCSetInsPoint(0x4));
    pBare->addController(new SCSetScreenPosition(Point(7.0f, 8.0f), 0x4));
    pBare->updateControllers(0.1f);
    // Without an image, only the screen position takes effect, and both one-shot controllers are
    // still removed.
    EXPECT_EQ(Point(7.0f, 8.0f), pBare->getPosition());
    EXPECT_EQ(0, pBare->getControllerCount());
}

TEST_F(MotionControllerTest, ZOrderStepAfterAPathReSortsTheSpriteTheFrameAfter)
{
    GameMode mode;
    Orn::SmartPtr<Sprite> p(new Sprite(FakeImageEnv::solid(4, 4, Color(1, 2, 3, 255)), 0, 0, 1));
    Orn::SmartPtr<Sprite> pOther(new Sprite(FakeImageEnv::solid(4, 4, Color(1, 2, 3, 255)), 0, 0, 5));
    mode.addSprite(p);
    mode.addSprite(pOther);
    p->addController(new SCQueue(Orn::List<SpriteController*>(
        new SCLinearPath(Point(10.0f, 0.0f), 1.0f, SCLinearPath::ByDuration), new SCSetZOrder(9))));
    std::vector<ControllerFrame> frames =
        stepSprite(p, 0.5f, 4, [](Sprite& s) { return static_cast<float>(s.getZOrder()); });
    // With 0.5 s steps the 1 s path fills two frames at z 1, then the z step applies and the
    // mode's list puts the sprite last.
    expectTimeline(frames, { 1.0f, 1.0f, 9.0f, 9.0f }, 4);
    EXPECT_EQ(p, mode.getSprites().getLast()); // drawn above the other now
}

TEST_F(MotionControllerTest, AbsolutePathLaterInAQueueGetsNoStartStep)
{
    Orn::SmartPtr<Sprite> p = bareSprite(500.0f, 500.0f);
    p->addController(new SCQueue(Orn::List<SpriteController*>(new SCDelay(0.5f),
        new SCLinearPath(Point(0.0f, 0.0f), Point(100.0f, 0.0f), 1.0f, SCLinearPath::ByDuration))));
    std::vector<ControllerFrame> frames = stepSprite(p, 0.5f, 4, xOf);
    // After the 0.5 s delay, the path is applied as a change from where the sprite is, with no
    // jump to its start: halfway through it adds 50 to 500, and on finishing it lands exactly on
    // (100, 0).
    expectTimeline(frames, { 500.0f, 550.0f, 100.0f, 100.0f }, 4);
    EXPECT_EQ(Point(100.0f, 0.0f), p->getPosition());
}

} // namespace
