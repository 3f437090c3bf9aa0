// The installed system services and the free functions over them.
#include "tessel/core/system/SystemServices.h"

#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"

// The installed services, null until setSystemServices is called; only the pointer is kept, so the
// object must outlive its installation, and every function below checks it for null first.
static ISystemServices* s_pSystemServices = nullptr;

void setSystemServices(ISystemServices* pServices) { s_pSystemServices = pServices; }

ISystemServices* getSystemServices() { return s_pSystemServices; }

Orn::String getOsVersionText()
{
    ORN_TRACE();
    int nMajor = 0, nMinor = 0;
    Orn::String sDetail;
    // Missing services and a failed query give the same "Win Unknown"; a major of 6, minor 1 and
    // detail "SP1" give "Win 6.1 [SP1]".
    if (!s_pSystemServices || !s_pSystemServices->getOsVersion(&nMajor, &nMinor, &sDetail))
        return Orn::String("Win Unknown");
    return Orn::String::format("Win %d.%d [%s]", nMajor, nMinor, sDetail.getBuffer());
}

void showMessage(const char* pszCaption, const char* pszText)
{
    ORN_TRACE();
    // Null texts become empty, so neither the log's %s nor the box gets a null pointer.
    if (!pszCaption)
        pszCaption = "";
    if (!pszText)
        pszText = "";
    // The line is logged before the box, which returns only when acknowledged; without services
    // only this line remains.
    logPrintf("S: Message box [%s] %s\n", pszCaption, pszText);
    if (s_pSystemServices)
        s_pSystemServices->showMessageBox(pszCaption, pszText);
}

Orn::String getEnvironmentVariable(const char* pszName)
{
    ORN_TRACE();
    Orn::String sValue;
    if (!s_pSystemServices || !pszName || !s_pSystemServices->getEnvironmentVariable(pszName, &sValue))
        return Orn::String();
    return sValue;
}

// Both amounts in MiB; zeros when unknown.
static void getMemoryMB(int* pnAvailable, int* pnTotal)
{
    ORN_TRACE();
    unsigned long long nAvailable = 0, nTotal = 0;
    // A failed query may have written part of its results; both are zeroed so that both mean
    // unknown.
    if (!s_pSystemServices || !s_pSystemServices->getPhysicalMemory(&nAvailable, &nTotal))
        nAvailable = nTotal = 0;
    *pnAvailable = static_cast<int>(nAvailable >> 20);
    *pnTotal = static_cast<int>(nTotal >> 20);
}

int getTotalMemoryMB()
{
    ORN_TRACE();
    int nAvailable, nTotal;
    getMemoryMB(&nAvailable, &nTotal);
    return nTotal;
}

int getFreeMemoryMB()
{
    ORN_TRACE();
    int nAvailable, nTotal;
    getMemoryMB(&nAvailable, &nTotal);
    return nAvailable;
}
