// ZStream inflating a 10 MB buffer against zlib's own uncompress on the same
// bytes, in the same run; the ratio of the two is printed at the end.
#include "BenchSupport.h"
#include "orn2/MemStream.h"
#include "orn2/ZStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
const int PLAIN_SIZE = 10 * 1024 * 1024;

// Text-like data (words and numbers) that compresses about as well as the
// game's settings and archive entries.
struct Sample {
    std::vector<unsigned char> plain;
    std::vector<unsigned char> packed;
    Sample()
    {
        unsigned int nSeed = 2024;
        const char* apszWords[] = { "scene", "clue", "suspect", "Fullscreen", "TRUE", "image", "sprite", "0.25",
            "journal", "evidence", "c01_s01", "255" };
        while (static_cast<int>(plain.size()) < PLAIN_SIZE) {
            nSeed = nSeed * 1103515245u + 12345u;
            const char* psz = apszWords[(nSeed >> 16) % 12];
            plain.insert(plain.end(), psz, psz + std::char_traits<char>::length(psz));
            plain.push_back((nSeed >> 8) % 9 == 0 ? '\n' : ' ');
            if ((nSeed >> 4) % 5 == 0) {
                std::string sNumber = std::to_string(nSeed % 100000);
                plain.insert(plain.end(), sNumber.begin(), sNumber.end());
            }
        }
        plain.resize(PLAIN_SIZE);
        uLongf nPacked = compressBound(PLAIN_SIZE);
        packed.resize(nPacked);
        compress2(packed.data(), &nPacked, plain.data(), PLAIN_SIZE, 9);
        packed.resize(nPacked);
    }
};

const Sample& sample()
{
    static Sample s_sample;
    return s_sample;
}

void BM_ZStreamInflate(benchmark::State& state)
{
    const Sample& s = sample();
    std::vector<unsigned char> out(PLAIN_SIZE);
    for (auto _ : state) {
        Orn::MemStream view(s.packed.data(), static_cast<int>(s.packed.size()));
        Orn::ZStream z(&view, -1);
        int n = z.read(PLAIN_SIZE, out.data());
        if (n != PLAIN_SIZE)
            state.SkipWithError("short inflate");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(PLAIN_SIZE));
}
BENCHMARK(BM_ZStreamInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state)
{
    const Sample& s = sample();
    std::vector<unsigned char> out(PLAIN_SIZE);
    for (auto _ : state) {
        uLongf n = PLAIN_SIZE;
        if (uncompress(out.data(), &n, s.packed.data(), static_cast<uLong>(s.packed.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(PLAIN_SIZE));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::RatioReporter reporter("BM_ZStreamInflate", "BM_ZlibUncompress",
        [](double fRatio) { std::printf("ZStream / uncompress time ratio: %.3f (goal: at most 1.1)\n", fRatio); });
    return bench::runBenchmarks(argc, argv, &reporter) ? 0 : 1;
}
