// The Linux answers to the Windows window services the SDL video driver
// uses: the desktop size, the window title, the window's place on the
// desktop and its native handle. SDL 1.2 and Xlib stand behind them.
#pragma once

#include "orn2/String.h"

// A window's outer rectangle in desktop pixels; right and bottom exclusive.
struct WindowRect {
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
};

class WindowServices {
public:
    // The desktop resolution. SDL reports the display's size only while no
    // video mode is set (afterwards it reports the mode), so a reading made
    // with a window open repeats the last good one. 800 x 600 while nothing
    // better is known: video not started, or a driver without a desktop
    // (the dummy driver).
    static void getDesktopSize(int* pnWidth, int* pnHeight);
    // Sets the UTF-8 title as the window's caption and icon text; invalid
    // UTF-8 bytes show as U+FFFD. No length limit. Needs video started.
    static void setWindowTitle(const char* pszUtf8);
    // The text with every byte that is not part of a well-formed UTF-8
    // sequence (truncated, overlong, a surrogate, past U+10FFFF) replaced by
    // U+FFFD.
    static Orn::String toValidUtf8(const char* pszText);
    // The X11 window SDL draws into; 0 without a window or off X11.
    static unsigned long getWindowHandle();
    // SDL's top-level X11 window (the one a window manager frames and
    // activates); 0 without one (no window, not X11, or drawing inside a
    // foreign parent).
    static unsigned long getTopLevelWindow();
    // The outer rectangle of SDL's top-level window (its window-manager
    // frame when it has one); false without one (no window, not X11, or a
    // window drawn inside a foreign parent).
    static bool getWindowRect(WindowRect* pRect);
    // Moves SDL's top-level window so that its outer top-left corner is at
    // (x, y), keeping its size; false when there is no such window.
    static bool moveWindow(int x, int y);
};
