// The application's services: forwarders to the platform and the video
// driver, the cursor setting and the pointer of each screen, sample playback
// and panning, minimising, and the window events that go with them; the log.
#include "GameAppTestSupport.h"
#include "fakes/FakeImage.h"

#include "orn2/Exception.h"
#include "orn2/Warnings.h"

#include <filesystem>

namespace {

// Sample whose name appears in the fake audio log lines (as "boom" below) and whose volume is
// fixed at 1, so the tests need no loaded sound data.
class NamedSample : public Sample {
public:
    explicit NamedSample(const char* pszName) { setName(pszName); }
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}
};

// Starts a TestApp on its fake platform, video and audio before each test, then clears the shared
// call log so each test sees only the calls it causes itself.
class AppServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.start();
        m_pLog = m_app.m_pLog;
        m_pLog->clear();
    }

    // Declared before m_app, so it is constructed first and the app writes into this open log
    // instead of opening its own.
    TempLog m_log;
    TestApp m_app;
    FakeCallLogPtr m_pLog;
};

// The channel that playSample returns is the one panned, centred at (255,255): channel 3 when
// asked for, 0 when -1 lets the driver choose. With playback blocked the call returns -1 and no
// panning follows, so the log ends on that playSample call.
TEST_F(AppServices, PlaySamplePansOnlyAChannelThatStarted)
{
    Orn::SmartPtr<Sample> pSample(new NamedSample("boom"));
    EXPECT_EQ(m_app.playSample(pSample, false, 3), 3);
    EXPECT_EQ(m_app.playSample(pSample, true, -1), 0);
    m_app.fakeAudio()->setPlaybackBlocked(true);
    EXPECT_EQ(m_app.playSample(pSample, false, -1), -1);
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "audio.playSample(boom,0,3)", "audio.setChannelPanning(3,255,255)",
            "audio.playSample(boom,1,-1)", "audio.setChannelPanning(0,255,255)", "audio.setPlaybackBlocked(1)",
            "audio.playSample(boom,0,-1)" }));
}

TEST_F(AppServices, ChannelPanSplitsTheVolumeBetweenLeftAndRight)
{
    // Each row is pan, expected left, expected right: left is 255 minus the pan and right is the
    // pan itself, so 100 gives 155 and 100.
    const int cases[][3] = { { 0, 255, 0 }, { 255, 0, 255 }, { 100, 155, 100 } };
    for (const auto& c : cases) {
        // Cleared each round so has() can only match the call made in this round.
        m_pLog->clear();
        m_app.setChannelPan(2, c[0]);
        char szExpected[64];
        std::snprintf(szExpected, sizeof szExpected, "audio.setChannelPanning(2,%d,%d)", c[1], c[2]);
        EXPECT_TRUE(m_pLog->has(szExpected)) << "pan " << c[0];
    }
}

// None of these waits for a frame: each reaches the driver in the same call and in this order;
// stopAllSamples is the channel call with -1, and a null music object is passed on, not refused.
TEST_F(AppServices, StopCallsReachTheDriverAtOnce)
{
    m_app.stopAllSamples();
    m_app.stopChannel(4);
    m_app.stopDriverMusic();
    m_app.playMusicObject(nullptr, true);
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "audio.stopChannel(-1,0)", "audio.stopChannel(4,0)", "audio.stopMusic(0)",
            "audio.playMusic(null,1)" }));
}

// The stored setting records what the video driver managed, not what was asked: once the driver
// refuses, a request for true stores NO and the custom cursor counts as disabled.
TEST_F(AppServices, CustomCursorSettingFollowsWhatTheDriverManaged)
{
    m_app.setCustomCursor(true);
    EXPECT_STREQ(m_app.getConfig("CustomCursor").getBuffer(), "YES");
    m_app.fakeVideo()->m_bCustomCursorWorks = false;
    m_app.setCustomCursor(true);
    EXPECT_STREQ(m_app.getConfig("CustomCursor").getBuffer(), "NO");
    EXPECT_FALSE(m_app.isCustomCursorEnabled());
}

