// Timing lines for profiling. The marks are wall-clock milliseconds from a
// monotonic clock (the C library's clock() measures processor time here).
#include "tessel/ui/dialogs/ClockLog.h"

#include "orn2/CallTrace.h"
#include "orn2/String.h"
#include "tessel/core/system/Log.h"

#include <cstdio>
#include <ctime>

namespace {

long long s_nStartMark = 0;
long long s_nLastMark = 0;
// Where the lines go; both on, never changed.
bool s_bToStdout = true;
bool s_bToLog = true;

long long nowMilliseconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

void resetClock()
{
    ORN_TRACE();
    s_nStartMark = nowMilliseconds();
    s_nLastMark = s_nStartMark;
}

void logClock(const char* pszLabel)
{
    ORN_TRACE();
    const long long nNow = nowMilliseconds();
    const double fStep = static_cast<double>(nNow - s_nLastMark) / 1000.0;
    const double fTotal = static_cast<double>(nNow - s_nStartMark) / 1000.0;
    Orn::String sLine =
        Orn::String::format("CLOCK : %s : %5.2lf [acc %5.2lf]\n", pszLabel ? pszLabel : "", fStep, fTotal);
    if (s_bToStdout) {
        std::fputs(sLine.getBuffer(), stdout);
        std::fflush(stdout);
    }
    if (s_bToLog)
        logPrintf("%s", sLine.getBuffer());
    s_nLastMark = nowMilliseconds();
}
