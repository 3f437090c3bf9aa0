// A recording audio driver: remembers volumes, channels and music as a real
// one would report them, with no sound device; sounds given a length end on
// their own as the driver is updated.
#pragma once

#include "fakes/FakeCallLog.h"
#include "fakes/FakeSoundLoaders.h"
#include "tessel/core/audio/IAudioDriver.h"

#include <map>

class FakeAudioDriver : public IAudioDriver {
public:
    explicit FakeAudioDriver(FakeCallLogPtr pLog = std::make_shared<FakeCallLog>()) : m_pLog(pLog) {}
    ~FakeAudioDriver() override { m_pLog->add("~FakeAudioDriver()"); }

    bool init() override
    {
        m_pLog->add("audio.init()");
        return m_bInitResult;
    }
    void shutdown() override { m_pLog->add("audio.shutdown()"); }
    void setPlaybackBlocked(bool bBlocked) override
    {
        m_pLog->add("audio.setPlaybackBlocked(%d)", bBlocked ? 1 : 0);
        m_bMuted = bBlocked;
    }
    // Channels are handed out 0, 1, 2 ... for -1; muted starts nothing.
    int playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel) override
    {
        const char* pszName = pSample ? pSample->getName().getBuffer() : "";
        m_pLog->add("audio.playSample(%s,%d,%d)", pszName, bLoop ? 1 : 0, nChannel);
        if (m_bMuted || !pSample)
            return -1;
        int nUsed = nChannel >= 0 ? nChannel : m_nNextChannel++;
        m_channelNames[nUsed] = pszName;
        m_playingChannels[nUsed] = true;
        auto itSeconds = m_sampleSeconds.find(pszName);
        if (!bLoop && itSeconds != m_sampleSeconds.end())
            m_channelTimeLeft[nUsed] = itSeconds->second;
        else
            m_channelTimeLeft.erase(nUsed);
        return nUsed;
    }
    // Names a FakeMusic; any other music shows as "music".
    void playMusic(Orn::SmartPtr<Music> pMusic, bool bLoop) override
    {
        FakeMusic* pFake = dynamic_cast<FakeMusic*>(pMusic.get());
        const char* pszName = pFake ? pFake->m_sName.c_str() : pMusic ? "music" : "null";
        m_pLog->add("audio.playMusic(%s,%d)", pszName, bLoop ? 1 : 0);
        m_bMusicPlaying = pMusic && !m_bMuted;
        if (m_bMusicPlaying)
            m_musicStarted.push_back(pszName);
    }
    void setMusicPosition(float fPosition) override { m_pLog->add("audio.setMusicPosition(%g)", fPosition); }
    float getSampleVolume() override { return m_fSampleVolume; }
    void setSampleVolume(float fVolume) override
    {
        m_pLog->add("audio.setSampleVolume(%g)", fVolume);
        m_fSampleVolume = fVolume;
    }
    float getMusicVolume() override { return m_fMusicVolume; }
    void setMusicVolume(float fVolume) override
    {
        m_pLog->add("audio.setMusicVolume(%g)", fVolume);
        m_fMusicVolume = fVolume;
    }
    void setChannelPanning(int nChannel, int nLeft, int nRight) override
    {
        m_pLog->add("audio.setChannelPanning(%d,%d,%d)", nChannel, nLeft, nRight);
    }
    void setChannelPosition(int nChannel, float fAngle, float fDistance) override
    {
        m_pLog->add("audio.setChannelPosition(%d,%g,%g)", nChannel, fAngle, fDistance);
    }
    Orn::String getChannelSampleName(int nChannel) override
    {
        auto it = m_channelNames.find(nChannel);
        return it == m_channelNames.end() ? Orn::String() : Orn::String(it->second.c_str());
    }
    bool isChannelPlaying(int nChannel) override
    {
        auto it = m_playingChannels.find(nChannel);
        return it != m_playingChannels.end() && it->second;
    }
    void stopChannel(int nChannel, float fFade) override
    {
        m_pLog->add("audio.stopChannel(%d,%g)", nChannel, fFade);
        for (auto& entry : m_playingChannels) {
            if (nChannel == -1 || entry.first == nChannel) {
                entry.second = false;
                m_channelTimeLeft.erase(entry.first);
            }
        }
    }
    void pauseChannel(int nChannel) override { m_pLog->add("audio.pauseChannel(%d)", nChannel); }
    void resumeChannel(int nChannel) override { m_pLog->add("audio.resumeChannel(%d)", nChannel); }
    bool isMusicPlaying() override { return m_bMusicPlaying; }
    void stopMusic(float fFade) override
    {
        m_pLog->add("audio.stopMusic(%g)", fFade);
        m_bMusicPlaying = false;
    }
    void pauseMusic() override { m_pLog->add("audio.pauseMusic()"); }
    void resumeMusic() override { m_pLog->add("audio.resumeMusic()"); }
    void setPaused(bool bPaused) override
    {
        m_pLog->add("audio.setPaused(%d)", bPaused ? 1 : 0);
        m_bPaused = bPaused;
    }
    IResourceLoader<Sample>* getSampleLoader() override { return m_pSampleLoader; }
    IResourceLoader<Music>* getMusicLoader() override { return m_pMusicLoader; }
    void update(float dt) override
    {
        ++m_nUpdates;
        m_fUpdatedTime += dt;
        m_pLog->add("audio.update(%g)", dt);
        for (auto it = m_channelTimeLeft.begin(); it != m_channelTimeLeft.end();) {
            it->second -= dt;
            if (it->second > 0.0f) {
                ++it;
                continue;
            }
            m_playingChannels[it->first] = false;
            it = m_channelTimeLeft.erase(it);
        }
    }

    // What the mixer does on its own: a sound or the music comes to its end.
    void finishChannel(int nChannel)
    {
        m_playingChannels[nChannel] = false;
        m_channelTimeLeft.erase(nChannel);
    }
    void finishMusic() { m_bMusicPlaying = false; }
    // Forgets every channel and music played so far, as a mixer started
    // afresh would (a fuzz target plays many inputs on one driver).
    void forgetChannels()
    {
        m_nNextChannel = 0;
        m_channelNames.clear();
        m_playingChannels.clear();
        m_channelTimeLeft.clear();
        m_musicStarted.clear();
    }

    FakeCallLogPtr m_pLog;
    bool m_bInitResult = true;
    bool m_bMuted = false;
    bool m_bPaused = false;
    bool m_bMusicPlaying = false;
    float m_fSampleVolume = 1.0f;
    float m_fMusicVolume = 1.0f;
    int m_nNextChannel = 0;
    int m_nUpdates = 0;
    float m_fUpdatedTime = 0.0f;
    std::map<int, std::string> m_channelNames;
    std::map<int, bool> m_playingChannels;
    // Sounds that end on their own: a sample of one of these names started
    // once (not looped) plays for that many seconds of update time, then
    // its channel stops. Other sounds play until stopped or finished.
    std::map<std::string, float> m_sampleSeconds;
    // The playing time left on each such channel.
    std::map<int, float> m_channelTimeLeft;
    // The names of the music started, in order.
    std::vector<std::string> m_musicStarted;
    // Not owned; tests install loaders of their own when they need them.
    IResourceLoader<Sample>* m_pSampleLoader = nullptr;
    IResourceLoader<Music>* m_pMusicLoader = nullptr;
};
