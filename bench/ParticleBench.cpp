// The per-frame cost of an emitter's update with 10 000 live particles that
// move, fade, scale, turn and take their tint from a palette; reported as
// time per particle (the "per_particle" counter, in seconds).
#include "fakes/FakeImageEnv.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_UpdateLiveParticles(benchmark::State& state)
{
    FakeImageEnv env;
    GameMode mode;
    ParticleEmitter::getRandom().seed(42);
    const int nParticles = static_cast<int>(state.range(0));
    std::vector<Color> row;
    for (int i = 0; i < 64; ++i)
        row.push_back(Color(static_cast<std::uint8_t>(4 * i), 128, 255, 255));
    {
        ParticleEmitter emitter(&mode);
        Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(8, 8, Color(255, 255, 255, 255));
        pImage->setHotSpot(4, 4);
        emitter.addImageType(pImage, 0);
        emitter.setPalette(Orn::SmartPtr<Image>(new FakeImage(64, 1, true, row)));
        emitter.setEmissionRate(0.0f);
        emitter.setMaxParticles(nParticles);
        // Long lives, so every frame updates the same number of particles.
        emitter.setLifetimeRange(1.0e6f, 2.0e6f);
        emitter.setFadeFractions(0.1f, 0.9f);
        emitter.setStartScaleRange(0.5f, 1.0f);
        emitter.setEndScaleRange(1.0f, 2.0f);
        emitter.setSpeedRange(-50.0f, 50.0f, -50.0f, 50.0f);
        emitter.setAccelerationRange(0.0f, 0.0f, 10.0f, 20.0f);
        emitter.setRadiusRange(0.0f, 200.0f);
        emitter.setPosition(400, 300);
        emitter.emit(-1);
        // The mode's list is the one a released effect lives on in.
        mode.addParticles(emitter.releaseParticles());
    }
    Orn::List<Orn::SmartPtr<Particle>>& lParticles = mode.getParticles();
    for (auto _ : state) {
        ParticleEmitter::updateParticles(lParticles, 1.0f / 60.0f);
        benchmark::DoNotOptimize(lParticles.getHead());
    }
    if (lParticles.size() != nParticles)
        state.SkipWithError("particles died during the run");
    state.SetItemsProcessed(state.iterations() * nParticles);
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(nParticles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateLiveParticles)->Arg(10000);

} // namespace
