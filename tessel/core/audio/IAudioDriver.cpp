// The audio interface's calls from before the soundtrack manager, kept for
// older callers and passed on to the application.
#include "tessel/core/audio/IAudioDriver.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

void IAudioDriver::playSoundtrack(const char* pszName, bool bLoop)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    pApp->runtimeWarning(0, "IAudioDriver::playSoundtrack() is deprecated. Please use the Soundtrack Manager.");
    pApp->playMusic(pszName, bLoop);
}

Orn::String IAudioDriver::getSoundtrack()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    pApp->runtimeWarning(0, "IAudioDriver::getSoundtrack() is deprecated. Please use the Soundtrack Manager.");
    return pApp->getCurrentMusic();
}

void IAudioDriver::playSoundtrackLoops(int /*nLoops*/)
{
    ORN_TRACE();
    GameApp::require()->runtimeWarning(0,
        "IAudioDriver::playSoundtrackLoops() is deprecated. Please use the Soundtrack Manager.");
    stopSoundtrack();
}

void IAudioDriver::stopSoundtrack()
{
    ORN_TRACE();
    stopMusic(0.0f);
}
