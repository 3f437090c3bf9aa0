// The crash log writer and the installation of the crash handlers.
//
// Nothing that runs from a signal handler here pushes call-trace frames: the
// report must show where the program was, not the report itself.
#include "tessel/core/system/CrashReport.h"

#include "orn2/CallTrace.h"
#include "orn2/LogFile.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/ProcessServices.h"

#include <cstring>

IProcessServices* CrashReport::s_pServices = nullptr;

bool CrashReport::open(const char* pszPath)
{
    ORN_TRACE();
    close();
    if (!pszPath || !*pszPath)
        return false;
    IProcessServices* pServices = getProcessServices();
    if (!pServices || !pServices->openCrashLog(pszPath))
        return false;
    s_pServices = pServices;
    return true;
}

void CrashReport::close()
{
    if (s_pServices)
        s_pServices->closeCrashLog();
    s_pServices = nullptr;
}

bool CrashReport::isOpen() { return s_pServices != nullptr; }

void CrashReport::write(const char* pszText)
{
    if (!s_pServices || !pszText)
        return;
    s_pServices->writeCrashLog(pszText, static_cast<int>(std::strlen(pszText)));
}

// Digits of n in the base, most significant first, into a buffer of 16.
static const char* formatUnsigned(unsigned int n, unsigned int nBase, char* pszBuffer)
{
    char* p = pszBuffer + 15;
    *p = 0;
    do {
        *--p = "0123456789ABCDEF"[n % nBase];
        n /= nBase;
    } while (n != 0);
    return p;
}

void CrashReport::writeDecimal(int n)
{
    char szBuffer[16];
    // Through unsigned so that the most negative int prints too.
    unsigned int nMagnitude = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
    if (n < 0)
        write("-");
    write(formatUnsigned(nMagnitude, 10, szBuffer));
}

void CrashReport::writeHex(unsigned int n)
{
    char szBuffer[16];
    write(formatUnsigned(n, 16, szBuffer));
}

void CrashReport::writeStackTrace()
{
    using Orn::CallTrace;
    write("M: ----- Stack trace -----\n");
    int nCount = CallTrace::getStoredDepth();
    for (int i = 0; i < nCount; ++i) {
        int nNumber = nCount - i - 1;
        write("M: [");
        if (nNumber < 10)
            write("0");
        writeDecimal(nNumber);
        write("] ");
        if (CallTrace::isFrameEncoded(i))
            write("$");
        const char* pszFunction = CallTrace::getFrameFunction(i);
        write(pszFunction ? pszFunction : "");
        write(" [");
        const char* pszFile = CallTrace::getFrameFile(i);
        write(pszFile ? pszFile : "");
        write(" ");
        writeDecimal(CallTrace::getFrameLine(i));
        write("]");
        const char* pszNote = CallTrace::getFrameNote(i);
        if (pszNote[0]) {
            write(" - ");
            write(pszNote);
        }
        write("\n");
    }
}

void CrashReport::writeReport(int nCode)
{
    write("M: ** SIG ");
    writeDecimal(nCode);
    write(" [");
    writeHex(static_cast<unsigned int>(nCode));
    write("]");
    writeStackTrace();
    write("**\n");
    write("M: == END ==\n");
    write("\n");
}

void installCrashHandlers()
{
    ORN_TRACE();
    // The report goes where the log goes; a failing process cannot safely
    // open files, so the file is opened now.
    if (getLogFile())
        CrashReport::open(getLogPath().getBuffer());
    IProcessServices* pServices = getProcessServices();
    if (pServices)
        pServices->installCrashHandlers(onSignal);
}
