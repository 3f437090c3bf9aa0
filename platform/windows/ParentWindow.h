// The Linux form of running inside another program's window ("--pw"): SDL
// 1.2 draws into a foreign X11 window named by SDL_WINDOWID, which must be
// set before SDL's video starts. The id comes from the command line, so it
// is checked against the X server first.
#pragma once

class ParentWindow {
public:
    enum Result {
        Attached,
        // Not a window id: empty, not a number, 0, or beyond the X11 range.
        NotAnId,
        // No X display to check the id against.
        NoDisplay,
        // The display has no window with that id.
        NoSuchWindow
    };

    // The id in decimal or with "0x" in hexadecimal. Only when it names an
    // existing window is SDL_WINDOWID set (to the decimal id) and Attached
    // returned; otherwise nothing changes.
    static Result attach(const char* pszWindowId);
    // The id's value, or 0 when the text is not a window id.
    static unsigned long parseId(const char* pszWindowId);
    // Whether the X server (the DISPLAY variable's) has the window; false
    // when no display can be opened.
    static bool windowExists(unsigned long nWindow, bool* pbHaveDisplay);
};
