// The main loop on the fake clock: sleeping to the frame's start, the step
// policies, the unclamped sound step, the skip flag, the update walk over the
// mode stack, modal runs, and run's start and end (a terminate request's
// end too).
#include "GameAppTestSupport.h"

#include "orn2/Exception.h"

namespace {

// Logs each update with its name and step, so the order of application-level and mode-level
// targets shows in the shared log.
class RecordingUpdateTarget : public IUpdateTarget {
public:
    RecordingUpdateTarget(const char* pszName, FakeCallLogPtr pLog) : m_sName(pszName), m_pLog(pLog) {}
    void update(float dt) override { m_pLog->add("%s.update(%g)", m_sName.c_str(), dt); }
    std::string m_sName;
    FakeCallLogPtr m_pLog;
};

// Starts the application on the fake clock. frame() reads m_nPrevious and m_nNext and moves them
// on; they begin 16 ms apart.
class MainLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.start();
        m_pLog = m_app.m_pLog;
        m_nPrevious = m_app.getTicks();
        // A 16 ms interval, which gives the 0.016 steps the tests expect.
        m_nNext = m_nPrevious + 16;
    }
    // Live and drawn by default, so the mode is both updated and drawn.
    RecordingMode* push(const char* pszName, int nFlags = GameMode::MF_LIVE | GameMode::MF_DRAWN)
    {
        RecordingMode* pMode = new RecordingMode(pszName, m_pLog);
        pMode->setFlags(nFlags);
        m_app.pushMode(pMode);
        return pMode;
    }
    // false means an ordinary frame and not one of a modal run.
    void frame() { m_app.frame(&m_nPrevious, &m_nNext, false); }
    // The fake platform's tick counter. Raising it during a frame makes the next frame start late.
    int& ticks() { return m_app.fakePlatform()->m_nTicks; }

    TempLog m_log;
    TestApp m_app;
    FakeCallLogPtr m_pLog;
    int m_nPrevious = 0;
    int m_nNext = 0;
};

// The frame sleeps 16 ms to reach its start. It then updates the mode, runs postUpdate, sound,
// events and drawing in that order, and moves both times on by 16.
TEST_F(MainLoop, FrameSleepsToItsStartThenUpdatesSoundEventsAndDrawsInOrder)
{
    push("A");
    m_pLog->clear();
    frame();
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "delay(16)", "A.update(0.016)", "app.postUpdate(0.016)", "audio.update(0.016)",
            "processEvents()", "video.drawFrame()" }));
    EXPECT_EQ(m_nPrevious, 16);
    EXPECT_EQ(m_nNext, 32);
    EXPECT_EQ(m_app.getFrameCount(), 1);
}

// After a 30 ms update the next frame is late, so it does not sleep and its step is 0.03. The
// frame after that sleeps a full 16 ms, because the schedule restarts from the late frame instead
// of catching up.
TEST_F(MainLoop, LateFrameDoesNotSleepAndTheNextSleepsAFullIntervalFromIt)
{
    RecordingMode* pMode = push("A");
    frame();
    // This frame's update takes 30 ms.
    bool bSlow = true;
    pMode->m_fnOnUpdate = [&] {
        if (bSlow)
            ticks() += 30;
        bSlow = false;
    };
    frame();
    m_pLog->clear();
    frame();
    frame();
    // Of the two logged frames, only the second sleeps. Its delay follows the first frame's five
    // calls (update, postUpdate, sound, events, draw), so it sits at index 5.
    EXPECT_EQ(m_pLog->count("delay"), 1);
    EXPECT_EQ(m_pLog->calls()[0], "A.update(0.03)");
    EXPECT_EQ(m_pLog->indexOf("delay(16)"), 5);
}

// One step-policy case: its name, the policy given to setTimeStep, and the first call expected
// from the long frame.
struct StepCase {
    const char* pszName;
    int nPolicy;
    const char* pszModeUpdate; // null: no update in the long frame
};

