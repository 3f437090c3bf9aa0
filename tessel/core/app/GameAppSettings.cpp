// The settings: the table in memory with its engine keys and volumes, the
// settings file it is read from and saved to, and the engine's exit hook
// that stores the final state.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/core/system/UserFolders.h"

const char* const GameApp::BAD_CONFIG_NOTICE_KEY = "BadConfigNotice";

void GameApp::setConfigPath(const char* pszBase, const char* pszSubFolder)
{
    ORN_TRACE();
    Orn::String sPath =
        getUserFilePath(pszSubFolder, Orn::String::format("%s.dat", pszBase ? pszBase : "").getBuffer());
    setConfigFilePath(sPath.getBuffer());
}

Orn::String GameApp::getConfig(const char* pszKey)
{
    ORN_TRACE();
    Orn::String sKey(pszKey);
    if (!m_hConfig.hasKey(sKey))
        return Orn::String();
    return m_hConfig.get(sKey);
}

void GameApp::setConfig(const char* pszKey, const char* pszValue)
{
    ORN_TRACE();
    m_hConfig.set(Orn::String(pszKey), Orn::String(pszValue));
}

void GameApp::removeConfig(const char* pszKey)
{
    ORN_TRACE();
    m_hConfig.remove(Orn::String(pszKey));
}

void GameApp::clearConfig()
{
    ORN_TRACE();
    m_hConfig.clear();
}

void GameApp::setDefaultConfig()
{
    ORN_TRACE();
    setConfig("Fullscreen", "TRUE");
    setConfig("SoundVolume", "255");
    setConfig("MusicVolume", "255");
    setConfig("CustomCursor", "YES");
}

bool GameApp::isFullscreenConfigured()
{
    ORN_TRACE();
    return getConfig("Fullscreen").toUpper() == "TRUE";
}

bool GameApp::isCustomCursorEnabled()
{
    ORN_TRACE();
    return getConfig("CustomCursor") != "NO";
}

int GameApp::getConfiguredVideoFlags()
{
    ORN_TRACE();
    int nFlags = isFullscreenConfigured() ? VideoFlagFullscreen : 0;
    return nFlags | flagsFromDepth(getConfig("BPP").toInt());
}

void GameApp::setSoundVolume(int nVolume)
{
    ORN_TRACE();
    m_nSoundVolume = nVolume;
    requireAudioDriver()->setSampleVolume(static_cast<float>(nVolume / 255.0));
}

void GameApp::setMusicVolume(int nVolume)
{
    ORN_TRACE();
    m_nMusicVolume = nVolume;
    requireAudioDriver()->setMusicVolume(static_cast<float>(nVolume / 255.0));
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
    trySaveConfig();
}

void GameApp::readConfig(const char* pszPath)
{
    ORN_TRACE();
    Orn::String sKept;
    m_nConfigStatus = SettingsFile::read(pszPath, m_hConfig, &sKept);
    if (m_sConfigHeldPath == pszPath)
        m_sConfigHeldPath = Orn::String();
    if (m_nConfigStatus != SettingsFile::STATUS_BAD)
        return;
    // Saved with the defaults in the file's place: a run that ends before
    // the player was told leaves the notice to the next.
    setConfig(BAD_CONFIG_NOTICE_KEY, sKept.isEmpty() ? pszPath : sKept.getBuffer());
    if (sKept.isEmpty()) {
        m_sConfigHeldPath = pszPath;
        logPrintf("G: ** Bad config left in %s : no settings are saved in this run **\n", pszPath);
    }
}

void GameApp::writeConfig(const char* pszPath)
{
    ORN_TRACE();
    if (isConfigSavingDisabled())
        return;
    // The damaged file that could not be kept may hold the only trace of
    // the players: it stays as it is.
    if (!m_sConfigHeldPath.isEmpty() && m_sConfigHeldPath == pszPath)
        return;
    SettingsFile::write(pszPath, m_hConfig);
}

bool GameApp::isConfigSaveHeld() const
{
    ORN_TRACE();
    return !m_sConfigHeldPath.isEmpty() && m_sConfigHeldPath == getConfigFilePath();
}

void GameApp::saveConfig()
{
    ORN_TRACE();
    writeConfig(getConfigFilePath().getBuffer());
}

bool GameApp::trySaveConfig()
{
    ORN_TRACE();
    // Held back on purpose: nothing failed, so there is nothing to tell.
    if (isConfigSaveHeld())
        return false;
    try {
        saveConfig();
    } catch (const Orn::FileAccessException& e) {
        logPrintf("G: Settings not saved: %s\n", e.getMessage());
        if (!m_bConfigFailureTold) {
            m_bConfigFailureTold = true;
            m_sConfigFailure = e.getMessage();
        }
        return false;
    }
    m_bConfigFailureTold = false;
    return true;
}

void GameApp::onExit()
{
    ORN_TRACE();
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners)
        pListener->onExit();
    setConfig("Fullscreen", isFullscreen() ? "TRUE" : "FALSE");
    // With the silent driver the stored volumes stay as they were.
    if (m_bAudioOk) {
        setConfig("SoundVolume", Orn::String::format("%d", m_nSoundVolume).getBuffer());
        setConfig("MusicVolume", Orn::String::format("%d", m_nMusicVolume).getBuffer());
    }
    trySaveConfig();
}
