// Mutex: the lock object comes from the platform at construction when an
// application with a platform exists, otherwise at the first lock.
#include "fakes/FakePlatform.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/Mutex.h"

#include <gtest/gtest.h>

namespace {

class MutexWithApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pLog = std::make_shared<FakeCallLog>();
        m_pApp = new GameApp;
        m_pPlatform = new FakePlatform(m_pLog);
    }
    void TearDown() override { delete m_pApp; }

    FakeCallLogPtr m_pLog;
    GameApp* m_pApp = nullptr;
    FakePlatform* m_pPlatform = nullptr; // owned by the app once set
};

TEST_F(MutexWithApp, BuiltAfterThePlatformTakesItsLockAtOnce)
{
    m_pApp->setPlatform(m_pPlatform);
    {
        Mutex mutex;
        EXPECT_TRUE(mutex.hasImpl());
        EXPECT_EQ(m_pLog->count("createMutexImpl()"), 1);
        mutex.lock();
        EXPECT_EQ(m_pPlatform->m_pLastMutexImpl->m_nDepth, 1);
        mutex.unlock();
        EXPECT_EQ(m_pPlatform->m_pLastMutexImpl->m_nDepth, 0);
        EXPECT_EQ(m_pLog->count("createMutexImpl()"), 1);
    }
    EXPECT_TRUE(m_pLog->has("~FakeMutexImpl()"));
    EXPECT_LT(m_pLog->indexOf("mutex.unlock()"), m_pLog->indexOf("~FakeMutexImpl()"));
}

TEST_F(MutexWithApp, BuiltBeforeThePlatformTakesItsLockOnFirstUse)
{
    Mutex mutex; // the application has no platform yet
    EXPECT_FALSE(mutex.hasImpl());
    m_pApp->setPlatform(m_pPlatform);
    EXPECT_FALSE(m_pLog->has("createMutexImpl()"));
    mutex.lock();
    EXPECT_TRUE(mutex.hasImpl());
    mutex.unlock();
    mutex.lock();
    mutex.unlock();
    EXPECT_EQ(m_pLog->count("createMutexImpl()"), 1);
    EXPECT_EQ(m_pLog->count("mutex.lock()"), 2);
}

TEST(Mutex, BuiltBeforeTheApplicationHasNoLockUntilUsed)
{
    ASSERT_EQ(GameApp::get(), nullptr);
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    Mutex mutex;
    EXPECT_FALSE(mutex.hasImpl());

    GameApp* pApp = new GameApp;
    pApp->setPlatform(new FakePlatform(pLog));
    mutex.lock();
    mutex.unlock();
    EXPECT_EQ(pLog->count("createMutexImpl()"), 1);
    delete pApp;
}

TEST(Mutex, NeverLockedNeedsNoPlatform)
{
    // The program's one static mutex is never locked: built and destroyed
    // without an application it must not fail.
    ASSERT_EQ(GameApp::get(), nullptr);
    EXPECT_NO_THROW({ Mutex mutex; });
}

TEST(Mutex, LockWithoutAnyPlatformThrowsInsteadOfCrashing)
{
    ASSERT_EQ(GameApp::get(), nullptr);
    Mutex mutex;
    EXPECT_THROW(mutex.lock(), Orn::BadStateException);
    EXPECT_THROW(mutex.unlock(), Orn::BadStateException);
    GameApp app; // an application without a platform is no better
    EXPECT_THROW(mutex.lock(), Orn::BadStateException);
}

} // namespace
