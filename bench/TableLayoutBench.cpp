// Laying out a table nested 26 deep (every other one framed by the theme,
// a sprite in the innermost): a whole new layout, measuring included, and a
// move, which places every table, frame and sprite again. Prints the
// milliseconds of one new layout (goal: under 10 ms).
#include "MedianTiming.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const int kDepth = 26;

// The application, its theme with the frame style "Box", and the nested
// tables in a mode, made once.
class NestedTables {
public:
    static NestedTables& get()
    {
        static NestedTables s_tables;
        return s_tables;
    }

    Table* outermost() { return m_pOuter.get(); }

private:
    NestedTables()
    {
        disableLogging();
        for (const char* pszPart : { "ul", "ur", "ll", "lr", "top", "bottom", "left", "right", "back" })
            m_env.m_factory.addPicture(pszPart, 3, 3, false, std::vector<Color>(9, Color(90, 60, 30, 255)));
        m_env.addText("bench.theme",
            "framestyle Box\nframe ul ul\nframe ur ur\nframe ll ll\nframe lr lr\nframe top top\n"
            "frame bottom bottom\nframe left left\nframe right right\nframe back back\n");
        m_env.m_pApp->setTheme("bench.theme");
        m_pMode = new GameMode();
        m_env.m_pApp->pushMode(m_pMode);

        Orn::SmartPtr<Table> pTable(new Table(m_pMode));
        pTable->addLayer(
            Orn::SmartPtr<Sprite>(new Sprite(FakeImageEnv::solid(40, 20, Color(200, 200, 0, 255)), 0, 0, 0)), 0);
        for (int i = 1; i < kDepth; ++i) {
            if (i % 2 == 0)
                pTable->setFrameStyle("Box");
            Orn::SmartPtr<Table> pOuter(new Table(m_pMode));
            pOuter->addLayer(pTable, 4 | 32);
            pTable = pOuter;
        }
        m_pOuter = pTable;
        m_pOuter->setPositionI(10, 10);
    }

    FakeImageEnv m_env;
    // Owned by the application.
    GameMode* m_pMode = nullptr;
    Orn::SmartPtr<Table> m_pOuter;
};

void BM_RelayoutNested26(benchmark::State& state)
{
    Table* pTable = NestedTables::get().outermost();
    for (auto _ : state)
        pTable->relayout();
    // The figure the goal names: one new layout, timed on its own, once.
    static bool s_bPrinted = false;
    if (s_bPrinted)
        return;
    s_bPrinted = true;
    const int nRounds = 20;
    const double fMs = millisecondsOf([&] {
        for (int i = 0; i < nRounds; ++i)
            pTable->relayout();
    }) / nRounds;
    std::printf("table nested %d deep: %.3f ms per layout (goal: under 10 ms)\n", kDepth, fMs);
}
BENCHMARK(BM_RelayoutNested26)->Unit(benchmark::kMicrosecond);

void BM_MoveNested26(benchmark::State& state)
{
    Table* pTable = NestedTables::get().outermost();
    int n = 0;
    for (auto _ : state)
        pTable->setPositionI(10 + (++n & 7), 10);
}
BENCHMARK(BM_MoveNested26)->Unit(benchmark::kMicrosecond);

} // namespace
