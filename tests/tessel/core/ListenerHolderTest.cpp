// The listener holders: registration order, duplicates, copies handed out,
// and listeners that add or remove themselves during a dispatch.
#include "tessel/core/events/GlobalEventListenerHolder.h"
#include "tessel/core/events/InputHandlerHolder.h"
#include "tessel/core/events/UpdateTargetHolder.h"

#include "orn2/SmartPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test's listeners append their names here in call order; SetUp empties it, so every test's
// expected sequence starts from nothing.
std::vector<std::string> g_calls;

// Walks the holder's copy as the engine's dispatch does.
void dispatchUpdate(UpdateTargetHolder& holder, float dt)
{
    // Walking a copy lets a target add or remove entries during the walk without disturbing the
    // loop; the tests below expect such changes to show only in the next dispatch.
    Orn::List<IUpdateTarget*> targets = holder.getUpdateTargets();
    for (IUpdateTarget* p : targets)
        p->update(dt);
}

// Stops at the first handler that returns true. It returns false when no handler consumes the key,
// including when the holder is empty.
bool dispatchKeyDown(InputHandlerHolder& holder, int nKey)
{
    Orn::List<IInputHandler*> handlers = holder.getInputHandlers();
    for (IInputHandler* p : handlers) {
        if (p->onKeyDown(nKey, 0))
            return true;
    }
    return false;
}

struct NamedTarget : IUpdateTarget {
    explicit NamedTarget(const char* psz) : sName(psz) {}
    void update(float) override { g_calls.push_back(sName); }
    std::string sName;
};

// Removes itself on its first update and adds a newcomer.
struct SelfRemovingTarget : NamedTarget {
    // A null newcomer is allowed; the target then only removes itself.
    SelfRemovingTarget(UpdateTargetHolder& h, IUpdateTarget* p) : NamedTarget("self"), holder(h), pNewcomer(p) {}
    void update(float dt) override
    {
        NamedTarget::update(dt);
        holder.removeUpdateTarget(this);
        if (pNewcomer)
            holder.addUpdateTarget(pNewcomer);
        // Cleared so that a later update cannot add the newcomer a second time.
        pNewcomer = nullptr;
    }
    UpdateTargetHolder& holder;
    IUpdateTarget* pNewcomer;
};

// Removes a later entry while the walk is under way.
struct RemoverTarget : NamedTarget {
    RemoverTarget(UpdateTargetHolder& h, IUpdateTarget* p) : NamedTarget("remover"), holder(h), pVictim(p) {}
    void update(float dt) override
    {
        NamedTarget::update(dt);
        // The victim leaves the holder, yet it is still called in this dispatch because the walk
        // uses the copy taken before it started.
        holder.removeUpdateTarget(pVictim);
    }
    UpdateTargetHolder& holder;
    IUpdateTarget* pVictim;
};

class ListenerHolder : public ::testing::Test {
protected:
    // g_calls is a single global shared by all tests, so it must be reset before each one.
    void SetUp() override { g_calls.clear(); }
};

TEST_F(ListenerHolder, DuplicatesAreCalledTwiceAndRemovedOneAtATime)
{
    UpdateTargetHolder holder;
    NamedTarget a("a"), b("b");
    holder.addUpdateTarget(&a);
    holder.addUpdateTarget(&b);
    // The holder keeps the duplicate in insertion order, so one dispatch calls a, then b, then a
    // again.
    holder.addUpdateTarget(&a);
    dispatchUpdate(holder, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "a", "b", "a" }));

    g_calls.clear();
    holder.removeUpdateTarget(&a); // the first entry only
    dispatchUpdate(holder, 0.1f);
    // With the first a gone, the remaining order is b, then the second a.
    EXPECT_EQ(g_calls, (std::vector<std::string> { "b", "a" }));

    NamedTarget stranger("x");
    // Removing a pointer that was never added changes nothing, so two entries remain.
    holder.removeUpdateTarget(&stranger);
    EXPECT_EQ(holder.getUpdateTargets().size(), 2);
}

TEST_F(ListenerHolder, GetHandsOutIndependentCopies)
{
    UpdateTargetHolder holder;
    NamedTarget a("a"), b("b");
    holder.addUpdateTarget(&a);
    Orn::List<IUpdateTarget*> before = holder.getUpdateTargets();
    holder.addUpdateTarget(&b);
    // This copy was taken before b was added, so it still holds only a.
    EXPECT_EQ(before.size(), 1);

    Orn::List<IUpdateTarget*> withB = holder.getUpdateTargets();
    holder.removeUpdateTarget(&b);
    EXPECT_TRUE(withB.contains(&b));
    EXPECT_FALSE(holder.getUpdateTargets().contains(&b));

    // Changing a copy leaves the holder alone.
    withB.clear();
    // Only a remains in the holder, whatever is done to the copy.
    EXPECT_EQ(holder.getUpdateTargets().size(), 1);
}

