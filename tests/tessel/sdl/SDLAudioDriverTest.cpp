// The SDL_mixer audio driver on SDL's "disk" and "dummy" outputs: levels and
// channel balance of what was mixed, the music's repeat, the global pause,
// volumes, buffer sizes, the loaders and their errors.
#include "SDLAudioTestApp.h"
#include "ThrownMessage.h"

#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/sdl/audio/SDLMusic.h"
#include "tessel/sdl/audio/SDLSample.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

typedef DiskAudioOutput::Frame Frame;

int countFrames(const std::vector<Frame>& frames, int nLeft, int nRight)
{
    int n = 0;
    for (const Frame& f : frames)
        n += std::abs(f.nLeft - nLeft) <= 2 && std::abs(f.nRight - nRight) <= 2;
    return n;
}

// Runs of frames at the level on both channels, each at least nMinFrames long.
int countRuns(const std::vector<Frame>& frames, int nLevel, int nMinFrames)
{
    int nRuns = 0, nLength = 0;
    for (std::size_t i = 0; i <= frames.size(); ++i) {
        if (i < frames.size() && frames[i].nLeft == nLevel && frames[i].nRight == nLevel) {
            ++nLength;
            continue;
        }
        nRuns += nLength >= nMinFrames;
        nLength = 0;
    }
    return nRuns;
}

TEST(SDLAudioDriver, HalfVolumeSamplePannedLeftIsHeardOnTheLeftAtHalfLevel)
{
    DiskAudioOutput output;
    SDLAudioTestApp app;
    app.write("tone.wav", constantWav(0.5f, 16000));
    START_WITH_SOUND_OR_SKIP(app);
    app.m_pAudio->setSampleVolume(0.5f);
    int nChannel = -1;
    // Started and panned before the mixer runs again, as within one frame.
    SDL_LockAudio();
    nChannel = app.playSample(app.getSample("tone"), true, -1);
    app.setChannelPan(nChannel, 0);
    SDL_UnlockAudio();
    ASSERT_GE(nChannel, 0);
    EXPECT_EQ(app.m_pAudio->getChannelSampleName(nChannel), "tone");
    app.run(300);
    app.m_pAudio->shutdown();

    const std::vector<Frame> frames = output.frames();
    // 16000 at SDL_mixer volume 64 of 128 on the left, nothing on the right.
    EXPECT_GT(countFrames(frames, 8000, 0), 4000);
    int nRightHeard = 0;
    for (const Frame& f : frames)
        nRightHeard += f.nRight != 0;
    EXPECT_EQ(nRightHeard, 0);
}

TEST(SDLAudioDriver, PositionsTurnTheSoundAndDistanceZeroRemovesTheEffect)
{
    DiskAudioOutput output;
    SDLAudioTestApp app;
    app.write("tone.wav", constantWav(2.0f, 8000));
    START_WITH_SOUND_OR_SKIP(app);
    SDL_LockAudio();
    int nChannel = app.m_pAudio->playSample(app.getSample("tone"), true, -1);
    // Angle 0 is to the right.
    app.m_pAudio->setChannelPosition(nChannel, 0.0f, 0.01f);
    // The silence written since the output opened (a loaded machine can
    // write much of it) comes before the tone.
    const std::size_t nStart = output.frames().size();
    SDL_UnlockAudio();
    // Enough mixed on each side of the change, however slow the machine
    // (past the buffer the output may have had mixed, not yet written).
    EXPECT_TRUE(app.runUntil([&] { return output.frames().size() >= nStart + 4096 + 6000; }));
    SDL_LockAudio();
    app.m_pAudio->setChannelPosition(nChannel, 0.0f, 0.0f);
    std::size_t nMark = output.frames().size();
    SDL_UnlockAudio();
    EXPECT_TRUE(app.runUntil([&] { return output.frames().size() >= nMark + 4096 + 6000; }));
    app.m_pAudio->shutdown();

    const std::vector<Frame> frames = output.frames();
    ASSERT_GT(frames.size(), nMark + 4096);
    int nRightLouder = 0;
    for (std::size_t i = nStart; i < nMark; ++i)
        nRightLouder += frames[i].nRight > frames[i].nLeft + 1000;
    EXPECT_GT(nRightLouder, 2000);
    // Without the effect both sides carry the sample as it is.
    std::vector<Frame> after(frames.begin() + static_cast<long>(nMark) + 4096, frames.end());
    EXPECT_GT(countFrames(after, 8000, 8000), 2000);
}

