// Makes every gap between two mixer calls heard: a test's way to turn a
// race with SDL's audio thread into an outcome it sees on every run.
#pragma once

// While one is in force, each time the thread that made it lets go of SDL's
// audio lock entirely (SDL_UnlockAudio back to no lock held, whether called
// by the test, the driver or SDL_mixer inside one of its calls), that thread
// waits until SDL's audio thread has mixed at least one more buffer. Whatever state a
// sequence of mixer calls leaves between two of them is then in the output,
// not only when a busy machine happens to switch threads there. A sequence
// done under one lock leaves no gap. Only the program that links this file
// has its audio lock watched (it defines SDL_LockAudio and SDL_UnlockAudio,
// which pass on to SDL's own). It counts mixes with SDL_mixer's post-mix
// hook, which stays in place through Mix_CloseAudio: no other post-mix hook
// may be set while one is in force. One at a time; the mixer must be open.
class MixGapForcer {
public:
    // Seconds a gap waits for a mix before it counts as missed.
    static const int WaitLimitSeconds = 30;

    MixGapForcer();
    ~MixGapForcer();
    MixGapForcer(const MixGapForcer&) = delete;
    MixGapForcer& operator=(const MixGapForcer&) = delete;

    // Gaps after which the audio thread mixed a buffer.
    int getForcedMixes() const;
    // Gaps after which it mixed nothing within the limit (an audio thread
    // that has stopped; closed output is no gap).
    int getMissedMixes() const;
};
