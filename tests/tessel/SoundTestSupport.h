// Shared pieces of the sound tests: a started application over the recording
// audio driver with loaders that know a fixed set of sample and music names,
// text resources in memory, and missing-resource reports kept for checking.
#pragma once

#include "GameAppTestSupport.h"
#include "TextResources.h"
#include "fakes/FakeSoundLoaders.h"

#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/audio/SoundtrackManager.h"

#include <string>
#include <vector>

class SoundTestApp : public TestApp {
public:
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }

    std::vector<std::string> m_missing;
};

// The application is started with the recording driver (or, with
// m_bWithAudio false, the silent one) before each test; the call log starts
// empty.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakePlatform* pPlatform = m_app.makePlatform();
        if (FakeAudioDriver* pAudio = pPlatform->getFakeAudioDriver()) {
            pAudio->m_pSampleLoader = &m_samples;
            pAudio->m_pMusicLoader = &m_music;
        }
        m_app.setDefaultConfig();
        m_app.init(800, 600, 0, noIcon());
        m_pResources = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(m_pResources, true);
        m_pLog = m_app.m_pLog;
        m_pLog->clear();
    }

    FakeAudioDriver* audio() { return m_app.fakeAudio(); }
    SoundtrackManager* soundtrack() { return m_app.getSoundtrackManager(); }

    // A copy of the text under the name.
    void addText(const char* pszName, const std::string& sText) { ::addText(m_pResources, pszName, sText); }
    // Reads the text as the soundtrack script.
    void readSoundtrack(const std::string& sText)
    {
        addText("soundtrack.txt", sText);
        soundtrack()->readScript("soundtrack.txt", nullptr);
    }
    // The log entries that start with the text.
    std::vector<std::string> callsStartingWith(const std::string& sPrefix) const
    {
        std::vector<std::string> result;
        for (const std::string& sCall : m_pLog->calls()) {
            if (sCall.compare(0, sPrefix.size(), sPrefix) == 0)
                result.push_back(sCall);
        }
        return result;
    }

    TempLog m_log;
    FakeSampleLoader m_samples;
    FakeMusicLoader m_music;
    SoundTestApp m_app;
    // Owned by the application.
    Orn::MemoryResourceProvider* m_pResources = nullptr;
    FakeCallLogPtr m_pLog;
};
