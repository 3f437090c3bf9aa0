// Restoring the desktop's display from the crash handler.
#include "tessel/sdl/SDLCrashHook.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/IVideoDriver.h"

#include <SDL.h>
#include <csignal>
#include <unistd.h>

namespace {

// Runs from SIGALRM while SDL hangs: unlike exit, _exit runs no atexit handlers and flushes no
// stdio buffers.
void onRestoreTimeout(int) { _exit(1); }

} // namespace

void SDLCrashHook::leaveFullscreen()
{
    GameApp* pApp = GameApp::get();
    IPlatform* pPlatform = pApp ? pApp->getPlatform() : nullptr;
    IVideoDriver* pVideo = pPlatform ? pPlatform->getVideoDriver() : nullptr;
    if (!pVideo || !pVideo->isFullscreen() || !SDL_WasInit(SDL_INIT_VIDEO))
        return;
    struct sigaction action = {};
    action.sa_handler = onRestoreTimeout;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    // The alarm covers only the SDL call; alarm(0) cancels it once SDL returns, so the crash
    // handler goes on to end the process itself.
    alarm(2);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    alarm(0);
}
