// The silent audio driver: used when audio is switched off or the real
// driver does not start, so the rest of the program runs unchanged.
#pragma once

#include "tessel/core/audio/IAudioDriver.h"

// The silent driver's resource objects: full volume, no sound. A silent
// sample keeps an empty name whatever it was loaded by.
class DummySample : public Sample {
public:
    DummySample() {}
    explicit DummySample(const char* /*pszName*/) {}
    ~DummySample() override {}
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}
};

class DummyMusic : public Music {
public:
    DummyMusic() {}
    explicit DummyMusic(const char* /*pszName*/) {}
    ~DummyMusic() override {}
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}
};

// Answers every question as if nothing were playing and remembers the two
// master volumes. Its loaders make silent objects, but still test names
// against the installed resources, so a missing sound is noticed.
class DummyAudioDriver : public IAudioDriver {
public:
    DummyAudioDriver();
    // Shuts down.
    ~DummyAudioDriver() override;

    bool init() override;
    void shutdown() override;
    void setPlaybackBlocked(bool) override {}
    // Drops the sample; -1.
    int playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel) override;
    void playMusic(Orn::SmartPtr<Music> pMusic, bool bLoop) override;
    void setMusicPosition(float) override {}
    float getSampleVolume() override { return m_fSampleVolume; }
    void setSampleVolume(float fVolume) override { m_fSampleVolume = fVolume; }
    float getMusicVolume() override { return m_fMusicVolume; }
    void setMusicVolume(float fVolume) override { m_fMusicVolume = fVolume; }
    void setChannelPanning(int, int, int) override {}
    void setChannelPosition(int, float, float) override {}
    Orn::String getChannelSampleName(int) override { return Orn::String(); }
    bool isChannelPlaying(int) override { return false; }
    void stopChannel(int, float) override {}
    void pauseChannel(int) override {}
    void resumeChannel(int) override {}
    bool isMusicPlaying() override { return false; }
    void stopMusic(float) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setPaused(bool) override {}
    // Made by init (default extensions), deleted by shutdown; null outside.
    IResourceLoader<Sample>* getSampleLoader() override { return m_pSampleLoader; }
    IResourceLoader<Music>* getMusicLoader() override { return m_pMusicLoader; }
    void update(float) override {}

private:
    float m_fSampleVolume;
    float m_fMusicVolume;
    IResourceLoader<Sample>* m_pSampleLoader;
    IResourceLoader<Music>* m_pMusicLoader;
};
