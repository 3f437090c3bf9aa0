// The Linux place of the C library's signal handlers and the process's
// unhandled-exception filter: one sigaction handler for the fatal signals.
#pragma once

class CrashHandlers {
public:
    // Routes SIGSEGV, SIGABRT, SIGFPE, SIGBUS and SIGILL to pfnHandler with
    // the signal number, on a stack of its own so that a stack overflow is
    // reported too. Only the first failure is reported: a fault inside the
    // report, or a handler that returns, ends the process with exit code 1;
    // another thread failing meanwhile waits for that end.
    static void install(void (*pfnHandler)(int nSignal));
};
