// GameApp's sound operations that go through the soundtrack manager: music
// contexts, stopping, and one music file played outside the script.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundtrackManager.h"

// The manager exists from init on.
static SoundtrackManager* requireSoundtrack(const GameApp* pApp)
{
    SoundtrackManager* pManager = pApp->getSoundtrackManager();
    ORN_ASSERT(pManager);
    return pManager;
}

void GameApp::stopMusic()
{
    ORN_TRACE();
    requireSoundtrack(this)->stopMusic();
}

void GameApp::stopAllSounds()
{
    ORN_TRACE();
    stopAllSamples();
    stopMusic();
}

Orn::String GameApp::getCurrentMusic()
{
    ORN_TRACE();
    return requireSoundtrack(this)->getCurrentMusic();
}

void GameApp::setMusicContext(const char* pszContext, int nMode)
{
    ORN_TRACE();
    requireSoundtrack(this)->setContext(pszContext, nMode);
}

void GameApp::playMusic(const char* pszFile, bool bLoop)
{
    ORN_TRACE();
    SoundtrackManager* pManager = requireSoundtrack(this);
    // The name is compared exactly: the track already playing goes on.
    if (pManager->getCurrentMusic() == pszFile)
        return;
    pManager->stopMusic();
    pManager->createContext("TEMP-CONTEXT");
    pManager->addBackgroundMusic(pszFile);
    float fDelay = bLoop ? 0.0f : SoundtrackManager::OnceDelay;
    pManager->setMusicDelay(fDelay, fDelay);
    pManager->setContext("TEMP-CONTEXT", 0);
}
