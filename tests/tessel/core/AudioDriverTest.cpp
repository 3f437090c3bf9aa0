// The silent audio driver, and the audio interface's calls kept for older
// callers that now go through the soundtrack manager.
#include "SoundTestSupport.h"

#include "tessel/core/audio/DummyAudioDriver.h"
#include "tessel/core/audio/SoundSample.h"

namespace {

// A sample that reports its deletion.
class WatchedSample : public Sample {
public:
    // The test passes in a flag that is set when the sample is destroyed, which shows whether
    // whoever took the sample has dropped it.
    explicit WatchedSample(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~WatchedSample() override { *m_pbDeleted = true; }
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}

    bool* m_pbDeleted;
};

// Works like WatchedSample, for music.
class WatchedMusic : public Music {
public:
    explicit WatchedMusic(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~WatchedMusic() override { *m_pbDeleted = true; }
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}

    bool* m_pbDeleted;
};

// Before init the driver has no loaders. Every sample or music handed to it is deleted at once.
// Every channel number, including -1, reads as idle with an empty name. It keeps only the two
// volumes it is given.
TEST(SilentAudioDriver, AnswersEveryCallAsIfNothingPlayed)
{
    DummyAudioDriver driver;
    EXPECT_EQ(driver.getSampleLoader(), nullptr);
    EXPECT_EQ(driver.getMusicLoader(), nullptr);
    EXPECT_TRUE(driver.init());

    bool bSampleDeleted = false;
    bool bMusicDeleted = false;
    // -1 is the answer for "no channel". The sample, passed as a raw new, is destroyed before the
    // call returns.
    EXPECT_EQ(driver.playSample(new WatchedSample(&bSampleDeleted), true, 3), -1);
    EXPECT_TRUE(bSampleDeleted) << "the driver keeps no reference";
    driver.playMusic(new WatchedMusic(&bMusicDeleted), true);
    EXPECT_TRUE(bMusicDeleted);

    // -1, 0 and 7 cover the no-channel value and two channel numbers. No call on them reports
    // playback.
    for (int nChannel : { -1, 0, 7 }) {
        EXPECT_FALSE(driver.isChannelPlaying(nChannel));
        EXPECT_STREQ(driver.getChannelSampleName(nChannel).getBuffer(), "");
        driver.setChannelPanning(nChannel, 255, 0);
        driver.setChannelPosition(nChannel, 90.0f, 0.5f);
        driver.pauseChannel(nChannel);
        driver.resumeChannel(nChannel);
        driver.stopChannel(nChannel, 0.0f);
    }
    driver.setPlaybackBlocked(true);
    driver.setMusicPosition(12.0f);
    driver.pauseMusic();
    driver.resumeMusic();
    driver.stopMusic(1.0f);
    driver.setPaused(true);
    driver.update(0.016f);
    EXPECT_FALSE(driver.isMusicPlaying());

    // Both volumes start at 1 and are stored as given, so values that were set read back
    // unchanged.
    EXPECT_FLOAT_EQ(driver.getSampleVolume(), 1.0f);
    EXPECT_FLOAT_EQ(driver.getMusicVolume(), 1.0f);
    driver.setSampleVolume(0.5f);
    driver.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(driver.getSampleVolume(), 0.5f);
    EXPECT_FLOAT_EQ(driver.getMusicVolume(), 0.25f);
}

// init creates both loaders and shutdown drops them. The objects they load have no name and ignore
// setVolume, so they always read 1 back.
TEST(SilentAudioDriver, LoadersLiveFromInitToShutdownAndMakeSilentObjects)
{
    DummyAudioDriver driver;
    driver.init();
    ASSERT_NE(driver.getSampleLoader(), nullptr);
    ASSERT_NE(driver.getMusicLoader(), nullptr);

    Orn::SmartPtr<Sample> pSample = driver.getSampleLoader()->load("boom");
    EXPECT_STREQ(pSample->getName().getBuffer(), "") << "a silent sample has no name";
    pSample->setVolume(0.1f);
    EXPECT_FLOAT_EQ(pSample->getVolume(), 1.0f);
    Orn::SmartPtr<Music> pMusic = driver.getMusicLoader()->load("theme");
    pMusic->setVolume(0.1f);
    EXPECT_FLOAT_EQ(pMusic->getVolume(), 1.0f);

    driver.shutdown();
    EXPECT_EQ(driver.getSampleLoader(), nullptr);
    EXPECT_EQ(driver.getMusicLoader(), nullptr);
}

// Runs the shared sound fixture on the silent driver. "boom" and "theme" are added as in-memory
// texts so that resources by those names exist.
class SilentAudio : public SoundFixture {
protected:
    void SetUp() override
    {
        // This has to be set before the base SetUp, because that is where the platform is made and
        // the application started.
        m_app.m_bWithAudio = false;
        SoundFixture::SetUp();
        addText("boom", "RIFF");
        addText("theme", "OggS");
    }
};

// Even the silent driver's loaders ask the resource providers, so existence follows the added
// texts. "boom.ogg" is not found, so names are looked up exactly as given.
TEST_F(SilentAudio, ApplicationFallsBackToItAndItsLoadersAskTheResources)
{
    IAudioDriver* pDriver = m_app.getAudioDriver();
    ASSERT_NE(dynamic_cast<DummyAudioDriver*>(pDriver), nullptr);
    EXPECT_FALSE(m_app.isAudioEnabled());
    EXPECT_TRUE(pDriver->getSampleLoader()->exists("boom"));
    EXPECT_FALSE(pDriver->getSampleLoader()->exists("bang"));
    EXPECT_TRUE(pDriver->getMusicLoader()->exists("theme"));
    EXPECT_FALSE(pDriver->getMusicLoader()->exists("boom.ogg"));
    EXPECT_TRUE(m_app.hasSample("boom"));
    EXPECT_TRUE(m_app.hasMusic("theme"));
}

// With no channel, play leaves the channel at -1, isPlaying stays false after play and after
// playLooped, and playSound returns -1.
TEST_F(SilentAudio, SoundsKeepNoChannel)
{
    Orn::SmartPtr<SoundSample> pBoom = new SoundSample("boom");
    pBoom->play();
    EXPECT_EQ(pBoom->getChannel(), -1);
    EXPECT_FALSE(pBoom->isPlaying());
    pBoom->playLooped();
    EXPECT_FALSE(pBoom->isPlaying());
    EXPECT_EQ(playSound("boom", true, 2), -1);
}

// A script that names only existing resources reads without any missing-resource report. Switching
// to context "a" still records "theme" as the current music, even though nothing sounds.
TEST_F(SilentAudio, SoundtrackReadsAndSwitchesWithoutSound)
{
    readSoundtrack("Context a\nBackgroundMusic theme\nEnvironmentSound boom\nRandomSound boom 0 0\n");
    EXPECT_TRUE(m_app.m_missing.empty());
    m_app.setMusicContext("a", 0);
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "theme");
}

