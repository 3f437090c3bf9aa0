// The fatal-signal handler and its installation. Everything that runs in the
// handler is async-signal-safe, and it pushes no call-trace frame so that the
// report shows where the program failed.
#include "platform/windows/CrashHandlers.h"

#include "orn2/CallTrace.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <sys/syscall.h>
#include <unistd.h>

static void (*s_pfnHandler)(int) = nullptr;
// The thread that is reporting a crash; 0 while none is.
static std::atomic<long> s_nReportingThread(0);

static void onFatalSignal(int nSignal)
{
    long nThread = syscall(SYS_gettid);
    long nNobody = 0;
    if (!s_nReportingThread.compare_exchange_strong(nNobody, nThread)) {
        // The report itself failed: end without it.
        if (nNobody == nThread)
            _exit(1);
        // Another thread is reporting and will end the process.
        for (;;)
            pause();
    }
    if (s_pfnHandler)
        s_pfnHandler(nSignal);
    _exit(1);
}

void CrashHandlers::install(void (*pfnHandler)(int nSignal))
{
    ORN_TRACE();
    s_pfnHandler = pfnHandler;
    // A stack overflow leaves no room to run the handler on the normal stack.
    static char* s_pAltStack = nullptr;
    if (!s_pAltStack) {
        size_t nSize = 64 * 1024 < SIGSTKSZ ? SIGSTKSZ : 64 * 1024;
        s_pAltStack = static_cast<char*>(std::malloc(nSize));
        if (s_pAltStack) {
            stack_t stack = {};
            stack.ss_sp = s_pAltStack;
            stack.ss_size = nSize;
            sigaltstack(&stack, nullptr);
        }
    }
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER: a fault inside the report re-enters and ends the process
    // with code 1 instead of being blocked into the default action.
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    const int anSignals[] = { SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL };
    for (int nSignal : anSignals)
        sigaction(nSignal, &action, nullptr);
}
