// The Linux form of the shell's "open" verb for web addresses: xdg-open,
// started directly with the address as its only argument, never via a shell.
#pragma once

class ShellOpen {
public:
    enum Result {
        Started,
        // Not a web address: nothing was started.
        Refused,
        // xdg-open could not be started (see the error number).
        Failed
    };

    // Opens an "http://" or "https://" address (the scheme in any case) in
    // the desktop's default program and returns at once; anything else is
    // refused. pnError, when given, receives the error number of a failure.
    // Children that have finished by the next call are reaped then.
    static Result openAddress(const char* pszAddress, int* pnError);
    // A web address: the scheme, something after it, and no blanks or
    // control characters anywhere.
    static bool isWebAddress(const char* pszAddress);
    // Reaps the finished children of earlier calls; the number still running.
    static int reapFinished();
};
