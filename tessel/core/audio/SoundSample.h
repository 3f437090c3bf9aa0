// A sound effect by name as screens and scenes keep it, and playSound for
// callers that keep no object. Both go through the application's sample
// cache and audio driver.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

// Remembers the mixer channel of its last start. The driver reports which
// sample a channel last started, so an object never claims (or stops) a
// channel the mixer has since given to another sound. An empty name makes
// every operation do nothing. Main thread only.
class SoundSample : public Orn::RefCountedObject {
public:
    explicit SoundSample(const char* pszName);
    // Stops the sound first.
    ~SoundSample() override;

    // -1 when never started.
    virtual int getChannel();
    virtual Orn::String getName();
    // Once, on any free channel; a name the sample cache cannot load raises
    // its error.
    virtual void play();
    virtual void pause();
    // Continues the channel while it still holds this sample, playing or not.
    virtual void resume();
    // At once; the channel is forgotten.
    virtual void stop();
    // Repeats until stopped.
    virtual void playLooped();
    virtual bool isPlaying();

    // The shared nameless sample that sound members start out as, so a sound
    // a script never set is not null and plays nothing.
    static Orn::SmartPtr<SoundSample> s_pEmptySample;

protected:
    // The channel test behind isPlaying, on this object's own channel.
    bool isChannelOurs();

    Orn::String m_sName;
    int m_nChannel;
};

// Starts the sample by name through the application (channel -1: any free
// one) with both sides at full volume; the channel, or -1.
int playSound(const char* pszName, bool bLoop, int nChannel);
