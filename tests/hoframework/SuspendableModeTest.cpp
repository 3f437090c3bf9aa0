// Suspendable modes and their manager over a headless application: start,
// suspend and resume by name, the registry of factories by type word, and
// the sixteen stock type words.
#include "ThrownMessage.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CallList s_calls;
int s_nCreated = 0;

SuspendableMode* createTestPuzzle(const Orn::List<Orn::String>& lArgs)
{
    ++s_nCreated;
    return new RecordingPuzzle(&s_calls, lArgs);
}

// Registered during static initialisation, in whatever order relative to
// the stock registrations.
[[maybe_unused]] bool s_bTestPuzzleRegistered = SuspendableModeManager::registerFactory("TestPuzzle", &createTestPuzzle);


class SuspendableModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_calls.clear();
        s_nCreated = 0;
    }

    SceneEnv m_env;
    Orn::List<Orn::String> m_lArgs { Orn::String("puzzle.txt"), Orn::String("extra") };
};

} // namespace

TEST_F(SuspendableModes, AllStockTypeWordsAreRegistered)
{
    SuspendableModeManager manager;
    // Puzzles written later answer as unknown engines until then.
    for (const char* pszType : { "GraphWalking", "OddOneOut", "SwapSort", "RemoveInOrder",
             "GridRotate", "Gears", "Lock", "Jigsaw", "Pipes", "RemovePairs", "Differences", "Outline", "Simon",
             "HiddenObjects" }) {
        EXPECT_EQ(thrownMessage([&] { manager.createMode(pszType, "p", m_lArgs); }),
            std::string("Unknown puzzle engine '") + pszType + "'");
        Orn::String sLower = Orn::String(pszType).toLower();
        EXPECT_EQ(thrownMessage([&] { SuspendableModeManager::registerFactory(sLower.getBuffer(), &createTestPuzzle); }),
            std::string("Factory for '") + sLower.getBuffer() + "' already registered");
    }
    EXPECT_EQ(manager.createMode("NoSuchPuzzle", "p", m_lArgs), nullptr);
    EXPECT_EQ(thrownMessage([&] { manager.startMode("NoSuchPuzzle", "p", m_lArgs); }), "Assertion failed : pMode");
    EXPECT_EQ(m_env.app()->getModeCount(), 0);
}

TEST_F(SuspendableModes, TypeWordsMatchInAnyCaseAndNameTheMode)
{
    SuspendableModeManager manager;
    for (const char* pszType : { "TestPuzzle", "testpuzzle", "TESTPUZZLE" }) {
        SuspendableMode* pMode = manager.createMode(pszType, "Gears::Drawer", m_lArgs);
        ASSERT_TRUE(pMode) << pszType;
        EXPECT_EQ(pMode->getName(), "Gears::Drawer");
        EXPECT_EQ(static_cast<RecordingPuzzle*>(pMode)->m_lArgs.join(","), "puzzle.txt,extra");
        delete pMode;
    }
    EXPECT_EQ(s_nCreated, 3);
    EXPECT_EQ(thrownMessage([] { SuspendableModeManager::registerFactory("TESTPUZZLE", &createTestPuzzle); }),
        "Factory for 'testpuzzle' already registered");
}

TEST_F(SuspendableModes, StartSuspendStartResumesTheSameMode)
{
    SuspendableModeManager manager;
    GameMode* pScene = new GameMode();
    m_env.app()->pushMode(pScene);

    SuspendableMode* pFirst = manager.startMode("TestPuzzle", "walk", m_lArgs);
    EXPECT_EQ(m_env.app()->getTopMode(), pFirst);
    manager.suspendMode(pFirst);
    EXPECT_EQ(pFirst->getState(), GameMode::MS_SUSPENDED);
    EXPECT_EQ(m_env.app()->getTopMode(), pScene);
    EXPECT_TRUE(manager.isSuspended("walk"));

    // The type word and arguments are not used to resume.
    SuspendableMode* pAgain = manager.startMode("Unknown", "walk", Orn::List<Orn::String>());
    EXPECT_EQ(pAgain, pFirst);
    EXPECT_EQ(s_nCreated, 1);
    EXPECT_FALSE(manager.isSuspended("walk"));
    EXPECT_EQ(m_env.app()->getTopMode(), pFirst);
    EXPECT_EQ(s_calls, (CallList{ "walk.enter", "walk.activate", "walk.suspend", "walk.activate" }))
        << "entered once; the suspend hook runs once per suspension";

    // Names are matched exactly: another spelling makes a new mode.
    manager.suspendMode(pFirst);
    SuspendableMode* pOther = manager.startMode("TestPuzzle", "WALK", m_lArgs);
    EXPECT_NE(pOther, pFirst);
    EXPECT_EQ(s_nCreated, 2);
    EXPECT_TRUE(manager.isSuspended("walk"));

    // Ending a mode closes it through the mode stack.
    s_calls.clear();
    pOther->endMode();
    EXPECT_EQ(pOther->getState(), GameMode::MS_CLOSED);
    EXPECT_EQ(m_env.app()->getTopMode(), pScene);
    EXPECT_EQ(s_calls, (CallList{ "WALK.close" }));
}

TEST_F(SuspendableModes, ALaterModeOfTheSameNameReplacesTheFirst)
{
    CallList deletions;
    {
        SuspendableModeManager manager;
        SuspendableMode* pA = manager.startMode("TestPuzzle", "p", m_lArgs);
        manager.suspendMode(pA);
        SuspendableMode* pB = manager.createMode("TestPuzzle", "p", m_lArgs);
        m_env.app()->pushMode(pB);
        s_calls.clear();
        manager.suspendMode(pB);
        // The first, off the stack and no longer reachable, is freed.
        EXPECT_EQ(s_calls, (CallList{ "p.deleted", "p.suspend" }));
        EXPECT_EQ(manager.startMode("TestPuzzle", "p", m_lArgs), pB);
        manager.suspendMode(pB);
        s_calls.clear();
    }
    // The manager frees the modes still suspended in it.
    EXPECT_EQ(s_calls, (CallList{ "p.deleted" }));
}

TEST_F(SuspendableModes, OnlyTheTopmostModeCanBeSuspended)
{
    SuspendableModeManager manager;
    SuspendableMode* pBelow = manager.startMode("TestPuzzle", "below", m_lArgs);
    GameMode* pTop = new GameMode();
    m_env.app()->pushMode(pTop);
    s_calls.clear();
    std::string sMessage = thrownMessage([&] { manager.suspendMode(pBelow); });
    EXPECT_EQ(sMessage.rfind("Only the topmost mode can call suspendMode() [this = 0x", 0), 0u) << sMessage;
    // Kept in the table, still on the stack: the table does not free it.
    EXPECT_TRUE(manager.isSuspended("below"));
    EXPECT_EQ(pBelow->getState(), GameMode::MS_ON_STACK);
    EXPECT_TRUE(s_calls.empty());
}