// With a 0.05 maximum and a 200 ms frame, clamp updates the mode with 0.05, skip leaves the update
// out, and policy 0 keeps 0.2. Sound always gets the full 0.2, and events and drawing still run.
TEST_F(MainLoop, LongFrameFollowsThePolicyWhileSoundGetsTheWholeStep)
{
    const StepCase cases[] = {
        { "clamp", GameApp::TSP_CLAMP, "A.update(0.05)" },
        { "skip", GameApp::TSP_SKIP, nullptr },
        { "keep", 0, "A.update(0.2)" },
    };
    RecordingMode* pMode = push("A");
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_app.setTimeStep(0.05f, c.nPolicy);
        frame();
        ticks() += 200; // the next frame starts 200 ms after this one
        m_pLog->clear();
        frame();
        // The long frame is late, so it does not sleep and the mode's update is its first call.
        if (c.pszModeUpdate)
            EXPECT_EQ(m_pLog->calls()[0], c.pszModeUpdate);
        else
            EXPECT_EQ(m_pLog->count("A.update"), 0);
        EXPECT_TRUE(m_pLog->has("audio.update(0.2)"));
        EXPECT_TRUE(m_pLog->has("processEvents()"));
        EXPECT_TRUE(m_pLog->has("video.drawFrame()"));
    }
    // Only the skip case's long frame leaves the mode without a step.
    EXPECT_GE(pMode->m_steps.size(), 4u);
}

// The game's clock counts the steps the modes got, not the wall clock's
// time: a long frame adds only its clamped step, a skipped update and a
// frame without modes add nothing.
TEST_F(MainLoop, TheGameClockAddsTheStepsTheModesWereUpdatedWith)
{
    m_app.setTimeStep(0.05f, GameApp::TSP_CLAMP);
    frame();
    EXPECT_EQ(m_app.getGameTime(), 0.0) << "no mode on the stack";
    push("A");
    frame();
    EXPECT_NEAR(m_app.getGameTime(), 0.016, 1e-6);
    ticks() += 200;
    frame();
    // 0.016 from the first updated frame plus the clamped 0.05.
    EXPECT_NEAR(m_app.getGameTime(), 0.066, 1e-6) << "clamped to 0.05";
    m_app.skipNextUpdate(true);
    frame();
    EXPECT_NEAR(m_app.getGameTime(), 0.066, 1e-6) << "no update";
    m_app.setTimeStep(0.05f, GameApp::TSP_SKIP);
    ticks() += 200;
    frame();
    EXPECT_NEAR(m_app.getGameTime(), 0.066, 1e-6) << "a long step skipped";
    m_app.setTimeStep(0.05f, 0);
    ticks() += 200;
    frame();
    // 0.066 plus the whole 0.2 step.
    EXPECT_NEAR(m_app.getGameTime(), 0.266, 1e-6) << "a long step kept";
    // A modal run's nested frames count as well.
    int nPrevious = m_app.getTicks(), nNext = nPrevious + 16;
    m_app.frame(&nPrevious, &nNext, true);
    // 0.266 plus the nested frame's 0.016.
    EXPECT_NEAR(m_app.getGameTime(), 0.282, 1e-6);
}

// A step equal to the maximum counts as within it, so even the skip policy updates with 0.016.
TEST_F(MainLoop, StepOfExactlyTheMaximumIsNotClamped)
{
    push("A");
    m_app.setTimeStep(0.016f, GameApp::TSP_SKIP);
    m_pLog->clear();
    frame();
    EXPECT_TRUE(m_pLog->has("A.update(0.016)"));
}

TEST_F(MainLoop, SkipFlagSuppressesExactlyOneUpdate)
{
    push("A");
    m_app.skipNextUpdate(true);
    m_pLog->clear();
    frame();
    EXPECT_EQ(m_pLog->count("A.update"), 0);
    EXPECT_EQ(m_pLog->count("app.postUpdate"), 0);
    // Sound and drawing still run. Only the mode update and postUpdate are dropped.
    EXPECT_TRUE(m_pLog->has("audio.update(0.016)"));
    EXPECT_TRUE(m_pLog->has("video.drawFrame()"));
    frame();
    EXPECT_EQ(m_pLog->count("A.update"), 1);

    // Cleared at the end of a frame even when no update could run.
    while (m_app.getModeCount() > 0) {
        // Each end takes the top mode off the count, so the loop stops once the stack is empty.
        static_cast<RecordingMode*>(m_app.getTopMode())->end();
    }
    m_app.skipNextUpdate(true);
    // There is no mode to skip in this frame, yet the flag is cleared, so B's first frame updates.
    frame();
    push("B");
    m_pLog->clear();
    frame();
    EXPECT_EQ(m_pLog->count("B.update"), 1);
}

