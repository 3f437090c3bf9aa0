// Crashes end in a report in the log and exit code 1: a child process is
// made to fail and its log and exit code are read.
#include "TempFolder.h"

#include "platform/windows/CrashHandlers.h"
#include "platform/windows/WindowsProcessServices.h"

#include "orn2/CallTrace.h"
#include "tessel/core/system/CrashReport.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The program's crash handler as the program's entry defines it.
void onSignal(int nCode)
{
    CrashReport::writeReport(nCode);
    _exit(1);
}

namespace {

// A child that opens its log in the temporary folder, installs the crash
// handlers as the program's entry does and then fails with fn; gives the
// exit code (-1 when the child did not exit) and the log.
struct CrashRun {
    int nCode;
    std::string sLog;
};

// The frames the children push: their notes and lines are looked for in the
// report.
[[gnu::noinline]] void innermost(const std::function<void()>& fn)
{
    ORN_TRACE();
    Orn::CallTrace::setNote("crash probe");
    fn();
}

[[gnu::noinline]] void outermost(const std::function<void()>& fn)
{
    ORN_TRACE();
    innermost(fn);
}

CrashRun crashInChild(const std::function<void()>& fn)
{
    TempFolder folder;
    std::string sLog = folder.file("game.log");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        openLog(sLog.c_str());
        logPrintf("M: == STARTUP ==\n");
        static WindowsProcessServices s_services;
        setProcessServices(&s_services);
        installCrashHandlers();
        outermost(fn);
        _exit(0);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return CrashRun { WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, readFile(sLog) };
}

int g_nZero = 0;
int* volatile g_pNull = nullptr;
// Never reached: the recursion below ends in a stack overflow.
int g_nRecursionLimit = -1;

[[gnu::noinline]] int recurse(int n)
{
    ORN_TRACE();
    volatile char abPadding[512];
    abPadding[0] = static_cast<char>(n);
    if (n == g_nRecursionLimit)
        return 0;
    return recurse(n + 1) + abPadding[0];
}

// Deliberate faults, kept from the undefined-behaviour checks of the
// sanitizer build so that they reach the crash handlers as signals.
__attribute__((no_sanitize("undefined"))) void writeThroughNull() { *g_pNull = g_nZero; }

__attribute__((no_sanitize("undefined"))) void divideByZero()
{
    volatile int nDividend = 7, nDivisor = g_nZero;
    nDividend = nDividend / nDivisor;
}

bool endsWith(const std::string& s, const std::string& sEnd)
{
    return s.size() >= sEnd.size() && s.compare(s.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}

TEST(CrashHandlers, SegmentationFaultIsReportedWithTheStackAndExitsWithOne)
{
    CrashRun run = crashInChild([] { raise(SIGSEGV); });
    EXPECT_EQ(run.nCode, 1);
    // The heading follows the signal line on the same line.
    EXPECT_NE(run.sLog.find("M: == STARTUP ==\nM: ** SIG 11 [B]M: ----- Stack trace -----\n"), std::string::npos)
        << run.sLog;
    // The frames from the outermost down: innermost is 00 and carries the note.
    std::istringstream lines(run.sLog);
    std::string sLine, sOuter, sInner;
    while (std::getline(lines, sLine)) {
        if (sLine.find("M: [01] $") == 0)
            sOuter = sLine;
        if (sLine.find("M: [00] $") == 0)
            sInner = sLine;
    }
    char szDecoded[512];
    ASSERT_FALSE(sOuter.empty()) << run.sLog;
    ASSERT_FALSE(sInner.empty()) << run.sLog;
    Orn::decodeTraceText(sOuter.substr(9, sOuter.find(" [", 9) - 9).c_str(), szDecoded, sizeof szDecoded);
    EXPECT_NE(std::string(szDecoded).find("outermost"), std::string::npos) << szDecoded;
    EXPECT_NE(sOuter.find("[" __FILE__ " "), std::string::npos) << sOuter;
    Orn::decodeTraceText(sInner.substr(9, sInner.find(" [", 9) - 9).c_str(), szDecoded, sizeof szDecoded);
    EXPECT_NE(std::string(szDecoded).find("innermost"), std::string::npos) << szDecoded;
    EXPECT_TRUE(endsWith(sInner, "] - crash probe")) << sInner;
    // The end of the report.
    EXPECT_TRUE(endsWith(run.sLog, "crash probe\n**\nM: == END ==\n\n")) << run.sLog;
}

TEST(CrashHandlers, EveryFatalSignalEndsInAReport)
{
    const struct {
        const char* pszName;
        std::function<void()> fn;
        const char* pszLine;
    } aCases[] = {
        { "null write", writeThroughNull, "M: ** SIG 11 [B]" },
        { "abort", [] { std::abort(); }, "M: ** SIG 6 [6]" },
        { "division by zero", divideByZero, "M: ** SIG 8 [8]" },
        { "bus error", [] { raise(SIGBUS); }, "M: ** SIG 7 [7]" },
        { "illegal instruction", [] { raise(SIGILL); }, "M: ** SIG 4 [4]" },
        { "stack overflow", [] { recurse(0); }, "M: ** SIG 11 [B]" },
    };
    for (const auto& c : aCases) {
        CrashRun run = crashInChild(c.fn);
        EXPECT_EQ(run.nCode, 1) << c.pszName;
        EXPECT_NE(run.sLog.find(std::string(c.pszLine) + "M: ----- Stack trace -----\n"), std::string::npos)
            << c.pszName;
        EXPECT_NE(run.sLog.find("**\nM: == END ==\n\n"), std::string::npos) << c.pszName;
    }
}

TEST(CrashHandlers, AFaultInsideTheHandlerStillExitsWithOne)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        CrashHandlers::install([](int) { raise(SIGSEGV); });
        raise(SIGFPE);
        _exit(0);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 1);
}

TEST(CrashReport, NumbersAreWrittenWithoutTheHeap)
{
    TempFolder folder;
    const std::string sPath = folder.file("crash.log");
    WindowsProcessServices services;
    setProcessServices(&services);
    ASSERT_TRUE(CrashReport::open(sPath.c_str()));
    CrashReport::writeDecimal(0);
    CrashReport::write(" ");
    CrashReport::writeDecimal(-2147483647 - 1);
    CrashReport::write(" ");
    CrashReport::writeHex(0xC0000005u);
    CrashReport::write(" ");
    CrashReport::writeHex(0);
    CrashReport::close();
    CrashReport::write("dropped");
    setProcessServices(nullptr);
    EXPECT_EQ(readFile(sPath), "0 -2147483648 C0000005 0");
}

} // namespace
