// Desktop size, title, placement and handle of SDL's window, over SDL 1.2's
// video information and window-manager record and, for placement, Xlib.
#include "platform/windows/WindowServices.h"

#include "orn2/CallTrace.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

int s_nDesktopWidth = 0;
int s_nDesktopHeight = 0;

// SDL's window-manager record for its X11 window; false off X11 or without
// video.
bool getX11Info(SDL_SysWMinfo* pInfo)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface())
        return false;
    SDL_VERSION(&pInfo->version);
    return SDL_GetWMInfo(pInfo) == 1 && pInfo->subsystem == SDL_SYSWM_X11;
}

// The window's outermost ancestor below the root: the frame a window
// manager put around it, or the window itself.
Window findOuterWindow(Display* pDisplay, Window window)
{
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned int nChildren = 0;
        if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren))
            return window;
        if (pChildren)
            XFree(pChildren);
        if (parent == 0 || parent == root)
            return window;
        window = parent;
    }
}

// Runs fn(display, the outer window of SDL's window) with SDL's X11 lock
// held and gives its answer; false without a top-level window of SDL's own
// (drawing inside a foreign window leaves SDL nothing to place).
template <class Fn> bool withOuterWindow(Fn fn)
{
    SDL_SysWMinfo info;
    if (!getX11Info(&info) || info.info.x11.wmwindow == 0)
        return false;
    Display* pDisplay = info.info.x11.display;
    info.info.x11.lock_func();
    const bool bOk = fn(pDisplay, findOuterWindow(pDisplay, info.info.x11.wmwindow));
    info.info.x11.unlock_func();
    return bOk;
}

// Appends the code point as UTF-8.
void appendCodePoint(Orn::String& s, unsigned int c)
{
    char sz[5] = {};
    if (c < 0x80) {
        sz[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        sz[0] = static_cast<char>(0xC0 | (c >> 6));
        sz[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        sz[0] = static_cast<char>(0xE0 | (c >> 12));
        sz[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sz[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sz[0] = static_cast<char>(0xF0 | (c >> 18));
        sz[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        sz[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sz[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    s += sz;
}

} // namespace

void WindowServices::getDesktopSize(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GetVideoSurface()) {
        const SDL_VideoInfo* pInfo = SDL_GetVideoInfo();
        if (pInfo && pInfo->current_w > 0 && pInfo->current_h > 0) {
            s_nDesktopWidth = pInfo->current_w;
            s_nDesktopHeight = pInfo->current_h;
        }
    }
    bool bKnown = s_nDesktopWidth > 0 && s_nDesktopHeight > 0;
    if (pnWidth)
        *pnWidth = bKnown ? s_nDesktopWidth : 800;
    if (pnHeight)
        *pnHeight = bKnown ? s_nDesktopHeight : 600;
}

Orn::String WindowServices::toValidUtf8(const char* pszText)
{
    ORN_TRACE();
    Orn::String sResult;
    if (!pszText)
        return sResult;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    while (*p) {
        unsigned int c = *p;
        int nFollow = 0;
        unsigned int nMin = 0;
        if (c < 0x80) {
            sResult += static_cast<char>(c);
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            nFollow = 1;
            nMin = 0x80;
            c &= 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            nFollow = 2;
            nMin = 0x800;
            c &= 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            nFollow = 3;
            nMin = 0x10000;
            c &= 0x07;
        } else {
            // A stray continuation byte or a lead byte no sequence uses.
            appendCodePoint(sResult, 0xFFFD);
            ++p;
            continue;
        }
        int n = 1;
        for (; n <= nFollow; ++n) {
            if ((p[n] & 0xC0) != 0x80)
                break;
            c = (c << 6) | (p[n] & 0x3F);
        }
        if (n <= nFollow || c < nMin || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // The lead byte alone is replaced; what follows is read afresh.
            appendCodePoint(sResult, 0xFFFD);
            ++p;
            continue;
        }
        sResult.append(Orn::String(reinterpret_cast<const char*>(p), nFollow + 1).getBuffer());
        p += nFollow + 1;
    }
    return sResult;
}

void WindowServices::setWindowTitle(const char* pszUtf8)
{
    ORN_TRACE();
    Orn::String sTitle = toValidUtf8(pszUtf8);
    SDL_WM_SetCaption(sTitle.getBuffer(), sTitle.getBuffer());
}

unsigned long WindowServices::getWindowHandle()
{
    ORN_TRACE();
    SDL_SysWMinfo info;
    if (!getX11Info(&info))
        return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

unsigned long WindowServices::getTopLevelWindow()
{
    ORN_TRACE();
    SDL_SysWMinfo info;
    if (!getX11Info(&info))
        return 0;
    return static_cast<unsigned long>(info.info.x11.wmwindow);
}

bool WindowServices::getWindowRect(WindowRect* pRect)
{
    ORN_TRACE();
    XWindowAttributes attributes;
    if (!withOuterWindow([&attributes](Display* pDisplay, Window outer) {
            return XGetWindowAttributes(pDisplay, outer, &attributes) != 0;
        }))
        return false;
    int nBorder = attributes.border_width;
    pRect->m_nLeft = attributes.x;
    pRect->m_nTop = attributes.y;
    pRect->m_nRight = attributes.x + attributes.width + 2 * nBorder;
    pRect->m_nBottom = attributes.y + attributes.height + 2 * nBorder;
    return true;
}

bool WindowServices::moveWindow(int x, int y)
{
    ORN_TRACE();
    return withOuterWindow([x, y](Display* pDisplay, Window outer) {
        XMoveWindow(pDisplay, outer, x, y);
        XSync(pDisplay, False);
        return true;
    });
}