// With no modes, neither the application's update targets nor postUpdate run, and nothing is
// drawn. Sleep, sound and events still happen.
TEST_F(MainLoop, EmptyStackPumpsEventsAndSoundButNeitherUpdatesNorDraws)
{
    RecordingUpdateTarget target("appTarget", m_pLog);
    m_app.addUpdateTarget(&target);
    m_pLog->clear();
    frame();
    EXPECT_EQ(m_pLog->calls(), (std::vector<std::string> { "delay(16)", "audio.update(0.016)", "processEvents()" }));
    m_app.removeUpdateTarget(&target);
}

TEST_F(MainLoop, DrawingCanBeSwitchedOff)
{
    push("A");
    m_app.setDrawEnabled(false);
    m_pLog->clear();
    frame();
    EXPECT_FALSE(m_pLog->has("video.drawFrame()"));
}

// With audio init failing, the driver gets no sound updates, while modes are still updated.
TEST(MainLoopSilent, SilentDriverGetsNoSoundUpdates)
{
    TempLog log;
    TestApp app;
    app.m_bAudioInitResult = false;
    app.start();
    app.pushMode(new RecordingMode("A", app.m_pLog));
    int nPrevious = 0, nNext = 16;
    app.frame(&nPrevious, &nNext, false);
    EXPECT_EQ(app.m_pLog->count("audio.update"), 0);
    EXPECT_EQ(app.m_pLog->count("A.update"), 1);
}

// The walk runs the application's targets first, then the top mode's own targets and update. It
// then goes down while each mode lets updates through. M is not live, so it is skipped and the
// walk goes on. B is live without update-through, so it is the last one updated and Z is never
// reached. postUpdate comes last.
TEST_F(MainLoop, UpdateWalksFromTheTopWhileModesLetUpdatesThrough)
{
    const int kLive = GameMode::MF_LIVE | GameMode::MF_DRAWN;
    const int kThrough = GameMode::MF_UPDATE_THROUGH;
    push("Z", kLive);
    push("B", kLive);
    push("M", GameMode::MF_DRAWN | kThrough); // not live: skipped, walk goes on
    RecordingMode* pTop = push("T", kLive | kThrough);
    RecordingUpdateTarget appTarget("appTarget", m_pLog);
    RecordingUpdateTarget modeTarget("modeTarget", m_pLog);
    m_app.addUpdateTarget(&appTarget);
    pTop->addUpdateTarget(&modeTarget);
    m_pLog->clear();

    m_app.update(0.25f);
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "appTarget.update(0.25)", "modeTarget.update(0.25)", "T.update(0.25)",
            "B.update(0.25)", "app.postUpdate(0.25)" }));

    // The first mode without update-through ends the walk, live or not.
    m_app.getMode(1)->setFlags(GameMode::MF_DRAWN);
    m_pLog->clear();
    m_app.update(0.25f);
    // Index 1 counts from the bottom and is B. With neither live nor update-through, B is not
    // updated and the walk stops there.
    EXPECT_EQ(m_pLog->count("B.update"), 0);
    EXPECT_EQ(m_pLog->count("T.update"), 1);
    m_app.removeUpdateTarget(&appTarget);
}

