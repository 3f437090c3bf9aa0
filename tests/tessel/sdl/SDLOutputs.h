// The SDL outputs the back end's tests open: SDL's headless window and sound
// outputs for a test program started by hand, and the skip of a test whose
// window or sound output cannot open on this machine.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// SDL's headless outputs for the drivers the environment leaves unnamed.
// CTest names them for every case of the suites; this serves a test program
// started by hand. A driver the environment names (the real-display suites'
// x11) stays.
inline void defaultToHeadlessOutputs()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The driver the environment names, for messages.
inline std::string sdlDriverVariable(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return std::string(pszName) + "=" + (pszValue ? pszValue : "(unset)");
}

// Why SDL cannot open a window here with the video driver the environment
// names (x11 without a display, say); empty when it can.
inline std::string windowUnavailable()
{
    defaultToHeadlessOutputs();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return std::string();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return "No window can open here (" + sdlDriverVariable("SDL_VIDEODRIVER") + "): " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return std::string();
}

// Ends the running test as skipped, saying why, when no window can open.
#define SKIP_WITHOUT_WINDOW()                                                                                          \
    do {                                                                                                               \
        const std::string sWhyNoWindow = windowUnavailable();                                                          \
        if (!sWhyNoWindow.empty())                                                                                     \
            GTEST_SKIP() << sWhyNoWindow;                                                                              \
    } while (0)

// Starts a sound test's application (start's arguments after app), which
// opens a window too, and ends the running test as skipped, saying why,
// when either cannot open: no display, or no device for the sound output
// the environment names.
#define START_WITH_SOUND_OR_SKIP(app, ...)                                                                             \
    do {                                                                                                               \
        SKIP_WITHOUT_WINDOW();                                                                                         \
        (app).start(__VA_ARGS__);                                                                                      \
        if (!(app).isAudioEnabled())                                                                                   \
            GTEST_SKIP() << "No sound output could open here (" << sdlDriverVariable("SDL_AUDIODRIVER")                \
                         << "); this test needs one";                                                                  \
    } while (0)