TEST(SDLAudioDriver, LoopingMusicIsRestartedUntilStopped)
{
    DiskAudioOutput output;
    SDLAudioTestApp app;
    app.write("theme.wav", constantWav(0.15f, 4000));
    START_WITH_SOUND_OR_SKIP(app);
    Orn::SmartPtr<Music> pMusic = app.getMusic("theme");
    app.m_pAudio->playMusic(pMusic, true);
    // Between an end and the next frame's update the music is briefly
    // silent (an end can fall just after an update, too); it is never
    // silent two frames running.
    int nSilentRun = 0, nLongestSilentRun = 0;
    app.run(900, [&] {
        nSilentRun = app.m_pAudio->isMusicPlaying() ? 0 : nSilentRun + 1;
        nLongestSilentRun = std::max(nLongestSilentRun, nSilentRun);
    });
    EXPECT_LE(nLongestSilentRun, 1);
    app.m_pAudio->stopMusic(0.0f);
    app.run(300);
    EXPECT_FALSE(app.m_pAudio->isMusicPlaying());
    app.m_pAudio->shutdown();

    // SDL_mixer plays it once each time; the driver started it again after
    // each end (a run is most of the 6615 frames of one play).
    EXPECT_GE(countRuns(output.frames(), 4000, 6000), 3);
}

TEST(SDLAudioDriver, GlobalPauseKeepsChannelsAndMusicPausedOnTheirOwn)
{
    SDLAudioTestApp app;
    app.write("a.wav", constantWav(0.5f, 1000));
    app.write("b.wav", constantWav(0.5f, 1000));
    app.write("m.wav", constantWav(0.5f, 1000));
    START_WITH_SOUND_OR_SKIP(app);
    SDLAudioDriver* pAudio = app.m_pAudio;
    const int nA = pAudio->playSample(app.getSample("a"), true, 3);
    const int nB = pAudio->playSample(app.getSample("b"), true, 5);
    ASSERT_EQ(nA, 3);
    ASSERT_EQ(nB, 5);
    EXPECT_EQ(pAudio->getHighestChannel(), 5);
    // The highest channel used is paused on its own.
    pAudio->pauseChannel(nB);

    pAudio->setPaused(true);
    EXPECT_TRUE(Mix_Paused(nA));
    EXPECT_TRUE(Mix_Paused(nB));
    // Started during the pause: silent at once.
    const int nC = pAudio->playSample(app.getSample("a"), true, -1);
    ASSERT_GE(nC, 0);
    EXPECT_TRUE(Mix_Paused(nC));
    pAudio->setPaused(false);

    EXPECT_FALSE(Mix_Paused(nA));
    EXPECT_FALSE(Mix_Paused(nC));
    EXPECT_TRUE(Mix_Paused(nB));

    // The same for music paused on request.
    pAudio->playMusic(app.getMusic("m"), true);
    pAudio->pauseMusic();
    pAudio->setPaused(true);
    pAudio->setPaused(false);
    EXPECT_TRUE(Mix_PausedMusic());
    pAudio->resumeMusic();
    pAudio->setPaused(true);
    EXPECT_TRUE(Mix_PausedMusic());
    pAudio->setPaused(false);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(pAudio->isMusicPlaying());
}

TEST(SDLAudioDriver, VolumesReachTheMixerAsFloatTimes128)
{
    SDLAudioTestApp app;
    app.write("m.wav", constantWav(0.5f, 1000));
    app.write("s.wav", constantWav(0.1f, 1000));
    START_WITH_SOUND_OR_SKIP(app);
    SDLAudioDriver* pAudio = app.m_pAudio;
    pAudio->setSampleVolume(0.5f);
    for (int nChannel = 0; nChannel < SDLAudioDriver::ChannelCount; ++nChannel)
        EXPECT_EQ(Mix_Volume(nChannel, -1), 64) << nChannel;
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);

    Orn::SmartPtr<Music> pMusic = app.getMusic("m");
    pMusic->setVolume(0.5f);
    pAudio->playMusic(pMusic, false);
    pAudio->setMusicVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    pAudio->setMusicVolume(0.3f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 19);

    Orn::SmartPtr<Sample> pSample = app.getSample("s");
    pSample->setVolume(0.75f);
    EXPECT_EQ(Mix_VolumeChunk(static_cast<SDLSample*>(pSample.get())->getChunk(), -1), 96);
    EXPECT_FLOAT_EQ(pSample->getVolume(), 0.75f);
}

std::atomic<int> s_nHookLength { 0 };

TEST(SDLAudioDriver, BufferSizeFollowsTheRateUnlessSet)
{
    struct Case {
        int nFrequency;
        int nChunkSize;
        int nExpected;
    } cases[] = { { 22050, -1, 2048 }, { 44100, -1, 4096 }, { 44100, 2048, 2048 } };
    for (const Case& c : cases) {
        SDLAudioTestApp app(c.nFrequency, c.nChunkSize);
        START_WITH_SOUND_OR_SKIP(app);
        s_nHookLength = 0;
        Mix_SetPostMix([](void*, Uint8*, int nLength) { s_nHookLength = nLength; }, nullptr);
        for (int i = 0; i < 100 && s_nHookLength == 0; ++i)
            SDL_Delay(10);
        Mix_SetPostMix(nullptr, nullptr);
        // Stereo 16-bit samples: 4 bytes each.
        EXPECT_EQ(s_nHookLength / 4, c.nExpected) << c.nFrequency << " " << c.nChunkSize;
    }
}