TEST_F(AppServices, AScreenThatSetsItsOwnPointerGivesThePreviousOneBackWhenItLeaves)
{
    Orn::SmartPtr<Image> pArrow(new FakeImage(2, 2, true, Color(0, 0, 0, 255)));
    Orn::SmartPtr<Image> pGlass(new FakeImage(2, 2, true, Color(0, 0, 0, 255)));
    Orn::SmartPtr<Image> pHourglass(new FakeImage(2, 2, true, Color(0, 0, 0, 255)));
    FakeVideoDriver* pVideo = m_app.fakeVideo();
    // Set before any screen is pushed, so the arrow is what the stack falls back to once every
    // screen that set its own pointer has gone.
    m_app.setCursorImage(pArrow);

    // The shelf shows the arrow; a scene over it its glass, also under a
    // menu that sets none of its own.
    RecordingMode* pShelf = new RecordingMode("shelf", m_pLog);
    m_app.pushMode(pShelf);
    RecordingMode* pScene = new RecordingMode("scene", m_pLog);
    m_app.pushMode(pScene);
    m_app.setCursorImage(pGlass);
    RecordingMode* pMenu = new RecordingMode("menu", m_pLog);
    m_app.pushMode(pMenu);
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass.get());
    pMenu->end();
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass.get());

    // A puzzle over the scene with a pointer of its own, ended: the glass
    // again; the scene set aside (suspended) or ended: the arrow.
    RecordingMode* pPuzzle = new RecordingMode("puzzle", m_pLog);
    m_app.pushMode(pPuzzle);
    m_app.setCursorImage(pHourglass);
    EXPECT_EQ(pVideo->m_pCursorImage, pHourglass.get());
    pPuzzle->end();
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass.get());
    // The scene is suspended before removeMode, and its glass leaves the driver with it.
    pScene->setState(GameMode::MS_SUSPENDED);
    m_app.removeMode(pScene);
    EXPECT_EQ(pVideo->m_pCursorImage, pArrow.get());
    // Back on the stack it shows its own again, and takes it along when
    // it ends.
    m_app.pushMode(pScene);
    EXPECT_EQ(pVideo->m_pCursorImage, pGlass.get());
    pScene->end();
    EXPECT_EQ(pVideo->m_pCursorImage, pArrow.get());

    // The driver hears of a pointer only when it changes: a screen that
    // comes and goes over the same pointer leaves the driver's alone.
    m_pLog->clear();
    RecordingMode* pDialog = new RecordingMode("dialog", m_pLog);
    m_app.pushMode(pDialog);
    pDialog->end();
    EXPECT_FALSE(m_pLog->has("video.setCursorImage(image)"));
    pShelf->end();
}

// getMousePosition accepts a null for either coordinate and fills only the other, and both null is
// allowed; the Point overload gives the same position as floats. Key and button state come
// straight from the fake platform, and a joystick it does not know gives an empty name.
TEST_F(AppServices, PlatformAndVideoForwarders)
{
    FakePlatform* pPlatform = m_app.fakePlatform();
    pPlatform->m_nMouseX = 12;
    pPlatform->m_nMouseY = 34;
    int x = 0, y = 0;
    m_app.getMousePosition(&x, nullptr);
    m_app.getMousePosition(nullptr, &y);
    m_app.getMousePosition(nullptr, nullptr);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(m_app.getMousePosition(), Point(12.0f, 34.0f));
    m_app.setMousePosition(5, 6);
    EXPECT_TRUE(m_pLog->has("warpMouse(5,6)"));
    pPlatform->m_keysDown.insert(27);
    EXPECT_TRUE(m_app.isKeyDown(27));
    EXPECT_FALSE(m_app.isMouseButtonDown(1));
    EXPECT_STREQ(m_app.getJoystickName(0).getBuffer(), "");

    // start() set up an 800 by 600 screen; getScreenHeight returns the same height that
    // getScreenSize fills in.
    int w = 0, h = 0;
    m_app.getScreenSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(m_app.getScreenHeight(), 600);
    m_app.setWindowTitle("Case");
    EXPECT_EQ(m_app.fakeVideo()->m_sTitle, "Case");
    m_app.showCursor(true);
    EXPECT_TRUE(m_app.isCursorShown());
}