// runModal, called from B's update, runs nested frames until D ends during its second update. D
// stays on the closed list until the outer frame finishes, and its deletion is the last call of
// that frame.
TEST_F(MainLoop, ModeEndedInNestedFramesLivesUntilTheOutermostFrameEnds)
{
    RecordingMode* pBase = push("B");
    RecordingMode* pDialog = new RecordingMode("D", m_pLog);
    pDialog->m_fnOnUpdate = [&] {
        if (pDialog->m_steps.size() == 2)
            pDialog->end();
    };
    bool bOpened = false;
    pBase->m_fnOnUpdate = [&] {
        if (bOpened)
            return;
        bOpened = true;
        m_app.runModal(pDialog);
        EXPECT_EQ(m_app.getClosedModeCount(), 1);
        EXPECT_EQ(m_pLog->count("D.deleted()"), 0);
    };
    m_pLog->clear();
    frame();
    const std::vector<std::string>& calls = m_pLog->calls();
    EXPECT_EQ(m_pLog->count("D.update"), 2);
    EXPECT_EQ(m_pLog->count("B.update"), 1); // the modal dialog lets no update through
    EXPECT_EQ(calls.back(), "D.deleted()");
    EXPECT_EQ(m_app.getClosedModeCount(), 0);
    EXPECT_EQ(m_app.getFrameCount(), 3); // nested frames count too
    EXPECT_EQ(m_app.getTopMode(), pBase);
}

TEST_F(MainLoop, ModalRunMakesTheModeLiveDrawnAndSeeThrough)
{
    push("B");
    RecordingMode* pDialog = new RecordingMode("D", m_pLog);
    pDialog->setFlags(GameMode::MF_LIVE | GameMode::MF_UPDATE_THROUGH | GameMode::MF_INPUT_THROUGH);
    pDialog->m_fnOnUpdate = [&] {
        // runModal sets the flags itself, so during the run they read 0x7 whatever the dialog had
        // before, and the dialog at index 1 is the lowest drawn mode.
        EXPECT_EQ(pDialog->getFlags(), 0x7);
        EXPECT_EQ(m_app.getLowestDrawnMode(), 1);
        pDialog->end();
    };
    m_app.runModal(pDialog);
    // After the run the dialog is off the stack, but only the next ordinary frame deletes it.
    EXPECT_EQ(m_app.getModeCount(), 1);
    frame();
    EXPECT_TRUE(m_pLog->has("D.deleted()"));
}

TEST_F(MainLoop, LowestDrawnModeIsTheFirstOpaqueFromTheTop)
{
    // -1 stands for an empty stack.
    EXPECT_EQ(m_app.getLowestDrawnMode(), -1);
    push("A");
    EXPECT_EQ(m_app.getLowestDrawnMode(), 0);
    push("B", GameMode::MF_LIVE | GameMode::MF_SEE_THROUGH);
    push("C", GameMode::MF_SEE_THROUGH);
    EXPECT_EQ(m_app.getLowestDrawnMode(), 2);
    m_app.getMode(2)->setFlags(GameMode::MF_SEE_THROUGH);
    EXPECT_EQ(m_app.getLowestDrawnMode(), 2);
}

// Warnings queued before a frame are all taken by its end, leaving none.
TEST_F(MainLoop, PendingWarningsAreTakenAtTheEndOfTheFrame)
{
    m_app.addPendingWarning("A");
    m_app.addPendingWarning("B");
    frame();
    EXPECT_EQ(m_app.getPendingWarningCount(), 0);
}

