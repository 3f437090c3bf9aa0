// The engine's process services over the Linux stand-ins of the per-user
// folder and the crash handlers; the program's entry installs one with
// setProcessServices.
#pragma once

#include "tessel/core/system/ProcessServices.h"

class WindowsProcessServices : public IProcessServices {
public:
    // Created when missing.
    bool getAppDataFolder(Orn::String* psFolder) override;
    void installCrashHandlers(void (*pfnHandler)(int nCode)) override;
};
