// Linux answers to the Windows queries the engine makes outside its platform
// object: OS version, physical memory, a message box and the environment.
#pragma once

#include <cstdint>

// What the version query reports: the kernel release "6.1.0-18-amd64" gives
// major 6 and minor 1; the detail text names the system and its full release.
struct OsVersionInfo {
    int nMajor;
    int nMinor;
    char szDetail[160];
};

// Physical memory in bytes; "available" is what programs can still get
// without swapping (the kernel's estimate, page cache included).
struct MemoryStatus {
    std::uint64_t nTotalPhys;
    std::uint64_t nAvailPhys;
};

class SystemInfo {
public:
    // False when the system cannot say (the fields are then zero and empty).
    static bool getVersion(OsVersionInfo* pInfo);
    // False when the system cannot say (both amounts are then 0).
    static bool getMemoryStatus(MemoryStatus* pStatus);
    // SDL 1.2 has no message box: "caption: text" goes to stderr and the
    // call returns at once.
    static void messageBox(const char* pszCaption, const char* pszText);
    // Copies the variable's value with its terminator into pszBuffer and
    // returns its length; when nSize is too small, returns the size needed
    // (terminator included) and leaves the buffer empty; 0 when the variable
    // does not exist.
    static int getEnvironmentVariable(const char* pszName, char* pszBuffer, int nSize);
};
