// Laying out many labels in one frame, as the journal lays out a whole
// story at once: each label made, placed and styled in a screen (each asks
// for one rebuild of its look before the frame is drawn), the frame's
// rebuilds, then the labels go again. Timed with 1000 labels and with ten
// times as many; prints "ratio: N", the time per label at 10000 over that
// at 1000, medians of turns taken by both (goal: at most 1.5, a cost that
// grows linearly).
#include "BenchSupport.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/Label.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <malloc.h>
#include <utility>
#include <vector>

namespace {

const int kFewLabels = 1000;
const int kManyLabels = 10 * kFewLabels;
// The largest block the heap hands out itself (glibc's ceiling).
const int kLargestHeapBlock = 32 * 1024 * 1024;

// The application with the built-in theme (its font drawn from the
// built-in glyph picture) and a screen on its stack, made once.
class LabelScreen {
public:
    static LabelScreen& get()
    {
        static LabelScreen s_screen;
        return s_screen;
    }

    // The labels made, placed in rows and styled, the frame's rebuilds
    // done, and the labels taken off the screen again.
    void layOut(int nLabels)
    {
        std::vector<Orn::SmartPtr<Label>> labels;
        labels.reserve(static_cast<size_t>(nLabels));
        for (int i = 0; i < nLabels; ++i) {
            Orn::SmartPtr<Label> pLabel(new Label(m_words[static_cast<size_t>(i) % m_words.size()], 40 + 30 * (i % 20),
                20 + 14 * (i / 20 % 40), 1));
            m_pMode->addSprite(pLabel);
            pLabel->setPadding(0);
            pLabel->setLineCount(1);
            labels.push_back(pLabel);
        }
        m_env.m_pApp->updatePendingAppearances();
        for (Orn::SmartPtr<Label>& pLabel : labels)
            m_pMode->removeSprite(pLabel);
        // The fakes record every picture made; one layout's record is enough.
        m_env.m_pLog->clear();
    }

private:
    LabelScreen()
    {
        disableLogging();
        // The heap keeps the pages it grew to, and makes no block a mapping
        // of its own: else each turn of the larger count, after the smaller
        // one let the heap shrink, pays the kernel for fresh pages (on a
        // virtual machine more than the layout itself), a cost of the
        // memory given back between turns, not of the labels.
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        m_env.m_pApp->setThemeObject(new Theme());
        m_pMode = new GameMode();
        m_env.m_pApp->pushMode(m_pMode);
        // The heap grows to its size once, before anything is timed: else
        // the first layout of the larger count alone pays for its pages.
        layOut(kManyLabels);
    }

    FakeImageEnv m_env;
    // Owned by the application.
    GameMode* m_pMode = nullptr;
    // A word a label: small pictures, so that what is timed is the layout
    // rather than the filling of large pictures.
    const std::vector<const char*> m_words = { "The", "cup", "was", "warm", "when", "we", "came", "in" };
};

void layOutLabels(benchmark::State& state, int nLabels)
{
    LabelScreen& screen = LabelScreen::get();
    for (auto _ : state)
        screen.layOut(nLabels);
    state.SetItemsProcessed(state.iterations() * nLabels);
}

void BM_LayOutFewLabels(benchmark::State& state) { layOutLabels(state, kFewLabels); }
BENCHMARK(BM_LayOutFewLabels)->Unit(benchmark::kMillisecond);

void BM_LayOutManyLabels(benchmark::State& state) { layOutLabels(state, kManyLabels); }
BENCHMARK(BM_LayOutManyLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The ratio from turns of both counts (the smaller one laid out ten
    // times, for as many labels), so load from other processes hits both
    // alike; medians, so one slow turn does not move it.
    LabelScreen& screen = LabelScreen::get();
    const int nRounds = bench::rounds(9);
    const std::pair<double, double> medians = interleavedMedians(
        nRounds, [&screen] { return millisecondsOf([&screen] { screen.layOut(kManyLabels); }) / kManyLabels; },
        [&screen] {
            return millisecondsOf([&screen] {
                for (int i = 0; i < kManyLabels / kFewLabels; ++i)
                    screen.layOut(kFewLabels);
            }) / kManyLabels;
        });
    std::printf("per label: %.4f ms with %d labels, %.4f ms with %d (medians of %d turns)\n", medians.first,
        kManyLabels, medians.second, kFewLabels, nRounds);
    std::printf("ratio: %.2f (time per label with %d labels / with %d; goal: at most 1.5)\n",
        medians.first / medians.second, kManyLabels, kFewLabels);
    return 0;
}
