// Fuzz target: any bytes as an Ogg video, opened by the Theora player through
// the resource lookup (from memory) with sound on: SDL_mixer runs on SDL's
// "dummy" output at 22050 Hz stereo, so sound at other rates is converted.
// A file opens or fails with a clear error; an opened one is played for up
// to 150 steps, each decoding, seeking forward and mixing one buffer of
// sound by hand (the player is paused in between, so the audio thread's
// hook leaves it alone).
#include "FuzzSupport.h"

#include "fakes/FakePlatform.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/sdl/image/SDLImageFactory.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Frames larger than this are opened but not played: converting them only
// slows the search.
const int kMaxFuzzPixels = 320 * 240;

// Sound is on once SDL_mixer opened.
class FuzzApp : public GameApp {
public:
    void setAudioEnabled(bool bOn) { m_bAudioOk = bOn; }
};

bool openMixer()
{
    static const bool s_bOpen = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) == 0;
    }();
    return s_bOpen;
}

void play(SDLTheoraVideo& player)
{
    std::vector<unsigned char> mixed(2048);
    for (int nStep = 0; nStep < 150 && !player.isFinished(); ++nStep) {
        Orn::SmartPtr<Image> pImage = player.update(0.04f);
        if (pImage && (pImage->getWidth() != player.getWidth() || pImage->getHeight() != player.getHeight())) {
            std::fprintf(stderr, "frame of %d x %d from a %d x %d video\n", pImage->getWidth(), pImage->getHeight(),
                player.getWidth(), player.getHeight());
            std::abort();
        }
        player.seek(player.getTime() + 0.04f);
        SDL_LockAudio();
        player.play();
        player.mixAudio(mixed.data(), static_cast<int>(mixed.size()));
        player.pause();
        SDL_UnlockAudio();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    const bool bSound = openMixer();

    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    SDLImageFactory factory;
    FuzzApp app;
    FakePlatform* pPlatform = new FakePlatform(pLog);
    pPlatform->installDrivers(new FakeVideoDriver(pLog), nullptr);
    pPlatform->m_pImageFactory = &factory;
    app.setPlatform(pPlatform);
    app.setAudioEnabled(bSound);
    Orn::MemoryResourceProvider* pFiles = new Orn::MemoryResourceProvider();
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(nSize), nullptr, true);
    if (nSize > 0)
        std::memcpy(pResource->getData(), pData, nSize);
    pFiles->addResource("fuzz.ogv", pResource);
    app.addResourceProvider(pFiles, false);

    try {
        SDLTheoraVideo player;
        if (player.open("fuzz.ogv")) {
            if (player.getWidth() < 1 || player.getHeight() < 1 || player.getWidth() > SDLTheoraVideo::MaxSide
                || player.getHeight() > SDLTheoraVideo::MaxSide) {
                std::fprintf(stderr, "opened a video of %d x %d\n", player.getWidth(), player.getHeight());
                std::abort();
            }
            if (player.getWidth() * player.getHeight() <= kMaxFuzzPixels)
                play(player);
        }
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    app.setAudioEnabled(false);
    return 0;
}
