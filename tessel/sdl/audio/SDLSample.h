// A sound effect decoded by SDL_mixer from a sound resource.
#pragma once

#include "tessel/core/audio/Sample.h"

struct Mix_Chunk;

// Made by the SDL audio driver's sample loader. With audio off the sample
// exists without sound (no chunk, volume 0). Main thread only.
class SDLSample : public Sample {
public:
    // A sample without sound; the loader never makes one.
    SDLSample();
    // Finds the name with ".ogg", ".wav" or ".voc" and decodes it whole.
    // ResourceException "SDLSample::Sample : Resource %s not found [%s]",
    // "... Can't create RWOps for %s, size %d [%s]" or "... Can't load %s
    // [%s]" when it cannot; a null name is an assertion.
    explicit SDLSample(const char* pszName);
    ~SDLSample() override;
    SDLSample(const SDLSample&) = delete;
    SDLSample& operator=(const SDLSample&) = delete;

    // SDL_mixer's chunk volume / 128; 0 without sound.
    float getVolume() override;
    // 0..1, as SDL_mixer's chunk volume x 128 (truncated).
    void setVolume(float fVolume) override;

    // Null with audio off.
    Mix_Chunk* getChunk() const { return m_pChunk; }

    // The endings tried after the name, null-terminated.
    static const char* const s_apszExtensions[];

private:
    Mix_Chunk* m_pChunk;
};
