// The per-frame cost of effect controllers: 10 000 sprites on one screen,
// each running a queue of a fade and a straight path, stepped frame by frame
// through the screen's update; and the whole life of such queues, from
// adding them to their last frame.
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const float kFrame = 0.016f;

SpriteController* fadeThenPath(int i, float fFade, float fPath)
{
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearFade(0.0f, 1.0f, fFade, true));
    pQueue->add(new SCLinearPath(Point(static_cast<float>(i % 100), 50.0f), fPath, SCLinearPath::ByDuration));
    return pQueue;
}

// Steady state: the effects last far longer than the measured frames, so
// every frame steps all 10 000 queues (the first half of them fading).
void BM_StepFadePathQueues(benchmark::State& state)
{
    FakeImageEnv env;
    GameMode* pMode = new GameMode();
    env.m_pApp->pushMode(pMode);
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(16, 16, Color(255, 255, 255, 255));
    const int nSprites = static_cast<int>(state.range(0));
    for (int i = 0; i < nSprites; ++i) {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, (i * 37) % 800, (i * 53) % 600, i % 16));
        pMode->addSprite(pSprite);
        // Half of them fading, half (after the first frame) on their path.
        pSprite->addController(fadeThenPath(i, i % 2 ? 1.0e6f : kFrame, 1.0e6f));
    }
    env.m_pApp->update(kFrame);
    env.m_pApp->update(kFrame);
    for (auto _ : state)
        env.m_pApp->update(kFrame);
    state.SetItemsProcessed(state.iterations() * nSprites);
}
BENCHMARK(BM_StepFadePathQueues)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adding the queues, running them to their end (0.25 s each step, about 33
// frames) and the sprites leaving the update layers.
void BM_FadePathQueueLifeCycle(benchmark::State& state)
{
    FakeImageEnv env;
    GameMode* pMode = new GameMode();
    env.m_pApp->pushMode(pMode);
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(16, 16, Color(255, 255, 255, 255));
    const int nSprites = static_cast<int>(state.range(0));
    std::vector<Orn::SmartPtr<Sprite>> sprites;
    for (int i = 0; i < nSprites; ++i) {
        sprites.emplace_back(new Sprite(pImage, (i * 37) % 800, (i * 53) % 600, i % 16));
        pMode->addSprite(sprites.back());
    }
    int nFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < nSprites; ++i)
            sprites[i]->addController(fadeThenPath(i, 0.25f, 0.25f));
        while (pMode->getUpdateLayers().size() > 0) {
            env.m_pApp->update(kFrame);
            ++nFrames;
        }
    }
    state.counters["frames"] = benchmark::Counter(nFrames, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * nSprites);
}
BENCHMARK(BM_FadePathQueueLifeCycle)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
