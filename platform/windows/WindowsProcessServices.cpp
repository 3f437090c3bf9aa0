// Adapts AppDataFolder, CrashHandlers and CrashLogFile to the engine's
// interface.
#include "platform/windows/WindowsProcessServices.h"

#include "orn2/CallTrace.h"
#include "platform/windows/AppDataFolder.h"
#include "platform/windows/CrashHandlers.h"
#include "platform/windows/CrashLogFile.h"

bool WindowsProcessServices::getAppDataFolder(Orn::String* psFolder)
{
    ORN_TRACE();
    return AppDataFolder::getPath(psFolder, true);
}

void WindowsProcessServices::installCrashHandlers(void (*pfnHandler)(int nCode))
{
    ORN_TRACE();
    CrashHandlers::install(pfnHandler);
}

bool WindowsProcessServices::openCrashLog(const char* pszPath)
{
    ORN_TRACE();
    return CrashLogFile::open(pszPath);
}

void WindowsProcessServices::closeCrashLog() { CrashLogFile::close(); }

// Runs inside the crash handler: no call-trace frame.
void WindowsProcessServices::writeCrashLog(const char* pszText, int nLength) { CrashLogFile::write(pszText, nLength); }
