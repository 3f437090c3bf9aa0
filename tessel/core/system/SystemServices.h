// The operating-system services the engine needs outside its platform object
// (the application logs the OS and memory before any platform exists), and
// the free functions that reach them.
#pragma once

#include "orn2/String.h"

// Implemented beside the program (the Windows stand-ins under platform/) and
// installed by the program's entry before it builds the application.
class ISystemServices {
public:
    virtual ~ISystemServices() {}

    // False when the version cannot be had.
    virtual bool getOsVersion(int* pnMajor, int* pnMinor, Orn::String* psDetail) = 0;
    // Physical memory in bytes; false when unknown.
    virtual bool getPhysicalMemory(unsigned long long* pnAvailable, unsigned long long* pnTotal) = 0;
    // Shows the text to the player and returns when it was acknowledged.
    virtual void showMessageBox(const char* pszCaption, const char* pszText) = 0;
    // False when the variable does not exist.
    virtual bool getEnvironmentVariable(const char* pszName, Orn::String* psValue) = 0;
};

// Not owned; null (the start) means: OS and memory unknown, messages only in
// the log, no environment.
void setSystemServices(ISystemServices* pServices);
ISystemServices* getSystemServices();

// The OS text of the start-up log: "Win %d.%d [%s]", or "Win Unknown".
Orn::String getOsVersionText();
// A message box with one OK button; the text is also logged.
void showMessage(const char* pszCaption, const char* pszText);
// The variable's value; empty when it does not exist.
Orn::String getEnvironmentVariable(const char* pszName);
// Physical memory in MiB (bytes shifted right by 20); 0 when unknown.
int getTotalMemoryMB();
int getFreeMemoryMB();
