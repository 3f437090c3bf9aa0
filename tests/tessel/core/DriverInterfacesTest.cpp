// The driver interfaces' own behaviour: depth-code conversions, the window
// scale shared by platform and video driver, and the drivers' ownership.
#include "fakes/FakePlatform.h"

#include "tessel/core/app/GameApp.h"

#include <gtest/gtest.h>

namespace {

// Bits 0x4 and 0x8 form a two-bit code: 1 gives 16, 2 gives 24, 3 gives 32 and 0 gives 0. Other
// bits are ignored, so 0x5 still gives 16 and 0xF000000C gives 32. 0x3 has neither bit set and
// gives 0.
TEST(DriverInterfaces, DepthFromFlagsReadsOnlyTheDepthBits)
{
    struct {
        int nFlags;
        int nDepth;
    } cases[] = {
        { 0x0, 0 },
        { 0x4, 16 },
        { 0x8, 24 },
        { 0xC, 32 },
        { 0x5, 16 },
        { 0x1 | 0x2 | 0x8, 24 },
        { static_cast<int>(0xF000000Cu), 32 },
        { 0x3, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(depthFromFlags(c.nFlags), c.nDepth) << std::hex << c.nFlags;
}

// 15 and 16 both map to 0x4. Any other depth without a code, such as 0, 8, 17 or -16, maps to 0.
// Only 16, 24 and 32 survive the round trip, since 15 comes back as 16.
TEST(DriverInterfaces, FlagsFromDepth)
{
    struct {
        int nDepth;
        int nFlags;
    } cases[] = {
        { 15, 0x4 },
        { 16, 0x4 },
        { 24, 0x8 },
        { 32, 0xC },
        { 0, 0 },
        { 8, 0 },
        { 17, 0 },
        { -16, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(flagsFromDepth(c.nDepth), c.nFlags) << c.nDepth;
    // Round trip for the depths that have a code.
    for (int nDepth : { 16, 24, 32 })
        EXPECT_EQ(depthFromFlags(flagsFromDepth(nDepth)), nDepth);
}

// Until drivers exist, the platform only stores the scale. Once they are created, setScale also
// passes the value on to the video driver, which logs video.setScale(1.5).
TEST(DriverInterfaces, ScaleStartsAtOneAndReachesTheVideoDriverOnceInstalled)
{
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    FakePlatform platform(pLog);
    FakeVideoDriver fresh;
    EXPECT_EQ(platform.getScale(), 1.0f);
    EXPECT_EQ(fresh.getScale(), 1.0f);

    platform.setScale(2.0f); // no driver yet: stored only
    EXPECT_EQ(platform.getScale(), 2.0f);
    EXPECT_FALSE(pLog->has("video.setScale"));

    platform.createDrivers();
    platform.setScale(1.5f);
    EXPECT_EQ(platform.getFakeVideoDriver()->getScale(), 1.5f);
    EXPECT_TRUE(pLog->has("video.setScale(1.5)"));
}

// The subclass sends both calls to IVideoDriver's own hooks, and an empty log shows that those
// hooks do nothing.
TEST(DriverInterfaces, VideoDriverBaseHooksDoNothing)
{
    struct BareDriver : FakeVideoDriver {
        void checkDeviceLost() override { IVideoDriver::checkDeviceLost(); }
        void onFocusLost() override { IVideoDriver::onFocusLost(); }
    } driver;
    driver.checkDeviceLost();
    driver.onFocusLost();
    EXPECT_TRUE(driver.m_pLog->calls().empty());
}

// GameApp::get returns the application from its construction until its deletion. getVideoDriver
// answers with the platform's driver. Deleting the application deletes its platform, and that
// deletes both drivers.
TEST(DriverInterfaces, ApplicationOwnsThePlatformAndThePlatformItsDrivers)
{
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    EXPECT_EQ(GameApp::get(), nullptr);
    GameApp* pApp = new GameApp;
    EXPECT_EQ(GameApp::get(), pApp);
    EXPECT_EQ(pApp->getVideoDriver(), nullptr);

    FakePlatform* pPlatform = new FakePlatform(pLog);
    pApp->setPlatform(pPlatform);
    pPlatform->createDrivers();
    EXPECT_EQ(pApp->getPlatform(), pPlatform);
    EXPECT_EQ(pApp->getVideoDriver(), pPlatform->getVideoDriver());

    delete pApp;
    EXPECT_EQ(GameApp::get(), nullptr);
    EXPECT_TRUE(pLog->has("~FakeVideoDriver()"));
    EXPECT_TRUE(pLog->has("~FakeAudioDriver()"));
    EXPECT_TRUE(pLog->has("~FakePlatform()"));
}

// The second shutdown finds the drivers already gone. Each driver's shutdown and the video
// driver's destructor therefore run once, and the video driver pointer is null afterwards.
TEST(DriverInterfaces, FakeShutdownReleasesTheDriversOnceAndMayRunTwice)
{
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    FakePlatform platform(pLog);
    platform.createDrivers();
    platform.shutdown();
    platform.shutdown();
    EXPECT_EQ(pLog->count("video.shutdown()"), 1);
    EXPECT_EQ(pLog->count("audio.shutdown()"), 1);
    EXPECT_EQ(pLog->count("~FakeVideoDriver()"), 1);
    EXPECT_EQ(platform.getVideoDriver(), nullptr);
}

} // namespace
