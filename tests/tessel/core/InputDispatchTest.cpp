// Input and window events scripted on the fake platform and played by its
// event pump, through the application's handlers into the mode stack, the
// modes' controls, handlers and the modes themselves.
#include "GameAppTestSupport.h"

#include "fakes/FakeImageEnv.h"
#include "tessel/graphics/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Calls;

const int kLeft = 1;
const int kRight = 4;
const int kEnter = 13;
const int kAltLeft = 0x100;

// An application that also records what nobody took.
class InputApp : public TestApp {
public:
    bool onUnhandledKeyDown(int nKey, int) override
    {
        m_pLog->add("app.unhandledKeyDown(%d)", nKey);
        return m_bUnhandledAnswer;
    }
    void onUnhandledKeyUp(int nKey, int) override { m_pLog->add("app.unhandledKeyUp(%d)", nKey); }
    bool m_bUnhandledAnswer = false;
};

// Records every input call under its name; answers with m_bConsume and runs
// m_fnOnPress on a key or button press.
class Handler : public IInputHandler {
public:
    Handler(const char* pszName, FakeCallLogPtr pLog) : m_sName(pszName), m_pLog(pLog) {}
    bool onKeyDown(int nKey, int) override { return press("keyDown", nKey); }
    bool onKeyUp(int nKey, int) override { return record("keyUp", nKey); }
    bool onChar(int nChar) override { return record("char", nChar); }
    bool onMouseMove(int x, int) override { return record("move", x); }
    bool onMouseDown(int nButton, int, int) override { return press("down", nButton); }
    bool onMouseUp(int nButton, int, int) override { return record("up", nButton); }

    bool record(const char* pszWhat, int n)
    {
        m_pLog->add("%s.%s(%d)", m_sName.c_str(), pszWhat, n);
        return m_bConsume;
    }
    bool press(const char* pszWhat, int n)
    {
        bool bConsume = record(pszWhat, n);
        if (m_fnOnPress)
            m_fnOnPress();
        return bConsume;
    }

    std::string m_sName;
    FakeCallLogPtr m_pLog;
    bool m_bConsume = false;
    std::function<void()> m_fnOnPress;
};

// A screen that records its input and window events; m_fnPasses answers
// passesPointerAt.
class InputMode : public GameMode {
public:
    InputMode(const char* pszName, FakeCallLogPtr pLog, int nFlags) : m_input(pszName, pLog) { setFlags(nFlags); }
    bool passesPointerAt(int x, int y) override { return m_fnPasses && m_fnPasses(x, y); }
    bool onKeyDown(int nKey, int nMods) override { return m_input.onKeyDown(nKey, nMods); }
    bool onKeyUp(int nKey, int nMods) override { return m_input.onKeyUp(nKey, nMods); }
    bool onChar(int nChar) override { return m_input.onChar(nChar); }
    bool onMouseMove(int x, int y) override { return m_input.onMouseMove(x, y); }
    bool onMouseDown(int nButton, int x, int y) override { return m_input.onMouseDown(nButton, x, y); }
    bool onMouseUp(int nButton, int x, int y) override { return m_input.onMouseUp(nButton, x, y); }
    bool onCloseRequest() override
    {
        m_input.record("closeRequest", 0);
        return m_bHandleClose;
    }
    void onFocusGained() override { m_input.record("focusGained", 0); }

    Handler m_input;
    bool m_bHandleClose = false;
    std::function<bool(int, int)> m_fnPasses;
};

// A control that records its hooks; its presses and keys are consumed when
// m_bConsume is set.
class HookedControl : public Sprite {
public:
    HookedControl(const char* pszName, FakeCallLogPtr pLog, int x, int y)
        : Sprite(FakeImageEnv::solid(10, 10, Color(255, 0, 0, 255)), x, y, 0),
          m_input(pszName, pLog)
    {
    }
    void onMouseEnter() override { m_input.record("enter", 0); }
    void onMouseLeave() override { m_input.record("leave", 0); }
    void onFocusGained() override { m_input.record("focus", 0); }
    void onFocusLost() override { m_input.record("blur", 0); }
    bool onMouseDown(int nButton) override { return m_input.onMouseDown(nButton, 0, 0); }
    bool onMouseUp(int nButton) override { return m_input.onMouseUp(nButton, 0, 0); }
    bool onKeyDown(int nKey, int nMods) override { return m_input.onKeyDown(nKey, nMods); }
    bool onKeyUp(int nKey, int nMods) override { return m_input.onKeyUp(nKey, nMods); }
    bool onChar(int nChar) override { return m_input.onChar(nChar); }

