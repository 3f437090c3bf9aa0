// The silent audio driver: used when audio is switched off or the real
// driver does not start, so the rest of the program runs unchanged.
#pragma once

#include "tessel/core/IAudioDriver.h"

// Answers every question as if nothing were playing and remembers the two
// master volumes.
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
    // Null until init.
    IResourceLoader<Sample>* getSampleLoader() override { return m_pSampleLoader; }
    IResourceLoader<Music>* getMusicLoader() override { return m_pMusicLoader; }
    void update(float) override {}

private:
    float m_fSampleVolume;
    float m_fMusicVolume;
    IResourceLoader<Sample>* m_pSampleLoader;
    IResourceLoader<Music>* m_pMusicLoader;
};
