// Queues, sets, loops, delays, hand-overs, callbacks and removal: when each
// child runs, starts and leaves, and in which frame the actions happen.
#include "ControllerTestSupport.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCLoop.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCSet.h"
#include "tessel/graphics/controllers/SCWhenDone.h"

namespace {

typedef std::vector<std::string> Log;

// Logs "id@frame" for every callback it receives.
class CallbackRecorder : public ICallbackTarget {
public:
    void onCallback(int nId, void* pData) override
    {
        m_log.push_back(std::to_string(nId) + "@" + std::to_string(m_nFrame));
        m_pLastData = pData;
    }
    int m_nFrame = 0;
    void* m_pLastData = nullptr;
    Log m_log;
};

class CompositeControllerTest : public ControllerTest {
protected:
    // n frames of dt, counted in the recorder; returns the controller count
    // after each.
    std::vector<int> run(Orn::SmartPtr<Sprite> p, float dt, int n)
    {
        std::vector<int> counts;
        for (int i = 0; i < n; ++i) {
            ++m_target.m_nFrame;
            p->updateControllers(dt);
            counts.push_back(p->getControllerCount());
        }
        return counts;
    }

    CallbackRecorder m_target;
    Log m_log;
};

TEST_F(CompositeControllerTest, EmptyCompositesEndOnTheirFirstUpdate)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCQueue());
    p->addController(new SCSet());
    p->updateControllers(0.1f);
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(CompositeControllerTest, QueueOfTwoFadesEndsOnTheFifthUpdate)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCQueue* pQueue = new SCQueue(Orn::List<SpriteController*>(new SCLinearFade(0.0f, 1.0f, 1.0f, true),
        new SCLinearFade(0.6f, 0.2f, 1.0f, true)));
    p->addController(pQueue);
    EXPECT_EQ(2, pQueue->getCount());
    // The second fade is never started: its start alpha 0.6 is never set on
    // its own, it shows only through the interpolation from update 3 on.
    expectTimeline(stepSprite(p, 0.5f, 6, alphaOf), { 0.5f, 1.0f, 0.4f, 0.2f, 0.2f, 0.2f }, 5);
}

TEST_F(CompositeControllerTest, QueueStartsOnlyItsFirstChildAndRunsOneChildPerFrame)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new ProbeController(&m_log, "a", 1));
    pQueue->add(new ProbeController(&m_log, "b", 2));
    p->addController(pQueue);
    pQueue->add(new ProbeController(&m_log, "c", 1)); // appended while it runs
    EXPECT_EQ(3, pQueue->getCount());
    EXPECT_THROW(pQueue->get(3), Orn::FatalErrorException);
    EXPECT_THROW(pQueue->get(-1), Orn::FatalErrorException);
    EXPECT_EQ((std::vector<int> { 1, 1, 1, 1, 0, 0 }), run(p, 0.1f, 6));
    EXPECT_EQ((Log { "a.start", "a.update", "a.destroyed", "b.update", "b.update", "b.destroyed", "c.update",
                  "c.destroyed" }),
        m_log);
}

TEST_F(CompositeControllerTest, QueueKeepsAnUnstartedRandomDelayAtDurationZero)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(0.5f));
    pQueue->add(new SCRandomDelay(5.0f, 10.0f));
    pQueue->add(new SCCallback(&m_target, 7, nullptr));
    p->addController(pQueue);
    // Frame 1 ends the delay, frame 2 the never-started random delay,
    // frame 3 fires, frame 4 finds the queue empty.
    EXPECT_EQ((std::vector<int> { 1, 1, 1, 0 }), run(p, 0.5f, 4));
    EXPECT_EQ((Log { "7@3" }), m_target.m_log);
}

TEST_F(CompositeControllerTest, RandomDelayDrawsItsDurationWhenStarted)
{
    for (int i = 0; i < 20; ++i) {
        Orn::SmartPtr<Sprite> p = bareSprite();
        SCRandomDelay* pDelay = new SCRandomDelay(0.5f, 1.0f);
        EXPECT_FLOAT_EQ(0.0f, pDelay->getTimer()->getDuration());
        p->addController(pDelay);
        float fDuration = pDelay->getTimer()->getDuration();
        ASSERT_GE(fDuration, 0.5f);
        ASSERT_LE(fDuration, 1.0f);
        p->updateControllers(0.499f);
        EXPECT_EQ(1, p->getControllerCount()) << fDuration;
        p->updateControllers(0.6f);
        EXPECT_EQ(0, p->getControllerCount()) << fDuration;
    }
}

