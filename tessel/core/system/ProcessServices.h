// The system services behind the per-user folder and the crash handlers,
// which the engine needs before any platform object exists.
#pragma once

#include "orn2/String.h"

// Implemented beside the program (the stand-ins under platform/) and
// installed by the program's entry before it names the per-user files.
class IProcessServices {
public:
    virtual ~IProcessServices() {}

    // The user's application-data folder, created when missing, without a
    // trailing separator; false when the user has none.
    virtual bool getAppDataFolder(Orn::String* psFolder) = 0;
    // Routes the process's fatal signals to pfnHandler with the signal
    // number. The handler runs inside a signal handler: it may only make
    // async-signal-safe calls, and the process ends with exit code 1 after it.
    virtual void installCrashHandlers(void (*pfnHandler)(int nCode)) = 0;
};

// Not owned; null (the start) means: no application-data folder and no crash
// handlers.
void setProcessServices(IProcessServices* pServices);
IProcessServices* getProcessServices();
