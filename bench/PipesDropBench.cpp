// The drop of a pipe in a pipes puzzle of 40 pieces with 8 obstacles: the
// snap onto every free point in reach, the restating of every pipe (the
// pixel collision tests of all pairs and the opaque-pixel count of each
// obstacle overlap) and the solve check. The pieces are straight pipes and
// elbows laid close together over the obstacles, and each drop takes a
// seeded random pipe to a seeded random place, next to a free point of
// another pipe every second time. Prints the cost per drop and "ratio: N",
// that cost over a 60 fps frame of 16.7 ms (goal: at most 0.1).
#include "BenchSupport.h"
#include "TextResources.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Random.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kPipes = 40;
const int kObstacles = 8;
const int kDrops = 200;
const double kFrameMs = 16.7;

// The puzzle with its script read and its pipes shown where the script
// puts them, without the customiser's chrome.
class BenchPuzzle : public PuzzlePipes {
public:
    BenchPuzzle() : PuzzlePipes("Pipes", Orn::List<Orn::String>(Orn::String("bench.txt"))) {}

    void prepare()
    {
        PuzzleModeContext context;
        readScript("bench.txt", &context);
    }
};

// A straight pipe of 100 x 24: a 16-pixel tube along the middle.
Orn::SmartPtr<FakeImage> straight()
{
    std::vector<Color> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            pixels.push_back(Color(120, 120, 130, y >= 4 && y < 20 ? 255 : 0));
    return Orn::SmartPtr<FakeImage>(new FakeImage(100, 24, true, pixels));
}

// An elbow of 60 x 60: a tube from the left edge to the middle, then down.
Orn::SmartPtr<FakeImage> elbow()
{
    std::vector<Color> pixels;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            bool bAcross = y >= 22 && y < 38 && x < 38;
            bool bDown = x >= 22 && x < 38 && y >= 22;
            pixels.push_back(Color(130, 110, 90, bAcross || bDown ? 255 : 0));
        }
    return Orn::SmartPtr<FakeImage>(new FakeImage(60, 60, true, pixels));
}

class PipesDrop {
public:
    PipesDrop()
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        pApp->addImage("bench_straight", straight(), true);
        pApp->addImage("bench_elbow", elbow(), true);
        std::string sScript = "StartConnection right 10 300\nEndConnection left 790 300\n";
        // 8 columns of 5, 95 pixels apart across and 110 down: the boxes
        // of neighbours overlap.
        for (int i = 0; i < kPipes; ++i) {
            int x = 20 + 95 * (i % 8), y = 30 + 110 * (i / 8);
            if (i % 2 == 0)
                sScript += "Pipe bench_straight " + std::to_string(x) + " " + std::to_string(y)
                    + "\nConnection left 0 12\nConnection right 100 12\n";
            else
                sScript += "Pipe bench_elbow " + std::to_string(x) + " " + std::to_string(y)
                    + "\nConnection left 0 30\nConnection down 30 60\n";
        }
        for (int i = 0; i < kObstacles; ++i) {
            int x = 60 + 90 * i, y = 80 + 55 * i;
            sScript += "Obstacle " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 70) + " "
                + std::to_string(y + 50) + "\n";
        }
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        addText(pProvider, "bench.txt", sScript);
        pApp->addResourceProvider(pProvider, false);
        m_pPuzzle = new BenchPuzzle();
        m_pPuzzle->prepare();
        m_random.seed(51);
        // Builds the pictures' collision masks, as the first drop does.
        m_pPuzzle->updatePipeStates();
    }
    ~PipesDrop() { delete m_pPuzzle; }

    // A pipe picked up (its points freed) and dropped: next to a free
    // point of another pipe every second time, else anywhere.
    void drops(int nCount)
    {
        const Orn::List<Orn::SmartPtr<Pipe>>& lPipes = m_pPuzzle->getPipes();
        for (int i = 0; i < nCount; ++i) {
            Pipe* pPipe = lPipes[m_random.range(0, kPipes - 1)].get();
            for (Orn::SmartPtr<ConnectionPoint>& pPoint : pPipe->m_lPoints)
                pPoint->unjoin();
            Point to(static_cast<float>(m_random.range(0, 700)), static_cast<float>(m_random.range(0, 540)));
            if (++m_nDrops % 2 == 0)
                nextToChain(pPipe, &to);
            pPipe->getSprite()->setPosition(to);
            if (m_pPuzzle->snapDroppedPipe(pPipe))
                ++m_nSnaps;
            m_pPuzzle->updatePipeStates();
            if (m_pPuzzle->isSolved())
                ++m_nSolved;
        }
    }
    int snaps() const { return m_nSnaps; }

private:
    // Where the pipe goes so that one of its points lands 3 pixels from a
    // free point of the chain facing it (the start, or a joined pipe's),
    // when there is one.
    void nextToChain(Pipe* pPipe, Point* pTo)
    {
        std::vector<std::pair<Point, int>> free;
        if (!m_pPuzzle->getStartPoint()->m_bJoined)
            free.push_back({ m_pPuzzle->getStartPoint()->m_position, m_pPuzzle->getStartPoint()->m_nDirection });
        for (const Orn::SmartPtr<Pipe>& pOther : m_pPuzzle->getPipes()) {
            if (pOther.get() == pPipe || !pOther->hasConnection())
                continue;
            for (const Orn::SmartPtr<ConnectionPoint>& pPoint : pOther->m_lPoints)
                if (!pPoint->m_bJoined)
                    free.push_back({ pOther->worldPosition(pPoint.get()), pPoint->m_nDirection });
        }
        for (const Orn::SmartPtr<ConnectionPoint>& pPoint : pPipe->m_lPoints)
            for (const std::pair<Point, int>& target : free)
                if (PuzzlePipes::isOppositeDirection(pPoint->m_nDirection, target.second)) {
                    *pTo = target.first - pPoint->m_position + Point(3.0f, 0.0f);
                    return;
                }
    }

    FakeImageEnv m_env;
    BenchPuzzle* m_pPuzzle;
    Orn::Random m_random;
    int m_nDrops = 0;
    int m_nSnaps = 0;
    int m_nSolved = 0;
};

void BM_PipesDrop(benchmark::State& state)
{
    PipesDrop drop;
    for (auto _ : state)
        drop.drops(1);
    state.counters["snaps"] = drop.snaps();
}
BENCHMARK(BM_PipesDrop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    PipesDrop drop;
    double fMs = medianMillisecondsPerCall(9, kDrops, [&] { drop.drops(kDrops); });
    std::printf("cost per drop: %.4f ms (%d pipes, %d obstacles, %d of %d drops snapped; median of 9 runs of %d)\n",
        fMs, kPipes, kObstacles, drop.snaps(), 9 * kDrops, kDrops);
    std::printf("ratio: %.4f (cost per drop / %.1f ms; goal <= 0.1)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
