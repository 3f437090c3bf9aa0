// The process-wide log file and its switch.
#include "tessel/core/system/Log.h"

#include "orn2/CallTrace.h"
#include "orn2/LogFile.h"
#include "orn2/Warnings.h"

#include <cstdarg>

// Owned here: openLog allocates it and closeLog deletes it; null while no log is open.
static Orn::LogFile* s_pLogFile = nullptr;
// Set once by disableLogging and never cleared.
static bool s_bLoggingDisabled = false;

// The foundation's warnings are lines of the log.
static void logFoundationWarning(const char* pszText) { logPrintf("G: WARNING: %s\n", pszText); }

void openLog(const char* pszPath)
{
    ORN_TRACE();
    if (s_bLoggingDisabled)
        return;
    // The previous LogFile is deleted before the new one is made, so opening twice leaks nothing;
    // a null path becomes an empty one.
    closeLog();
    s_pLogFile = new Orn::LogFile(Orn::String(pszPath ? pszPath : ""));
    Orn::setWarningSink(&logFoundationWarning);
}

void closeLog()
{
    ORN_TRACE();
    delete s_pLogFile;
    s_pLogFile = nullptr;
    // The sink is cleared only while it is still this file's, so a sink set by other code stays in
    // place.
    if (Orn::getWarningSink() == &logFoundationWarning)
        Orn::setWarningSink(nullptr);
}

Orn::LogFile* getLogFile() { return s_pLogFile; }

Orn::String getLogPath()
{
    ORN_TRACE();
    if (!s_pLogFile)
        return Orn::String("dummy.log");
    return s_pLogFile->getPath();
}

void logPrintf(const char* pszFormat, ...)
{
    ORN_TRACE();
    if (!s_pLogFile)
        return;
    va_list args;
    va_start(args, pszFormat);
    Orn::String sText = Orn::String::vformat(pszFormat, args);
    va_end(args);
    s_pLogFile->write(sText.length(), sText.getBuffer());
}

bool logText(const Orn::String& sText)
{
    ORN_TRACE();
    // True only when the write reports the whole length; a short write counts as failure.
    return s_pLogFile && s_pLogFile->write(sText.length(), sText.getBuffer()) == sText.length();
}

void disableLogging() { s_bLoggingDisabled = true; }
