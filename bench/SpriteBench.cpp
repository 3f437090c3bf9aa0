// The per-frame cost of a screen with 2000 sprites: the mode's update (with
// effect controllers on a quarter of them) and the driver's drawing walk
// through the recording video driver. A baseline for the real drivers.
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/SpriteController.h"

#include <benchmark/benchmark.h>

namespace {

// Never finishes: keeps its sprite in the update layers.
class Drift : public SpriteController {
public:
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override
    {
        pSprite->moveBy(Point(dt, 0.0f));
        return false;
    }
};

void BM_UpdateAndDrawFrame(benchmark::State& state)
{
    FakeImageEnv env;
    env.video()->setVideoMode(800, 600, 0);
    GameMode* pMode = new GameMode();
    env.m_pApp->pushMode(pMode);
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(32, 32, Color(255, 255, 255, 255));
    const int nSprites = static_cast<int>(state.range(0));
    for (int i = 0; i < nSprites; ++i) {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, (i * 37) % 800, (i * 53) % 600, i % 16));
        pMode->addSprite(pSprite);
        if (i % 4 == 0)
            pSprite->addController(new Drift());
    }
    FakeVideoDriver* pDriver = env.video();
    for (auto _ : state) {
        env.m_pApp->update(0.016f);
        pDriver->drawFrame();
        benchmark::DoNotOptimize(pDriver->m_drawn.data());
    }
    state.SetItemsProcessed(state.iterations() * nSprites);
}
BENCHMARK(BM_UpdateAndDrawFrame)->Arg(2000);

} // namespace