    Handler m_input;
};

class GlobalListener : public IGlobalEventListener {
public:
    GlobalListener(const char* pszName, FakeCallLogPtr pLog) : m_sName(pszName), m_pLog(pLog) {}
    bool onCloseRequest() override
    {
        m_pLog->add("%s.closeRequest(0)", m_sName.c_str());
        return m_bHandleClose;
    }
    std::string m_sName;
    FakeCallLogPtr m_pLog;
    bool m_bHandleClose = false;
};

class InputDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.start();
        m_pLog = m_app.m_pLog;
        m_nPrevious = m_app.getTicks();
        m_nNext = m_nPrevious;
        // Away from every control until a test moves it.
        platform().m_nMouseX = 400;
        platform().m_nMouseY = 5;
    }
    void TearDown() override { m_app.removeInputHandler(&m_appHandler); }

    InputMode* push(const char* pszName, int nFlags = GameMode::MF_LIVE | GameMode::MF_DRAWN)
    {
        InputMode* pMode = new InputMode(pszName, m_pLog, nFlags);
        m_app.pushMode(pMode);
        return pMode;
    }
    Orn::SmartPtr<HookedControl> control(InputMode* pMode, const char* pszName, int x, int y)
    {
        Orn::SmartPtr<HookedControl> p(new HookedControl(pszName, m_pLog, x, y));
        pMode->addControl(p);
        return p;
    }
    FakePlatform& platform() { return *m_app.fakePlatform(); }

    // What a real platform does for each event, queued for the next pump.
    void move(int x, int y)
    {
        platform().queueEvent([this, x, y] {
            platform().m_nMouseX = x;
            platform().m_nMouseY = y;
            m_app.mouseMove(x, y, true);
        });
    }
    void press(int nButton)
    {
        queue([=] { m_app.mouseDown(nButton, mouseX(), mouseY()); });
    }
    void release(int nButton)
    {
        queue([=] { m_app.mouseUp(nButton, mouseX(), mouseY()); });
    }
    void key(int nKey, int nMods = 0)
    {
        queue([=] {
            if (!m_app.keyDown(nKey, nMods))
                m_app.charTyped(nKey);
        });
    }
    void keyRelease(int nKey)
    {
        queue([=] { m_app.keyUp(nKey, 0); });
    }
    void queue(std::function<void()> fn) { platform().queueEvent(std::move(fn)); }
    int mouseX() { return platform().m_nMouseX; }
    int mouseY() { return platform().m_nMouseY; }

    // One frame pumps everything queued; returns the input calls made
    // (driver and update entries left out).
    Calls frame()
    {
        m_pLog->clear();
        m_app.frame(&m_nPrevious, &m_nNext, false);
        Calls out;
        for (const std::string& s : m_pLog->calls()) {
            if (s.compare(0, 6, "video.") != 0 && s.compare(0, 6, "audio.") != 0 && s != "processEvents()"
                && s.compare(0, 5, "delay") != 0 && s.compare(0, 14, "app.postUpdate") != 0)
                out.push_back(s);
        }
        return out;
    }

    TempLog m_log;
    InputApp m_app;
    FakeCallLogPtr m_pLog;
    Handler m_appHandler { "app", nullptr };
    int m_nPrevious = 0;
    int m_nNext = 0;
};

