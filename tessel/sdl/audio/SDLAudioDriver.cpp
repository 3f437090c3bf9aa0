// The SDL_mixer audio driver: start-up, samples on channels, music with its
// repeat, volumes, panning and positions, pausing, and the per-frame sweep.
#include "tessel/sdl/audio/SDLAudioDriver.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/resources/ResourceLoaderImpl.h"
#include "tessel/core/system/Log.h"
#include "tessel/sdl/audio/SDLMusic.h"
#include "tessel/sdl/audio/SDLSample.h"

#include <SDL.h>
#include <SDL_mixer.h>

const float SDLAudioDriver::SweepSeconds = 15.0f;

namespace {

template <class T> bool notNULL(const Orn::SmartPtr<T>& p) { return static_cast<bool>(p); }

bool audioEnabled()
{
    GameApp* pApp = GameApp::get();
    return pApp && pApp->isAudioEnabled();
}

// SDL_mixer's volume 0..128 for a float 0..1, truncated toward zero.
int mixVolume(float fVolume) { return static_cast<int>(fVolume * MIX_MAX_VOLUME); }

} // namespace

SDLAudioDriver::SDLAudioDriver()
    : m_nFrequency(22050),
      m_nChunkSize(-1),
      m_fSampleVolume(1.0f),
      m_fMusicVolume(1.0f),
      m_fMusicOwnVolume(1.0f),
      m_bPaused(false),
      m_bMusicPaused(false),
      m_hChannelSamples(97),
      m_pSweepTimer(new Timer(SweepSeconds, 0)),
      m_bLoopMusic(false),
      m_pSampleLoader(new ResourceLoaderImpl<Sample, SDLSample>(SDLSample::s_apszExtensions)),
      m_pMusicLoader(new ResourceLoaderImpl<Music, SDLMusic>(SDLMusic::s_apszExtensions)),
      m_bPlaybackBlocked(false),
      m_nHighestChannel(0)
{
    ORN_TRACE();
}

SDLAudioDriver::~SDLAudioDriver()
{
    ORN_TRACE();
    delete m_pSampleLoader;
    delete m_pMusicLoader;
    m_pCurrentMusic = nullptr;
    m_pSweepTimer = nullptr;
    m_hChannelSamples.clear();
    m_lPausedChannels.clear();
}

