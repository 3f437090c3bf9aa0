// The application's log and its runtime warnings: where the log lives, and
// the warnings that are logged and queued for the end-of-frame dialog.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/UserFolders.h"

#include <cstdarg>

// Warning levels stay below this; the bits 0xF000 are flags.
static const int RWS_NO_MESSAGES = 0x7FFF;

void GameApp::setLogPath(const char* pszBase, const char* pszSubFolder)
{
    ORN_TRACE();
    Orn::String sPath =
        getUserFilePath(pszSubFolder, Orn::String::format("%s.log", pszBase ? pszBase : "").getBuffer());
    openLog(sPath.getBuffer());
}

void GameApp::runtimeWarning(int nLevel, const char* pszFormat, ...)
{
    ORN_TRACE();
    va_list args;
    va_start(args, pszFormat);
    Orn::String sText = Orn::String::vformat(pszFormat, args);
    va_end(args);
    logPrintf("G: WARNING: ");
    logPrintf("%s", sText.getBuffer());
    logPrintf("\n");
    // All four flag bits: a text already recorded is not shown again.
    bool bOnce = (nLevel & 0xF000) == 0xF000;
    nLevel &= ~0xF000;
    ORN_ASSERT(nLevel < RWS_NO_MESSAGES);
    if (nLevel >= m_nWarningLevel && !(bOnce && m_lAllWarnings.contains(sText)))
        m_lPendingWarnings.append(sText);
    m_lAllWarnings.append(sText);
}
