// The magnifying glass of a hidden-object scene following the mouse: a scene
// script of 60 items (pictures on background-sized canvases, drawn at half
// size under the glass) loaded headless, then 1000 mouse moves across it.
// Prints the cost per move and "ratio: N", that cost over a 60 fps frame of
// 16.7 ms (goal: at most 0.05). The glass is the roundest one, without a
// margin, so its window has the most rectangles.
#include "BenchSupport.h"
#include "TextResources.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kItems = 60;
const int kMoves = 1000;
const double kFrameMs = 16.7;

// The scene with its items put into play the way the find list puts them.
class BenchScene : public HiddenObjectCore {
public:
    void putIntoPlay()
    {
        for (Orn::SmartPtr<HOItem>& pItem : m_lItems) {
            if (pItem->pSprite && !hasSprite(pItem->pSprite))
                addSprite(pItem->pSprite);
        }
    }
};

// A headless application holding the scene; the glass has the given margin
// between its radius (48) and its outer radius.
class MagnifierScene {
public:
    explicit MagnifierScene(int nMargin)
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        // Pictures at twice the screen's size, as the glass wants them; an
        // item's pixels sit on a canvas the size of the background.
        pApp->addImage("bench_bg", FakeImageEnv::solid(1600, 1200, Color(90, 120, 60, 255), false), true);
        pApp->addImage("bench_glass", FakeImageEnv::solid(112, 112, Color(30, 30, 30, 255)), true);
        std::string sScript = "MagGlass bench_glass 56 56 2.0 48 " + std::to_string(48 + nMargin) + " 1400 1500\n";
        sScript += "Background bench_bg\n";
        for (int i = 0; i < kItems; ++i) {
            char szName[32];
            std::snprintf(szName, sizeof szName, "item%02d", i);
            if (i % 3 == 0)
                sScript += std::string("Group things") + std::to_string(i / 3) + "\n";
            sScript += std::string("Item ") + szName + "\n";
            Orn::SmartPtr<FakeImage> pPicture =
                FakeImageEnv::solid(40 + i % 5 * 12, 30 + i % 7 * 8, Color(200, 50, i * 4, 255));
            pPicture->placeInCanvas((i * 137) % 1500, (i * 211) % 1120, 1600, 1200);
            pApp->addImage((std::string(szName) + "_f").c_str(), pPicture, true);
        }
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        addText(pProvider, "bench.hos", sScript);
        pApp->addResourceProvider(pProvider, false);
        m_pScene = new BenchScene();
        pApp->pushMode(m_pScene);
        m_pScene->loadScene("bench.hos");
        m_pScene->putIntoPlay();
        // A path over the whole background, a few pixels per move.
        for (int i = 0; i < kMoves; ++i) {
            double t = 2.0 * 3.14159265358979 * i / kMoves;
            m_path.push_back(std::make_pair(static_cast<int>(400 + 390 * std::sin(3 * t)),
                static_cast<int>(300 + 290 * std::sin(2 * t + 0.5))));
        }
    }

    void moveAlongThePath()
    {
        for (const std::pair<int, int>& p : m_path) {
            m_env.m_pPlatform->m_nMouseX = p.first;
            m_env.m_pPlatform->m_nMouseY = p.second;
            m_pScene->onMouseMove(p.first, p.second);
        }
    }
    int spriteCount() { return m_pScene->getSprites().size(); }

private:
    FakeImageEnv m_env;
    // Owned by the application.
    BenchScene* m_pScene;
    std::vector<std::pair<int, int>> m_path;
};

void BM_MagnifierFollowsTheMouse(benchmark::State& state)
{
    MagnifierScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.moveAlongThePath();
    state.counters["per_move"] = benchmark::Counter(static_cast<double>(kMoves),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["sprites"] = scene.spriteCount();
}
BENCHMARK(BM_MagnifierFollowsTheMouse)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

// Milliseconds per move: the median of several runs along the whole path.
double costPerMoveMs(int nRuns)
{
    MagnifierScene scene(0);
    scene.moveAlongThePath();
    return medianMillisecondsPerCall(nRuns, kMoves, [&scene] { scene.moveAlongThePath(); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    double fMs = costPerMoveMs(9);
    std::printf("cost per move: %.4f ms (%d items, %d moves along the path, median of 9 runs)\n", fMs, kItems, kMoves);
    std::printf("ratio: %.4f (cost per move / %.1f ms; goal <= 0.05)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
