// GameApp: construction, start-up order and its log, the silent-driver
// fallback, arguments, frame-rate settings, shutdown and the emergency exit.
#include "GameAppTestSupport.h"

#include "orn2/Exception.h"
#include "tessel/core/audio/DummyAudioDriver.h"

#include <fcntl.h>

namespace {

// Installs fixed system services for each test so the start-up log shows known OS and memory
// lines, and removes them afterwards.
class GameAppStartup : public ::testing::Test {
protected:
    void SetUp() override { setSystemServices(&m_services); }
    void TearDown() override { setSystemServices(nullptr); }

    FixedSystemServices m_services;
    TempLog m_log;
};

// One start-up case: whether the app gets an audio driver, what its init returns, the video flags,
// the expected audio log line, whether audio ends up enabled and whether the driver's init is
// called.
struct AudioCase {
    const char* pszName;
    bool bWithAudio;
    bool bInitResult;
    int nFlags;
    const char* pszAudioLine;
    bool bAudioOk;
    bool bAudioInitCalled;
};

TEST_F(GameAppStartup, LogsEachStepInOrderAndFallsBackToTheSilentDriver)
{
    // The no-audio flag skips the driver's init just as a missing driver does; only a driver whose
    // init succeeds is kept, and every other case logs the switch to the dummy driver.
    const AudioCase cases[] = {
        { "driver starts", true, true, 0, "G: Init audio : OK", true, true },
        { "driver refuses", true, false, 0, "G: Init audio : FAIL", false, true },
        { "no-audio flag", true, true, VideoFlagNoAudio, "G: Init audio : DISABLED", false, false },
        { "no driver", false, true, 0, "G: Init audio : DISABLED", false, false },
    };
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The log is reopened empty for each case so lines() holds this start-up alone.
        closeLog();
        std::remove(m_log.path().c_str());
        openLog(m_log.path().c_str());

        TestApp* pApp = new TestApp;
        pApp->m_bWithAudio = c.bWithAudio;
        pApp->m_bAudioInitResult = c.bInitResult;
        pApp->m_nVideoFlags = c.nFlags;
        pApp->start();

        std::vector<std::string> expected = {
            "G: Init Halvern Tessel 1.5.0",
            "G: OS Win 6.1 [Test 6.1.0]",
            "G: RAM 512/1024",
            "G: Init platform : Fake platform",
            "G: Init video : Fake video",
            c.pszAudioLine,
        };
        if (!c.bAudioOk)
            expected.push_back("G: Using dummy audio driver");
        expected.push_back("G: Init done");
        EXPECT_EQ(m_log.lines(), expected);

        EXPECT_EQ(pApp->isAudioEnabled(), c.bAudioOk);
        EXPECT_EQ(pApp->m_pLog->has("audio.init()"), c.bAudioInitCalled);
        // A silent app runs on DummyAudioDriver; a working one uses the platform's own driver.
        bool bSilent = dynamic_cast<DummyAudioDriver*>(pApp->getAudioDriver()) != nullptr;
        EXPECT_EQ(bSilent, !c.bAudioOk);
        if (c.bAudioOk) {
            EXPECT_EQ(pApp->getAudioDriver(), pApp->getPlatform()->getAudioDriver());
        }
        delete pApp;
    }
}

// Start-up order is platform init, video init, video mode, custom cursor, then audio. The flags
// reach setVideoMode combined, as 0x9.
TEST_F(GameAppStartup, StartsPlatformThenVideoModeThenCursor)
{
    TestApp app;
    app.m_nVideoFlags = VideoFlagFullscreen | 0x8;
    app.start();
    const FakeCallLog& log = *app.m_pLog;
    int nInit = log.indexOf("init()");
    int nVideoInit = log.indexOf("video.init(null)");
    int nMode = log.indexOf("video.setVideoMode(800,600,0x9)");
    int nCursor = log.indexOf("video.setCustomCursor(1)");
    int nAudio = log.indexOf("audio.init()");
    ASSERT_GE(nInit, 0);
    EXPECT_LT(nInit, nVideoInit);
    EXPECT_LT(nVideoInit, nMode);
    EXPECT_LT(nMode, nCursor);
    EXPECT_LT(nCursor, nAudio);
    // The volumes come from the settings, as fractions of 255.
    EXPECT_TRUE(log.has("audio.setMusicVolume(1)"));
    EXPECT_TRUE(log.has("audio.setSampleVolume(1)"));
    EXPECT_EQ(app.getSoundVolume(), 255);
}