// No start(): the app has neither platform nor drivers. Forwarders that need one throw
// AssertFailException, while isFullscreen answers false and setFullscreen returns without doing
// anything.
TEST(AppServicesWithoutPlatform, ForwardersThrowInsteadOfCrashing)
{
    TempLog log;
    TestApp app;
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_THROW(app.getMousePosition(nullptr, nullptr), Orn::AssertFailException);
    EXPECT_THROW(app.getScreenWidth(), Orn::AssertFailException);
    EXPECT_THROW(app.stopAllSamples(), Orn::AssertFailException);
    EXPECT_THROW(app.getTicks(), Orn::AssertFailException);
    app.setFullscreen(true); // nothing without a platform
}

// Listener that writes each global event into the shared call log, so its order against driver
// calls can be checked; m_bHandleClose is what onCloseRequest answers, true meaning the request
// was handled.
class EventRecorder : public IGlobalEventListener {
public:
    explicit EventRecorder(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    bool onCloseRequest() override
    {
        m_pLog->add("listener.onCloseRequest()");
        return m_bHandleClose;
    }
    void onFocusGained() override { m_pLog->add("listener.onFocusGained()"); }
    void onVideoModeChanged() override { m_pLog->add("listener.onVideoModeChanged()"); }
    void onVideoModeFailed() override { m_pLog->add("listener.onVideoModeFailed()"); }
    FakeCallLogPtr m_pLog;
    bool m_bHandleClose = false;
};

// Minimising from full screen first switches to a window and reports the mode change, then
// iconifies and reports again, so the log holds two onVideoModeChanged calls. Gaining focus
// afterwards goes back to full screen before any listener hears of the focus.
TEST_F(AppServices, MinimisingLeavesFullScreenAndFocusGainRestoresIt)
{
    m_app.setFullscreen(true);
    ASSERT_TRUE(m_app.isFullscreen());
    m_pLog->clear();
    minimizeApplication();
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "video.setFullscreen(0)", "app.onVideoModeChanged()", "video.iconify()",
            "app.onVideoModeChanged()" }));
    m_pLog->clear();
    EventRecorder listener(m_pLog);
    m_app.addGlobalEventListener(&listener);
    m_app.onFocusGained();
    EXPECT_TRUE(m_app.isFullscreen());
    EXPECT_LT(m_pLog->indexOf("video.setFullscreen(1)"), m_pLog->indexOf("listener.onFocusGained()"));
    m_app.removeGlobalEventListener(&listener);
}

// A driver that refuses the switch gives listeners onVideoModeFailed and never onVideoModeChanged.
TEST_F(AppServices, FullScreenSwitchThatFailsIsReported)
{
    m_app.fakeVideo()->m_bFullscreenSwitchWorks = false;
    EventRecorder listener(m_pLog);
    m_app.addGlobalEventListener(&listener);
    m_app.setFullscreen(true);
    EXPECT_TRUE(m_pLog->has("listener.onVideoModeFailed()"));
    EXPECT_FALSE(m_pLog->has("listener.onVideoModeChanged()"));
    m_app.removeGlobalEventListener(&listener);
}

// A listener that handles the close leaves the exit code at 0. With confirmation on, a request
// while a confirmation is pending asks nothing more: two requests give one confirmQuit, and a
// second comes only after cancelQuitConfirm. With confirmation off the request quits with exit
// code 1.
TEST_F(AppServices, CloseRequestQuitsWithCodeOneUnlessHandledOrConfirmed)
{
    EventRecorder listener(m_pLog);
    m_app.addGlobalEventListener(&listener);
    listener.m_bHandleClose = true;
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.getExitCode(), 0);

    listener.m_bHandleClose = false;
    m_app.setQuitConfirm(true);
    m_app.onCloseRequest();
    m_app.onCloseRequest();
    EXPECT_EQ(m_pLog->count("app.confirmQuit()"), 1);
    m_app.cancelQuitConfirm();
    m_app.onCloseRequest();
    EXPECT_EQ(m_pLog->count("app.confirmQuit()"), 2);

    m_app.setQuitConfirm(false);
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.getExitCode(), 1);
    m_app.removeGlobalEventListener(&listener);
}

