// The game's clock as a property of its top-level window, over SDL 1.2's
// window-manager record and Xlib.
#include "tessel/sdl/GameClockReporter.h"

#include "orn2/CallTrace.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

void GameClockReporter::report(GameApp* pApp)
{
    ORN_TRACE();
    if (m_nState == 0 && pApp)
        m_nState = pApp->getArguments().contains(Orn::String(kOption)) ? 1 : -1;
    if (m_nState < 0 || !pApp || !SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface())
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || info.info.x11.wmwindow == 0)
        return;
    // Whole milliseconds: 32 bits hold some seven weeks of play.
    const long nMs = static_cast<long>(static_cast<unsigned long>(pApp->getGameTime() * 1000.0) & 0xFFFFFFFFul);
    Display* pDisplay = info.info.x11.display;
    info.info.x11.lock_func();
    if (m_nAtom == 0)
        m_nAtom = XInternAtom(pDisplay, kProperty, False);
    // Xlib takes 32-bit items as longs.
    XChangeProperty(pDisplay, info.info.x11.wmwindow, static_cast<Atom>(m_nAtom), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&nMs), 1);
    // Out now: the frame may sleep before SDL next talks to the server.
    XFlush(pDisplay);
    info.info.x11.unlock_func();
}
