// Timer: firing once per crossing, repeat, keep-remainder, clamp, zero and
// negative durations, and the derived readings.
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Timer.h"

#include "orn2/SmartPtr.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

struct CountingTarget : ICallbackTarget {
    void onCallback(int nId, void* pData) override
    {
        ids.push_back(nId);
        lastData = pData;
    }
    std::vector<int> ids;
    void* lastData = nullptr;
};

struct TimerCase {
    const char* pszName;
    float fDuration;
    int nFlags;
    std::vector<float> steps;
    int nExpectedFires;
    float fExpectedElapsed;
};

void PrintTo(const TimerCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class TimerCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerCases, FiresOncePerCrossing)
{
    const TimerCase& c = GetParam();
    CountingTarget target;
    Orn::SmartPtr<Timer> pTimer(new Timer(c.fDuration, c.nFlags));
    int nToken = 0;
    pTimer->setCallback(&target, 42, &nToken);
    for (float dt : c.steps)
        pTimer->update(dt);
    EXPECT_EQ(static_cast<int>(target.ids.size()), c.nExpectedFires);
    for (int nId : target.ids)
        EXPECT_EQ(nId, 42);
    if (!target.ids.empty()) {
        EXPECT_EQ(target.lastData, &nToken);
    }
    EXPECT_NEAR(pTimer->getElapsed(), c.fExpectedElapsed, 1e-5f);
}

const int kKeep = Timer::KeepRemainder, kClamp = Timer::Clamp, kRepeat = Timer::Repeat;

INSTANTIATE_TEST_SUITE_P(Table, TimerCases,
    ::testing::Values(
        // Fires on the third update only, and stays quiet once expired.
        TimerCase { "ThirdStep", 1.0f, 0, { 0.4f, 0.4f, 0.4f }, 1, 1.2f },
        TimerCase { "QuietWhileExpired", 1.0f, 0, { 0.4f, 0.4f, 0.4f, 0.4f, 5.0f }, 1, 6.6f },
        TimerCase { "ExactlyAtDuration", 1.0f, 0, { 0.5f, 0.5f }, 1, 1.0f },
        TimerCase { "ZeroStepFiresNothing", 1.0f, 0, { 0.0f, 0.0f }, 0, 0.0f },
        // Repeat restarts to 0; with keep the remainder stays.
        TimerCase { "RepeatResets", 1.0f, kRepeat, { 0.4f, 0.4f, 0.4f }, 1, 0.0f },
        TimerCase { "RepeatKeeps", 1.0f, kRepeat | kKeep, { 0.4f, 0.4f, 0.4f }, 1, 0.2f },
        TimerCase { "RepeatFiresAgain", 1.0f, kRepeat, { 0.6f, 0.6f, 0.6f, 0.6f }, 2, 0.0f },
        TimerCase { "RepeatKeepFiresAgain", 1.0f, kRepeat | kKeep, { 0.6f, 0.6f, 0.6f, 0.6f }, 2, 0.4f },
        // One long step crosses once, however many durations it spans.
        TimerCase { "LongStepOnce", 1.0f, 0, { 3.5f }, 1, 3.5f },
        TimerCase { "LongStepRepeatKeep", 1.0f, kRepeat | kKeep, { 3.5f }, 1, 0.5f },
        // Clamp holds elapsed within 0..duration.
        TimerCase { "ClampAtDuration", 1.0f, kClamp, { 5.0f }, 1, 1.0f },
        TimerCase { "ClampAtZero", 1.0f, kClamp, { -3.0f, 0.5f }, 0, 0.5f },
        // Duration <= 0: expired from the start, so no crossing ever fires,
        // with or without repeat.
        TimerCase { "ZeroDurationNeverFires", 0.0f, 0, { 0.1f, 0.1f }, 0, 0.2f },
        TimerCase { "ZeroDurationRepeat", 0.0f, kRepeat, { 0.1f, 0.1f }, 0, 0.2f },
        TimerCase { "NegativeDurationRepeat", -1.0f, kRepeat | kKeep, { 0.5f }, 0, 0.5f },
        // Steps that are not finite times add nothing (a not-a-number elapsed
        // time never reached the duration again).
        TimerCase { "NotANumberStepIgnored", 1.0f, kRepeat | kKeep,
            { 0.4f, std::numeric_limits<float>::quiet_NaN(), 0.4f, 0.4f }, 1, 0.2f },
        TimerCase { "InfiniteStepIgnored", 1.0f, 0,
            { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0.5f }, 0, 0.5f }),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.pszName); });

