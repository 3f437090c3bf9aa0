// The SDL_mixer audio driver with every gap between its mixer calls mixed
// into SDL's "disk" output (MixGapForcer): what a busy machine lets a player
// hear only now and then is in the output on every run.
#include "MixGapForcer.h"
#include "sdl/SDLAudioTestApp.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

namespace {

typedef DiskAudioOutput::Frame Frame;

// A short pause between written buffers keeps the many forced mixes quick.
const int kDiskDelayMs = 2;

// The frames of the output that carry any sound.
int countHeard(const std::vector<Frame>& frames)
{
    int n = 0;
    for (const Frame& f : frames)
        n += f.nLeft != 0 || f.nRight != 0;
    return n;
}

TEST(SDLAudioDriverGaps, ClosingTheOutputNeverMixesAPlacedSoundFromTheMiddle)
{
    struct Case {
        const char* pszName;
        void (*fnPlace)(SDLAudioDriver& audio, int nChannel);
        // A frame of the tone heard where its placing does not allow it.
        bool (*fnMisplaced)(const Frame& f);
    } cases[] = {
        { "panned left", [](SDLAudioDriver& audio, int nChannel) { audio.setChannelPanning(nChannel, 255, 0); },
            [](const Frame& f) { return f.nRight != 0; } },
        { "placed to the right",
            [](SDLAudioDriver& audio, int nChannel) { audio.setChannelPosition(nChannel, 0.0f, 0.01f); },
            [](const Frame& f) { return f.nLeft != 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DiskAudioOutput output(kDiskDelayMs);
        SDLAudioTestApp app;
        app.write("tone.wav", constantWav(0.5f, 16000));
        START_WITH_SOUND_OR_SKIP(app);
        SDL_LockAudio();
        const int nChannel = app.m_pAudio->playSample(app.getSample("tone"), true, -1);
        c.fnPlace(*app.m_pAudio, nChannel);
        SDL_UnlockAudio();
        ASSERT_GE(nChannel, 0);
        // The looping tone is still playing, placed, when the game ends.
        EXPECT_TRUE(app.runUntil([&] { return countHeard(output.frames()) >= 4096; }));
        int nForced = 0, nMissed = 0;
        {
            MixGapForcer forcer;
            app.m_pAudio->shutdown();
            nForced = forcer.getForcedMixes();
            nMissed = forcer.getMissedMixes();
        }
        EXPECT_GT(nForced, 0);
        EXPECT_EQ(nMissed, 0);

        const std::vector<Frame> frames = output.frames();
        int nMisplaced = 0;
        for (const Frame& f : frames)
            nMisplaced += c.fnMisplaced(f);
        EXPECT_GE(countHeard(frames), 4096);
        EXPECT_EQ(nMisplaced, 0) << "of " << frames.size() << " frames";
    }
}

TEST(SDLAudioDriverGaps, SoundStartedDuringTheGlobalPauseIsNeverMixed)
{
    DiskAudioOutput output(kDiskDelayMs);
    SDLAudioTestApp app;
    app.write("tone.wav", constantWav(0.5f, 16000));
    START_WITH_SOUND_OR_SKIP(app);
    app.m_pAudio->setPaused(true);
    Orn::SmartPtr<Sample> pTone = app.getSample("tone");
    int nChannel = -1, nForced = 0;
    {
        MixGapForcer forcer;
        nChannel = app.m_pAudio->playSample(pTone, true, -1);
        nForced = forcer.getForcedMixes();
        EXPECT_EQ(forcer.getMissedMixes(), 0);
    }
    ASSERT_GE(nChannel, 0);
    EXPECT_GT(nForced, 0);
    EXPECT_TRUE(Mix_Paused(nChannel));
    app.run(100);
    app.m_pAudio->shutdown();
    EXPECT_EQ(countHeard(output.frames()), 0);
}

TEST(SDLAudioDriverGaps, PanningLeftOnAFreeChannelIsNeverMixedIntoTheNextSound)
{
    DiskAudioOutput output(kDiskDelayMs);
    SDLAudioTestApp app;
    app.write("tone.wav", constantWav(0.5f, 16000));
    START_WITH_SOUND_OR_SKIP(app);
    // Panned while nothing plays there (its sound has ended, say).
    app.setChannelPan(5, 0);
    Orn::SmartPtr<Sample> pTone = app.getSample("tone");
    int nForced = 0;
    {
        MixGapForcer forcer;
        // Every start is heard on both sides.
        EXPECT_EQ(app.playSample(pTone, true, 5), 5);
        nForced = forcer.getForcedMixes();
        EXPECT_EQ(forcer.getMissedMixes(), 0);
    }
    EXPECT_GT(nForced, 0);
    EXPECT_TRUE(app.runUntil([&] { return countHeard(output.frames()) >= 4096; }));
    app.m_pAudio->shutdown();
    int nOneSided = 0;
    for (const Frame& f : output.frames())
        nOneSided += (f.nLeft != 0) != (f.nRight != 0);
    EXPECT_EQ(nOneSided, 0);
}

} // namespace