TEST_F(CompositeControllerTest, QueueFinishBringsEveryChildToItsEnd)
{
    Orn::SmartPtr<Sprite> p = bareSprite(10.0f, 20.0f);
    p->addController(new SCQueue(Orn::List<SpriteController*>(new SCLinearFade(0.0f, 1.0f, 1.0f, true),
        new SCLinearPath(Point(100.0f, 0.0f), 1.0f, SCLinearPath::ByDuration))));
    p->updateControllers(0.5f);
    p->finishControllers();
    EXPECT_FLOAT_EQ(1.0f, p->getAlpha());
    EXPECT_EQ(Point(110.0f, 20.0f), p->getPosition());
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(CompositeControllerTest, SetRunsChildrenSideBySideAndEndsWithTheLongest)
{
    Orn::SmartPtr<Sprite> p = bareSprite(0.0f, 0.0f);
    SCSet* pSet = new SCSet();
    pSet->add(new SCLinearFade(0.0f, 1.0f, 1.0f, true));
    pSet->add(new SCLinearPath(Point(0.0f, 0.0f), Point(200.0f, 0.0f), 2.0f, SCLinearPath::ByDuration));
    p->addController(pSet);
    std::vector<int> setCounts;
    std::vector<ControllerFrame> frames = stepSprite(p, 0.5f, 4, [&](Sprite& s) {
        setCounts.push_back(s.getControllerCount() ? pSet->getCount() : 0);
        return s.getPosition().x + s.getAlpha() * 1000.0f; // both effects in one number
    });
    expectTimeline(frames, { 550.0f, 1100.0f, 1150.0f, 1200.0f }, 4);
    EXPECT_EQ((std::vector<int> { 2, 1, 1, 0 }), setCounts);
}

TEST_F(CompositeControllerTest, SetStartsAllChildrenAndFinishesThemAll)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCSet* pSet = new SCSet(Orn::List<SpriteController*>(new ProbeController(&m_log, "a", -1),
        new ProbeController(&m_log, "b", -1, false)));
    p->addController(pSet);
    EXPECT_EQ((Log { "a.start", "b.start" }), m_log);
    EXPECT_THROW(pSet->get(2), Orn::FatalErrorException);
    m_log.clear();
    p->finishControllers();
    EXPECT_EQ((Log { "a.finish", "b.finish", "a.destroyed", "b.destroyed" }), m_log);
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(CompositeControllerTest, LoopRewindsAndRestartsItsChildrenForEver)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCLoop* pLoop = new SCLoop();
    pLoop->add(new SCLinearFade(0.0f, 1.0f, 1.0f, true));
    pLoop->add(new SCLinearFade(0.8f, 0.0f, 0.5f, true));
    p->addController(pLoop);
    // Frame 2 ends the first fade and starts the second (alpha 0.8); frame
    // 3 ends the second and restarts the first (alpha 0.0); and so on.
    expectTimeline(stepSprite(p, 0.5f, 9, alphaOf), { 0.5f, 0.8f, 0.0f, 0.5f, 0.8f, 0.0f, 0.5f, 0.8f, 0.0f }, 0);
    p->finishControllers();
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(CompositeControllerTest, LoopTreatsAUsedUpDelayWrapperOrQueueAsFinished)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    SCLoop* pLoop = new SCLoop();
    pLoop->add(new SCDelayController(0.2f, new SCCallback(&m_target, 1, nullptr)));
    pLoop->add(new SCQueue(Orn::List<SpriteController*>(new SCCallback(&m_target, 2, nullptr))));
    p->addController(pLoop);
    // The wrapper's child and the queue's child are gone after the first
    // cycle; later cycles pass over them one frame each.
    EXPECT_EQ(std::vector<int>(8, 1), run(p, 0.25f, 8));
    EXPECT_EQ((Log { "1@1", "2@2" }), m_target.m_log);
}

