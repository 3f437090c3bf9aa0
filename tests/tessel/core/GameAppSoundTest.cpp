// The application's sound operations that go through the soundtrack
// manager, and the manager's place in the frame.
#include "SoundTestSupport.h"

namespace {

// Adds the music names solo and theme1 and the sample name wind that the tests below play to the
// shared sound fixture; started() is the fake driver's list of every music start, in order.
class AppSound : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_music.m_names = { "solo", "theme1" };
        m_samples.m_names = { "wind" };
    }
    const std::vector<std::string>& started() { return audio()->m_musicStarted; }
};

TEST_F(AppSound, PlayMusicOfTheTrackAlreadyPlayingDoesNothing)
{
    m_app.playMusic("solo", true);
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "solo");
    m_pLog->clear();
    // The same name already playing sends nothing to the driver, whatever the loop flag.
    m_app.playMusic("solo", false);
    EXPECT_TRUE(m_pLog->calls().empty());
    // Compared exactly: another spelling starts it again.
    m_music.m_names.insert("SOLO");
    m_app.playMusic("SOLO", true);
    EXPECT_TRUE(m_pLog->has("audio.stopMusic(0)"));
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "SOLO");
}

// Looping: the first start plus one restart per finish gives 4 starts of solo. Played once: theme1
// starts a single time, however long the updates.
TEST_F(AppSound, PlayMusicLoopsOrPlaysOnce)
{
    m_app.playMusic("solo", true);
    for (int i = 0; i < 3; ++i) {
        audio()->finishMusic();
        m_app.getSoundtrackManager()->update(0.01f);
    }
    EXPECT_EQ(started().size(), 4u);

    m_app.playMusic("theme1", false);
    for (int i = 0; i < 3; ++i) {
        audio()->finishMusic();
        m_app.getSoundtrackManager()->update(1000.0f);
    }
    EXPECT_EQ(started(), (std::vector<std::string> { "solo", "solo", "solo", "solo", "theme1" }));
}

TEST_F(AppSound, StopAllSoundsStopsEveryChannelThenTheMusic)
{
    m_app.playMusic("solo", true);
    m_pLog->clear();
    m_app.stopAllSounds();
    EXPECT_EQ(m_pLog->calls(), (std::vector<std::string> { "audio.stopChannel(-1,0)", "audio.stopMusic(0)" }));
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "");
}

// The environment sound's channel 0 has finished, so the frame restarts wind looping on channel 0,
// and that must be logged before the driver's own update; nNext is one 16 ms frame ahead.
TEST_F(AppSound, FrameUpdatesTheSoundtrackBeforeTheDriver)
{
    readSoundtrack("Context a\nEnvironmentSound wind\n");
    m_app.setMusicContext("a", 0);
    audio()->finishChannel(0);
    m_pLog->clear();
    int nPrevious = m_app.getTicks();
    int nNext = nPrevious + 16;
    m_app.frame(&nPrevious, &nNext, false);
    int nRestart = m_pLog->indexOf("audio.playSample(wind,1,0)");
    ASSERT_NE(nRestart, -1);
    EXPECT_LT(nRestart, m_pLog->indexOf("audio.update"));
}

} // namespace
