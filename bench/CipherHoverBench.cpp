// The cipher's pointer moves over its open letter pop-up: each move goes
// through the application's input dispatch to the puzzle, which finds the
// pop-up letter under the pointer (of the letters there, the one holding
// most of the 20 x 20 square around it) and moves the glow onto it. The
// letters are drawn wider than their steps, so neighbours overlap and most
// points have two or more candidates. Prints the cost per move and "ratio:
// N", that cost over a 60 fps frame of 16.7 ms (goal: at most 0.05).
#include "BenchSupport.h"
#include "fakes/FakeImageEnv.h"

#include "corvane2/common/CVTooltip.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kMoves = 1000;
const double kFrameMs = 16.7;

// The plain customiser without its buttons and tip (the benchmark has no
// theme to draw them).
class BareCustomizer : public PuzzleModeCustomizer {
public:
    explicit BareCustomizer(PuzzleMode* pPuzzle) : PuzzleModeCustomizer(nullptr, pPuzzle) {}
    void showTip() override {}
    void setSolveLaterButton(bool) override {}
    void setSkipButton(bool) override {}
    void setHintButton(bool) override {}
};

// The puzzle over a note of two words, its pop-up opened above the first
// cell and faded in.
class CipherHover {
public:
    CipherHover()
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        char szName[40];
        for (int w = 1; w <= 2; ++w) {
            for (int i = 1; i <= 8; ++i) {
                std::snprintf(szName, sizeof szName, "c10_s02_word_%02d_%02d", w, i);
                Orn::SmartPtr<Image> pCell = FakeImageEnv::solid(30, 40, Color(90, 90, 90, 255));
                pCell->setHotSpot(-(200 + 40 * i), -(300 + 100 * w));
                pApp->addImage(szName, pCell, true);
            }
        }
        for (int n = 1; n <= 26; ++n) {
            for (const char* pszState : { "normal", "highlight" }) {
                std::snprintf(szName, sizeof szName, "c10_s02_letter_%s_%02d", pszState, n);
                pApp->addImage(szName, FakeImageEnv::solid(34, 44, Color(40, 40, 40, 255)), true);
            }
        }
        pApp->addImage("c10_s02_letterselect_popup", FakeImageEnv::solid(282, 165, Color(240, 230, 200, 255)), true);
        pApp->addImage("c10_s02_letter_highlight", FakeImageEnv::solid(30, 16, Color(250, 250, 0, 128)), true);
        pApp->addImage("c10_s02_letter_glow", FakeImageEnv::solid(34, 40, Color(255, 255, 200, 128)), true);
        m_env.addText("bench.txt", "Word fjdokgpx\nWord bhqlmnrv\n");

        m_pPuzzle = new PuzzleCypher("cypher", Orn::List<Orn::String>(Orn::String("bench.txt")));
        m_pPuzzle->setCustomizer(new BareCustomizer(m_pPuzzle));
        pApp->pushMode(m_pPuzzle);
        // Select the first cell (a consonant, so the pop-up opens) and let
        // the pop-up fade in.
        pApp->mouseDown(1, 255, 420);
        pApp->mouseUp(1, 255, 420);
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getPopup()->getSprites())
            pSprite->updateControllers(1.0f);
        // The pointer's path: a grid over the pop-up, a point every few
        // pixels.
        Rect area = m_pPuzzle->getPopup()->getSprites()[0]->getBounds();
        for (int y = area.getTop(); y < area.getBottom(); y += 5)
            for (int x = area.getLeft(); x < area.getRight(); x += 7)
                m_path.push_back(Point(static_cast<float>(x), static_cast<float>(y)));
    }

    void moves(int nCount)
    {
        GameApp* pApp = m_env.m_pApp.get();
        for (int i = 0; i < nCount; ++i) {
            const Point& p = m_path[m_nNext++ % m_path.size()];
            pApp->mouseMove(static_cast<int>(p.x), static_cast<int>(p.y), true);
        }
    }
    bool popupShown() { return m_pPuzzle->getPopup()->isVisible(); }

private:
    FakeImageEnv m_env;
    PuzzleCypher* m_pPuzzle;
    std::vector<Point> m_path;
    size_t m_nNext = 0;
};

void BM_CipherHover(benchmark::State& state)
{
    CipherHover hover;
    for (auto _ : state)
        hover.moves(1);
    state.counters["popup"] = hover.popupShown() ? 1 : 0;
}
BENCHMARK(BM_CipherHover)->Unit(benchmark::kMicrosecond);

// Milliseconds per move: the median of several runs of 1000 moves.
double costPerMoveMs(int nRuns)
{
    CipherHover hover;
    if (!hover.popupShown()) {
        std::printf("the pop-up did not open\n");
        return -1.0;
    }
    return medianMillisecondsPerCall(nRuns, kMoves, [&] { hover.moves(kMoves); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    double fMs = costPerMoveMs(9);
    std::printf("cost per move: %.5f ms (median of 9 runs of %d moves over the open pop-up)\n", fMs, kMoves);
    std::printf("ratio: %.6f (cost per move / %.1f ms; goal <= 0.05)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
