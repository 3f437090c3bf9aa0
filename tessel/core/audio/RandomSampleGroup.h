// A sound made of several samples: after a random delay one member, chosen
// at random, plays; once, or over and over until stopped.
#pragma once

#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/audio/SoundSample.h"

class Timer;

// The owner calls update every frame. Idle (no delay pending), waiting (a
// delay pending) or looping (waiting again after every member). A looping
// group counts its next delay from the start of the member just played, not
// from its end. A group without members waits its delays and plays nothing.
class RandomSampleGroup : public SoundSample {
public:
    // Delays in seconds.
    RandomSampleGroup(const char* pszName, float fMinDelay, float fMaxDelay);
    // Stops the current member.
    ~RandomSampleGroup() override;

    // The channel of the member last started; -1 before the first.
    int getChannel() override;
    Orn::String getName() override;
    // Starts a delay, after which one member plays.
    void play() override;
    // Stops the current member and drops the pending delay.
    void stop() override;
    // Starts a delay; after each member another delay.
    void playLooped() override;
    // While looping or waiting; otherwise whether the current member plays.
    bool isPlaying() override;

    // Seconds; plays a member when the pending delay runs out.
    virtual void update(float dt);
    // Appended after the members so far.
    virtual void addSample(Orn::SmartPtr<SoundSample> pSample);

private:
    void startDelay();

    float m_fMinDelay;
    float m_fMaxDelay;
    // For the delays only; members are picked with a generator of their own.
    Orn::Random m_random;
    Orn::SmartPtr<Timer> m_pTimer;
    Orn::SmartPtr<SoundSample> m_pCurrent;
    bool m_bLooping;
    Orn::List<Orn::SmartPtr<SoundSample>> m_lSamples;
};
