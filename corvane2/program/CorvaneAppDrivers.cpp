// The game application's ties to the platform: the SDL platform and its
// drivers, the window's place on the desktop, and the window recorded for a
// second start. The one file of the game's library that reaches the back
// end and the platform stand-ins.
#include "corvane2/app/CorvaneApp.h"

#include "orn2/CallTrace.h"
#include "platform/windows/SingleInstance.h"
#include "platform/windows/WindowServices.h"
#include "tessel/sdl/SDLPlatform.h"
#include "tessel/sdl/audio/SDLAudioDriver.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"

namespace {

const int kAudioFrequency = 44100;
const int kAudioBufferSamples = 2048;

} // namespace

void CorvaneApp::installDrivers()
{
    ORN_TRACE();
    SDLPlatform* pPlatform = new SDLPlatform();
    pPlatform->setVideoDriver(new D3D8VideoDriver());
    SDLAudioDriver* pAudio = new SDLAudioDriver();
    pAudio->setChunkSize(kAudioBufferSamples);
    pAudio->setFrequency(kAudioFrequency);
    pPlatform->setAudioDriver(pAudio);
    setPlatform(pPlatform);
}

void CorvaneApp::centreWindow()
{
    ORN_TRACE();
    int nWidth = 0;
    int nHeight = 0;
    WindowServices::getDesktopSize(&nWidth, &nHeight);
    WindowServices::moveWindow(nWidth / 2 - 400, nHeight / 2 - 300);
}

void CorvaneApp::publishWindow()
{
    ORN_TRACE();
    SingleInstance::publishWindow(WindowServices::getTopLevelWindow());
}
