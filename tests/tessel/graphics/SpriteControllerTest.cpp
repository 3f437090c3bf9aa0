// The controller base as a sprite drives it: timed progress and its end
// value, finishing at once, pausing, and the order of several controllers.
#include "ControllerTestSupport.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCSetPosition.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"

namespace {

class SpriteControllerTest : public ControllerTest {};

TEST_F(SpriteControllerTest, TimedControllerAppliesProgressAndEndsOnItsEndValue)
{
    struct Case {
        const char* pszName;
        float fDuration;
        float dt;
        std::vector<float> alphas;
        int nFinishedAt;
    };
    const Case cases[] = {
        { "quarters of 2 s", 2.0f, 0.5f, { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f }, 4 },
        { "duration 0 ends at once", 0.0f, 0.5f, { 1.0f, 1.0f }, 1 },
        { "one step longer than the whole", 2.0f, 5.0f, { 1.0f }, 1 },
        { "dt 0 stays", 2.0f, 0.0f, { 0.0f, 0.0f }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> p = bareSprite();
        p->addController(new SCLinearFade(0.0f, 1.0f, c.fDuration, true));
        EXPECT_FLOAT_EQ(0.0f, p->getAlpha()); // the start step ran in the addition
        expectTimeline(stepSprite(p, c.dt, static_cast<int>(c.alphas.size()), alphaOf), c.alphas, c.nFinishedAt, 0.0f);
    }
}

TEST_F(SpriteControllerTest, FinishJumpsTimedEffectsToTheirEndAndKeepsEndlessOnes)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCLinearFade(0.0f, 1.0f, 2.0f, true));
    p->updateControllers(1.0f);
    EXPECT_FLOAT_EQ(0.5f, p->getAlpha());
    p->finishControllers();
    EXPECT_FLOAT_EQ(1.0f, p->getAlpha());
    EXPECT_EQ(0, p->getControllerCount());

    // An endless clock is rewound to 0 by finish, which applies time 0 and
    // leaves the effect on the sprite: sin(0) gives the middle alpha.
    SCSinusoidAlpha* pBreathe = new SCSinusoidAlpha(0.2f, 1.0f, 1.0f, 0.0f);
    p->addController(pBreathe);
    p->updateControllers(0.25f);
    EXPECT_NEAR(1.0f, p->getAlpha(), 1e-4f);
    p->finishControllers();
    ASSERT_EQ(1, p->getControllerCount());
    EXPECT_EQ(pBreathe, p->getController(0));
    EXPECT_FLOAT_EQ(0.0f, pBreathe->getTimer()->getElapsed());
    EXPECT_NEAR(0.6f, p->getAlpha(), 1e-6f);
}

TEST_F(SpriteControllerTest, PausedSpriteNeitherAdvancesNorApplies)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCLinearFade* pFade = new SCLinearFade(0.0f, 1.0f, 1.0f, true);
    p->addController(pFade);
    p->updateControllers(0.25f);
    p->pause();
    p->setAlpha(0.9f);
    expectTimeline(stepSprite(p, 0.25f, 3, alphaOf), { 0.9f, 0.9f, 0.9f }, 0, 0.0f);
    EXPECT_FLOAT_EQ(0.25f, pFade->getTimer()->getElapsed());
    p->resume();
    // Carries on from where it stopped: no time accrued while paused.
    expectTimeline(stepSprite(p, 0.25f, 3, alphaOf), { 0.5f, 0.75f, 1.0f }, 3, 0.0f);
}

TEST_F(SpriteControllerTest, ControllersRunInAdditionOrderAndAFinishedOneLetsTheNextRun)
{
    Orn::SmartPtr<Sprite> p = bareSprite(500.0f, 500.0f);
    p->addController(new SCSetPosition(Point(10.0f, 10.0f)));
    p->addController(new SCLinearPath(Point(100.0f, 0.0f), 1.0f, SCLinearPath::ByDuration));
    p->updateControllers(0.5f);
    // The setter ran first and left; the path still moved in the same frame.
    EXPECT_EQ(Point(60.0f, 10.0f), p->getPosition());
    EXPECT_EQ(1, p->getControllerCount());
}

} // namespace
