// GameApp's animation cache: keys from names and parameters, sharing,
// incremental loads, unloading and the statistics that empty the cache.
#include "fakes/FakeImageEnv.h"

#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/animation/Animation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Each test gets a fresh FakeImageEnv, and its app is given three in-memory scripts before the
// test body runs.
class AnimationCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        // walk.anim has three sequences, so tests can probe "left" and "right"; idle.anim has only
        // the default one.
        addText(pProvider, "walk.anim", "seq default\nseq left\nseq right\n");
        addText(pProvider, "idle.anim", "seq default\n");
        // Long enough that one loading step (a batch of lines) cannot finish it.
        std::string sLong;
        // All 300 lines are light commands, and the loader test shows a batch ending after 101 of
        // them. One update therefore covers at most 101 lines, and finishing the script takes at
        // least three.
        for (int i = 0; i < 300; ++i)
            sLong += "seq s" + std::to_string(i) + "\n";
        addText(pProvider, "long.anim", sLong.c_str());
        app()->addResourceProvider(pProvider, false);
    }
    // The pointer is only valid while m_env still holds the app; the teardown test resets it on
    // purpose.
    GameApp* app() { return m_env.m_pApp.get(); }

    FakeImageEnv m_env;
};

// The same name gives the same object. Parameters give a key made of the name and each parameter
// joined by '-'. An explicit key alone decides the entry, even when the script differs.
TEST_F(AnimationCacheTest, KeysFromNamesAndParametersShareOneObject)
{
    SmartPtr<Animation> a = app()->getAnimation("walk.anim");
    EXPECT_EQ(a.get(), app()->getAnimation("walk.anim").get());
    EXPECT_STREQ(a->getName().getBuffer(), "walk.anim");
    EXPECT_TRUE(a->hasSequence("left"));

    SmartPtr<Animation> b = app()->getAnimationWithParams("walk.anim", nullptr, List<String>("a", "b"));
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(app()->isAnimationCached("walk.anim-a-b"));
    EXPECT_STREQ(b->getName().getBuffer(), "walk.anim-a-b");

    SmartPtr<Animation> c = app()->getAnimationWithParams("walk.anim", "mine", List<String>("a", "b"));
    EXPECT_TRUE(app()->isAnimationCached("mine"));
    // "mine" is already cached, so this call's script and parameters are ignored and the
    // walk-based object comes back.
    EXPECT_EQ(c.get(), app()->getAnimationWithParams("idle.anim", "mine", List<String>()).get());

    // Names are keys exactly as written (the provider itself folds case).
    EXPECT_NE(a.get(), app()->getAnimation("WALK.ANIM").get());
    // The four keys are walk.anim, walk.anim-a-b, mine and WALK.ANIM.
    EXPECT_EQ(4, app()->listAnimationNames().size());
    // A missing script throws and leaves no entry behind.
    EXPECT_THROW(app()->getAnimation("absent.anim"), Orn::ResourceException);
    EXPECT_FALSE(app()->isAnimationCached("absent.anim"));
}

// idle.anim's returned pointer is dropped at once, so only pHeld keeps an outside reference when
// unloading runs.
TEST_F(AnimationCacheTest, UnloadDropsOnlyWhatNothingElseHolds)
{
    SmartPtr<Animation> pHeld = app()->getAnimation("walk.anim");
    app()->getAnimation("idle.anim");
    app()->unloadUnusedAnimations();
    EXPECT_TRUE(app()->isAnimationCached("walk.anim"));
    EXPECT_FALSE(app()->isAnimationCached("idle.anim"));

    // Removal drops the entry even while it is held.
    app()->removeCachedAnimation("walk.anim");
    EXPECT_FALSE(app()->isAnimationCached("walk.anim"));
    // The removed object stays usable through pHeld, and the next request loads a new object.
    EXPECT_TRUE(pHeld->hasSequence("right"));
    EXPECT_NE(pHeld.get(), app()->getAnimation("walk.anim").get());
}

TEST_F(AnimationCacheTest, QueuedLoadsRunOneLinePerCall)
{
    app()->preloadAnimation("walk.anim");
    EXPECT_TRUE(app()->isAnimationLoadPending());
    EXPECT_FALSE(app()->isAnimationCached("walk.anim"));
    EXPECT_THROW(app()->preloadAnimation("absent.anim"), Orn::ResourceException);

    // The 100-call cap stops the loop from hanging if the load never completes.
    int nCalls = 0;
    while (!app()->isAnimationCached("walk.anim") && nCalls < 100) {
        app()->updateAnimationLoading();
        ++nCalls;
    }
    EXPECT_TRUE(app()->getAnimation("walk.anim")->hasSequence("right"));
    // The pending flag is checked only after one more update, so the test does not depend on
    // whether the finishing update clears it.
    app()->updateAnimationLoading();
    EXPECT_FALSE(app()->isAnimationLoadPending());

    // Asking for a key whose load is under way finishes that load at once.
    app()->queueAnimationLoad("long.anim", "long", List<String>());
    // One update reads only the first batch of long.anim, so "long" is not cached yet.
    app()->updateAnimationLoading();
    EXPECT_FALSE(app()->isAnimationCached("long"));
    // The result is named after the key of this call, "long", not after the script.
    SmartPtr<Animation> pLong = app()->getAnimationWithParams("long.anim", "long", List<String>());
    EXPECT_TRUE(pLong->hasSequence("s299"));
    EXPECT_STREQ(pLong->getName().getBuffer(), "long");
}

// Logging the statistics also empties the animation cache, and this test pins that behaviour.
TEST_F(AnimationCacheTest, StatisticsEmptyTheCacheAndUnloadAllComesFirst)
{
    app()->getAnimation("walk.anim");
    app()->getAnimation("idle.anim");
    app()->logCacheStats();
    EXPECT_EQ(0, app()->listAnimationNames().size());

    app()->getAnimation("idle.anim");
    // idle.anim has no outside holder, so the general unload removes it from the animation cache
    // as well.
    app()->unloadUnusedResources();
    EXPECT_FALSE(app()->isAnimationCached("idle.anim"));
}

// A picture that notes whether the platform still existed when it went.
class WatchedImage : public FakeImage {
public:
    // The flag pointer must outlive the image, because the destructor writes through it.
    WatchedImage(bool* pbPlatformAlive) : FakeImage(2, 2, true, Color()), m_pbPlatformAlive(pbPlatformAlive) {}
    // At destruction it records whether the app singleton exists and still has a platform.
    ~WatchedImage() override { *m_pbPlatformAlive = GameApp::get() && GameApp::get()->getPlatform() != nullptr; }
    bool* m_pbPlatformAlive;
};

TEST_F(AnimationCacheTest, TeardownReleasesCachesWhileThePlatformExists)
{
    bool bCachedAlive = false;
    bool bKeptAlive = false;
    // The two images are added with opposite flags, and both must still be released before the
    // platform goes.
    app()->addImage("cached", SmartPtr<Image>(new WatchedImage(&bCachedAlive)), false);
    app()->addImage("kept", SmartPtr<Image>(new WatchedImage(&bKeptAlive)), true);
    app()->getAnimation("walk.anim");
    // Destroying the app runs both image destructors, and each flag shows whether the platform was
    // still present at that moment.
    m_env.m_pApp.reset();
    EXPECT_TRUE(bCachedAlive);
    EXPECT_TRUE(bKeptAlive);
}

} // namespace