// Expected order: A enters and activates; pushing B deactivates A before B enters and activates.
// Removing the suspended B activates A again, and pushing B back deactivates A and activates B
// without a second onEnter. Nothing is closed, so the closed count stays 0.
TEST_F(AppServices, PushedModeIsEnteredOnceAndActivatedOnTop)
{
    RecordingMode* pA = new RecordingMode("A", m_pLog);
    RecordingMode* pB = new RecordingMode("B", m_pLog);
    m_app.pushMode(pA);
    m_app.pushMode(pB);
    pB->setState(GameMode::MS_SUSPENDED);
    m_app.removeMode(pB);
    m_app.pushMode(pB);
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "A.onEnter()", "A.onActivate()", "A.onDeactivate()", "B.onEnter()",
            "B.onActivate()", "A.onActivate()", "A.onDeactivate()", "B.onActivate()" }));
    EXPECT_EQ(m_app.getClosedModeCount(), 0);
    // With two modes on the stack index 2 is past the end and is a fatal error, as is removing a
    // mode that was never pushed; the test deletes that stranger itself.
    EXPECT_THROW(m_app.getMode(2), Orn::FatalErrorException);
    GameMode* pStranger = new RecordingMode("S", m_pLog);
    EXPECT_THROW(m_app.removeMode(pStranger), Orn::FatalErrorException);
    delete pStranger;
}

// C pushed under A is only entered: B stays on top and C sits at index 2. Removing B activates A,
// and removing A then activates C, the first activation C gets.
TEST_F(AppServices, AModePushedBelowIsEnteredAndActivatedOnlyWhenItComesToTheTop)
{
    RecordingMode* pA = new RecordingMode("A", m_pLog);
    RecordingMode* pB = new RecordingMode("B", m_pLog);
    RecordingMode* pC = new RecordingMode("C", m_pLog);
    m_app.pushMode(pA);
    m_app.pushMode(pB);
    m_pLog->clear();
    m_app.pushModeBelow(pC, pA);
    EXPECT_EQ(m_pLog->calls(), (std::vector<std::string> { "C.onEnter()" }));
    EXPECT_EQ(m_app.getTopMode(), pB);
    EXPECT_EQ(m_app.getMode(2), pC);
    pB->setState(GameMode::MS_SUSPENDED);
    m_app.removeMode(pB);
    pA->setState(GameMode::MS_SUSPENDED);
    m_app.removeMode(pA);
    EXPECT_EQ(m_pLog->calls(), (std::vector<std::string> { "C.onEnter()", "A.onActivate()", "C.onActivate()" }));
    // Stack-allocated and never pushed: putting D under a mode that is not on the stack fails an
    // assertion. A and B were removed from the stack, so the test deletes them itself.
    RecordingMode stranger("S", m_pLog), d("D", m_pLog);
    EXPECT_THROW(m_app.pushModeBelow(&d, &stranger), Orn::AssertFailException);
    delete pA;
    delete pB;
}