TEST(Timer, RepeatingWithDurationBelowZeroFiresAtMostOnce)
{
    // Brought back from expired by hand, a repeating timer of duration 0
    // crosses once; its restart leaves it expired, so it never fires again.
    CountingTarget target;
    Orn::SmartPtr<Timer> pTimer(new Timer(0.0f, Timer::Repeat));
    pTimer->setCallback(&target, 1, nullptr);
    pTimer->setElapsed(-0.5f);
    for (int i = 0; i < 5; ++i)
        pTimer->update(0.3f);
    EXPECT_EQ(target.ids.size(), 1u);
    EXPECT_NEAR(pTimer->getElapsed(), 0.9f, 1e-5f);
    EXPECT_TRUE(pTimer->isExpired());
}

TEST(Timer, ClampAppliesOnSetFlagsAndAfterNegativeElapsed)
{
    Orn::SmartPtr<Timer> pTimer(new Timer(2.0f, 0));
    pTimer->update(5.0f);
    pTimer->setFlags(Timer::Clamp);
    EXPECT_EQ(pTimer->getElapsed(), 2.0f);
    pTimer->setElapsed(-4.0f);
    pTimer->update(0.0f);
    EXPECT_EQ(pTimer->getElapsed(), 0.0f);
}

TEST(Timer, UnarmedRepeatingTimerStillRestarts)
{
    Orn::SmartPtr<Timer> pTimer(new Timer(1.0f, Timer::Repeat));
    EXPECT_FALSE(pTimer->advance(0.5f));
    EXPECT_FALSE(pTimer->advance(0.6f)); // restarted by the repeat
    EXPECT_EQ(pTimer->getElapsed(), 0.0f);
}

// Expiry goes through the trigger's virtual fire, so subclasses see it.
struct InterceptingTimer : Timer {
    InterceptingTimer() : Timer(1.0f, 0) {}
    bool fire() override
    {
        ++nFires;
        return Timer::fire();
    }
    int nFires = 0;
};

TEST(Timer, FiresThroughTheVirtualFire)
{
    Orn::SmartPtr<InterceptingTimer> pTimer(new InterceptingTimer);
    pTimer->update(2.0f);
    EXPECT_EQ(pTimer->nFires, 1);
}

TEST(Timer, AdvanceReportsExpiry)
{
    Orn::SmartPtr<Timer> pTimer(new Timer(1.0f, 0));
    EXPECT_FALSE(pTimer->advance(0.5f));
    EXPECT_TRUE(pTimer->advance(0.5f));
}

TEST(Timer, ReadingsAndSetters)
{
    Timer timer(4.0f, 0);
    timer.update(1.0f);
    EXPECT_EQ(timer.getRemaining(), 3.0f);
    EXPECT_EQ(timer.getProgress(), 0.25f);
    EXPECT_EQ(timer.getRemainingFraction(), 0.75f);
    timer.setRemaining(1.0f);
    EXPECT_EQ(timer.getElapsed(), 3.0f);
    timer.update(3.0f);
    EXPECT_EQ(timer.getRemaining(), -2.0f); // not clamped
    EXPECT_EQ(timer.getProgress(), 1.5f);

    Timer zero(0.0f, 0);
    EXPECT_TRUE(zero.isExpired());
    EXPECT_EQ(zero.getProgress(), 1.0f);
    EXPECT_EQ(zero.getRemainingFraction(), 0.0f);
    zero.setElapsed(-1.0f);
    EXPECT_EQ(zero.getProgress(), 0.0f);
}

TEST(Timer, SetDurationWithRestart)
{
    Timer timer(1.0f, Timer::KeepRemainder);
    timer.setElapsed(2.5f);
    timer.setDuration(1.0f, false);
    EXPECT_EQ(timer.getElapsed(), 2.5f);
    timer.setDuration(2.0f, true); // keeps what lies past the duration
    EXPECT_EQ(timer.getElapsed(), 0.5f);
    timer.setFlags(0);
    timer.setDuration(-1.0f, true);
    EXPECT_EQ(timer.getElapsed(), 0.0f);
}

TEST(Timer, RestartFarPastTheDurationEnds)
{
    // Subtracting 1 from 1e9 no longer changes a float: the remainder must
    // still come out below one duration.
    Timer timer(1.0f, Timer::KeepRemainder);
    timer.setElapsed(1.0e9f);
    timer.restart();
    EXPECT_GE(timer.getElapsed(), 0.0f);
    EXPECT_LT(timer.getElapsed(), 1.0f);

    timer.setDuration(0.001f, false);
    timer.setElapsed(12345.678f);
    timer.restart();
    EXPECT_LT(timer.getElapsed(), 0.001f);
}

} // namespace
