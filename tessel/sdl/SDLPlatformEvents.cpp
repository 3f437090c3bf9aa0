// The SDL platform's event pump and pointer mapping: SDL's queue and the
// terminate signals become calls on the application once per frame, in
// window pixels mapped to the logical screen.
#include "tessel/sdl/SDLPlatform.h"

#include "orn2/CallTrace.h"
#include "platform/windows/InputServices.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/core/system/Log.h"

#include <SDL.h>
#include <csignal>
#include <cstring>
#include <signal.h>

namespace {

// The signals that ask the program to end from outside: a system shutdown
// or kill, and Ctrl-C in the terminal that started it.
const int kTerminateSignals[] = { SIGTERM, SIGINT };
const int kTerminateSignalCount = 2;
// What each signal did before the platform took it over; whether it did.
struct sigaction s_aPreviousActions[kTerminateSignalCount];
bool s_abTakenOver[kTerminateSignalCount];
// The last terminate signal caught and not yet reported; 0 for none.
volatile std::sig_atomic_t s_nTerminateSignal = 0;

// Only notes the signal: the event pump reports it in the main thread.
void noteTerminateSignal(int nSignal) { s_nTerminateSignal = nSignal; }

// SDL button numbers 0..5 to the engine's button bits; higher numbers
// (extra buttons, sideways wheels) have no engine code.
const int kButtonCodes[6] = { 0, IInputHandler::MOUSE_LEFT, IInputHandler::MOUSE_MIDDLE, IInputHandler::MOUSE_RIGHT,
    IInputHandler::MOUSE_WHEEL_UP, IInputHandler::MOUSE_WHEEL_DOWN };

int buttonCode(int nSDLButton) { return nSDLButton >= 0 && nSDLButton < 6 ? kButtonCodes[nSDLButton] : -1; }

// Truncation toward zero of a window coordinate mapped to logical pixels;
// before the first mode (scale 0) the window pixel is taken as it is.
int toLogical(int nWindow, float fOffset, float fScale)
{
    float fPixels = static_cast<float>(nWindow - static_cast<int>(fOffset));
    return static_cast<int>(fScale > 0.0f ? fPixels / fScale : fPixels);
}

} // namespace

void SDLPlatform::onActiveEvent(int nGain, int nState)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The state after this event: SDL's current state with the event's
    // change applied, so that a loss and a regain queued in one frame are
    // both seen.
    int nAppState = SDL_GetAppState();
    nAppState = nGain ? (nAppState | nState) : (nAppState & ~nState);
    const int nActiveBits = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    bool bActive = (nAppState & nActiveBits) == nActiveBits;
    if (bActive && !m_bHasFocus) {
        m_bHasFocus = true;
        pApp->onFocusGained();
        if (IAudioDriver* pAudio = pApp->getAudioDriver())
            pAudio->setPaused(false);
    } else if (!bActive && m_bHasFocus) {
        m_bHasFocus = false;
        // A release while another window has the input never reaches us.
        m_nButtonsDown = 0;
        pApp->onFocusLost();
        if (IAudioDriver* pAudio = pApp->getAudioDriver())
            pAudio->setPaused(true);
    }
    if (nState & SDL_APPMOUSEFOCUS) {
        if (nGain)
            pApp->onMouseEnterWindow();
        else
            pApp->onMouseLeaveWindow();
    }
}

