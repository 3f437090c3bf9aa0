// The game's start-up with the demo data, from making the application to its
// first presented frame (settings, the 39 archives and the language, SDL and
// the window, the theme with its fonts, the cursors, the first screen and the
// splash), against the floor: a minimal SDL 1.2 program that opens the same
// 800 x 600 OpenGL window and presents one cleared frame. Both run in this
// process, taking turns. Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both times and "ratio: N", ours / the floor
// (goal: at most 2, and ours under 1 s).
#include "BuildPaths.h"
#include "BenchSupport.h"
#include "TempFolder.h"

#include "corvane2/app/CorvaneApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The per-user files of the runs, and the data folder as the working folder
// (the program moves there itself).
struct Fixture {
    Fixture() : m_cwd(CORVANE2_DATA_DIR)
    {
        setConfigFilePath(m_folder.file("corvane2.dat").c_str());
        openLog(m_folder.file("corvane2.log").c_str());
    }
    TempFolder m_folder;
    WorkingFolder m_cwd;
};

// Milliseconds from making the application to its first frame on screen;
// the teardown is not counted.
double startGame()
{
    CorvaneApp* pApp = nullptr;
    const double fMs = millisecondsOf([&pApp] {
        pApp = new CorvaneApp();
        Orn::List<Orn::String> lArgs;
        lArgs.append("--windowed");
        pApp->setArgs(lArgs);
        pApp->onStartup();
        int nPrevious = pApp->getTicks();
        int nNext = nPrevious;
        pApp->frame(&nPrevious, &nNext, false);
    });
    delete pApp;
    return fMs;
}

// The same window from nothing, one cleared frame presented.
double startFloor()
{
    const double fMs = millisecondsOf([] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(800, 600, 0, SDL_OPENGL)) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            std::exit(1);
        }
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapBuffers();
        glFinish();
    });
    SDL_Quit();
    return fMs;
}

void BM_GameStartToFirstFrame(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        state.SetIterationTime(startGame() / 1000.0);
}
BENCHMARK(BM_GameStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

void BM_MinimalSDLWindowFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(startFloor() / 1000.0);
}
BENCHMARK(BM_MinimalSDLWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::rounds(5));

} // namespace

int main(int argc, char** argv)
{
    if (!bench::hasDisplay("StartupBench"))
        return 1;
    // Without a sound device both start alike; the silent driver keeps the
    // runs comparable.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!bench::runBenchmarks(argc, argv))
        return 1;

    // Taking turns, so load from other processes hits both alike.
    Fixture fixture;
    const int nStarts = bench::rounds(9);
    const std::pair<double, double> medians = interleavedMedians(nStarts, startGame, startFloor);
    std::printf("game start-up to its first frame: %.1f ms (goal < 1000 ms)\n", medians.first);
    std::printf("minimal SDL 1.2 OpenGL window, one cleared frame: %.1f ms\n", medians.second);
    std::printf("ratio: %.3f (game / minimal window, medians of %d interleaved starts; goal <= 2)\n",
        medians.first / medians.second, nStarts);
    return 0;
}
