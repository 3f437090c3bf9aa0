// The engine's real audio driver: sound effects on 32 SDL_mixer channels, one
// music stream, volumes, panning and positions, and the global pause.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/audio/IAudioDriver.h"

class Timer;

// Made by the SDL platform; the frequency and buffer size are set before
// init. With audio off (GameApp::isAudioEnabled false) every operation that
// needs SDL_mixer does nothing and the queries answer false or -1. Main
// thread only; SDL_mixer mixes on SDL's audio thread, and steps that must
// reach it together are made under SDL's audio lock.
class SDLAudioDriver : public IAudioDriver {
public:
    enum { ChannelCount = 32 };
    // Seconds between sweeps of the records of finished channels.
    static const float SweepSeconds;

    SDLAudioDriver();
    ~SDLAudioDriver() override;
    SDLAudioDriver(const SDLAudioDriver&) = delete;
    SDLAudioDriver& operator=(const SDLAudioDriver&) = delete;

    // Output rate in Hz (default 22050).
    void setFrequency(int nHz) { m_nFrequency = nHz; }
    int getFrequency() const { return m_nFrequency; }
    // SDL_mixer's buffer in samples; below 1 (the default) chooses 2048 at
    // 22050 Hz and 4096 at any other rate.
    void setChunkSize(int nSamples) { m_nChunkSize = nSamples; }
    int getChunkSize() const { return m_nChunkSize; }

    // Opens SDL_mixer (signed 16-bit stereo) and allocates the channels;
    // on failure logs "A: Audio init failed : <SDL's error>" and is false.
    bool init() override;
    // Halts every channel, then closes SDL_mixer; once closed, nothing.
    void shutdown() override;
    void setPlaybackBlocked(bool bBlocked) override { m_bPlaybackBlocked = bBlocked; }
    // A null sample (one the cache could not load) plays nothing: -1. A
    // sound started during the global pause stays paused until it ends.
    // Panning or a position left on a channel where nothing played is
    // dropped: every sound starts plain. The mixer takes no buffer of the
    // sound before it is set up.
    int playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel) override;
    // SDL_mixer plays the music once; update restarts a looping one.
    void playMusic(Orn::SmartPtr<Music> pMusic, bool bLoop) override;
    void setMusicPosition(float fPosition) override;
    float getSampleVolume() override { return m_fSampleVolume; }
    void setSampleVolume(float fVolume) override;
    float getMusicVolume() override { return m_fMusicVolume; }
    // Applied as volume x the playing music's own volume.
    void setMusicVolume(float fVolume) override;
    void setChannelPanning(int nChannel, int nLeft, int nRight) override;
    // Angle 90 is straight ahead, 0 to the right, 180 to the left.
    void setChannelPosition(int nChannel, float fAngle, float fDistance) override;
    Orn::String getChannelSampleName(int nChannel) override;
    bool isChannelPlaying(int nChannel) override;
    // Channel -1 stops every channel and forgets every record.
    void stopChannel(int nChannel, float fFade) override;
    void pauseChannel(int nChannel) override;
    void resumeChannel(int nChannel) override;
    // A paused music still counts as playing.
    bool isMusicPlaying() override;
    void stopMusic(float fFade) override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Channels and music paused on their own before the pause stay paused
    // after it.
    void setPaused(bool bPaused) override;
    IResourceLoader<Sample>* getSampleLoader() override { return m_pSampleLoader; }
    IResourceLoader<Music>* getMusicLoader() override { return m_pMusicLoader; }
    // Restarts a looping music that ended; sweeps finished channels' records
    // every SweepSeconds.
    void update(float dt) override;

    bool isPaused() const { return m_bPaused; }
    int getHighestChannel() const { return m_nHighestChannel; }

private:
    int m_nFrequency;
    int m_nChunkSize;
    float m_fSampleVolume;
    float m_fMusicVolume;
    float m_fMusicOwnVolume;
    bool m_bPaused;
    // Channels that were paused on their own when the global pause began.
    Orn::List<int> m_lPausedChannels;
    bool m_bMusicPaused;
    // The sample last started on each channel: keeps it (and its chunk)
    // alive while SDL_mixer plays it.
    Orn::Hash<int, Orn::SmartPtr<Sample>> m_hChannelSamples;
    Orn::SmartPtr<Timer> m_pSweepTimer;
    Orn::SmartPtr<Music> m_pCurrentMusic;
    bool m_bLoopMusic;
    IResourceLoader<Sample>* m_pSampleLoader;
    IResourceLoader<Music>* m_pMusicLoader;
    bool m_bPlaybackBlocked;
    int m_nHighestChannel;
};