// VideoFlagsFromSettings makes init take the flags from the settings: Fullscreen true with BPP 16
// gives 0x5.
TEST_F(GameAppStartup, TakesVideoFlagsFromTheSettingsWhenAskedTo)
{
    TestApp app;
    app.makePlatform();
    app.setConfig("Fullscreen", "true");
    app.setConfig("BPP", "16");
    app.init(640, 480, VideoFlagsFromSettings, noIcon());
    EXPECT_TRUE(app.m_pLog->has("video.setVideoMode(640,480,0x5)"));
}

// Before init the policy is 0 with a maximum step of 100 and no frame rate; start sets the clamp
// policy, a 0.05 maximum (50 ms in seconds), 60 frames per second and a 16 ms interval.
TEST_F(GameAppStartup, StepPolicyIsClampToFiftyMillisecondsOnlyAfterInit)
{
    TestApp app;
    EXPECT_EQ(app.getTimeStepPolicy(), 0);
    EXPECT_FLOAT_EQ(app.getMaxTimeStep(), 100.0f);
    EXPECT_EQ(app.getFrameRate(), 0);
    app.start();
    EXPECT_EQ(app.getTimeStepPolicy(), GameApp::TSP_CLAMP);
    EXPECT_FLOAT_EQ(app.getMaxTimeStep(), 0.05f);
    EXPECT_EQ(app.getFrameRate(), 60);
    EXPECT_EQ(app.getFrameInterval(), 16);
}

// init checks for the platform first and then for its video driver, each missing one raising a
// fatal error with its own message.
TEST_F(GameAppStartup, MissingPlatformOrVideoDriverIsAFatalError)
{
    TestApp app;
    try {
        app.init(800, 600, 0, noIcon());
        FAIL() << "init without a platform";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "No platform specified");
    }

    FakePlatform* pPlatform = new FakePlatform(app.m_pLog);
    app.setPlatform(pPlatform);
    try {
        app.init(800, 600, 0, noIcon());
        FAIL() << "init without a video driver";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "No video driver specified");
    }
}

// With no services installed, constructing the app alone writes the OS and memory lines, as the
// second and third lines of the log.
TEST_F(GameAppStartup, UnknownSystemLogsWinUnknownAndNoMemory)
{
    setSystemServices(nullptr);
    {
        TestApp app;
    }
    std::vector<std::string> lines = m_log.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "G: OS Win Unknown");
    EXPECT_EQ(lines[2], "G: RAM 0/0");
}

// Audio init fails, so the app runs on the dummy driver. The log is reopened to keep only the
// shutdown lines. Deleting the app deletes the modes top first, then the video and audio drivers
// and the platform, and clears the global accessor.
TEST_F(GameAppStartup, ShutdownReleasesModesTopFirstThenPlatformThenSilentDriver)
{
    TestApp* pApp = new TestApp;
    FakeCallLogPtr pLog = pApp->m_pLog;
    pApp->m_bAudioInitResult = false;
    pApp->start();
    pApp->pushMode(new RecordingMode("bottom", pLog));
    pApp->pushMode(new RecordingMode("top", pLog));
    closeLog();
    std::remove(m_log.path().c_str());
    openLog(m_log.path().c_str());
    pLog->clear();

    delete pApp;
    EXPECT_EQ(GameApp::get(), nullptr);
    EXPECT_EQ(pLog->calls(),
        (std::vector<std::string> { "top.deleted()", "bottom.deleted()", "~FakeVideoDriver()", "~FakeAudioDriver()",
            "~FakePlatform()" }));
    EXPECT_EQ(m_log.lines(),
        (std::vector<std::string> { "", "G: Shutdown", "G: RAM 512/1024", "G: ...modes", "G: ...resources",
            "G: ...platform", "G: Quit" }));
}

// A plain GameApp is the global one while it lives, with no drivers and not full screen.
TEST(GameApp, GlobalAccessorFollowsTheObjectsLife)
{
    EXPECT_EQ(GameApp::get(), nullptr);
    GameApp* pApp = new GameApp;
    EXPECT_EQ(GameApp::get(), pApp);
    EXPECT_EQ(pApp->getVideoDriver(), nullptr);
    EXPECT_FALSE(pApp->isFullscreen());
    EXPECT_EQ(pApp->getAudioDriver(), nullptr);
    delete pApp;
    EXPECT_EQ(GameApp::get(), nullptr);
}

