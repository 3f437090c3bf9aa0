// The gap forcer itself: the state between two mixer calls is heard, and a
// sequence under one lock leaves no gap to hear.
#include "MixGapForcer.h"
#include "sdl/SDLAudioTestApp.h"

#include "tessel/sdl/audio/SDLSample.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

namespace {

TEST(MixGapForcer, MixesTheStateBetweenTwoMixerCallsUnlessOneLockHoldsThem)
{
    for (bool bUnderOneLock : { false, true }) {
        SCOPED_TRACE(bUnderOneLock);
        DiskAudioOutput output(2);
        SDLAudioTestApp app;
        app.write("tone.wav", constantWav(0.5f, 16000));
        START_WITH_SOUND_OR_SKIP(app);
        Orn::SmartPtr<Sample> pTone = app.getSample("tone");
        Mix_Chunk* pChunk = static_cast<SDLSample*>(pTone.get())->getChunk();
        int nForced = 0;
        {
            MixGapForcer forcer;
            if (bUnderOneLock)
                SDL_LockAudio();
            // Started and halted at once: without a gap nothing is heard.
            Mix_PlayChannel(0, pChunk, -1);
            Mix_HaltChannel(0);
            if (bUnderOneLock)
                SDL_UnlockAudio();
            nForced = forcer.getForcedMixes();
            EXPECT_EQ(forcer.getMissedMixes(), 0);
        }
        EXPECT_EQ(nForced, bUnderOneLock ? 1 : 2);
        app.m_pAudio->shutdown();
        int nHeard = 0;
        for (const DiskAudioOutput::Frame& f : output.frames())
            nHeard += f.nLeft == 16000 && f.nRight == 16000;
        // At least one whole buffer (2048 frames) of the tone (the audio
        // thread may mix again before the halt), or none.
        if (bUnderOneLock)
            EXPECT_EQ(nHeard, 0);
        else
            EXPECT_GE(nHeard, 2048);
    }
}

} // namespace