TEST_F(CompositeControllerTest, DelayEndsOnceItsClockReachesTheDuration)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCDelay(0.5f));
    EXPECT_EQ((std::vector<int> { 1, 1, 0 }), run(p, 0.2f, 3));
}

TEST_F(CompositeControllerTest, DelayControllerStartsItsChildWithTheLeftOverTime)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    ProbeController* pChild = new ProbeController(&m_log, "c", 2);
    p->addController(new SCDelayController(0.5f, pChild));
    EXPECT_EQ((std::vector<int> { 1, 1, 1 }), run(p, 0.2f, 3));
    EXPECT_EQ((Log { "c.start", "c.update" }), m_log);
    ASSERT_EQ(1u, pChild->m_dts.size());
    EXPECT_NEAR(0.1f, pChild->m_dts[0], 1e-6f); // 0.6 - 0.5 past the delay
    EXPECT_EQ((std::vector<int> { 0 }), run(p, 0.2f, 1));
    EXPECT_EQ((Log { "c.start", "c.update", "c.update", "c.destroyed" }), m_log);
}

TEST_F(CompositeControllerTest, DelayedCallbackFiresOnceInTheFrameTheDelayRunsOut)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    int nData = 0;
    p->addController(new SCDelayController(0.5f, new SCCallback(&m_target, 3000, &nData)));
    EXPECT_EQ((std::vector<int> { 1, 1, 0, 0 }), run(p, 0.2f, 4));
    EXPECT_EQ((Log { "3000@3" }), m_target.m_log);
    EXPECT_EQ(&nData, m_target.m_pLastData);
}

TEST_F(CompositeControllerTest, DelayControllerWithoutDelayNeverStartsItsChild)
{
    // Kept: a delay of 0 or less counts as over, and the child then runs
    // from the sprite's current state with no start step.
    for (float fDelay : { 0.0f, -1.0f }) {
        m_log.clear();
        Orn::SmartPtr<Sprite> p = bareSprite();
        ProbeController* pChild = new ProbeController(&m_log, "c", 2);
        p->addController(new SCDelayController(fDelay, pChild));
        EXPECT_EQ((std::vector<int> { 1, 0 }), run(p, 0.2f, 2));
        EXPECT_EQ((Log { "c.update", "c.update", "c.destroyed" }), m_log);
    }
}

TEST_F(CompositeControllerTest, DelayControllerFinishStartsAWaitingChildFirst)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCDelayController(1.0f, new ProbeController(&m_log, "c", -1)));
    p->updateControllers(0.2f);
    p->finishControllers();
    EXPECT_EQ((Log { "c.start", "c.finish", "c.destroyed" }), m_log);
    EXPECT_EQ(0, p->getControllerCount());
}

TEST_F(CompositeControllerTest, CallbackWhenDoneFiresOnceOnlyItIsLeft)
{
    struct Case {
        const char* pszName;
        bool bWithFade;
        bool bCallbackFirst;
        const char* pszExpected;
    };
    // After the fade: the fade leaves in frame 2 and the walk reaches the
    // callback in that same pass. Before it: the callback sees the fade
    // still there in frame 2 and fires in frame 3.
    const Case cases[] = {
        { "alone", false, false, "9@1" },
        { "after a fade", true, false, "9@2" },
        { "before a fade", true, true, "9@3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_target.m_log.clear();
        m_target.m_nFrame = 0;
        Orn::SmartPtr<Sprite> p = bareSprite();
        if (c.bCallbackFirst)
            p->addController(new SCCallbackWhenDone(&m_target, 9, nullptr));
        if (c.bWithFade)
            p->addController(new SCLinearFade(0.0f, 1.0f, 1.0f, true));
        if (!c.bCallbackFirst)
            p->addController(new SCCallbackWhenDone(&m_target, 9, nullptr));
        run(p, 0.5f, 4);
        EXPECT_EQ((Log { c.pszExpected }), m_target.m_log);
        EXPECT_EQ(0, p->getControllerCount());
    }
}

TEST_F(CompositeControllerTest, CallbackInAQueueFiresTheFrameAfterThePreviousChild)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCQueue(
        Orn::List<SpriteController*>(new SCLinearFade(0.0f, 1.0f, 1.0f, true), new SCCallback(&m_target, 4, nullptr))));
    EXPECT_EQ((std::vector<int> { 1, 1, 1, 0 }), run(p, 0.5f, 4));
    EXPECT_EQ((Log { "4@3" }), m_target.m_log);
}

