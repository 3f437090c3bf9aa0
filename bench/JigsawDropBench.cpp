// The drop of a jigsaw piece in a 100-piece jigsaw (a 10 x 10 picture of
// 80 x 60 pieces, each fitting the pieces it touches, no background
// snapping, so the drops join ever larger groups until one group holds the
// whole picture): 1000 drops of seeded pieces at seeded positions, half of
// them fitting a neighbour, each followed by the whole drop handling (the
// snap tests over every piece, the set and group checks, the completion
// test). Prints the cost per drop and "ratio: N", that cost over a 60 fps
// frame of 16.7 ms (goal: at most 0.1).
#include "BenchSupport.h"
#include "TextResources.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Random.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const int kColumns = 10;
const int kRows = 10;
const int kPieceW = 80;
const int kPieceH = 60;
const int kDrops = 1000;
const double kFrameMs = 16.7;

// The jigsaw with its script read, without the customiser's chrome; a
// completed picture only counts.
class BenchJigsaw : public PuzzleJigsaw {
public:
    BenchJigsaw() : PuzzleJigsaw("Jigsaw", Orn::List<Orn::String>(Orn::String("bench.txt")))
    {
        JigSawLoadContext context;
        readPuzzleScript(&context);
        // The end image stands for the end: nextSet only counts.
        m_pEndImage = new Sprite(0, 0, 0);
    }
    void nextSet() override { ++m_nCompleted; }

    int m_nCompleted = 0;
};

// The pieces' pictures in the frame of the whole 800 x 600 picture, and the
// script that lists them with their neighbours.
class JigsawDrops {
public:
    JigsawDrops()
    {
        m_env.video()->setVideoMode(800, 600, 0);
        GameApp* pApp = m_env.m_pApp.get();
        std::string sScript;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int c = i % kColumns;
            const int r = i / kColumns;
            std::string sName = "bench_piece" + std::to_string(i);
            Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(kPieceW, kPieceH,
                Color(static_cast<unsigned char>(25 * c), static_cast<unsigned char>(25 * r), 120, 255));
            pImage->setVirtualRect(c * kPieceW, r * kPieceH, kColumns * kPieceW, kRows * kPieceH);
            pApp->addImage(sName.c_str(), pImage, true);
            sScript += "ItemPiece " + sName + "\n";
            if (c > 0)
                sScript += "CanSnap " + std::to_string(i - 1) + "\n";
            if (c < kColumns - 1)
                sScript += "CanSnap " + std::to_string(i + 1) + "\n";
            if (r > 0)
                sScript += "CanSnap " + std::to_string(i - kColumns) + "\n";
            if (r < kRows - 1)
                sScript += "CanSnap " + std::to_string(i + kColumns) + "\n";
        }
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        addText(pProvider, "bench.txt", sScript);
        pApp->addResourceProvider(pProvider, false);
    }

    // A fresh jigsaw with its pieces at seeded places; then the drops, of
    // which only the drop handling is timed. Milliseconds per drop.
    double run(std::uint32_t nSeed, int* pnCompleted = nullptr, int* pnGroups = nullptr)
    {
        BenchJigsaw jigsaw;
        Orn::Random random;
        random.seed(nSeed);
        const Orn::List<Orn::SmartPtr<ItemPiece>>& lPieces = jigsaw.getPieces();
        for (const Orn::SmartPtr<ItemPiece>& pPiece : lPieces)
            pPiece->getSprite()->setPositionI(random.range(40, 760), random.range(30, 570));
        SpriteDragger* pDragger = jigsaw.getDragger();
        double fTotalMs = 0.0;
        for (int k = 0; k < kDrops; ++k) {
            ItemPiece* pPiece = lPieces[random.range(0, lPieces.size() - 1)].get();
            Orn::SmartPtr<Draggable> pDropped =
                pPiece->m_pGroup ? Orn::SmartPtr<Draggable>(pPiece->m_pGroup) : Orn::SmartPtr<Draggable>(pPiece);
            // Half the drops fit a neighbour (within 30 pixels), the others
            // land anywhere.
            Point target;
            if (random.range(0, 1) == 0) {
                ItemPiece* pNeighbour =
                    lPieces[pPiece->m_lNeighbours[random.range(0, pPiece->m_lNeighbours.size() - 1)]].get();
                target = PuzzleJigsaw::originOf(pNeighbour)
                    + Point(static_cast<float>(random.range(-20, 20)), static_cast<float>(random.range(-20, 20)));
            } else {
                target =
                    Point(static_cast<float>(random.range(-300, 300)), static_cast<float>(random.range(-200, 200)));
            }
            pDropped->moveBy(target - PuzzleJigsaw::originOf(pPiece));
            // The grabbed piece, as a press on it finds it.
            pDropped->hitTest(pPiece->getSprite()->getPosition());
            pDragger->setActiveDraggable(pDropped, false);
            fTotalMs += millisecondsOf([&] { jigsaw.onPieceDropped(); });
        }
        if (pnCompleted)
            *pnCompleted = jigsaw.m_nCompleted;
        if (pnGroups)
            *pnGroups = pDragger->getDraggables().size();
        return fTotalMs / kDrops;
    }

private:
    FakeImageEnv m_env;
};

void BM_JigsawDrops(benchmark::State& state)
{
    JigsawDrops drops;
    int nCompleted = 0;
    int nDraggables = 0;
    for (auto _ : state)
        drops.run(1234, &nCompleted, &nDraggables);
    state.counters["draggables_left"] = nDraggables;
    state.counters["completed_drops"] = nCompleted;
}
BENCHMARK(BM_JigsawDrops)->Unit(benchmark::kMillisecond);

// Milliseconds per drop: the median of runs with different seeds.
double costPerDropMs(int nRuns)
{
    JigsawDrops drops;
    return medianOfRuns(nRuns, [&drops](int i) { return drops.run(static_cast<std::uint32_t>(1000 + i)); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    double fMs = costPerDropMs(9);
    std::printf("cost per drop: %.4f ms (%d pieces, %d seeded drops, median of 9 seeds)\n", fMs, kColumns * kRows,
        kDrops);
    std::printf("ratio: %.4f (cost per drop / %.1f ms; goal <= 0.1)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