TEST_F(ListenerHolder, SelfRemovalAndAdditionDuringDispatch)
{
    UpdateTargetHolder holder;
    NamedTarget after("after"), newcomer("newcomer");
    SelfRemovingTarget self(holder, &newcomer);
    holder.addUpdateTarget(&self);
    holder.addUpdateTarget(&after);

    // The walk uses the copy [self, after]. Self removes itself and adds the newcomer, leaving the
    // holder as [after, newcomer], but this walk still calls only self and after.
    dispatchUpdate(holder, 0.1f);
    // The newcomer waits for the next dispatch; the remover is gone then.
    EXPECT_EQ(g_calls, (std::vector<std::string> { "self", "after" }));
    g_calls.clear();
    dispatchUpdate(holder, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "after", "newcomer" }));
}

TEST_F(ListenerHolder, EntryRemovedMidDispatchIsStillCalledInIt)
{
    UpdateTargetHolder holder;
    NamedTarget victim("victim");
    RemoverTarget remover(holder, &victim);
    holder.addUpdateTarget(&remover);
    holder.addUpdateTarget(&victim);
    dispatchUpdate(holder, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "remover", "victim" }));
    g_calls.clear();
    dispatchUpdate(holder, 0.1f);
    // The victim was removed during the first dispatch, so only the remover is left.
    EXPECT_EQ(g_calls, (std::vector<std::string> { "remover" }));
}

struct ConsumingHandler : IInputHandler {
    bool onKeyDown(int nKey, int) override
    {
        g_calls.push_back("consumer");
        // Only key 27 is consumed; any other key falls through to later handlers.
        return nKey == 27;
    }
};
struct WatchingHandler : IInputHandler {
    bool onKeyDown(int, int) override
    {
        g_calls.push_back("watcher");
        return false;
    }
};

TEST_F(ListenerHolder, InputWalkStopsAtTheFirstConsumer)
{
    InputHandlerHolder holder;
    ConsumingHandler consumer;
    WatchingHandler watcher;
    holder.addInputHandler(&consumer);
    holder.addInputHandler(&watcher);
    // The consumer comes first and takes 27, so the watcher is never reached. Key 13 then passes
    // through both handlers.
    EXPECT_TRUE(dispatchKeyDown(holder, 27));
    EXPECT_EQ(g_calls, (std::vector<std::string> { "consumer" }));
    g_calls.clear();
    EXPECT_FALSE(dispatchKeyDown(holder, 13));
    EXPECT_EQ(g_calls, (std::vector<std::string> { "consumer", "watcher" }));
}

TEST_F(ListenerHolder, DefaultsConsumeNothing)
{
    // The base interfaces can be instantiated directly, and every default returns false, meaning
    // nothing is consumed.
    IInputHandler handler;
    EXPECT_FALSE(handler.onKeyDown(13, 0));
    EXPECT_FALSE(handler.onKeyUp(13, 0));
    EXPECT_FALSE(handler.onChar('a'));
    EXPECT_FALSE(handler.onMouseMove(1, 2));
    EXPECT_FALSE(handler.onMouseUp(1, 1, 2));
    EXPECT_FALSE(handler.onMouseDown(4, 1, 2));

    IGlobalEventListener listener;
    EXPECT_FALSE(listener.onCloseRequest());
    GlobalEventListenerHolder holder;
    holder.addGlobalEventListener(&listener);
    holder.addGlobalEventListener(nullptr); // accepted unchecked
    EXPECT_EQ(holder.getGlobalEventListeners().size(), 2);
    // This removes only the null entry and leaves the real listener.
    holder.removeGlobalEventListener(nullptr);
    EXPECT_EQ(holder.getGlobalEventListeners().size(), 1);
}

// An object implementing all three interfaces has one shared count.
struct EverythingListener : IInputHandler, IUpdateTarget, IGlobalEventListener {
    ~EverythingListener() override { ++s_nDeleted; }
    static int s_nDeleted;
};
int EverythingListener::s_nDeleted = 0;

TEST_F(ListenerHolder, OneCountForAnObjectWithSeveralInterfaces)
{
    EverythingListener::s_nDeleted = 0;
    {
        Orn::SmartPtr<IUpdateTarget> pAsTarget(new EverythingListener);
        // The dynamic_cast crosses to the object's other base, and both smart pointers share one
        // count, so it reads 2.
        Orn::SmartPtr<IInputHandler> pAsHandler(dynamic_cast<IInputHandler*>(pAsTarget.get()));
        EXPECT_EQ(pAsTarget->getRefCount(), 2);
        // The handler pointer still holds the object, so the test expects no deletion at this
        // point.
        pAsTarget.release();
        EXPECT_EQ(EverythingListener::s_nDeleted, 0);
    }
    // The object is destroyed exactly once, after both pointers have gone out of scope.
    EXPECT_EQ(EverythingListener::s_nDeleted, 1);
}

} // namespace
