// What the SDL back end does for a crashing program once its report is
// written: give the desktop its display back.
#pragma once

class SDLCrashHook {
public:
    // The program's crash handler calls this after CrashReport::writeReport
    // and before it ends the process with exit code 1. When the application
    // shows a full-screen mode, SDL's video is stopped, which restores the
    // desktop's video mode and releases the pointer; a window is left alone
    // (the process's end closes it). Runs inside a signal handler: it pushes
    // no call-trace frame and allocates nothing itself, and should SDL hang
    // (a lock held by the failed code) an alarm ends the process with exit
    // code 1 after two seconds.
    static void leaveFullscreen();
};