// The language is the value after the first --lang; a --lang with nothing after it leaves en, and
// the value's case is kept. Every argument stays in getArguments.
TEST(GameApp, LanguageIsTheArgumentAfterTheFirstLangOption)
{
    struct Case {
        std::vector<const char*> args;
        const char* pszLanguage;
    };
    const Case cases[] = {
        { {}, "en" },
        { { "--lang", "de" }, "de" },
        { { "--pw", "--lang", "fr", "--lang", "it" }, "fr" },
        { { "--hidden", "--lang" }, "en" },
        { { "--lang", "PT_br" }, "PT_br" },
    };
    TempLog log;
    for (const Case& c : cases) {
        Orn::List<Orn::String> lArgs;
        for (const char* psz : c.args)
            lArgs.append(Orn::String(psz));
        GameApp app;
        app.setArgs(lArgs);
        EXPECT_STREQ(app.getLanguage().getBuffer(), c.pszLanguage);
        EXPECT_EQ(app.getArguments().size(), static_cast<int>(c.args.size()));
    }
}

TEST(GameApp, FrameIntervalIsWholeMillisecondsOfTheRate)
{
    // The interval is 1000 divided by the rate in whole milliseconds: 30 gives 33, 60 gives 16 and
    // 1001 gives 0; a rate of 0 or below gives 0.
    const int cases[][2] = { { 60, 16 }, { 0, 0 }, { -5, 0 }, { 1000, 1 }, { 1001, 0 }, { 30, 33 } };
    TempLog log;
    TestApp app;
    for (const auto& c : cases) {
        app.setFrameRate(c[0]);
        EXPECT_EQ(app.getFrameRate(), c[0]);
        EXPECT_EQ(app.getFrameInterval(), c[1]) << "rate " << c[0];
    }
}

TEST(GameApp, WithoutAnOpenLogTheConstructorOpensTesselLogInTheCurrentFolder)
{
    TempFolder folder;
    const std::string sDir = folder.path();
    // In a child process, so the chdir and the log it opens stay out of the other tests.
    int nCode = runInChild([&] {
        closeLog();
        if (chdir(sDir.c_str()) != 0)
            std::_Exit(2);
        {
            GameApp app;
        }
        std::_Exit(getLogPath() == "tessel.log" && access("tessel.log", R_OK) == 0 ? 0 : 3);
    });
    EXPECT_EQ(nCode, 0);
}

// A log already open when the app is built is kept, and its first line is the app's init line.
TEST(GameApp, KeepsTheLogTheProgramOpenedBeforeIt)
{
    TempLog log;
    {
        GameApp app;
    }
    EXPECT_EQ(std::string(getLogPath().getBuffer()), log.path());
    EXPECT_EQ(log.lines().front(), "G: Init Halvern Tessel 1.5.0");
}

// A platform whose shutdown leaves a mark in a pipe and then crashes into the
// emergency exit again, as a second crash signal would. Without a working
// guard the recursion is cut off after a few rounds with exit code 9.
class CrashingPlatform : public FakePlatform {
public:
    explicit CrashingPlatform(int fd) : m_fd(fd) {}
    // Exit codes 4 and 9 mark failures; the test passes only if the nested emergencyExit does not
    // reach this shutdown a second time.
    void shutdown() override
    {
        if (write(m_fd, "S", 1) != 1)
            std::_Exit(4);
        if (++m_nShutdowns > 3)
            std::_Exit(9);
        emergencyExit();
    }
    int m_fd;
    int m_nShutdowns = 0;
};

TEST(EmergencyExit, ShutsThePlatformDownOnceAndExitsWithCodeOne)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child closes the read end and the parent the write end, so the read loop ends at end of
    // file once the child is gone. One S means the platform was shut down once, and 1 is the
    // emergency exit's code.
    int nCode = runInChild([&] {
        close(fds[0]);
        disableLogging();
        closeLog();
        GameApp* pApp = new GameApp;
        pApp->setPlatform(new CrashingPlatform(fds[1]));
        emergencyExit();
    });
    close(fds[1]);
    std::string sMarks;
    char c;
    while (read(fds[0], &c, 1) == 1)
        sMarks += c;
    close(fds[0]);
    EXPECT_EQ(nCode, 1);
    EXPECT_EQ(sMarks, "S");
}

// The emergency exit also exits with code 1 with no app at all, or with an app that has no
// platform; closing the log and disabling logging keeps that constructor from opening a log file.
TEST(EmergencyExit, WithoutApplicationOrPlatformJustExits)
{
    EXPECT_EQ(runInChild([] { emergencyExit(); }), 1);
    EXPECT_EQ(runInChild([] {
        closeLog();
        disableLogging();
        new GameApp;
        emergencyExit();
    }),
        1);
}

} // namespace
