// Video sound blocks and the frame-by-frame conversion of their samples.
#include "tessel/sdl/audio/SDLTHAudio.h"

// An odd byte count is rounded up to whole samples: 7 bytes allocate 4 int16s. The read position
// starts at the first byte.
SDLTHAudio::SDLTHAudio(int nBytes)
    : m_pRead(nullptr),
      m_pSamples(new std::int16_t[static_cast<unsigned>(nBytes + 1) / 2]),
      m_nRemaining(nBytes)
{
    m_pRead = reinterpret_cast<const unsigned char*>(m_pSamples);
}

SDLTHAudio::~SDLTHAudio() { delete[] m_pSamples; }

void SDLTHAudio::advance(int nBytes)
{
    // Clamped to what is left, so with 10 bytes remaining advance(16) moves 10 and leaves 0; zero
    // or negative steps do nothing.
    if (nBytes > m_nRemaining)
        nBytes = m_nRemaining;
    if (nBytes > 0) {
        m_pRead += nBytes;
        m_nRemaining -= nBytes;
    }
}

int convertSoundFrames(const std::int16_t* pSource, int nSourceFrames, int nSourceChannels, float fStep,
    std::int16_t* pOut, int nOutFrames, int nOutChannels, int* pnSourceUsed)
{
    double fIndex = 0.0;
    int nWritten = 0;
    while (nWritten < nOutFrames && static_cast<int>(fIndex) < nSourceFrames) {
        const std::int16_t* pFrame = pSource + static_cast<long>(static_cast<int>(fIndex)) * nSourceChannels;
        std::int16_t* pTo = pOut + static_cast<long>(nWritten) * nOutChannels;
        // Mono is copied to every output channel. When the output has more channels than a
        // multi-channel source they wrap, so stereo into four channels gives 0, 1, 0, 1.
        for (int c = 0; c < nOutChannels; ++c)
            pTo[c] = pFrame[nSourceChannels == 1 ? 0 : c < nSourceChannels ? c : c % nSourceChannels];
        ++nWritten;
        fIndex += fStep;
    }
    // The stop index, floored and capped. For example, fStep 2 with 5 source frames and room for
    // 10 writes frames 0, 2 and 4, and reports 6 clamped to 5 as used.
    int nUsed = static_cast<int>(fIndex);
    *pnSourceUsed = nUsed > nSourceFrames ? nSourceFrames : nUsed;
    return nWritten;
}