TEST_F(InputDispatch, ReleaseOfThePressThatOpenedADialogReachesNoOne)
{
    m_appHandler.m_pLog = m_pLog;
    m_app.addInputHandler(&m_appHandler);
    InputMode* pScene = push("scene");
    Orn::SmartPtr<HookedControl> pButton = control(pScene, "button", 0, 0);
    pButton->m_input.m_bConsume = true;
    pButton->m_input.m_fnOnPress = [&] { push("dialog"); };
    move(5, 5);
    press(kLeft);
    release(kLeft);
    // The push re-sends the pointer position: the application's handlers
    // hear it too.
    EXPECT_EQ(frame(),
        (Calls { "app.move(5)", "button.enter(0)", "scene.move(5)", "app.down(1)", "button.down(1)", "app.move(5)" }));
    ASSERT_EQ(m_app.getModeCount(), 2);

    // The next press reaches the dialog and so does its release.
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "app.down(1)", "dialog.down(1)", "app.up(1)", "dialog.up(1)" }));

    // Keys alike: a key that opens a screen leaves its release unheard, and
    // no hook reports it as unhandled.
    InputMode* pDialog = static_cast<InputMode*>(m_app.getTopMode());
    pDialog->m_input.m_bConsume = true;
    pDialog->m_input.m_fnOnPress = [&] { push("menu"); };
    key('m');
    keyRelease('m');
    EXPECT_EQ(frame(), (Calls { "app.keyDown(109)", "dialog.keyDown(109)", "app.move(5)" }));
}

TEST_F(InputDispatch, AltEnterTogglesFullScreenAndNeverReachesTheFocus)
{
    m_appHandler.m_pLog = m_pLog;
    m_app.addInputHandler(&m_appHandler);
    InputMode* pMode = push("form");
    Orn::SmartPtr<HookedControl> pField = control(pMode, "field", 0, 0);
    pMode->setFocus(pField);
    key(kEnter, kAltLeft);
    m_pLog->clear();
    frame();
    EXPECT_TRUE(m_app.isFullscreen());
    EXPECT_EQ(m_pLog->count("field.keyDown"), 0);
    EXPECT_EQ(m_pLog->count("app.keyDown"), 0);
    EXPECT_TRUE(m_pLog->has("app.onVideoModeChanged()"));
    key(kEnter, 0x200); // right Alt toggles back
    frame();
    EXPECT_FALSE(m_app.isFullscreen());

    // Enter alone is an ordinary key, typed into the focused field.
    pField->m_input.m_bConsume = true;
    key(kEnter);
    EXPECT_EQ(frame(), (Calls { "app.keyDown(13)", "field.keyDown(13)" }));
    pField->m_input.m_bConsume = false;
    key('x');
    EXPECT_EQ(frame(),
        (Calls { "app.keyDown(120)", "field.keyDown(120)", "form.keyDown(120)", "app.unhandledKeyDown(120)",
            "app.char(120)", "field.char(120)", "form.char(120)" }));
}

TEST_F(InputDispatch, HoverFollowsThePointerAndPushesAndFocusFollowsPresses)
{
    InputMode* pMode = push("scene");
    Orn::SmartPtr<HookedControl> pA = control(pMode, "a", 0, 0);
    Orn::SmartPtr<HookedControl> pB = control(pMode, "b", 20, 0);
    move(5, 5);
    move(25, 5);
    EXPECT_EQ(frame(), (Calls { "a.enter(0)", "scene.move(5)", "a.leave(0)", "b.enter(0)", "scene.move(25)" }));
    EXPECT_EQ(pMode->getHover(), pB);

    // A control with the focus hears keys and both controls hear a release.
    pMode->setFocus(pA);
    press(kLeft);
    release(kLeft);
    keyRelease('k');
    EXPECT_EQ(frame(),
        (Calls { "b.down(1)", "scene.down(1)", "b.up(1)", "a.up(1)", "scene.up(1)", "a.keyUp(107)", "scene.keyUp(107)",
            "app.unhandledKeyUp(107)" }));

    // A press beside every control takes the focus away.
    move(15, 5);
    press(kLeft);
    EXPECT_EQ(frame(), (Calls { "b.leave(0)", "scene.move(15)", "a.blur(0)", "scene.down(1)" }));
    EXPECT_TRUE(pMode->getFocus().isNull());

    // A screen pushed under the pointer finds its hover without a move, and
    // so does the screen it uncovers; neither hears a re-sent position.
    platform().m_nMouseX = 25;
    m_pLog->clear();
    InputMode* pTop = push("top", GameMode::MF_LIVE | GameMode::MF_DRAWN | GameMode::MF_INPUT_THROUGH);
    EXPECT_EQ(m_pLog->calls(), (Calls { "b.enter(0)" }));
    EXPECT_EQ(pMode->getHover(), pB);
    Orn::SmartPtr<HookedControl> pC = control(pTop, "c", 20, 0);
    m_pLog->clear();
    pTop->setState(GameMode::MS_SUSPENDED);
    m_app.removeMode(pTop);
    EXPECT_EQ(m_pLog->calls(), (Calls {}));
    platform().m_nMouseX = 5;
    m_app.pushMode(pTop);
    EXPECT_EQ(m_pLog->calls(), (Calls { "c.leave(0)", "b.leave(0)", "a.enter(0)" }));
}

