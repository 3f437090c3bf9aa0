// An application over the real SDL platform for tests: the SDL test video
// driver and a recording audio driver, and recorders for everything the
// platform delivers (input, close and terminate requests, focus and pointer
// hooks).
#pragma once

#include "SDLOutputs.h"
#include "SDLTestVideoDriver.h"
#include "fakes/FakeAudioDriver.h"
#include "fakes/FakeCallLog.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/IGlobalEventListener.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/sdl/SDLPlatform.h"

#include <SDL.h>

#include <initializer_list>

// Records input as "keyDown(k,m)", "char(c)", "move(x,y)", "down(b,x,y)"...
class RecordingInput : public IInputHandler {
public:
    explicit RecordingInput(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    bool onKeyDown(int nKey, int nModifiers) override
    {
        m_pLog->add("keyDown(%d,%d)", nKey, nModifiers);
        // Only the key-down answer can be changed, through m_bConsumeKeys; every other handler
        // here always returns true.
        return m_bConsumeKeys;
    }
    bool onKeyUp(int nKey, int nModifiers) override
    {
        m_pLog->add("keyUp(%d,%d)", nKey, nModifiers);
        return true;
    }
    bool onChar(int nChar) override
    {
        m_pLog->add("char(%d)", nChar);
        return true;
    }
    bool onMouseMove(int x, int y) override
    {
        m_pLog->add("move(%d,%d)", x, y);
        return true;
    }
    bool onMouseDown(int nButton, int x, int y) override
    {
        m_pLog->add("down(%d,%d,%d)", nButton, x, y);
        return true;
    }
    bool onMouseUp(int nButton, int x, int y) override
    {
        m_pLog->add("up(%d,%d,%d)", nButton, x, y);
        return true;
    }

    // The same log the owning SDLTestApp records into, so input lines interleave in call order
    // with focus, close and audio lines.
    FakeCallLogPtr m_pLog;
    // False by default: key-downs are recorded but answered as not handled until a test sets this
    // to true.
    bool m_bConsumeKeys = false;
};

class RecordingCloseListener : public IGlobalEventListener {
public:
    explicit RecordingCloseListener(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    bool onCloseRequest() override
    {
        m_pLog->add("closeRequest()");
        return true;
    }
    FakeCallLogPtr m_pLog;
};

class SDLTestApp : public GameApp {
public:
    // One FakeCallLog is shared by the audio driver, the input recorder and the close listener, so
    // events() sees all their calls in a single order.
    SDLTestApp() : m_pLog(std::make_shared<FakeCallLog>())
    {
        defaultToHeadlessOutputs();
        m_pPlatformSDL = new SDLPlatform();
        m_pVideo = new SDLTestVideoDriver();
        m_pAudio = new FakeAudioDriver(m_pLog);
        // The platform gets both drivers before it is handed to the application with setPlatform.
        m_pPlatformSDL->setVideoDriver(m_pVideo);
        m_pPlatformSDL->setAudioDriver(m_pAudio);
        setPlatform(m_pPlatformSDL);
        m_pInput = new RecordingInput(m_pLog);
        m_pCloseListener = new RecordingCloseListener(m_pLog);
        // The app is given raw pointers; the SmartPtr members m_pInput and m_pCloseListener keep
        // these objects alive while they are registered.
        addInputHandler(m_pInput.get());
        addGlobalEventListener(m_pCloseListener.get());
    }
    ~SDLTestApp() override
    {
        // Members are destroyed before the GameApp base destructor runs, so both objects are
        // unregistered here to keep the base from holding pointers to them after they are gone.
        removeInputHandler(m_pInput.get());
        removeGlobalEventListener(m_pCloseListener.get());
    }

    // Starts the engine as a game's start-up does, with arguments. A test
    // calls SKIP_WITHOUT_WINDOW first.
    void start(int nFlags, std::initializer_list<const char*> args = {})
    {
        Orn::List<Orn::String> lArgs;
        for (const char* psz : args)
            lArgs.append(Orn::String(psz));
        setArgs(lArgs);
        setDefaultConfig();
        // The size is always 800 x 600; only the flags and arguments vary between tests.
        init(800, 600, nFlags, noIcon());
        // Start-up calls are dropped, so events() and the log hold only what happens after start.
        m_pLog->clear();
    }
    static const Orn::SmartPtr<Image>& noIcon()
    {
        // Allocated once and never deleted, so the empty pointer outlives every app and the
        // returned reference stays valid for the whole run.
        static const Orn::SmartPtr<Image>* s_pNoIcon = new Orn::SmartPtr<Image>();
        return *s_pNoIcon;
    }

    void onFocusGained() override
    {
        m_pLog->add("focusGained()");
        // Recorded first, then passed on, so the base class still handles focus changes.
        GameApp::onFocusGained();
    }
    void onFocusLost() override
    {
        m_pLog->add("focusLost()");
        GameApp::onFocusLost();
    }
    // Unlike the focus hooks, these three only record and do not call GameApp.
    void onTerminateRequest() override { m_pLog->add("terminateRequest()"); }
    void onMouseEnterWindow() override { m_pLog->add("mouseEnter()"); }
    void onMouseLeaveWindow() override { m_pLog->add("mouseLeave()"); }

    // The calls of the kinds the tests look at, in order (driver calls and
    // other bookkeeping left out).
    std::vector<std::string> events() const
    {
        std::vector<std::string> result;
        for (const std::string& s : m_pLog->calls()) {
            // rfind with position 0 is a prefix test: a line starting with "audio.setPaused" is
            // kept, any other line starting with "audio." is skipped, and all other lines pass.
            if (s.rfind("audio.", 0) == 0 && s.rfind("audio.setPaused", 0) != 0)
                continue;
            result.push_back(s);
        }
        return result;
    }

    FakeCallLogPtr m_pLog;
    // Raw pointers to the objects given to the platform, kept so tests can reach the concrete
    // drivers directly.
    SDLPlatform* m_pPlatformSDL;
    SDLTestVideoDriver* m_pVideo;
    FakeAudioDriver* m_pAudio;
    Orn::SmartPtr<RecordingInput> m_pInput;
    Orn::SmartPtr<RecordingCloseListener> m_pCloseListener;
};

// Queues an SDL event as the system would.
inline void pushKey(bool bDown, int nKey, int nModifiers, int nUnicode)
{
    // Zero-initialised, so every field not set below is 0.
    SDL_Event event = {};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(nKey);
    event.key.keysym.mod = static_cast<SDLMod>(nModifiers);
    // Truncated to 16 bits, the width of the SDL 1.2 unicode field.
    event.key.keysym.unicode = static_cast<Uint16>(nUnicode);
    SDL_PushEvent(&event);
}

inline void pushButton(bool bDown, int nButton, int x, int y)
{
    SDL_Event event = {};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = static_cast<Uint8>(nButton);
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    // Coordinates are cast to Uint16, so a negative value wraps: -1 becomes 65535.
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

inline void pushActive(int nGain, int nState)
{
    SDL_Event event = {};
    event.type = SDL_ACTIVEEVENT;
    // gain and state are passed through unchanged as the SDL active-event fields.
    event.active.gain = static_cast<Uint8>(nGain);
    event.active.state = static_cast<Uint8>(nState);
    SDL_PushEvent(&event);
}

inline void pushQuit()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
