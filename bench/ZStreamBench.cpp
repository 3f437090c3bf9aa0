// ZStream inflating a 10 MB buffer against zlib's own uncompress on the same
// bytes, in the same run; the ratio of the two (ZStream's time over
// uncompress's, goal: at most 1.1) is printed at the end: the median of the
// ratios of rounds in which the two take turns.
#include "BenchSupport.h"
#include "orn2/MemStream.h"
#include "orn2/ZStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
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

// The sample inflated into out (PLAIN_SIZE bytes) through ZStream; false
// when fewer bytes came.
bool inflateWithZStream(std::vector<unsigned char>& out)
{
    const Sample& s = sample();
    Orn::MemStream view(s.packed.data(), static_cast<int>(s.packed.size()));
    Orn::ZStream z(&view, -1);
    const bool bWhole = z.read(PLAIN_SIZE, out.data()) == PLAIN_SIZE;
    benchmark::DoNotOptimize(out.data());
    return bWhole;
}

// The same through zlib's uncompress; false when it fails.
bool uncompressWithZlib(std::vector<unsigned char>& out)
{
    const Sample& s = sample();
    uLongf n = PLAIN_SIZE;
    const bool bDone = uncompress(out.data(), &n, s.packed.data(), static_cast<uLong>(s.packed.size())) == Z_OK;
    benchmark::DoNotOptimize(out.data());
    return bDone;
}

void BM_ZStreamInflate(benchmark::State& state)
{
    sample(); // made before the timing
    std::vector<unsigned char> out(PLAIN_SIZE);
    for (auto _ : state) {
        if (!inflateWithZStream(out))
            state.SkipWithError("short inflate");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(PLAIN_SIZE));
}
BENCHMARK(BM_ZStreamInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state)
{
    sample(); // made before the timing
    std::vector<unsigned char> out(PLAIN_SIZE);
    for (auto _ : state) {
        if (!uncompressWithZlib(out))
            state.SkipWithError("uncompress failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(PLAIN_SIZE));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

// The milliseconds of one inflate; the program ends on a failed one.
template <class Inflate> double timed(Inflate fnInflate, std::vector<unsigned char>& out, const char* pszWhat)
{
    bool bDone = false;
    const double fMs = millisecondsOf([&] { bDone = fnInflate(out); });
    if (!bDone) {
        std::fprintf(stderr, "%s failed\n", pszWhat);
        std::exit(1);
    }
    return fMs;
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The two taking turns, so load from other processes hits both alike;
    // the median of the rounds' ratios, so one slow turn does not move the
    // figure.
    sample(); // made before the timing
    std::vector<unsigned char> out(PLAIN_SIZE);
    const int nRounds = bench::rounds(25);
    const InterleavedRatio times = interleavedRatioMedian(
        nRounds, [&] { return timed(inflateWithZStream, out, "ZStream's inflate"); },
        [&] { return timed(uncompressWithZlib, out, "uncompress"); });
    std::printf("ZStream / uncompress time ratio: %.3f (median of %d interleaved rounds, %.1f / %.1f ms; goal: at "
                "most 1.1)\n",
        times.fRatio, nRounds, times.fMedianA, times.fMedianB);
    return 0;
}
