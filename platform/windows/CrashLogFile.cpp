// The crash log's file over a file descriptor. Nothing here pushes call-trace
// frames but open: the report must show where the program failed.
#include "platform/windows/CrashLogFile.h"

#include "orn2/CallTrace.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int CrashLogFile::s_nFd = -1;

bool CrashLogFile::open(const char* pszPath)
{
    ORN_TRACE();
    close();
    s_nFd = ::open(pszPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return s_nFd >= 0;
}

void CrashLogFile::close()
{
    if (s_nFd >= 0)
        ::close(s_nFd);
    s_nFd = -1;
}

void CrashLogFile::write(const char* pszText, int nLength)
{
    if (s_nFd < 0 || !pszText)
        return;
    size_t nLeft = nLength > 0 ? static_cast<size_t>(nLength) : 0;
    while (nLeft > 0) {
        ssize_t n = ::write(s_nFd, pszText, nLeft);
        if (n < 0 && errno == EINTR)
            continue;
        // A full disk or a closed file: the report is lost, the exit is not.
        if (n <= 0)
            return;
        pszText += n;
        nLeft -= static_cast<size_t>(n);
    }
}
