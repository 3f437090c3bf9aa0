// The SDL mutex behind the engine's lock.
#include "tessel/sdl/SDLMutexImpl.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <SDL.h>

SDLMutexImpl::SDLMutexImpl() : m_pMutex(SDL_CreateMutex())
{
    ORN_TRACE();
    // SDL_CreateMutex returns null on failure; the assertion then throws, so lock and unlock are
    // never handed a null mutex.
    ORN_ASSERT(m_pMutex);
}

SDLMutexImpl::~SDLMutexImpl()
{
    ORN_TRACE();
    SDL_DestroyMutex(m_pMutex);
    m_pMutex = nullptr;
}

void SDLMutexImpl::lock()
{
    ORN_TRACE();
    SDL_mutexP(m_pMutex);
}

void SDLMutexImpl::unlock()
{
    ORN_TRACE();
    SDL_mutexV(m_pMutex);
}
