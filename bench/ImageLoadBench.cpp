// Loading a 1024 x 768 PNG with alpha the engine's way (resource lookup in a
// folder, SDL_image decoding, companions looked for, conversion to the video
// driver's alpha format, an SDL image over it) against IMG_Load_RW alone on
// the same bytes in memory. Prints "ratio: N", ours / SDL_image's (goal: at
// most 1.1).
#include "BenchSupport.h"
#include "TempFolder.h"
#include "fakes/FakePlatform.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/PngWriter.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/SDLImageFactory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kWidth = 1024;
const int kHeight = 768;

// The application with the picture in a scratch folder, made once.
class BenchPictures {
public:
    static BenchPictures& get()
    {
        static BenchPictures s_pictures;
        return s_pictures;
    }

    SDLImageFactory& factory() { return m_factory; }
    const std::string& bytes() const { return m_sBytes; }

private:
    BenchPictures()
    {
        disableLogging();
        m_sFolder = m_folder.path();

        // Soft gradients with a little noise and a varying alpha, like
        // painted art with soft edges.
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        unsigned nSeed = 2024;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                nSeed = nSeed * 1103515245u + 12345u;
                const unsigned nNoise = (nSeed >> 16) & 7;
                unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<unsigned char>(x / 4 + nNoise);
                p[1] = static_cast<unsigned char>(y / 3 + nNoise);
                p[2] = static_cast<unsigned char>((x + y) / 7);
                p[3] = static_cast<unsigned char>(x < 64 || y < 64 ? (x < y ? x : y) * 4 : 255);
            }
        }
        int nSize = 0;
        unsigned char* pPng = encodePng(pixels.data(), kWidth, kHeight, 4, &nSize);
        m_sBytes.assign(reinterpret_cast<const char*>(pPng), static_cast<size_t>(nSize));
        std::free(pPng);
        m_sFile = m_sFolder + "/bench.png";
        std::FILE* f = std::fopen(m_sFile.c_str(), "wb");
        if (!f || std::fwrite(m_sBytes.data(), 1, m_sBytes.size(), f) != m_sBytes.size())
            std::abort();
        std::fclose(f);
        std::printf("picture: %d x %d RGBA, %zu bytes of PNG\n", kWidth, kHeight, m_sBytes.size());

        m_pPlatform = new FakePlatform();
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pPlatform->m_pLog), nullptr);
        m_pPlatform->m_pImageFactory = &m_factory;
        m_app.setPlatform(m_pPlatform);
        m_app.setCacheLoaders();
        m_app.addResourceFolder(m_sFolder.c_str(), false);
    }
    TempFolder m_folder;
    std::string m_sFolder;
    std::string m_sFile;
    std::string m_sBytes;
    SDLImageFactory m_factory;
    GameApp m_app;
    FakePlatform* m_pPlatform;
};

void loadThroughEngine()
{
    Orn::SmartPtr<Image> pImage(BenchPictures::get().factory().load("bench"));
    benchmark::DoNotOptimize(pImage->getPhysicalWidth());
}

void loadWithSdlImage()
{
    const std::string& sBytes = BenchPictures::get().bytes();
    SDL_RWops* pReader = SDL_RWFromMem(const_cast<char*>(sBytes.data()), static_cast<int>(sBytes.size()));
    SDL_Surface* pSurf = IMG_Load_RW(pReader, 0);
    SDL_FreeRW(pReader);
    if (!pSurf)
        std::abort();
    benchmark::DoNotOptimize(pSurf->pixels);
    SDL_FreeSurface(pSurf);
}

void BM_LoadThroughEngine(benchmark::State& state)
{
    for (auto _ : state)
        loadThroughEngine();
}
BENCHMARK(BM_LoadThroughEngine)->Unit(benchmark::kMillisecond);

void BM_ImgLoadRW(benchmark::State& state)
{
    for (auto _ : state)
        loadWithSdlImage();
}
BENCHMARK(BM_ImgLoadRW)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The two taking turns, so load from other processes and clock changes
    // hit both alike.
    const int nRounds = bench::rounds(40);
    const std::pair<double, double> seconds = interleavedSeconds(nRounds, loadThroughEngine, loadWithSdlImage);
    std::printf("ratio: %.3f (engine load / IMG_Load_RW, interleaved, %d rounds; goal <= 1.1)\n",
        seconds.first / seconds.second, nRounds);
    return 0;
}
