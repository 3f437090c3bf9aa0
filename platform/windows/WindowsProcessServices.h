// The engine's process services over the Linux stand-ins of the per-user
// folder, the crash handlers and the crash log; the program's entry installs
// one with setProcessServices.
#pragma once

#include "tessel/core/system/ProcessServices.h"

class WindowsProcessServices : public IProcessServices {
public:
    // Created when missing.
    bool getAppDataFolder(Orn::String* psFolder) override;
    void installCrashHandlers(void (*pfnHandler)(int nCode)) override;
    bool openCrashLog(const char* pszPath) override;
    void closeCrashLog() override;
    void writeCrashLog(const char* pszText, int nLength) override;
};
