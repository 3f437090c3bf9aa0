// The settings file and the log of the application: where they live,
// reading, clamping and saving the settings table, and runtime warnings.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/core/system/UserFolders.h"

#include <cstdarg>

// Warning levels stay below this; the bits 0xF000 are flags.
static const int RWS_NO_MESSAGES = 0x7FFF;

void GameApp::setConfigPath(const char* pszBase, const char* pszSubFolder)
{
    ORN_TRACE();
    Orn::String sPath = getAppDataFolder(pszSubFolder) + Orn::String::format("%s.dat", pszBase ? pszBase : "");
    setConfigFilePath(sPath.getBuffer());
}

void GameApp::setLogPath(const char* pszBase, const char* pszSubFolder)
{
    ORN_TRACE();
    Orn::String sPath = getAppDataFolder(pszSubFolder) + Orn::String::format("%s.log", pszBase ? pszBase : "");
    openLog(sPath.getBuffer());
}

// The setting's integer value (0 for a text that is no number) within
// 0..255, stored back as a decimal text.
static void clampVolumeSetting(GameApp* pApp, const char* pszKey)
{
    ORN_TRACE();
    int nValue = pApp->getConfig(pszKey).toInt();
    if (nValue < 0)
        nValue = 0;
    if (nValue > 255)
        nValue = 255;
    pApp->setConfig(pszKey, Orn::String::format("%d", nValue).getBuffer());
}

void GameApp::loadConfig()
{
    ORN_TRACE();
    clearConfig();
    setDefaultConfig();
    readConfig(getConfigFilePath().getBuffer());
    clampVolumeSetting(this, "MusicVolume");
    clampVolumeSetting(this, "SoundVolume");
    // A missing or bad file is replaced by the defaults at once.
    saveConfig();
}

void GameApp::readConfig(const char* pszPath)
{
    ORN_TRACE();
    m_nConfigStatus = SettingsFile::read(pszPath, m_hConfig);
}

void GameApp::writeConfig(const char* pszPath)
{
    ORN_TRACE();
    if (isConfigSavingDisabled())
        return;
    SettingsFile::write(pszPath, m_hConfig);
}

void GameApp::saveConfig()
{
    ORN_TRACE();
    writeConfig(getConfigFilePath().getBuffer());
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
