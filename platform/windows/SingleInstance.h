// The Linux form of the one-instance-per-window-class rule: a lock file per
// class name in the per-user folder, held with flock for the life of the
// running game, which also records the game's X11 window so that a second
// start can bring that window to the front.
#pragma once

#include "orn2/String.h"

class SingleInstance {
public:
    // Longest class name used in a lock file's name; the rest is cut off.
    enum { MaxNameLength = 64 };

    // The class name as a lock file's name: at most MaxNameLength
    // characters, each letter, digit, '-' and '_' kept and every other byte
    // (a '/', a '.', a blank, a control or non-ASCII byte) turned into '_';
    // ".lock" follows. An empty name is "_.lock".
    static Orn::String lockFileName(const char* pszClassName);

    // Takes the class's lock in the folder (made when missing) and keeps it
    // until release or the process's end. False when another process holds
    // it: *pnWindow (when given) then gets the window that process
    // recorded, 0 when it recorded none yet. A lock that cannot be made at
    // all (no folder, no rights) counts as taken by this process: the game
    // then starts without the rule rather than not at all.
    static bool acquire(const char* pszFolder, const char* pszClassName, unsigned long* pnWindow);
    static void release();

    // Records the window in the lock this process holds; nothing without
    // one.
    static void publishWindow(unsigned long nWindow);

    // Maps and raises the window on this process's display and asks the
    // window manager to activate it (a minimised window comes back); false
    // when the display or the window cannot be reached.
    static bool raiseWindow(unsigned long nWindow);

private:
    // The held lock's descriptor; -1 while none is held.
    static int s_nFd;
};