// Uses the recording driver, with a music loader that knows only "solo".
class DeprecatedAudioCalls : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_music.m_names = { "solo" };
    }
    // The whole warning line, including its newline, is searched for in the temporary log, so any
    // change to its wording breaks these checks.
    bool warned(const std::string& sCall) const
    {
        return m_log.text().find(
                   "G: WARNING: IAudioDriver::" + sCall + "() is deprecated. Please use the Soundtrack Manager.\n")
            != std::string::npos;
    }
};

// playSoundtrack warns and starts "solo" through the soundtrack manager, seen as
// playMusic(solo,0). playSoundtrackLoops warns and leads to exactly one stopMusic(0).
// stopSoundtrack stops the music without warning.
TEST_F(DeprecatedAudioCalls, WarnThenGoThroughTheSoundtrackManager)
{
    audio()->playSoundtrack("solo", true);
    EXPECT_TRUE(warned("playSoundtrack"));
    EXPECT_TRUE(m_pLog->has("audio.playMusic(solo,0)"));
    EXPECT_STREQ(audio()->getSoundtrack().getBuffer(), "solo");
    EXPECT_TRUE(warned("getSoundtrack"));

    m_pLog->clear();
    audio()->playSoundtrackLoops(3);
    EXPECT_TRUE(warned("playSoundtrackLoops"));
    EXPECT_EQ(m_pLog->calls(), std::vector<std::string> { "audio.stopMusic(0)" });

    m_pLog->clear();
    // The log text is taken before the call, so any warning the call adds would make the two
    // differ.
    std::string sBefore = m_log.text();
    audio()->stopSoundtrack();
    EXPECT_EQ(m_pLog->calls(), std::vector<std::string> { "audio.stopMusic(0)" });
    EXPECT_EQ(m_log.text(), sBefore) << "no warning";
}

} // namespace