// Records onExit, so the exit order shows in the shared log.
class ListenerRecorder : public IGlobalEventListener {
public:
    explicit ListenerRecorder(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    void onExit() override { m_pLog->add("listener.onExit()"); }
    FakeCallLogPtr m_pLog;
};

// run stops after the frame whose update called quit(7) and returns that code. It then calls
// onExit on the application, the listener and the mode in that order, and presents an opaque black
// screen.
TEST(MainLoopRun, RunsFramesUntilQuitThenExitsWithTheCodeOnABlackScreen)
{
    TempLog log;
    TestApp app;
    FakeCallLogPtr pLog = app.m_pLog;
    ListenerRecorder listener(pLog);
    app.addGlobalEventListener(&listener);
    app.m_fnAfterStartup = [&] {
        RecordingMode* pMode = new RecordingMode("A", pLog);
        pMode->m_fnOnUpdate = [&app, pMode] {
            if (pMode->m_steps.size() == 3)
                app.quit(7);
        };
        app.pushMode(pMode);
    };

    EXPECT_EQ(app.run(), 7);
    EXPECT_EQ(app.getFrameCount(), 3);
    // The last five logged calls form the exit sequence.
    std::vector<std::string> tail(pLog->calls().end() - 5, pLog->calls().end());
    EXPECT_EQ(tail,
        (std::vector<std::string> { "app.onExit()", "listener.onExit()", "A.onExit()", "video.clear(0,0,0,255)",
            "video.present()" }));
    // Configured full screen, running windowed: reported once at the start.
    EXPECT_EQ(pLog->count("app.onVideoModeFailed()"), 1);
    EXPECT_LT(pLog->indexOf("app.onVideoModeFailed()"), pLog->indexOf("A.update"));
    // The configuration is rewritten to the windowed mode the application actually runs in.
    EXPECT_STREQ(app.getConfig("Fullscreen").getBuffer(), "FALSE");
    EXPECT_STREQ(app.getConfig("SoundVolume").getBuffer(), "255");
    app.removeGlobalEventListener(&listener);
}

// A quit in the startup hook ends run before any frame, so not even events are pumped.
TEST(MainLoopRun, QuitBeforeTheFirstFrameRunsNoFrame)
{
    TempLog log;
    TestApp app;
    app.m_fnAfterStartup = [&] { app.quit(3); };
    EXPECT_EQ(app.run(), 3);
    EXPECT_EQ(app.getFrameCount(), 0);
    EXPECT_FALSE(app.m_pLog->has("processEvents()"));
}

// onTerminateRequest ends the run with 0, even with quit confirmation on and a listener that would
// hold a close request. Neither the listener nor the confirmation is asked, but the exit callbacks
// still run.
TEST(MainLoopRun, ATerminateRequestEndsTheRunWithZeroAsksNobodyAndExitsAsAfterAQuit)
{
    TempLog log;
    TestApp app;
    FakeCallLogPtr pLog = app.m_pLog;
    // A listener that would hold a close request, and the question on.
    class HoldingListener : public ListenerRecorder {
    public:
        using ListenerRecorder::ListenerRecorder;
        bool onCloseRequest() override
        {
            m_pLog->add("listener.onCloseRequest()");
            return true;
        }
    } listener(pLog);
    app.addGlobalEventListener(&listener);
    app.m_fnAfterStartup = [&] {
        app.setQuitConfirm(true);
        RecordingMode* pMode = new RecordingMode("A", pLog);
        pMode->m_fnOnUpdate = [&app, pMode] {
            if (pMode->m_steps.size() == 2)
                app.onTerminateRequest();
        };
        app.pushMode(pMode);
    };

    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.getFrameCount(), 2);
    EXPECT_FALSE(pLog->has("listener.onCloseRequest()"));
    EXPECT_FALSE(pLog->has("app.confirmQuit()"));
    EXPECT_TRUE(pLog->has("listener.onExit()"));
    EXPECT_TRUE(pLog->has("A.onExit()"));
    app.removeGlobalEventListener(&listener);
}

// A terminate request inside a modal run ends the run after the update that made it. The dialog is
// never ended and stays on top.
TEST_F(MainLoop, AQuitEndsAModalRunAtOnce)
{
    push("B");
    RecordingMode* pDialog = new RecordingMode("D", m_pLog);
    pDialog->m_fnOnUpdate = [&] {
        if (pDialog->m_steps.size() == 2)
            m_app.onTerminateRequest();
    };
    m_app.runModal(pDialog);
    EXPECT_EQ(pDialog->m_steps.size(), 2u);
    EXPECT_EQ(m_app.getTopMode(), pDialog);
}

// run asserts that a platform has been set. The failure is thrown as Orn::AssertFailException,
// whose message names the failed condition.
TEST(MainLoopRun, RunWithoutAPlatformIsAnAssertion)
{
    TempLog log;
    GameApp app;
    try {
        app.run();
        // Reached only if run returns without throwing.
        FAIL() << "run without a platform";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : getPlatform() != NULL");
    }
}

} // namespace
