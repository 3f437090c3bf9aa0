// A music track that SDL_mixer streams from a music resource in memory.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/audio/Music.h"

namespace Orn {
class Resource;
}
struct _Mix_Music;

// Made by the SDL audio driver's music loader; holds its resource for its
// whole life, since SDL_mixer reads the music from that memory while it
// plays. With audio off the music exists without sound. Main thread only.
class SDLMusic : public Music {
public:
    SDLMusic();
    // Finds the name with ".ogg", ".wav" or ".xm". ResourceException
    // "SDLMusic::Music : Resource %s not found", "... Can't create RWOps
    // for %s, size %d [%s]" or "... Can't load %s [%s]" when it cannot; a
    // null name is an assertion.
    explicit SDLMusic(const char* pszName);
    ~SDLMusic() override;
    SDLMusic(const SDLMusic&) = delete;
    SDLMusic& operator=(const SDLMusic&) = delete;

    // The music's own volume, 1.0 after loading; a change takes effect the
    // next time the music starts.
    float getVolume() override { return m_fVolume; }
    void setVolume(float fVolume) override { m_fVolume = fVolume; }

    // Null with audio off.
    _Mix_Music* getMixMusic() const { return m_pMusic; }

    static const char* const s_apszExtensions[];

private:
    _Mix_Music* m_pMusic;
    Orn::SmartPtr<Orn::Resource> m_pResource;
    float m_fVolume;
};
