// CallbackTrigger and ICallbackTarget: ids and data reach the target; an
// unarmed trigger sends nothing.
#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/core/events/ICallbackTarget.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Keeps each id and data pointer in call order, so the tests can check exactly what reached the
// target.
struct RecordingCallbackTarget : ICallbackTarget {
    void onCallback(int nId, void* pData) override { calls.emplace_back(nId, pData); }
    std::vector<std::pair<int, void*>> calls;
};

// setId and setData change a callback that is already set. The second fire carries 504 and null
// data.
TEST(CallbackTrigger, FireDeliversIdAndData)
{
    RecordingCallbackTarget target;
    int nPayload = 7;
    CallbackTrigger trigger;
    trigger.setCallback(&target, 501, &nPayload);
    EXPECT_TRUE(trigger.fire());
    trigger.setId(504);
    trigger.setData(nullptr);
    EXPECT_TRUE(trigger.fire());
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0], std::make_pair(501, static_cast<void*>(&nPayload)));
    EXPECT_EQ(target.calls[1], std::make_pair(504, static_cast<void*>(nullptr)));
}

// fire returns false and calls nothing when there is no target. This holds both before any
// setCallback and after setTarget(nullptr) clears a target that was set.
TEST(CallbackTrigger, UnarmedFireReturnsFalse)
{
    CallbackTrigger trigger;
    EXPECT_EQ(trigger.getTarget(), nullptr);
    EXPECT_FALSE(trigger.fire());

    RecordingCallbackTarget target;
    trigger.setCallback(&target, 3, nullptr);
    trigger.setTarget(nullptr);
    EXPECT_FALSE(trigger.fire());
    EXPECT_TRUE(target.calls.empty());
}

// The three single setters build the same state that setCallback does, and getCallback writes all
// three through its out pointers.
TEST(CallbackTrigger, GetCallbackReturnsAllThree)
{
    RecordingCallbackTarget target;
    int nPayload = 0;
    CallbackTrigger trigger;
    trigger.setTarget(&target);
    trigger.setId(3000);
    trigger.setData(&nPayload);
    ICallbackTarget* pTarget = nullptr;
    int nId = 0;
    void* pData = nullptr;
    trigger.getCallback(&pTarget, &nId, &pData);
    EXPECT_EQ(pTarget, &target);
    EXPECT_EQ(nId, 3000);
    EXPECT_EQ(pData, &nPayload);
}

// The base ICallbackTarget can be made directly and accepts a callback. fire returns true because
// a target is set.
TEST(CallbackTrigger, DefaultTargetIgnoresCallbacks)
{
    ICallbackTarget target;
    CallbackTrigger trigger;
    trigger.setCallback(&target, 1, nullptr);
    EXPECT_TRUE(trigger.fire());
}

// A subclass may intercept fire (a timer fires through the virtual slot).
struct CountingTrigger : CallbackTrigger {
    // Counts the call and then forwards it, so the return value and the delivery stay the base's.
    bool fire() override
    {
        ++nFires;
        return CallbackTrigger::fire();
    }
    int nFires = 0;
};

// Called through a base reference, fire reaches the override, which still delivers exactly once.
TEST(CallbackTrigger, FireIsVirtual)
{
    RecordingCallbackTarget target;
    CountingTrigger trigger;
    trigger.setCallback(&target, 9, nullptr);
    CallbackTrigger& base = trigger;
    EXPECT_TRUE(base.fire());
    EXPECT_EQ(trigger.nFires, 1);
    EXPECT_EQ(target.calls.size(), 1u);
}

} // namespace
