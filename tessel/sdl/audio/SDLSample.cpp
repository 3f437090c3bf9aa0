// Sound effects decoded whole by SDL_mixer from their resources.
#include "tessel/sdl/audio/SDLSample.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"

#include <SDL.h>
#include <SDL_mixer.h>

// Unlike the music list, this one has .voc and no .xm.
const char* const SDLSample::s_apszExtensions[] = { ".ogg", ".wav", ".voc", nullptr };

SDLSample::SDLSample() : m_pChunk(nullptr) {}

SDLSample::SDLSample(const char* pszName) : m_pChunk(nullptr)
{
    ORN_TRACE();
    const char* sName = pszName;
    ORN_ASSERT(sName);
    Orn::CallTrace::setNote((Orn::String("[") + pszName + "]").getBuffer());
    GameApp* pApp = GameApp::get();
    // Audio off returns before setName, so such a sample has neither a name nor a chunk.
    if (!pApp || !pApp->isAudioEnabled())
        return;
    setName(pszName);
    Orn::String sPath = pApp->getResourcePath(pszName, s_apszExtensions);
    if (sPath.isEmpty())
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLSample::Sample : Resource %s not found [%s]", pszName, SDL_GetError()).getBuffer());
    Orn::SmartPtr<Orn::Resource> pResource = pApp->getResource(sPath.getBuffer());
    ORN_ASSERT(pResource);
    SDL_RWops* pReader = SDL_RWFromMem(pResource->getData(), pResource->getSize());
    if (!pReader)
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLSample::Sample : Can't create RWOps for %s, size %d [%s]", pszName,
                pResource->getSize(), SDL_GetError())
                .getBuffer());
    // Passing 0 keeps the reader alive through the call; the next line frees it whether or not the
    // load succeeded.
    m_pChunk = Mix_LoadWAV_RW(pReader, 0);
    SDL_FreeRW(pReader);
    if (!m_pChunk)
        ORN_THROW(Orn::ResourceException,
            Orn::String::format("SDLSample::Sample : Can't load %s [%s]", pszName, SDL_GetError()).getBuffer());
    // The chunk holds decoded samples of its own; the resource can go.
}

SDLSample::~SDLSample()
{
    ORN_TRACE();
    if (m_pChunk)
        Mix_FreeChunk(m_pChunk);
}

float SDLSample::getVolume()
{
    ORN_TRACE();
    // Mix_VolumeChunk with -1 only reads the volume. For example, 64 gives 0.5.
    return m_pChunk ? static_cast<float>(Mix_VolumeChunk(m_pChunk, -1)) / MIX_MAX_VOLUME : 0.0f;
}

void SDLSample::setVolume(float fVolume)
{
    ORN_TRACE();
    // SDL_mixer caps values above 128 and ignores negative ones, so 1.5 sets 128, -0.5 changes
    // nothing, and 0.999 truncates to 127.
    if (m_pChunk)
        Mix_VolumeChunk(m_pChunk, static_cast<int>(fVolume * MIX_MAX_VOLUME));
}
