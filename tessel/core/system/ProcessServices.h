// The system services behind the per-user folder, the crash handlers and
// the crash log, which the engine needs before any platform object exists.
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

    // The crash log: one file opened ahead of time (created when missing,
    // appended to), because a failing process cannot safely open files. A
    // crash log already open is closed first; false when the file cannot be
    // opened.
    virtual bool openCrashLog(const char* pszPath) = 0;
    virtual void closeCrashLog() = 0;
    // Appends the nLength bytes, as much as the disk takes; nothing while no
    // crash log is open. Async-signal-safe: no heap, no stdio, no locks.
    virtual void writeCrashLog(const char* pszText, int nLength) = 0;
};

// Not owned; null (the start) means: no application-data folder, no crash
// handlers and no crash log.
void setProcessServices(IProcessServices* pServices);
IProcessServices* getProcessServices();
