// Adapts AppDataFolder and CrashHandlers to the engine's interface.
#include "platform/windows/WindowsProcessServices.h"

#include "orn2/CallTrace.h"
#include "platform/windows/AppDataFolder.h"
#include "platform/windows/CrashHandlers.h"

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
