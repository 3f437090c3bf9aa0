// Music tracks that SDL_mixer streams from their resources in memory.
#include "tessel/sdl/audio/SDLMusic.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"

#include <SDL.h>
#include <SDL_mixer.h>

// The null ends the list handed to getResourcePath.
const char* const SDLMusic::s_apszExtensions[] = { ".ogg", ".wav", ".xm", nullptr };

SDLMusic::SDLMusic() : m_pMusic(nullptr), m_fVolume(1.0f) {}

SDLMusic::SDLMusic(const char* pszName) : m_pMusic(nullptr), m_fVolume(1.0f)
{
    ORN_TRACE();
    const char* sName = pszName;
    ORN_ASSERT(sName);
    Orn::CallTrace::setNote(pszName);
    GameApp* pApp = GameApp::get();
    // With no app or with audio off, the music is left with neither a stream nor a resource, and
    // no file is looked up.
    if (!pApp || !pApp->isAudioEnabled())
        return;
    Orn::String sPath = pApp->getResourcePath(pszName, s_apszExtensions);
    if (sPath.isEmpty())
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLMusic::Music : Resource %s not found", pszName).getBuffer());
    m_pResource = pApp->getResource(sPath.getBuffer());
    ORN_ASSERT(m_pResource);
    // The reader points straight into the resource's memory, so m_pResource is kept as a member
    // rather than a local.
    SDL_RWops* pReader = SDL_RWFromMem(m_pResource->getData(), m_pResource->getSize());
    if (!pReader)
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLMusic::Music : Can't create RWOps for %s, size %d [%s]", pszName,
                m_pResource->getSize(), SDL_GetError())
                .getBuffer());
    // The music frees the reader when it goes (or at once when it fails).
    m_pMusic = Mix_LoadMUSType_RW(pReader, MUS_NONE, 1);
    if (!m_pMusic)
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLMusic::Music : Can't load %s [%s]", pszName, SDL_GetError()).getBuffer());
    m_fVolume = 1.0f;
}

SDLMusic::~SDLMusic()
{
    ORN_TRACE();
    if (m_pMusic)
        Mix_FreeMusic(m_pMusic);
    // Dropped only after Mix_FreeMusic, because the stream reads that memory until it is freed.
    m_pResource = nullptr;
}
