// The Linux calls behind SystemInfo: uname, /proc/meminfo with sysinfo as the
// fallback, stderr and getenv.
#include "platform/windows/SystemInfo.h"

#include "orn2/CallTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

bool SystemInfo::getVersion(OsVersionInfo* pInfo)
{
    ORN_TRACE();
    pInfo->nMajor = 0;
    pInfo->nMinor = 0;
    pInfo->szDetail[0] = 0;
    struct utsname name;
    if (uname(&name) != 0)
        return false;
    int nMajor = 0, nMinor = 0;
    // Fewer than one conversion means the release does not start with a number; a release "5"
    // alone gives major 5 and minor 0.
    if (std::sscanf(name.release, "%d.%d", &nMajor, &nMinor) < 1)
        return false;
    pInfo->nMajor = nMajor;
    pInfo->nMinor = nMinor;
    std::snprintf(pInfo->szDetail, sizeof(pInfo->szDetail), "%s %s", name.sysname, name.release);
    return true;
}

// "MemAvailable:" of /proc/meminfo in bytes; false when the line is missing
// (kernels before 3.14) or the file cannot be read.
static bool readMemAvailable(std::uint64_t* pnBytes)
{
    ORN_TRACE();
    std::FILE* pFile = std::fopen("/proc/meminfo", "r");
    if (!pFile)
        return false;
    char szLine[256];
    bool bFound = false;
    while (std::fgets(szLine, sizeof(szLine), pFile)) {
        unsigned long long nKiB = 0;
        // The blank in the format matches any run of padding spaces: "MemAvailable:  2048 kB"
        // gives 2048 * 1024 = 2097152 bytes.
        if (std::sscanf(szLine, "MemAvailable: %llu kB", &nKiB) == 1) {
            *pnBytes = static_cast<std::uint64_t>(nKiB) * 1024u;
            bFound = true;
            break;
        }
    }
    std::fclose(pFile);
    return bFound;
}

bool SystemInfo::getMemoryStatus(MemoryStatus* pStatus)
{
    ORN_TRACE();
    pStatus->nTotalPhys = 0;
    pStatus->nAvailPhys = 0;
    struct sysinfo info;
    if (sysinfo(&info) != 0)
        return false;
    // sysinfo counts memory in units of mem_unit bytes, and a 0 unit is read as 1; totalram
    // 2000000 at unit 4096 is 8192000000 bytes.
    std::uint64_t nUnit = info.mem_unit ? info.mem_unit : 1;
    pStatus->nTotalPhys = static_cast<std::uint64_t>(info.totalram) * nUnit;
    std::uint64_t nAvail = 0;
    if (!readMemAvailable(&nAvail))
        nAvail = (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * nUnit;
    pStatus->nAvailPhys = nAvail;
    return true;
}

void SystemInfo::messageBox(const char* pszCaption, const char* pszText)
{
    ORN_TRACE();
    std::fprintf(stderr, "%s: %s\n", pszCaption ? pszCaption : "", pszText ? pszText : "");
    std::fflush(stderr);
}

int SystemInfo::getEnvironmentVariable(const char* pszName, char* pszBuffer, int nSize)
{
    ORN_TRACE();
    if (nSize > 0)
        pszBuffer[0] = 0;
    const char* pszValue = pszName ? std::getenv(pszName) : nullptr;
    if (!pszValue)
        return 0;
    std::size_t nLength = std::strlen(pszValue);
    // "abc" with nSize 3 returns 4 and leaves the buffer empty; with nSize 4 it is copied and 3 is
    // returned. An empty value that is copied returns 0, like a missing variable.
    if (nSize <= 0 || nLength + 1 > static_cast<std::size_t>(nSize))
        return static_cast<int>(nLength + 1);
    std::memcpy(pszBuffer, pszValue, nLength + 1);
    return static_cast<int>(nLength);
}