TEST_F(CompositeControllerTest, WhenDoneHandsItsSuccessorOverOnceItIsAlone)
{
    // Alone: handed over and updated in the same frame (start 0.2, then
    // half of the way to 1.0).
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCWhenDone(new SCLinearFade(0.2f, 1.0f, 1.0f, true)));
    p->updateControllers(0.5f);
    EXPECT_FLOAT_EQ(0.6f, p->getAlpha());
    ASSERT_EQ(1, p->getControllerCount());

    // Beside a fade: waits for it, then takes over in the frame after the
    // fade ended (the hand-over sees the fade still there in that frame).
    Orn::SmartPtr<Sprite> q = bareSprite();
    q->addController(new SCWhenDone(new SCLinearFade(0.2f, 0.0f, 1.0f, true)));
    q->addController(new SCLinearFade(0.0f, 1.0f, 1.0f, true));
    expectTimeline(stepSprite(q, 0.5f, 5, alphaOf), { 0.5f, 1.0f, 0.1f, 0.0f, 0.0f }, 4);

    // Finishing hands it over at once; the same walk finishes it too.
    Orn::SmartPtr<Sprite> r = bareSprite();
    r->addController(new SCWhenDone(new SCLinearFade(0.2f, 0.3f, 1.0f, true)));
    r->addController(new SCLinearFade(0.0f, 1.0f, 1.0f, true));
    r->finishControllers();
    EXPECT_FLOAT_EQ(0.3f, r->getAlpha());
    EXPECT_EQ(0, r->getControllerCount());
}

TEST_F(CompositeControllerTest, WhenDoneInsideACompositeNeverHandsOver)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCQueue(Orn::List<SpriteController*>(new SCWhenDone(new ProbeController(&m_log, "s", 1)))));
    run(p, 0.5f, 5);
    EXPECT_EQ(1, p->getControllerCount());
    EXPECT_TRUE(m_log.empty());
    p->removeController(p->getController(0)); // the successor dies with it
    EXPECT_EQ((Log { "s.destroyed" }), m_log);
}

TEST_F(CompositeControllerTest, RemovalControllersTakeTheSpriteOffItsScreen)
{
    GameMode mode;
    // The queue removes the sprite in the frame after the fade ended; the
    // screen held the last other reference, the walk's own keeps it alive.
    Orn::SmartPtr<Sprite> p = bareSprite();
    Sprite* pRaw = p.get();
    mode.addSprite(p);
    p->addController(
        new SCQueue(Orn::List<SpriteController*>(new SCLinearFade(1.0f, 0.0f, 1.0f, true), new SCRemove())));
    Orn::SmartPtr<Sprite> q = bareSprite();
    mode.addSprite(q);
    q->addController(new SCLinearFade(1.0f, 0.0f, 1.0f, true));
    q->addController(new SCRemoveWhenDone());
    int nRefs = p->getRefCount();
    p = Orn::SmartPtr<Sprite>();
    EXPECT_EQ(nRefs - 1, pRaw->getRefCount());

    mode.update(0.5f);
    EXPECT_TRUE(mode.hasSprite(Orn::SmartPtr<Sprite>(pRaw)));
    EXPECT_TRUE(mode.hasSprite(q));
    mode.update(0.5f); // the fade before SCRemoveWhenDone ends: q goes now
    EXPECT_FALSE(mode.hasSprite(q));
    EXPECT_EQ(nullptr, q->getHolder());
    EXPECT_EQ(1, mode.getSprites().size());
    mode.update(0.5f); // the queue's SCRemove
    EXPECT_EQ(0, mode.getSprites().size());
}

TEST_F(CompositeControllerTest, RemoveOnASpriteOnNoScreenJustEnds)
{
    Orn::SmartPtr<Sprite> p = bareSprite();
    p->addController(new SCRemove());
    p->addController(new SCRemoveWhenDone());
    p->updateControllers(0.1f);
    EXPECT_EQ(0, p->getControllerCount());
}

} // namespace
