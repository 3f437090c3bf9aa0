// The platform's lock object behind the engine's Mutex: one SDL mutex.
#pragma once

#include "tessel/core/drivers/Mutex.h"

struct SDL_mutex;

class SDLMutexImpl : public MutexImpl {
public:
    // Throws AssertFailException when SDL cannot make the mutex.
    SDLMutexImpl();
    ~SDLMutexImpl() override;
    SDLMutexImpl(const SDLMutexImpl&) = delete;
    SDLMutexImpl& operator=(const SDLMutexImpl&) = delete;

    void lock() override;
    void unlock() override;

private:
    SDL_mutex* m_pMutex;
};
