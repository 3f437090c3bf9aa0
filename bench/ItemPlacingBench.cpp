// The per-frame check of the item-placing puzzle with 30 items: every item's
// place in the play area and the 435 pixel collision tests of all pairs.
// The items are round pictures laid so close that the boxes of neighbours
// overlap while their pixels do not, so every neighbouring pair is tested
// down to its finest cells. Prints the cost per frame and "ratio: N", that
// cost over a 60 fps frame of 16.7 ms (goal: at most 0.1).
#include "BenchSupport.h"
#include "TextResources.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kItems = 30;
const int kFrames = 200;
const double kFrameMs = 16.7;

// The puzzle with its script read and its items shown where the script
// puts them, without the customiser's chrome.
class BenchPuzzle : public PuzzleItemPlacing {
public:
    BenchPuzzle() : PuzzleItemPlacing("ItemPlacing", Orn::List<Orn::String>(Orn::String("bench.txt"))) {}

    void prepare()
    {
        PuzzleModeContext context;
        readPuzzleScript(&context);
        for (IPItem* pItem : m_lItems) {
            m_lItemSprites.append(pItem->pSprite);
            addSprite(pItem->pSprite);
        }
    }
    int misplacedCount()
    {
        int nCount = 0;
        for (int i = 0; i < m_lMisplaced.size(); ++i)
            nCount += m_lMisplaced[i] ? 1 : 0;
        return nCount;
    }
};

// A disc of radius 34 in an 80 x 80 picture, with a faint rim.
Orn::SmartPtr<FakeImage> disc(int nShade)
{
    std::vector<Color> pixels;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            int dx = x - 40, dy = y - 40;
            int d2 = dx * dx + dy * dy;
            unsigned char a = d2 <= 32 * 32 ? 255 : d2 <= 34 * 34 ? 20 : 0;
            pixels.push_back(Color(static_cast<unsigned char>(nShade), 90, 160, a));
        }
    }
    return Orn::SmartPtr<FakeImage>(new FakeImage(80, 80, true, pixels));
}

// 30 items in 6 rows of 5, 72 pixels apart: the boxes of neighbours
// overlap by 8 pixels, their discs stay apart.
class ItemPlacingFrame {
public:
    ItemPlacingFrame()
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        std::string sScript = "UseItemPosition true\nPlayArea 0 0 800 600\n";
        for (int i = 0; i < kItems; ++i) {
            std::string sName = "bench_item" + std::to_string(i);
            pApp->addImage(sName.c_str(), disc(i * 8), true);
            sScript += "Item " + sName + " " + std::to_string(100 + 72 * (i % 5)) + " "
                + std::to_string(60 + 72 * (i / 5)) + "\n";
        }
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        addText(pProvider, "bench.txt", sScript);
        pApp->addResourceProvider(pProvider, false);
        m_pPuzzle = new BenchPuzzle();
        m_pPuzzle->prepare();
        // Builds the pictures' collision masks, as the first frame does.
        m_pPuzzle->validateItems();
    }
    ~ItemPlacingFrame() { delete m_pPuzzle; }

    void frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_pPuzzle->validateItems();
    }
    int misplacedCount() { return m_pPuzzle->misplacedCount(); }

private:
    FakeImageEnv m_env;
    BenchPuzzle* m_pPuzzle;
};

void BM_ItemPlacingFrameCheck(benchmark::State& state)
{
    ItemPlacingFrame frame;
    for (auto _ : state)
        frame.frames(1);
    state.counters["misplaced"] = frame.misplacedCount();
}
BENCHMARK(BM_ItemPlacingFrameCheck)->Unit(benchmark::kMicrosecond);

// Milliseconds per frame: the median of several runs of many frames.
double costPerFrameMs(int nRuns)
{
    ItemPlacingFrame frame;
    return medianMillisecondsPerCall(nRuns, kFrames, [&frame] { frame.frames(kFrames); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    double fMs = costPerFrameMs(9);
    std::printf("cost per frame: %.4f ms (%d items, %d pair tests, median of 9 runs of %d frames)\n", fMs, kItems,
        kItems * (kItems - 1) / 2, kFrames);
    std::printf("ratio: %.4f (cost per frame / %.1f ms; goal <= 0.1)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
