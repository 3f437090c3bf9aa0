// The engine's boundary to sound output: samples and music, their volumes,
// channels, pausing and the per-frame update.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/resources/IResourceLoader.h"
#include "tessel/core/audio/Music.h"
#include "tessel/core/audio/Sample.h"

// A channel is a small non-negative number chosen by the driver; -1 means no
// channel in results, and any or all channels where an argument allows it.
// Volumes are floats 0..1; fades are seconds (0 = at once). Main thread only.
class IAudioDriver {
public:
    virtual ~IAudioDriver() {}

    // Opens the device; false makes the application use the silent driver.
    virtual bool init() = 0;
    virtual void shutdown() = 0;
    // While playback is blocked no new sample or music starts.
    virtual void setPlaybackBlocked(bool bBlocked) = 0;
    // Starts the sample on the channel (-1: any free one), endlessly when
    // bLoop; the channel used, or -1 when nothing started.
    virtual int playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel) = 0;
    // Replaces any music.
    virtual void playMusic(Orn::SmartPtr<Music> pMusic, bool bLoop) = 0;
    virtual void setMusicPosition(float fPosition) = 0;
    virtual float getSampleVolume() = 0;
    virtual void setSampleVolume(float fVolume) = 0;
    virtual float getMusicVolume() = 0;
    virtual void setMusicVolume(float fVolume) = 0;
    // Left and right volumes 0..255.
    virtual void setChannelPanning(int nChannel, int nLeft, int nRight) = 0;
    // Angle in degrees; distance as a fraction 0..1 (0 removes the effect).
    virtual void setChannelPosition(int nChannel, float fAngle, float fDistance) = 0;
    // The name of the sample last started on the channel, "" when none.
    virtual Orn::String getChannelSampleName(int nChannel) = 0;
    virtual bool isChannelPlaying(int nChannel) = 0;
    // Channel -1 stops every channel.
    virtual void stopChannel(int nChannel, float fFade) = 0;
    virtual void pauseChannel(int nChannel) = 0;
    virtual void resumeChannel(int nChannel) = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void stopMusic(float fFade) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // All sound; the platform pauses it while the window lacks the focus.
    virtual void setPaused(bool bPaused) = 0;
    // The loaders the application's sample and music caches use.
    virtual IResourceLoader<Sample>* getSampleLoader() = 0;
    virtual IResourceLoader<Music>* getMusicLoader() = 0;
    // Once per frame while audio is enabled; dt in seconds.
    virtual void update(float /*dt*/) {}

    // Kept for older callers; the soundtrack manager replaces them. Each but
    // stopSoundtrack reports a runtime warning first.
    // GameApp::playMusic.
    void playSoundtrack(const char* pszName, bool bLoop);
    // GameApp::getCurrentMusic.
    Orn::String getSoundtrack();
    // Stops the music; the count is not used.
    void playSoundtrackLoops(int nLoops);
    // stopMusic(0), without a warning.
    void stopSoundtrack();
};
