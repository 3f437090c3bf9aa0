// Checking a foreign window id with Xlib and handing it to SDL.
#include "platform/windows/ParentWindow.h"

#include "orn2/CallTrace.h"
#include "orn2/String.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <cstdlib>

namespace {

// Set by the error handler while a check runs: Xlib reports a missing window
// asynchronously through the handler, not through the call's result alone.
bool s_bXError = false;

int recordXError(Display*, XErrorEvent*)
{
    s_bXError = true;
    return 0;
}

} // namespace

unsigned long ParentWindow::parseId(const char* pszWindowId)
{
    ORN_TRACE();
    // strtoul would also take blanks and signs in front.
    if (!pszWindowId || *pszWindowId < '0' || *pszWindowId > '9')
        return 0;
    errno = 0;
    char* pszEnd = nullptr;
    unsigned long nId = std::strtoul(pszWindowId, &pszEnd, 0);
    if (errno != 0 || !pszEnd || *pszEnd != 0)
        return 0;
    // X11 resource ids have 29 bits.
    if (nId > 0x1FFFFFFFul)
        return 0;
    return nId;
}

bool ParentWindow::windowExists(unsigned long nWindow, bool* pbHaveDisplay)
{
    ORN_TRACE();
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pbHaveDisplay)
        *pbHaveDisplay = pDisplay != nullptr;
    if (!pDisplay)
        return false;
    s_bXError = false;
    int (*pfnOldHandler)(Display*, XErrorEvent*) = XSetErrorHandler(recordXError);
    XWindowAttributes attributes;
    Status nStatus = XGetWindowAttributes(pDisplay, static_cast<Window>(nWindow), &attributes);
    XSync(pDisplay, False);
    XSetErrorHandler(pfnOldHandler);
    XCloseDisplay(pDisplay);
    return nStatus != 0 && !s_bXError;
}

ParentWindow::Result ParentWindow::attach(const char* pszWindowId)
{
    ORN_TRACE();
    unsigned long nId = parseId(pszWindowId);
    if (nId == 0)
        return NotAnId;
    bool bHaveDisplay = false;
    if (!windowExists(nId, &bHaveDisplay))
        return bHaveDisplay ? NoSuchWindow : NoDisplay;
    setenv("SDL_WINDOWID", Orn::String::format("%lu", nId).getBuffer(), 1);
    return Attached;
}
