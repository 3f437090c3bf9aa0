// Baselines for the foundation's hottest helpers: formatting and hash lookup.
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

#include <benchmark/benchmark.h>

// Three Google Benchmark loops time string formatting, string-keyed hash lookup and an indexed
// list walk. Each builds its data before the timed loop and passes results to DoNotOptimize so the
// work is kept.
static void BM_StringFormat(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        // The pre-increment gives each round a new number, so no two formatted strings match.
        Orn::String s = Orn::String::format("Resource '%s' not found [%d]", "case_1.dat", ++i);
        benchmark::DoNotOptimize(s.getBuffer());
    }
}
BENCHMARK(BM_StringFormat);

static void BM_HashLookup(benchmark::State& state)
{
    Orn::Hash<Orn::String, int> hash(Orn::Hash<Orn::String, int>::primeFor(static_cast<int>(state.range(0))));
    Orn::List<Orn::String> keys;
    for (int i = 0; i < state.range(0); ++i) {
        // The keys are zero-padded to four digits, e.g. image_0042, and stay distinct up to the
        // 5000 of the larger run.
        Orn::String key = Orn::String::format("image_%04d", i);
        hash.set(key, i);
        keys.append(key);
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash.get(keys[n]));
        // The lookups cycle through the keys in insertion order, wrapping to the first after the
        // last.
        if (++n == keys.size())
            n = 0;
    }
}
BENCHMARK(BM_HashLookup)->Arg(100)->Arg(5000);

// Forward walks by index are served from the list's cursor: linear overall.
static void BM_ListIndexedWalk(benchmark::State& state)
{
    Orn::List<int> list;
    for (int i = 0; i < state.range(0); ++i)
        list.append(i);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < list.size(); ++i)
            sum += list[i];
        benchmark::DoNotOptimize(sum);
    }
    // Items count each element summed, e.g. 100000 per iteration in the larger run.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListIndexedWalk)->Arg(1000)->Arg(100000);