TEST_F(InputDispatch, TheReleaseOfAPressTheModeTookReachesItWhateverControlsTakeTheRelease)
{
    // A drag held by the screen and let go over a control that takes every
    // release (a toggle button): it hears the release, and so does the
    // screen that holds the drag.
    InputMode* pMode = push("scene");
    pMode->m_input.m_bConsume = true;
    Orn::SmartPtr<HookedControl> pToggle = control(pMode, "toggle", 20, 0);
    pToggle->m_input.m_bConsume = true;
    move(100, 5);
    press(kLeft);
    move(25, 5);
    release(kLeft);
    EXPECT_EQ(frame(),
        (Calls { "scene.move(100)", "scene.down(1)", "toggle.enter(0)", "scene.move(25)", "toggle.up(1)",
            "scene.up(1)" }));

    // A press the control took ends with the control: the screen does not
    // hear its release.
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "toggle.down(1)", "toggle.up(1)" }));
}

TEST_F(InputDispatch, AScreenThatLeavesAPointBelowIsPassedOverThereUntilItHoldsAPress)
{
    // A screen stacked over the chrome it is played in takes every press,
    // release and move, but leaves the chrome's button to the chrome.
    InputMode* pChrome = push("chrome");
    Orn::SmartPtr<HookedControl> pButton = control(pChrome, "button", 0, 0);
    pButton->m_input.m_bConsume = true;
    InputMode* pPuzzle = push("puzzle", GameMode::MF_LIVE | GameMode::MF_DRAWN | GameMode::MF_INPUT_THROUGH);
    pPuzzle->m_input.m_bConsume = true;
    pPuzzle->m_fnPasses = [](int x, int) { return x < 10; };
    move(5, 5);
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "button.enter(0)", "chrome.move(5)", "button.down(1)", "button.up(1)" }));

    // A press the puzzle took beside the button holds it: the drag's moves
    // and release over the button are the puzzle's.
    move(50, 5);
    press(kLeft);
    move(5, 5);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "puzzle.move(50)", "puzzle.down(1)", "puzzle.move(5)", "puzzle.up(1)" }));

    // Released, it leaves the button's point again.
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "button.down(1)", "button.up(1)" }));

    // Only a screen that lets input through is passed over.
    pPuzzle->removeFlags(GameMode::MF_INPUT_THROUGH);
    press(kLeft);
    release(kLeft);
    EXPECT_EQ(frame(), (Calls { "puzzle.down(1)", "puzzle.up(1)" }));
}

TEST_F(InputDispatch, CloseRequestIsOfferedToEveryListenerFirstAndConfirmedOnce)
{
    GlobalListener appListener("appListener", m_pLog);
    GlobalListener sceneListener("sceneListener", m_pLog);
    m_app.addGlobalEventListener(&appListener);
    InputMode* pScene = push("scene");
    pScene->addGlobalEventListener(&sceneListener);
    // Every screen is asked, whatever its flags.
    InputMode* pDialog = push("dialog", 0);
    m_app.setQuitConfirm(true);
    queue([&] { m_app.onCloseRequest(); });
    queue([&] { m_app.onCloseRequest(); });
    Calls once { "appListener.closeRequest(0)", "dialog.closeRequest(0)", "sceneListener.closeRequest(0)",
        "scene.closeRequest(0)" };
    Calls expected = once;
    expected.push_back("app.confirmQuit()");
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(m_app.getExitCode(), 0);

    // A listener that takes the request ends the round.
    m_app.cancelQuitConfirm();
    pDialog->m_bHandleClose = true;
    queue([&] { m_app.onCloseRequest(); });
    EXPECT_EQ(frame(), (Calls { "appListener.closeRequest(0)", "dialog.closeRequest(0)" }));

    // Without confirmation the request quits with code 1.
    pDialog->m_bHandleClose = false;
    m_app.setQuitConfirm(false);
    queue([&] { m_app.onCloseRequest(); });
    frame();
    EXPECT_EQ(m_app.getExitCode(), 1);
    EXPECT_EQ(m_pLog->count("app.confirmQuit()"), 0);
    m_app.removeGlobalEventListener(&appListener);
}