// The free functions ask whatever services are installed: the fixed ones give the values below,
// and showMessage both hands the message on and writes an "S: Message box" line. With no services
// they answer empty, zero or "Win Unknown", and the message is still logged.
TEST(SystemServices, FreeFunctionsAskTheInstalledServices)
{
    TempLog log;
    FixedSystemServices services;
    setSystemServices(&services);
    EXPECT_STREQ(getEnvironmentVariable("GAME_VAR").getBuffer(), "value");
    EXPECT_STREQ(getEnvironmentVariable("OTHER").getBuffer(), "");
    EXPECT_EQ(getTotalMemoryMB(), 1024);
    EXPECT_EQ(getFreeMemoryMB(), 512);
    EXPECT_STREQ(getOsVersionText().getBuffer(), "Win 6.1 [Test 6.1.0]");
    showMessage("Video", "No video mode 800x600 available");
    EXPECT_EQ(services.m_messages, (std::vector<std::string> { "Video|No video mode 800x600 available" }));
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "S: Message box [Video] No video mode 800x600 available" }));

    setSystemServices(nullptr);
    EXPECT_STREQ(getEnvironmentVariable("GAME_VAR").getBuffer(), "");
    EXPECT_EQ(getTotalMemoryMB(), 0);
    EXPECT_STREQ(getOsVersionText().getBuffer(), "Win Unknown");
    showMessage("A", "still logged");
    EXPECT_EQ(log.lines().back(), "S: Message box [A] still logged");
}

// With the log closed the path reads dummy.log and logPrintf does nothing. Once open, each call
// appends as is, so two calls build one line. One call keeps at most 4095 characters: of 5000 x's
// 4095 remain, so the file holds the 14 characters of "G: part one 2\n" plus 4095.
TEST(Log, AppendsFormattedTextAsItIsWhileOpen)
{
    closeLog();
    EXPECT_STREQ(getLogPath().getBuffer(), "dummy.log");
    logPrintf("dropped %d\n", 1); // no log open: nothing happens
    TempLog log;
    EXPECT_EQ(std::string(getLogPath().getBuffer()), log.path());
    EXPECT_NE(getLogFile(), nullptr);
    logPrintf("G: part ");
    logPrintf("%s %d\n", "one", 2);
    logPrintf("%s", std::string(5000, 'x').c_str());
    std::string sText = log.text();
    EXPECT_EQ(sText.substr(0, 17), "G: part one 2\nxxx");
    EXPECT_EQ(sText.size(), 14u + 4095u);
}

// A report that must be read somewhere learns whether the log got it:
// whole at any length while the log's file can be written, and not with
// no log open or a file that cannot be made.
TEST(Log, TextOfAnyLengthSaysWhetherItReachedTheLog)
{
    // logText returns whether the text was written: false with no log open, true for all 5001
    // characters, which a single logPrintf would cut at 4095.
    closeLog();
    EXPECT_FALSE(logText("dropped\n"));
    TempLog log;
    const std::string sLong = std::string(5000, 'x') + "\n";
    EXPECT_TRUE(logText(sLong.c_str()));
    EXPECT_EQ(log.text(), sLong);
    // Opening a log inside a folder that does not exist does not create the folder, and logText
    // then reports false.
    openLog((log.path() + ".missing/test.log").c_str());
    EXPECT_FALSE(logText("lost\n"));
    EXPECT_FALSE(std::filesystem::exists(log.path() + ".missing"));
}

// The foundation's warning sink is installed only while a log is open, and each warning becomes
// one line prefixed "G: WARNING: "; closing the TempLog removes the sink again.
TEST(Log, FoundationWarningsAreLinesOfTheOpenLog)
{
    closeLog();
    Orn::warn("dropped"); // no log open: no sink either
    EXPECT_EQ(Orn::getWarningSink(), nullptr);
    {
        TempLog log;
        Orn::warn("Hash::persistFrom : reading old format version 1");
        EXPECT_EQ(log.lines(),
            (std::vector<std::string> { "G: WARNING: Hash::persistFrom : reading old format version 1" }));
    }
    EXPECT_EQ(Orn::getWarningSink(), nullptr);
}

// Runs in a child process so disabling logging reaches no other test. After disableLogging the
// open log still takes text, but openLog does nothing, so the path stays the TempLog's; std::_Exit
// reports 0 for that and 5 otherwise.
TEST(Log, DisabledLoggingOpensNothingButKeepsAnOpenLog)
{
    TempLog log;
    int nCode = runInChild([&] {
        disableLogging();
        logPrintf("kept\n");
        openLog("/tmp/never-opened.log");
        std::_Exit(getLogPath() == log.path().c_str() ? 0 : 5);
    });
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "kept" }));
}

} // namespace
