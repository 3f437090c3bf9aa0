// Adapts SystemInfo's Windows-shaped answers to the engine's interface.
#include "platform/windows/WindowsSystemServices.h"

#include "orn2/CallTrace.h"
#include "platform/windows/SystemInfo.h"

bool WindowsSystemServices::getOsVersion(int* pnMajor, int* pnMinor, Orn::String* psDetail)
{
    ORN_TRACE();
    OsVersionInfo info;
    if (!SystemInfo::getVersion(&info))
        return false;
    *pnMajor = info.nMajor;
    *pnMinor = info.nMinor;
    *psDetail = info.szDetail;
    return true;
}

bool WindowsSystemServices::getPhysicalMemory(unsigned long long* pnAvailable, unsigned long long* pnTotal)
{
    ORN_TRACE();
    MemoryStatus status;
    if (!SystemInfo::getMemoryStatus(&status))
        return false;
    *pnAvailable = status.nAvailPhys;
    *pnTotal = status.nTotalPhys;
    return true;
}

void WindowsSystemServices::showMessageBox(const char* pszCaption, const char* pszText)
{
    ORN_TRACE();
    SystemInfo::messageBox(pszCaption, pszText);
}

bool WindowsSystemServices::getEnvironmentVariable(const char* pszName, Orn::String* psValue)
{
    ORN_TRACE();
    char szBuffer[1024];
    int n = SystemInfo::getEnvironmentVariable(pszName, szBuffer, sizeof(szBuffer));
    if (n == 0) {
        *psValue = "";
        return false;
    }
    if (n < static_cast<int>(sizeof(szBuffer))) {
        *psValue = szBuffer;
        return true;
    }
    // Too long for the buffer: n is the size needed. The variable may change
    // between the two calls, so a second shortfall gives up with "".
    char* pszLong = new char[n];
    int nSecond = SystemInfo::getEnvironmentVariable(pszName, pszLong, n);
    bool bOk = nSecond > 0 && nSecond < n;
    *psValue = bOk ? pszLong : "";
    delete[] pszLong;
    return bOk;
}