struct ThroughCase {
    const char* pszName;
    int nTopFlags;
    int nTopMask;
    bool bKey; // a key press, else a right-button press
    Calls expected;
};

class InputThrough : public InputDispatch, public ::testing::WithParamInterface<ThroughCase> {};

TEST_P(InputThrough, ReachesTheModeBelowOnlyWhenTheTopLetsItThrough)
{
    const ThroughCase& c = GetParam();
    push("below");
    InputMode* pTop = push("top", c.nTopFlags);
    pTop->setMouseButtonMask(c.nTopMask);
    if (c.bKey)
        key(kEnter);
    else
        press(kRight);
    Calls calls = frame();
    // The typed character follows a key nobody took; not the point here.
    while (!calls.empty() && calls.back().find(".char(") != std::string::npos)
        calls.pop_back();
    EXPECT_EQ(calls, c.expected);
}

const int kLive = GameMode::MF_LIVE;
const int kThrough = GameMode::MF_INPUT_THROUGH;

INSTANTIATE_TEST_SUITE_P(Table, InputThrough,
    ::testing::Values(ThroughCase { "LiveThrough", kLive | kThrough, 0x1F, true,
                          { "top.keyDown(13)", "below.keyDown(13)", "app.unhandledKeyDown(13)" } },
        ThroughCase { "LiveOpaque", kLive, 0x1F, true, { "top.keyDown(13)", "app.unhandledKeyDown(13)" } },
        ThroughCase { "AsleepThrough", kThrough, 0x1F, true, { "below.keyDown(13)", "app.unhandledKeyDown(13)" } },
        ThroughCase { "AsleepOpaque", 0, 0x1F, true, { "app.unhandledKeyDown(13)" } },
        ThroughCase { "LeftOnlyThrough", kLive | kThrough, 1, false, { "below.down(4)" } },
        ThroughCase { "LeftOnlyOpaque", kLive, 1, false, {} },
        ThroughCase { "AllButtonsOpaque", kLive, 0x1F, false, { "top.down(4)" } }),
    [](const ::testing::TestParamInfo<ThroughCase>& info) { return std::string(info.param.pszName); });

TEST_F(InputDispatch, ModeEndedDuringAWalkStillHearsKeysButNotButtons)
{
    InputMode* pBelow = push("below");
    InputMode* pTop = push("top", kLive | kThrough);
    pTop->m_input.m_fnOnPress = [&] {
        if (m_app.getModeCount() == 2) {
            pBelow->setState(GameMode::MS_CLOSED);
            m_app.removeMode(pBelow);
        }
    };
    key('k');
    EXPECT_EQ(frame(),
        (Calls { "top.keyDown(107)", "below.keyDown(107)", "app.unhandledKeyDown(107)", "top.char(107)" }));

    // Back on the stack below the top screen, then ended by the next press.
    pBelow = push("below2");
    m_app.removeMode(pTop);
    m_app.pushMode(pTop);
    press(kLeft);
    EXPECT_EQ(frame(), (Calls { "top.down(1)" }));
    EXPECT_EQ(m_app.getModeCount(), 1);
}

TEST_F(InputDispatch, EmptyStackLeavesKeysToTheApplication)
{
    m_appHandler.m_pLog = m_pLog;
    m_app.addInputHandler(&m_appHandler);
    key('q');
    keyRelease('q');
    press(kLeft);
    EXPECT_EQ(frame(),
        (Calls { "app.keyDown(113)", "app.unhandledKeyDown(113)", "app.char(113)", "app.keyUp(113)",
            "app.unhandledKeyUp(113)", "app.down(1)" }));
    // A handler that takes the key leaves nothing unhandled.
    m_appHandler.m_bConsume = true;
    key('q');
    keyRelease('q');
    EXPECT_EQ(frame(), (Calls { "app.keyDown(113)", "app.keyUp(113)" }));
    m_app.m_bUnhandledAnswer = true;
    m_appHandler.m_bConsume = false;
    EXPECT_TRUE(m_app.keyDown('z', 0));
}

} // namespace
