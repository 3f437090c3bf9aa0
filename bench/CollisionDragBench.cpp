// A collision jigsaw's drag: one piece (a 120 x 90 rounded shape) dragged
// along 1000 seeded mouse moves over an 800 x 600 collision picture of
// walls with gaps and scattered rocks; most moves are short (tested where
// they end), every tenth is long (probed every 10 pixels along the way),
// and blocked moves put the piece and the pointer back. Each move is the
// puzzle's whole move handling. The masks of both pictures are built once,
// before the timing (each picture keeps its own). Prints the cost per move
// and "ratio: N", that cost over a 60 fps frame of 16.7 ms (goal: at most
// 0.05).
#include "BenchSupport.h"
#include "TextResources.h"
#include "corvane2/picturepuzzles/PuzzleJigsawCollision.h"
#include "fakes/FakeImageEnv.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Random.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kMoves = 1000;
const double kFrameMs = 16.7;
const int kWidth = 800;
const int kHeight = 600;

// The collision jigsaw with its script read, without the screen stack.
class BenchCollisionJigsaw : public PuzzleJigsawCollision {
public:
    BenchCollisionJigsaw() : PuzzleJigsawCollision("jigsawcollision", Orn::List<Orn::String>(Orn::String("bench.txt")))
    {
        setCustomizer(new PuzzleModeCustomizer(nullptr, this));
        JigSawLoadContext context;
        readPuzzleScript(&context);
    }
};

// Walls at x 200, 400 and 600 with gaps, and rocks, opaque on clear.
std::vector<Color> collisionPixels()
{
    std::vector<Color> pixels(static_cast<size_t>(kWidth * kHeight), Color(0, 0, 0, 0));
    auto set = [&pixels](int x, int y) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            pixels[static_cast<size_t>(y * kWidth + x)] = Color(60, 50, 40, 255);
    };
    for (int nWall : { 200, 400, 600 })
        for (int y = 0; y < kHeight; ++y)
            for (int x = nWall; x < nWall + 6; ++x)
                if ((y / 150 + nWall / 200) % 2 == 0)
                    set(x, y);
    Orn::Random random;
    random.seed(77);
    for (int i = 0; i < 40; ++i) {
        const int cx = random.range(0, kWidth - 1), cy = random.range(0, kHeight - 1), r = random.range(5, 20);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    set(x, y);
    }
    return pixels;
}

// A rounded 120 x 90 piece.
std::vector<Color> piecePixels()
{
    std::vector<Color> pixels;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const double dx = (x - 59.5) / 60.0, dy = (y - 44.5) / 45.0;
            pixels.push_back(
                dx * dx * dx * dx + dy * dy * dy * dy <= 1.0 ? Color(200, 120, 60, 255) : Color(0, 0, 0, 0));
        }
    return pixels;
}

class CollisionDrags {
public:
    CollisionDrags()
    {
        m_env.video()->setVideoMode(kWidth, kHeight, 0);
        m_env.m_factory.addPicture("bench_wall", kWidth, kHeight, true, collisionPixels());
        m_env.m_factory.addPicture("bench_piece", 120, 90, true, piecePixels());
        m_env.addText("bench.txt", "CollisionBackground bench_wall\nSnapToBackground\nItemPiece bench_piece\n");
    }

    // A fresh jigsaw with the piece picked up at a clear spot; then the
    // moves, each timed. Milliseconds per move; the blocked ones counted.
    double run(std::uint32_t nSeed, int* pnBlocked = nullptr)
    {
        BenchCollisionJigsaw jigsaw;
        Orn::SmartPtr<Sprite> pSprite = jigsaw.getPieces()[0]->getSprite();
        pSprite->setPositionI(100, 80);
        // The masks are built once per picture, before the timing.
        jigsaw.collidesWithMask(pSprite);
        m_env.m_pPlatform->m_buttonsDown.insert(1);
        m_env.m_pPlatform->m_nMouseX = 100;
        m_env.m_pPlatform->m_nMouseY = 80;
        jigsaw.onMouseDown(1, 100, 80);
        Orn::Random random;
        random.seed(nSeed);
        Point mouse(100.0f, 80.0f);
        double fTotalMs = 0.0;
        int nBlocked = 0;
        for (int k = 0; k < kMoves; ++k) {
            const double fAngle = random.rangeFloat(0.0, 6.283185307);
            const double fLength = k % 10 == 9 ? random.rangeFloat(60.0, 220.0) : random.rangeFloat(3.0, 30.0);
            const int x = std::min(kWidth - 61, std::max(60, static_cast<int>(mouse.x + fLength * std::cos(fAngle))));
            const int y = std::min(kHeight - 46, std::max(45, static_cast<int>(mouse.y + fLength * std::sin(fAngle))));
            m_env.m_pPlatform->m_nMouseX = x;
            m_env.m_pPlatform->m_nMouseY = y;
            fTotalMs += millisecondsOf([&] { jigsaw.onMouseMove(x, y); });
            // Where the pointer is now: back at the last free place when
            // the move was blocked.
            const Point now(static_cast<float>(m_env.m_pPlatform->m_nMouseX),
                static_cast<float>(m_env.m_pPlatform->m_nMouseY));
            if (now != Point(static_cast<float>(x), static_cast<float>(y)))
                ++nBlocked;
            mouse = now;
        }
        m_env.m_pPlatform->m_buttonsDown.erase(1);
        m_env.m_pLog->clear();
        if (pnBlocked)
            *pnBlocked = nBlocked;
        return fTotalMs / kMoves;
    }

private:
    FakeImageEnv m_env;
};

void BM_CollisionDrag(benchmark::State& state)
{
    CollisionDrags drags;
    int nBlocked = 0;
    for (auto _ : state)
        drags.run(4321, &nBlocked);
    state.counters["blocked_moves"] = nBlocked;
}
BENCHMARK(BM_CollisionDrag)->Unit(benchmark::kMillisecond);

// Milliseconds per move: the median of runs with different seeds.
double costPerMoveMs(int nRuns, int* pnBlocked)
{
    CollisionDrags drags;
    return medianOfRuns(nRuns,
        [&](int i) { return drags.run(static_cast<std::uint32_t>(1000 + i), i == 0 ? pnBlocked : nullptr); });
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    int nBlocked = 0;
    double fMs = costPerMoveMs(9, &nBlocked);
    std::printf("cost per move: %.4f ms (%d seeded moves against an %d x %d collision picture, %d blocked in the "
                "first run, median of 9 seeds)\n",
        fMs, kMoves, kWidth, kHeight, nBlocked);
    std::printf("ratio: %.4f (cost per move / %.1f ms; goal <= 0.05)\n", fMs / kFrameMs, kFrameMs);
    return 0;
}
