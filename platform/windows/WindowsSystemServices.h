// The engine's system services over the Linux stand-ins of SystemInfo; the
// program's entry installs one with setSystemServices.
#pragma once

#include "tessel/core/system/SystemServices.h"

class WindowsSystemServices : public ISystemServices {
public:
    bool getOsVersion(int* pnMajor, int* pnMinor, Orn::String* psDetail) override;
    bool getPhysicalMemory(unsigned long long* pnAvailable, unsigned long long* pnTotal) override;
    void showMessageBox(const char* pszCaption, const char* pszText) override;
    // Values longer than the usual 1024-byte buffer are read whole.
    bool getEnvironmentVariable(const char* pszName, Orn::String* psValue) override;
};
