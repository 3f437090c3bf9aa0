// The shared SDL_ttf face and the process-wide start and stop of SDL_ttf.
#include "tessel/sdl/text/SDLTTFData.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/sdl/text/SDLTTFGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

int SDLTTFData::s_nTTFUseCount = 0;

SDLTTFData::SDLTTFData() : m_pFace(nullptr), m_pReader(nullptr), m_pGlyphCache(nullptr)
{
    ORN_TRACE();
    if (!TTF_WasInit()) {
        ORN_ASSERT(s_nTTFUseCount == 0);
        if (TTF_Init() != 0)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("TTF_Init failed : %s", TTF_GetError()).getBuffer());
    }
    ++s_nTTFUseCount;
}

SDLTTFData::~SDLTTFData()
{
    ORN_TRACE();
    delete m_pGlyphCache;
    m_pGlyphCache = nullptr;
    if (m_pFace)
        TTF_CloseFont(m_pFace);
    m_pFace = nullptr;
    if (m_pReader)
        SDL_FreeRW(m_pReader);
    m_pReader = nullptr;
    // A destructor cannot throw: a count gone wrong leaves SDL_ttf running
    // rather than stopping it under another face.
    if (TTF_WasInit() && s_nTTFUseCount > 0) {
        --s_nTTFUseCount;
        if (s_nTTFUseCount == 0)
            TTF_Quit();
    }
    m_pResource.release();
}

SDLTTFGlyphCache* SDLTTFData::getGlyphCache()
{
    if (!m_pGlyphCache && m_pFace)
        m_pGlyphCache = new SDLTTFGlyphCache(m_pFace);
    return m_pGlyphCache;
}
