// One stroke of the outline puzzle traced round a ring of four coloured
// quarters in 2000 mouse moves, each handed to the application as the
// platform would and followed by the puzzle screen's frame update; the last
// move closes the ring and solves the puzzle. Prints the cost per move and
// "ratio: N", that cost over a 60 fps frame of 16.7 ms (goal: at most 0.05).
#include "BenchSupport.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleOutline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kMoves = 2000;
const double kFrameMs = 16.7;
const float kFrameSeconds = 1.0f / 60.0f;
// The ring: centre, radius of its middle line, half its width.
const int kCentreX = 400, kCentreY = 300, kRadius = 220, kHalfWidth = 12;

// The 800 x 600 mask: a ring whose quarters are red, green, blue, yellow.
std::vector<Color> ringMask()
{
    const Color quarters[] = { Color(255, 0, 0, 255), Color(0, 255, 0, 255), Color(0, 0, 255, 255),
        Color(255, 255, 0, 255) };
    std::vector<Color> pixels;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            double dx = x - kCentreX, dy = y - kCentreY;
            double d = std::sqrt(dx * dx + dy * dy);
            if (std::fabs(d - kRadius) > kHalfWidth) {
                pixels.push_back(Color(0, 0, 0, 0));
                continue;
            }
            int nQuarter = (dx >= 0 ? 0 : 2) + ((dx >= 0) == (dy >= 0) ? 1 : 0);
            pixels.push_back(quarters[nQuarter]);
        }
    }
    return pixels;
}

// The started headless application with the mask, a 9 x 9 line picture
// (line sprites 3 pixels apart) and the puzzle's script.
class OutlineTrace {
public:
    OutlineTrace()
    {
        m_env.video()->m_nWidth = 800;
        m_env.video()->m_nHeight = 600;
        GameApp* pApp = m_env.m_pApp.get();
        pApp->setDefaultConfig();
        pApp->init(800, 600, 0, Orn::SmartPtr<Image>());
        m_nPrevious = pApp->getTicks();
        m_nNext = m_nPrevious;
        m_env.m_factory.addPicture("bench_ring", 800, 600, true, ringMask());
        m_env.m_factory.addPicture("bench_dot", 9, 9, true, std::vector<Color>(81, Color(20, 20, 20, 255)));
        m_env.m_factory.addPicture("bench_pen", 8, 8, true, std::vector<Color>(64, Color(90, 60, 0, 255)));
        // The puzzle's buttons need faces.
        m_env.m_factory.addPicture("bench_btn", 60, 20, false, std::vector<Color>(1200, Color(0, 0, 200, 255)));
        m_env.addText("bench.theme",
            "buttonimage normal bench_btn\nbuttonimage pushed bench_btn\n"
            "buttonimage highlight bench_btn\nbuttonimage disabled bench_btn\n");
        pApp->setTheme("bench.theme");
        m_env.addText("bench.txt",
            "Line bench_dot\nCursor bench_pen\nTimeToEnd 10\nOutlineMask bench_ring\nSections 4\n");
        for (int i = 0; i <= kMoves; ++i) {
            double a = 2.0 * M_PI * i / kMoves;
            m_path.push_back(std::make_pair(kCentreX + static_cast<int>(std::lround(kRadius * std::cos(a))),
                kCentreY + static_cast<int>(std::lround(kRadius * std::sin(a)))));
        }
    }

    // A fresh puzzle on the stack with the button pressed at the start.
    void begin()
    {
        GameApp* pApp = m_env.m_pApp.get();
        m_pPuzzle = new PuzzleOutline("Outline", Orn::List<Orn::String>(Orn::String("bench.txt")));
        m_pPuzzle->setCustomizer(new PuzzleModeCustomizer(nullptr, m_pPuzzle));
        pApp->pushMode(m_pPuzzle);
        m_env.m_pPlatform->m_buttonsDown.insert(1);
        pApp->mouseMove(m_path[0].first, m_path[0].second, true);
        pApp->mouseDown(1, m_path[0].first, m_path[0].second);
    }
    // The moves of the stroke, each followed by the screen's frame update.
    void trace()
    {
        GameApp* pApp = m_env.m_pApp.get();
        for (int i = 1; i <= kMoves; ++i) {
            pApp->mouseMove(m_path[i].first, m_path[i].second, true);
            m_pPuzzle->update(kFrameSeconds);
        }
    }
    // Releases the button and takes the puzzle off the stack.
    int end()
    {
        int nSolved = m_pPuzzle->getSolvedState();
        int nSprites = m_pPuzzle->getOutlines()[0]->lPainted.size();
        m_env.m_pPlatform->m_buttonsDown.erase(1);
        m_pPuzzle->endMode();
        m_env.m_pApp->frame(&m_nPrevious, &m_nNext, false);
        m_nLastSprites = nSprites;
        return nSolved;
    }
    int lastSprites() const { return m_nLastSprites; }

private:
    FakeImageEnv m_env;
    std::vector<std::pair<int, int>> m_path;
    // Owned by the application's stack.
    PuzzleOutline* m_pPuzzle = nullptr;
    int m_nPrevious = 0;
    int m_nNext = 0;
    int m_nLastSprites = 0;
};

void BM_OutlineTrace(benchmark::State& state)
{
    OutlineTrace trace;
    for (auto _ : state) {
        state.PauseTiming();
        trace.begin();
        state.ResumeTiming();
        trace.trace();
        state.PauseTiming();
        trace.end();
        state.ResumeTiming();
    }
    state.counters["line sprites"] = trace.lastSprites();
}
BENCHMARK(BM_OutlineTrace)->Unit(benchmark::kMillisecond);

// Milliseconds per move: the median of several strokes.
double costPerMoveMs(int nRuns, int* pnSolved, int* pnSprites)
{
    OutlineTrace trace;
    return medianOfRuns(nRuns, [&](int) {
        trace.begin();
        const double fMs = millisecondsOf([&trace] { trace.trace(); });
        *pnSolved = trace.end();
        *pnSprites = trace.lastSprites();
        return fMs / kMoves;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    int nSolved = 0, nSprites = 0;
    double fMs = costPerMoveMs(9, &nSolved, &nSprites);
    std::printf(
        "cost per move: %.4f ms (%d moves round a ring of radius %d, %d line sprites, %s; median of 9 strokes)\n", fMs,
        kMoves, kRadius, nSprites, nSolved ? "solved" : "NOT solved");
    std::printf("ratio: %.4f (cost per move / %.1f ms; goal <= 0.05)\n", fMs / kFrameMs, kFrameMs);
    return nSolved ? 0 : 1;
}