void SDLPlatform::installTerminateHandlers()
{
    ORN_TRACE();
    if (m_bTerminateHandlersInstalled)
        return;
    m_bTerminateHandlersInstalled = true;
    s_nTerminateSignal = 0;
    for (int i = 0; i < kTerminateSignalCount; ++i) {
        s_abTakenOver[i] = false;
        struct sigaction current;
        if (sigaction(kTerminateSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = noteTerminateSignal;
        sigemptyset(&action.sa_mask);
        // Once: a second signal finds the system's own action again.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        s_abTakenOver[i] = sigaction(kTerminateSignals[i], &action, &s_aPreviousActions[i]) == 0;
    }
}

void SDLPlatform::restoreTerminateHandlers()
{
    ORN_TRACE();
    if (!m_bTerminateHandlersInstalled)
        return;
    m_bTerminateHandlersInstalled = false;
    for (int i = 0; i < kTerminateSignalCount; ++i) {
        if (s_abTakenOver[i])
            sigaction(kTerminateSignals[i], &s_aPreviousActions[i], nullptr);
        s_abTakenOver[i] = false;
    }
}

void SDLPlatform::processEvents()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The clock with this frame's step, before any event can start nested
    // frames (a modal run reports from its own frames).
    m_clockReporter.report(pApp);
    const int nSignal = s_nTerminateSignal;
    if (nSignal != 0) {
        s_nTerminateSignal = 0;
        logPrintf("S: Signal %d: terminate request\n", nSignal);
        if (pApp)
            pApp->onTerminateRequest();
    }
    bool bMotionSeen = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!pApp)
            continue;
        switch (event.type) {
        case SDL_ACTIVEEVENT:
            onActiveEvent(event.active.gain, event.active.state);
            break;
        case SDL_KEYDOWN: {
            int nKey = event.key.keysym.sym;
            int nModifiers = event.key.keysym.mod;
            if (nKey == SDLK_F4 && (nModifiers & (KMOD_LALT | KMOD_RALT))) {
                pApp->onCloseRequest();
                break;
            }
            bool bConsumed = pApp->keyDown(nKey, nModifiers);
            if (!bConsumed && event.key.keysym.unicode != 0)
                pApp->charTyped(event.key.keysym.unicode);
            break;
        }
        case SDL_KEYUP:
            pApp->keyUp(event.key.keysym.sym, event.key.keysym.mod);
            break;
        case SDL_MOUSEMOTION:
            updateMousePosition();
            bMotionSeen = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button >= 1 && event.button.button <= 8) {
                const unsigned nBit = 1u << (event.button.button - 1);
                m_nButtonsDown = event.type == SDL_MOUSEBUTTONDOWN ? (m_nButtonsDown | nBit) : (m_nButtonsDown & ~nBit);
            }
            int nCode = buttonCode(event.button.button);
            if (nCode < 0)
                break;
            if (m_nInputMode & InputModeButtonPositions) {
                m_nMouseX = event.button.x;
                m_nMouseY = event.button.y;
                pApp->mouseMove(m_nMouseX, m_nMouseY, true);
            } else {
                // A click belongs where it happened: in a slow frame the
                // pointer may have moved on before the queue is read, and
                // the pointer's place now would put the click elsewhere.
                const bool bOnPicture = m_nInputMode == InputModeDesktopCursor
                    ? updateMousePosition()
                    : mapPointer(event.button.x, event.button.y);
                // A motion of this frame not yet sent goes first: the button
                // belongs to the control now under the pointer, not to the
                // one the pointer left earlier in the frame.
                if (bMotionSeen && bOnPicture) {
                    pApp->mouseMove(m_nMouseX, m_nMouseY, true);
                    bMotionSeen = false;
                }
            }
            if (event.type == SDL_MOUSEBUTTONDOWN)
                pApp->mouseDown(nCode, m_nMouseX, m_nMouseY);
            else
                pApp->mouseUp(nCode, m_nMouseX, m_nMouseY);
            break;
        }
        case SDL_QUIT:
            pApp->onCloseRequest();
            break;
        default:
            break;
        }
    }
    // Any number of motions in a frame make one move, at the last position.
    bool bOnPicture = updateMousePosition();
    if (bMotionSeen && bOnPicture && pApp)
        pApp->mouseMove(m_nMouseX, m_nMouseY, true);
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickUpdate();
}

bool SDLPlatform::updateMousePosition()
{
    ORN_TRACE();
    if (m_nInputMode & InputModeButtonPositions)
        return true;
    int x = 0;
    int y = 0;
    if (m_nInputMode == InputModeDesktopCursor)
        InputServices::getCursorPos(&x, &y);
    else
        SDL_GetMouseState(&x, &y);
    if (mapPointer(x, y))
        return true;
    warpMouse(m_nMouseX, m_nMouseY);
    return false;
}

bool SDLPlatform::mapPointer(int x, int y)
{
    ORN_TRACE();
    m_nMouseX = toLogical(x, m_ptMouseOffset.x, m_ptMouseScale.x);
    m_nMouseY = toLogical(y, m_ptMouseOffset.y, m_ptMouseScale.y);
    if (!m_pVideoDriver || !m_pVideoDriver->isFullscreen())
        return true;
    int nWidth = m_pVideoDriver->getWidth();
    int nHeight = m_pVideoDriver->getHeight();
    int nX = m_nMouseX < 0 ? 0 : (m_nMouseX >= nWidth ? nWidth - 1 : m_nMouseX);
    int nY = m_nMouseY < 0 ? 0 : (m_nMouseY >= nHeight ? nHeight - 1 : m_nMouseY);
    if (nX == m_nMouseX && nY == m_nMouseY)
        return true;
    m_nMouseX = nX;
    m_nMouseY = nY;
    return false;
}