bool SDLAudioDriver::init()
{
    ORN_TRACE();
    int nChunkSize = m_nChunkSize;
    if (nChunkSize < 1)
        nChunkSize = m_nFrequency == 22050 ? 2048 : 4096;
    if (Mix_OpenAudio(m_nFrequency, AUDIO_S16SYS, 2, nChunkSize) < 0) {
        logPrintf("A: Audio init failed : %s\n", SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    m_fSampleVolume = 1.0f;
    m_fMusicVolume = 1.0f;
    m_fMusicOwnVolume = 1.0f;
    return true;
}

void SDLAudioDriver::shutdown()
{
    ORN_TRACE();
    // The platform shuts down once more after a game that did it itself:
    // SDL_mixer answers no output format once closed.
    if (!audioEnabled() || !Mix_QuerySpec(nullptr, nullptr, nullptr))
        return;
    // SDL_mixer's close takes every channel's effects (panning, position)
    // away before it halts the channels, each step under a lock of its own:
    // a sound still playing in between would be mixed, and heard, without
    // them. Halting takes a channel's effects and sound away in one step.
    stopChannel(-1, 0.0f);
    // Chunks and music must not outlive the mixer they belong to.
    m_hChannelSamples.clear();
    m_pCurrentMusic = nullptr;
    m_bLoopMusic = false;
    Mix_CloseAudio();
}

int SDLAudioDriver::playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel)
{
    ORN_TRACE();
    if (m_bPlaybackBlocked || !audioEnabled())
        return -1;
    // The sample cache answers null for a sound it could not load (below
    // the fatal warning level): that sound is simply not heard.
    if (!pSample)
        return -1;
    SDLSample* pSDLSample = dynamic_cast<SDLSample*>(pSample.get());
    if (!pSDLSample || !pSDLSample->getChunk())
        return -1;
    // Each Mix_ call locks on its own; the mixer takes no buffer of the new
    // sound before all of this is done. A channel panned or placed while
    // nothing played there keeps that effect (SDL_mixer drops a channel's
    // effects only when its sound ends or is halted): the new sound starts
    // without it, as every start is heard on both sides. During the global
    // pause it starts paused.
    SDL_LockAudio();
    int nUsed = Mix_PlayChannelTimed(nChannel, pSDLSample->getChunk(), bLoop ? -1 : 0, -1);
    if (nUsed >= 0) {
        Mix_UnregisterAllEffects(nUsed);
        if (m_bPaused)
            Mix_Pause(nUsed);
    }
    SDL_UnlockAudio();
    if (nUsed < 0)
        return -1;
    m_hChannelSamples.set(nUsed, pSample);
    if (nUsed > m_nHighestChannel)
        m_nHighestChannel = nUsed;
    return nUsed;
}

void SDLAudioDriver::playMusic(Orn::SmartPtr<Music> pMusic, bool bLoop)
{
    ORN_TRACE();
    if (m_bPlaybackBlocked || !audioEnabled())
        return;
    m_pCurrentMusic = pMusic;
    m_bLoopMusic = bLoop;
    ORN_ASSERT(notNULL(pMusic));
    SDLMusic* pSDLMusic = dynamic_cast<SDLMusic*>(pMusic.get());
    if (pSDLMusic && pSDLMusic->getMixMusic())
        Mix_PlayMusic(pSDLMusic->getMixMusic(), 0);
    m_fMusicOwnVolume = pMusic->getVolume();
    setMusicVolume(m_fMusicVolume);
    if (m_bPaused)
        Mix_PauseMusic();
}

void SDLAudioDriver::setMusicPosition(float fPosition)
{
    ORN_TRACE();
    if (isMusicPlaying())
        Mix_SetMusicPosition(fPosition);
}

void SDLAudioDriver::setSampleVolume(float fVolume)
{
    ORN_TRACE();
    m_fSampleVolume = fVolume;
    if (audioEnabled())
        Mix_Volume(-1, mixVolume(fVolume));
}

void SDLAudioDriver::setMusicVolume(float fVolume)
{
    ORN_TRACE();
    m_fMusicVolume = fVolume;
    if (audioEnabled())
        Mix_VolumeMusic(mixVolume(m_fMusicVolume * m_fMusicOwnVolume));
}

void SDLAudioDriver::setChannelPanning(int nChannel, int nLeft, int nRight)
{
    ORN_TRACE();
    if (audioEnabled())
        Mix_SetPanning(nChannel, static_cast<Uint8>(nLeft), static_cast<Uint8>(nRight));
}

void SDLAudioDriver::setChannelPosition(int nChannel, float fAngle, float fDistance)
{
    ORN_TRACE();
    if (!audioEnabled())
        return;
    if (fDistance == 0.0f) {
        Mix_SetPosition(nChannel, 0, 0);
        return;
    }
    Mix_SetPosition(nChannel, static_cast<Sint16>(static_cast<int>(90.0f - fAngle)),
        static_cast<Uint8>(static_cast<int>(fDistance * 255.0f)));
}

Orn::String SDLAudioDriver::getChannelSampleName(int nChannel)
{
    ORN_TRACE();
    if (!m_hChannelSamples.hasKey(nChannel))
        return Orn::String();
    Orn::SmartPtr<Sample> pSample = m_hChannelSamples.get(nChannel);
    return pSample ? pSample->getName() : Orn::String();
}

bool SDLAudioDriver::isChannelPlaying(int nChannel)
{
    ORN_TRACE();
    if (!audioEnabled() || nChannel < 0)
        return false;
    return Mix_Playing(nChannel) != 0;
}

void SDLAudioDriver::stopChannel(int nChannel, float fFade)
{
    ORN_TRACE();
    if (!audioEnabled())
        return;
    if (fFade > 0.0f)
        Mix_FadeOutChannel(nChannel, static_cast<int>(fFade * 1000.0f));
    else
        Mix_HaltChannel(nChannel);
    if (nChannel < 0)
        m_hChannelSamples.clear();
    else
        m_hChannelSamples.remove(nChannel);
}

void SDLAudioDriver::pauseChannel(int nChannel)
{
    ORN_TRACE();
    if (audioEnabled())
        Mix_Pause(nChannel);
}

void SDLAudioDriver::resumeChannel(int nChannel)
{
    ORN_TRACE();
    if (audioEnabled())
        Mix_Resume(nChannel);
}

bool SDLAudioDriver::isMusicPlaying()
{
    ORN_TRACE();
    return audioEnabled() && Mix_PlayingMusic() != 0;
}

void SDLAudioDriver::stopMusic(float fFade)
{
    ORN_TRACE();
    if (!audioEnabled())
        return;
    m_bLoopMusic = false;
    // Freeing a music halts it first, should this be its last holder.
    m_pCurrentMusic = nullptr;
    if (fFade > 0.0f)
        Mix_FadeOutMusic(static_cast<int>(fFade * 1000.0f));
    else
        Mix_HaltMusic();
}

void SDLAudioDriver::pauseMusic()
{
    ORN_TRACE();
    if (!audioEnabled())
        return;
    Mix_PauseMusic();
    m_bMusicPaused = true;
}

void SDLAudioDriver::resumeMusic()
{
    ORN_TRACE();
    if (!audioEnabled())
        return;
    Mix_ResumeMusic();
    m_bMusicPaused = false;
}

void SDLAudioDriver::setPaused(bool bPaused)
{
    ORN_TRACE();
    if (!audioEnabled() || bPaused == m_bPaused)
        return;
    m_bPaused = bPaused;
    if (bPaused) {
        m_lPausedChannels.clear();
        for (int nChannel = 0; nChannel <= m_nHighestChannel; ++nChannel) {
            if (Mix_Paused(nChannel))
                m_lPausedChannels.append(nChannel);
        }
        // The flag keeps telling whether the music was paused on request.
        const bool bMusicPaused = m_bMusicPaused;
        pauseMusic();
        m_bMusicPaused = bMusicPaused;
        pauseChannel(-1);
    } else {
        if (!m_bMusicPaused)
            resumeMusic();
        resumeChannel(-1);
        for (int nChannel : m_lPausedChannels)
            pauseChannel(nChannel);
        m_lPausedChannels.clear();
    }
}

void SDLAudioDriver::update(float dt)
{
    ORN_TRACE();
    if (!isMusicPlaying() && m_bLoopMusic && m_pCurrentMusic)
        playMusic(m_pCurrentMusic, true);
    if (m_pSweepTimer->advance(dt)) {
        m_pSweepTimer->restart();
        Orn::List<int> lChannels = m_hChannelSamples.getKeys();
        for (int nChannel : lChannels) {
            if (!isChannelPlaying(nChannel))
                m_hChannelSamples.remove(nChannel);
        }
    }
}
