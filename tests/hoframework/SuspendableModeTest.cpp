// Suspendable modes and their manager over a headless application: start,
// suspend and resume by name, the factories registered by type word (listed
// in registration order), and the sixteen stock type words registered by
// one call.
#include "SceneTestSupport.h"
#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/StockPuzzles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CallList s_calls;
int s_nCreated = 0;

SuspendableMode* createTestPuzzle(const char*, const Orn::List<Orn::String>& lArgs)
{
    ++s_nCreated;
    return new RecordingPuzzle(&s_calls, lArgs);
}

// The stock puzzles and the recording one, as a program registers them.
void registerAll(SuspendableModeManager& manager)
{
    registerStockPuzzles(manager);
    manager.registerFactory("TestPuzzle", &createTestPuzzle);
}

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
    registerAll(manager);
    // Every stock word builds its puzzle (not entered: no script is read).
    for (const char* pszType :
        { "GraphWalking", "ItemPlacing", "OddOneOut", "Klotski", "SwapSort", "RemoveInOrder", "GridRotate", "Gears",
            "Lock", "Jigsaw", "Pipes", "RemovePairs", "Differences", "Outline", "Simon", "HiddenObjects" }) {
        SuspendableMode* pMode = manager.createMode(pszType, "p", m_lArgs);
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
        ASSERT_TRUE(pPuzzle) << pszType;
        EXPECT_EQ(pPuzzle->getBaseName(), Orn::String(pszType));
        EXPECT_EQ(pPuzzle->getName(), "p");
        delete pMode;
        Orn::String sLower = Orn::String(pszType).toLower();
        EXPECT_EQ(thrownMessage([&] { manager.registerFactory(sLower.getBuffer(), &createTestPuzzle); }),
            std::string("Factory for '") + sLower.getBuffer() + "' already registered");
    }
    EXPECT_EQ(manager.createMode("NoSuchPuzzle", "p", m_lArgs), nullptr);
    EXPECT_EQ(thrownMessage([&] { manager.startMode("NoSuchPuzzle", "p", m_lArgs); }), "Assertion failed : pMode");
    EXPECT_EQ(m_env.app()->getModeCount(), 0);
}

TEST_F(SuspendableModes, RegisteringTheStockPuzzlesTwiceFailsAtTheCallNamingTheFirstWord)
{
    // A manager a program forgot it had filled, or two libraries claiming
    // one word: the call fails with the word, and the first registration
    // stands.
    SuspendableModeManager manager;
    registerStockPuzzles(manager);
    EXPECT_EQ(thrownMessage([&] { registerStockPuzzles(manager); }), "Factory for 'graphwalking' already registered");
    SuspendableModeManager other;
    other.registerFactory("Klotski", &createTestPuzzle);
    EXPECT_EQ(thrownMessage([&] { registerStockPuzzles(other); }), "Factory for 'klotski' already registered");
    SuspendableMode* pMode = other.createMode("KLOTSKI", "k", m_lArgs);
    EXPECT_TRUE(dynamic_cast<RecordingPuzzle*>(pMode));
    delete pMode;
    // A manager of its own knows nothing until it is told.
    SuspendableModeManager empty;
    EXPECT_FALSE(empty.hasFactory("Gears"));
    EXPECT_EQ(empty.createMode("Gears", "g", m_lArgs), nullptr);
}

TEST_F(SuspendableModes, TheRegistryListsItsWordsAsRegisteredInOrderAndFindsTheirFactoriesInAnyCase)
{
    SuspendableModeManager manager;
    manager.registerFactory("TestPuzzle", &createTestPuzzle);
    manager.registerFactory("gears", &makeMode<PuzzleGear>);
    EXPECT_EQ(thrownMessage([&] { manager.registerFactory("Gears", &createTestPuzzle); }),
        "Factory for 'gears' already registered");
    // A word refused is not listed, and the first factory stands.
    EXPECT_EQ(manager.getFactoryTypes().join(","), "TestPuzzle,gears");
    const SuspendableModeFactory fnGears = &makeMode<PuzzleGear>;
    EXPECT_EQ(manager.findFactory("TESTPUZZLE"), &createTestPuzzle);
    EXPECT_EQ(manager.findFactory("Gears"), fnGears);
    EXPECT_FALSE(manager.findFactory("Pipes"));
    EXPECT_FALSE(manager.findFactory(""));
    EXPECT_TRUE(SuspendableModeManager().getFactoryTypes().isEmpty());
}

TEST_F(SuspendableModes, TypeWordsMatchInAnyCaseAndNameTheMode)
{
    SuspendableModeManager manager;
    registerAll(manager);
    for (const char* pszType : { "TestPuzzle", "testpuzzle", "TESTPUZZLE" }) {
        SuspendableMode* pMode = manager.createMode(pszType, "Gears::Drawer", m_lArgs);
        ASSERT_TRUE(pMode) << pszType;
        EXPECT_EQ(pMode->getName(), "Gears::Drawer");
        EXPECT_EQ(static_cast<RecordingPuzzle*>(pMode)->m_lArgs.join(","), "puzzle.txt,extra");
        delete pMode;
    }
    EXPECT_EQ(s_nCreated, 3);
    EXPECT_EQ(thrownMessage([&] { manager.registerFactory("TESTPUZZLE", &createTestPuzzle); }),
        "Factory for 'testpuzzle' already registered");
}

TEST_F(SuspendableModes, StartSuspendStartResumesTheSameMode)
{
    SuspendableModeManager manager;
    registerAll(manager);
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
    EXPECT_EQ(s_calls, (CallList { "walk.enter", "walk.activate", "walk.suspend", "walk.activate" }))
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
    EXPECT_EQ(s_calls, (CallList { "WALK.close" }));
}

TEST_F(SuspendableModes, ALaterModeOfTheSameNameReplacesTheFirst)
{
    CallList deletions;
    {
        SuspendableModeManager manager;
        registerAll(manager);
        SuspendableMode* pA = manager.startMode("TestPuzzle", "p", m_lArgs);
        manager.suspendMode(pA);
        SuspendableMode* pB = manager.createMode("TestPuzzle", "p", m_lArgs);
        m_env.app()->pushMode(pB);
        s_calls.clear();
        manager.suspendMode(pB);
        // The first, off the stack and no longer reachable, is freed.
        EXPECT_EQ(s_calls, (CallList { "p.deleted", "p.suspend" }));
        EXPECT_EQ(manager.startMode("TestPuzzle", "p", m_lArgs), pB);
        manager.suspendMode(pB);
        s_calls.clear();
    }
    // The manager frees the modes still suspended in it.
    EXPECT_EQ(s_calls, (CallList { "p.deleted" }));
}

TEST_F(SuspendableModes, OnlyTheTopmostModeCanBeSuspended)
{
    SuspendableModeManager manager;
    registerAll(manager);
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
