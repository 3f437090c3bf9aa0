// The watched audio lock: SDL_LockAudio and SDL_UnlockAudio of this program
// count how deep each thread holds the lock and pass on to SDL's own; the
// outermost release on the forcing thread waits for one more mix.
#include "MixGapForcer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <thread>

namespace {

typedef void (*LockFunction)();

// SDL's own function of the name, found past this program's.
LockFunction sdlFunction(const char* pszName)
{
    void* pFunction = dlsym(RTLD_NEXT, pszName);
    if (!pFunction) {
        std::fprintf(stderr, "MixGapForcer: SDL's %s not found\n", pszName);
        std::abort();
    }
    return reinterpret_cast<LockFunction>(pFunction);
}

std::atomic<bool> s_bArmed { false };
std::thread::id s_forcingThread;
std::atomic<unsigned> s_nMixes { 0 };
std::atomic<int> s_nForced { 0 };
std::atomic<int> s_nMissed { 0 };
thread_local int t_nLockDepth = 0;

// SDL_mixer's post-mix hook: on the audio thread, after each buffer is mixed.
void countMix(void*, Uint8*, int) { ++s_nMixes; }

// The forcing thread has just let go of the lock: whatever it left is now
// open to the audio thread, which mixes its next buffer from it.
void waitForOneMix()
{
    // Closed or closing output mixes nothing more.
    if (SDL_GetAudioStatus() != SDL_AUDIO_PLAYING)
        return;
    const unsigned nBefore = s_nMixes;
    for (int nWaited = 0; s_nMixes == nBefore; ++nWaited) {
        if (nWaited >= MixGapForcer::WaitLimitSeconds * 1000) {
            ++s_nMissed;
            return;
        }
        SDL_Delay(1);
    }
    ++s_nForced;
}

} // namespace

extern "C" void SDL_LockAudio(void)
{
    static const LockFunction s_fnLock = sdlFunction("SDL_LockAudio");
    s_fnLock();
    ++t_nLockDepth;
}

extern "C" void SDL_UnlockAudio(void)
{
    static const LockFunction s_fnUnlock = sdlFunction("SDL_UnlockAudio");
    s_fnUnlock();
    if (--t_nLockDepth == 0 && s_bArmed && std::this_thread::get_id() == s_forcingThread)
        waitForOneMix();
}

MixGapForcer::MixGapForcer()
{
    if (s_bArmed) {
        std::fprintf(stderr, "MixGapForcer: only one at a time\n");
        std::abort();
    }
    s_nForced = 0;
    s_nMissed = 0;
    Mix_SetPostMix(&countMix, nullptr);
    s_forcingThread = std::this_thread::get_id();
    s_bArmed = true;
}

MixGapForcer::~MixGapForcer()
{
    s_bArmed = false;
    Mix_SetPostMix(nullptr, nullptr);
}

int MixGapForcer::getForcedMixes() const { return s_nForced; }

int MixGapForcer::getMissedMixes() const { return s_nMissed; }
