// Sound effects by name: starting, pausing and stopping the channel they
// were last started on.
#include "tessel/core/audio/SoundSample.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/IAudioDriver.h"

Orn::SmartPtr<SoundSample> SoundSample::s_pEmptySample(new SoundSample(""));

// The driver in use, or null without an application: with no driver nothing
// can be sounding (this also lets sounds outlive the application quietly).
static IAudioDriver* currentDriver()
{
    GameApp* pApp = GameApp::get();
    return pApp ? pApp->getAudioDriver() : nullptr;
}

static int startSample(const char* pszName, bool bLoop, int nChannel)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return pApp->playSample(pApp->getSample(pszName), bLoop, nChannel);
}

int playSound(const char* pszName, bool bLoop, int nChannel)
{
    ORN_TRACE();
    return startSample(pszName, bLoop, nChannel);
}

SoundSample::SoundSample(const char* pszName) : m_sName(pszName), m_nChannel(-1) {}

SoundSample::~SoundSample()
{
    ORN_TRACE();
    SoundSample::stop();
}

int SoundSample::getChannel() { return m_nChannel; }

Orn::String SoundSample::getName() { return m_sName; }

void SoundSample::play()
{
    ORN_TRACE();
    if (!m_sName.isEmpty())
        m_nChannel = startSample(m_sName.getBuffer(), false, -1);
}

void SoundSample::playLooped()
{
    ORN_TRACE();
    if (!m_sName.isEmpty())
        m_nChannel = startSample(m_sName.getBuffer(), true, -1);
}

void SoundSample::stop()
{
    ORN_TRACE();
    if (!isChannelOurs())
        return;
    currentDriver()->stopChannel(m_nChannel, 0.0f);
    m_nChannel = -1;
}

void SoundSample::pause()
{
    ORN_TRACE();
    // The own channel, not the virtual isPlaying: a group without a channel
    // of its own must not reach the driver's "-1 = every channel".
    if (isChannelOurs())
        currentDriver()->pauseChannel(m_nChannel);
}

void SoundSample::resume()
{
    ORN_TRACE();
    IAudioDriver* pAudio = currentDriver();
    if (m_sName.isEmpty() || m_nChannel == -1 || !pAudio)
        return;
    if (pAudio->getChannelSampleName(m_nChannel) == m_sName)
        pAudio->resumeChannel(m_nChannel);
}

bool SoundSample::isPlaying()
{
    ORN_TRACE();
    return isChannelOurs();
}

bool SoundSample::isChannelOurs()
{
    ORN_TRACE();
    IAudioDriver* pAudio = currentDriver();
    if (m_sName.isEmpty() || m_nChannel == -1 || !pAudio)
        return false;
    return pAudio->isChannelPlaying(m_nChannel) && pAudio->getChannelSampleName(m_nChannel) == m_sName;
}