TEST(SDLAudioDriver, FinishedChannelsAreForgottenAtTheSweep)
{
    SDLAudioTestApp app;
    app.write("click.wav", constantWav(0.02f, 1000));
    START_WITH_SOUND_OR_SKIP(app);
    SDLAudioDriver* pAudio = app.m_pAudio;
    const int nChannel = pAudio->playSample(app.getSample("click"), false, -1);
    ASSERT_GE(nChannel, 0);
    for (int i = 0; i < 100 && pAudio->isChannelPlaying(nChannel); ++i)
        SDL_Delay(10);
    EXPECT_FALSE(pAudio->isChannelPlaying(nChannel));
    EXPECT_EQ(pAudio->getChannelSampleName(nChannel), "click");
    pAudio->update(SDLAudioDriver::SweepSeconds - 1.0f);
    EXPECT_EQ(pAudio->getChannelSampleName(nChannel), "click");
    pAudio->update(1.0f);
    EXPECT_EQ(pAudio->getChannelSampleName(nChannel), "");
    EXPECT_FALSE(pAudio->isChannelPlaying(-1));

    // Stopping all channels forgets every record at once.
    pAudio->playSample(app.getSample("click"), true, 7);
    pAudio->stopChannel(-1, 0.0f);
    EXPECT_EQ(pAudio->getChannelSampleName(7), "");
    EXPECT_FALSE(pAudio->isChannelPlaying(7));
}

TEST(SDLAudioDriver, MissingSoundPlaysNothingAndBrokenOnesNameTheirError)
{
    SDLAudioTestApp app;
    app.write("broken.wav", "RIFF not really a sound");
    app.write("broken.xm", "not really music");
    START_WITH_SOUND_OR_SKIP(app);
    // Below warning level 6 the cache answers null; that sample is silent.
    app.setWarningLevel(5);
    SoundSample sound("nothing-here");
    sound.play();
    EXPECT_EQ(sound.getChannel(), -1);
    EXPECT_EQ(playSound("nothing-here", false, -1), -1);

    EXPECT_EQ(thrownMessage([] {
        SDLSample sample("nothing-here");
    }).rfind("SDLSample::Sample : Resource nothing-here not found [", 0),
        0u);
    EXPECT_EQ(thrownMessage([] { SDLSample sample("broken"); }).rfind("SDLSample::Sample : Can't load broken [", 0),
        0u);
    EXPECT_EQ(thrownMessage([] { SDLMusic music("nothing-here"); }),
        "SDLMusic::Music : Resource nothing-here not found");
    EXPECT_EQ(thrownMessage([] { SDLMusic music("broken"); }).rfind("SDLMusic::Music : Can't load broken [", 0), 0u);
    EXPECT_EQ(thrownMessage([] { SDLSample sample(nullptr); }), "Assertion failed : sName");
    EXPECT_EQ(thrownMessage([&] { app.m_pAudio->playMusic(Orn::SmartPtr<Music>(), false); }),
        "Assertion failed : notNULL(pMusic)");
}

TEST(SDLAudioDriver, BlockedPlaybackStartsNothing)
{
    SDLAudioTestApp app;
    app.write("s.wav", constantWav(0.2f, 1000));
    app.write("m.wav", constantWav(0.2f, 1000));
    START_WITH_SOUND_OR_SKIP(app);
    app.m_pAudio->setPlaybackBlocked(true);
    EXPECT_EQ(app.m_pAudio->playSample(app.getSample("s"), false, -1), -1);
    app.m_pAudio->playMusic(app.getMusic("m"), true);
    EXPECT_FALSE(app.m_pAudio->isMusicPlaying());
    app.m_pAudio->setPlaybackBlocked(false);
    EXPECT_GE(app.m_pAudio->playSample(app.getSample("s"), false, -1), 0);
}

TEST(SDLAudioDriver, DeviceThatCannotOpenLeavesTheGameSilent)
{
    SKIP_WITHOUT_WINDOW();
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    SDLAudioTestApp app;
    app.write("s.wav", constantWav(0.2f, 1000));
    app.start();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(app.isAudioEnabled());
    EXPECT_NE(app.m_log.text().find("A: Audio init failed : "), std::string::npos) << app.m_log.text();
    EXPECT_NE(app.getAudioDriver(), app.m_pAudio);
    EXPECT_EQ(app.playSample(app.getSample("s"), false, -1), -1);
    // The real driver answers as silent too.
    EXPECT_EQ(app.m_pAudio->playSample(Orn::SmartPtr<Sample>(new SDLSample("s")), false, -1), -1);
    EXPECT_FALSE(app.m_pAudio->isMusicPlaying());
}

} // namespace
