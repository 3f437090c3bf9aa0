// One block of decoded video sound waiting for the mixer, and the rate and
// channel conversion the sound hook applies to it.
#pragma once

#include <cstdint>

// Signed 16-bit samples interleaved by channel, as the decoder produced
// them; the hook reads it from the front. Owned by the player's queue.
class SDLTHAudio {
public:
    explicit SDLTHAudio(int nBytes);
    ~SDLTHAudio();
    SDLTHAudio(const SDLTHAudio&) = delete;
    SDLTHAudio& operator=(const SDLTHAudio&) = delete;

    std::int16_t* getSamples() { return m_pSamples; }
    const unsigned char* getReadPosition() const { return m_pRead; }
    int getRemaining() const { return m_nRemaining; }
    // Moves the read position on by up to the remaining bytes.
    void advance(int nBytes);

private:
    const unsigned char* m_pRead;
    std::int16_t* m_pSamples;
    int m_nRemaining;
};

// Resamples by picking: output frame k is source frame floor(k x fStep),
// whole frames at a time, so the channels of a frame stay together. Output
// channel c takes source channel c, the only one of a mono source, or the
// first channels of a source with more. Writes at most nOutFrames frames
// while source frames remain; returns the frames written and sets
// *pnSourceUsed to the source frames passed (at most nSourceFrames).
int convertSoundFrames(const std::int16_t* pSource, int nSourceFrames, int nSourceChannels, float fStep,
    std::int16_t* pOut, int nOutFrames, int nOutChannels, int* pnSourceUsed);
