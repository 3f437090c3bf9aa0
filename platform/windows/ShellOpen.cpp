// Opening web addresses with xdg-open through posix_spawnp and an argument
// vector, so that no text of the address is ever read by a shell.
#include "platform/windows/ShellOpen.h"

#include "orn2/CallTrace.h"
#include "orn2/List.h"

#include <cerrno>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

// The current process's environment, handed to posix_spawnp so that xdg-open inherits the same
// variables this process has.
extern char** environ;

namespace {

// Started children not yet reaped.
Orn::List<int>& runningChildren()
{
    // A function-local static built on first use and shared by every call of openAddress and
    // reapFinished.
    static Orn::List<int> s_lChildren;
    return s_lChildren;
}

bool hasPrefix(const char* pszText, const char* pszPrefix, int* pnLength)
{
    int n = 0;
    while (pszPrefix[n])
        ++n;
    *pnLength = n;
    return strncasecmp(pszText, pszPrefix, static_cast<size_t>(n)) == 0;
}

} // namespace

bool ShellOpen::isWebAddress(const char* pszAddress)
{
    ORN_TRACE();
    if (!pszAddress)
        return false;
    int nScheme = 0;
    if (!hasPrefix(pszAddress, "http://", &nScheme) && !hasPrefix(pszAddress, "https://", &nScheme))
        return false;
    if (!pszAddress[nScheme])
        return false;
    // The whole text, scheme included, is scanned: bytes 0x00 to 0x20 and 0x7F give false, while
    // bytes from 0x80 up pass.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszAddress); *p; ++p) {
        if (*p <= 0x20 || *p == 0x7F)
            return false;
    }
    return true;
}

int ShellOpen::reapFinished()
{
    ORN_TRACE();
    Orn::List<int>& lChildren = runningChildren();
    Orn::List<int> lRunning;
    for (int nPid : lChildren) {
        int nStatus = 0;
        pid_t nResult = waitpid(nPid, &nStatus, WNOHANG);
        // 0: still running. -1 with ECHILD: someone else reaped it.
        if (nResult == 0)
            lRunning.append(nPid);
    }
    // Finished children, and any for which waitpid reports an error, are dropped from the list.
    lChildren = lRunning;
    return lChildren.size();
}

ShellOpen::Result ShellOpen::openAddress(const char* pszAddress, int* pnError)
{
    ORN_TRACE();
    if (pnError)
        *pnError = 0;
    reapFinished();
    if (!isWebAddress(pszAddress))
        return Refused;
    // A writable array, since the argument vector's type takes char* rather than const char*.
    char szProgram[] = "xdg-open";
    char* apszArgs[] = { szProgram, const_cast<char*>(pszAddress), nullptr };
    pid_t nPid = 0;
    int nError = posix_spawnp(&nPid, szProgram, nullptr, nullptr, apszArgs, environ);
    if (nError != 0) {
        if (pnError)
            *pnError = nError;
        return Failed;
    }
    runningChildren().append(static_cast<int>(nPid));
    return Started;
}
