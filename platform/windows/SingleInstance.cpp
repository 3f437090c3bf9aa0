// The single-instance lock file and the raising of the running game's window
// over Xlib (the second start has no SDL window of its own).
#include "platform/windows/SingleInstance.h"

#include "orn2/CallTrace.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int SingleInstance::s_nFd = -1;

namespace {

bool isSafeNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The window id a lock file records ("<decimal id>\n"), 0 when it holds
// none or something else.
unsigned long readWindow(int nFd)
{
    char szText[32] = {};
    ssize_t nRead = pread(nFd, szText, sizeof szText - 1, 0);
    if (nRead <= 0)
        return 0;
    char* pEnd = nullptr;
    unsigned long nWindow = std::strtoul(szText, &pEnd, 10);
    return pEnd != szText && (*pEnd == '\n' || *pEnd == 0) ? nWindow : 0;
}

} // namespace

Orn::String SingleInstance::lockFileName(const char* pszClassName)
{
    ORN_TRACE();
    Orn::String sName;
    for (const char* p = pszClassName ? pszClassName : ""; *p && sName.length() < MaxNameLength; ++p)
        sName += isSafeNameByte(static_cast<unsigned char>(*p)) ? *p : '_';
    if (sName.isEmpty())
        sName = "_";
    return sName + ".lock";
}

bool SingleInstance::acquire(const char* pszFolder, const char* pszClassName, unsigned long* pnWindow)
{
    ORN_TRACE();
    if (pnWindow)
        *pnWindow = 0;
    release();
    Orn::String sFolder(pszFolder ? pszFolder : "");
    if (!sFolder.isEmpty() && sFolder.right(1) != "/")
        sFolder += "/";
    Orn::String sPath = sFolder + lockFileName(pszClassName);
    int nFd = open(sPath.getBuffer(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (nFd < 0)
        return true;
    if (flock(nFd, LOCK_EX | LOCK_NB) != 0) {
        bool bHeld = errno == EWOULDBLOCK;
        if (bHeld && pnWindow)
            *pnWindow = readWindow(nFd);
        close(nFd);
        return !bHeld;
    }
    // A window recorded by an earlier run that ended is no one's now.
    if (ftruncate(nFd, 0) != 0) {
        // The stale record stays; a second start would only fail to raise it.
    }
    s_nFd = nFd;
    return true;
}

void SingleInstance::release()
{
    ORN_TRACE();
    if (s_nFd >= 0)
        close(s_nFd);
    s_nFd = -1;
}

void SingleInstance::publishWindow(unsigned long nWindow)
{
    ORN_TRACE();
    if (s_nFd < 0)
        return;
    char szText[32];
    int nLength = std::snprintf(szText, sizeof szText, "%lu\n", nWindow);
    if (ftruncate(s_nFd, 0) != 0 || pwrite(s_nFd, szText, static_cast<size_t>(nLength), 0) != nLength) {
        // Without the record a second start only returns; the game runs on.
    }
}

bool SingleInstance::raiseWindow(unsigned long nWindow)
{
    ORN_TRACE();
    if (nWindow == 0)
        return false;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    Window window = static_cast<Window>(nWindow);
    XWindowAttributes attributes;
    // A window that is gone (or on another screen's server) raises an X
    // error; the default handler would end this process, so one that only
    // notes it is installed while asking.
    static bool s_bFailed;
    s_bFailed = false;
    XErrorHandler pfnOld = XSetErrorHandler([](Display*, XErrorEvent*) -> int {
        s_bFailed = true;
        return 0;
    });
    bool bOk = XGetWindowAttributes(pDisplay, window, &attributes) != 0;
    XSync(pDisplay, False);
    if (bOk && !s_bFailed) {
        XMapRaised(pDisplay, window);
        // The window manager's own request, so that it restores, raises and
        // focuses the window (without one, the map and raise above do it).
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(pDisplay, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        // Source 1: a request from an application.
        event.xclient.data.l[0] = 1;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(pDisplay, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(pDisplay, False);
    }
    bOk = bOk && !s_bFailed;
    XSetErrorHandler(pfnOld);
    XCloseDisplay(pDisplay);
    return bOk;
}
