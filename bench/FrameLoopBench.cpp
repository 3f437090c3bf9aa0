// Baseline of the frame loop's own bookkeeping: frames per second with an
// empty mode stack, no sleeping, no events and the silent audio path.
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/system/Log.h"

#include <benchmark/benchmark.h>

namespace {

// A platform that answers at once: the clock advances one millisecond per
// query and there is nothing to pump.
class InstantPlatform : public IPlatform {
public:
    void createDrivers() override {}
    void init() override {}
    void shutdown() override {}
    const char* getName() override { return "Instant"; }
    void processEvents() override {}
    int getTicks() override { return ++m_nTicks; }
    void delay(int nMilliseconds) override { m_nTicks += nMilliseconds; }
    bool isMouseButtonDown(int) override { return false; }
    bool isKeyDown(int) override { return false; }
    int getModState() override { return 0; }
    int getDoubleClickTime() override { return 500; }
    void getMousePosition(int* pnX, int* pnY) override { *pnX = *pnY = 0; }
    void warpMouse(int, int) override {}
    int getJoystickCount() override { return 0; }
    const char* getJoystickName(int) override { return ""; }
    int getJoystickAxisCount(int) override { return 0; }
    int getJoystickButtonCount(int) override { return 0; }
    float getJoystickAxis(int, int) override { return 0.0f; }
    bool isJoystickButtonDown(int, int) override { return false; }
    void openURL(const Orn::String&) override {}
    MutexImpl* createMutexImpl() override { return nullptr; }
    IVideoSpriteImpl* createVideoSpriteImpl() override { return nullptr; }
    IVideoDriver* getVideoDriver() override { return nullptr; }
    IAudioDriver* getAudioDriver() override { return nullptr; }
    ImageFactory* getImageFactory() override { return nullptr; }

private:
    int m_nTicks = 0;
};

void BM_EmptyFrame(benchmark::State& state)
{
    disableLogging();
    GameApp* pApp = new GameApp;
    pApp->setPlatform(new InstantPlatform);
    // Interval 0: no frame waits for its start.
    pApp->setFrameRate(0);
    int nPrevious = pApp->getTicks();
    int nNext = nPrevious;
    for (auto _ : state)
        pApp->frame(&nPrevious, &nNext, false);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(pApp->getFrameCount());
    delete pApp;
}
BENCHMARK(BM_EmptyFrame);

} // namespace
