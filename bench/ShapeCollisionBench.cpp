// Pixel-shape collision of two 256 x 256 sprites at 100 relative positions,
// as the puzzles test dragged pieces on every frame: the quadtree shapes
// (Sprite::collidesWith) against the same test done naively pixel by pixel,
// in the same run. Prints "ratio: N" (naive time / shape time, goal: at
// least 20): the median of the ratios of rounds in which the two take
// turns.
#include "BenchSupport.h"
#include "fakes/FakeImageEnv.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/Shape.h"
#include "tessel/graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kSize = 256;
const int kPositions = 100;
// What the puzzles pass.
const int kAlphaThreshold = 128;
const int kCellSize = 3;

// A jigsaw-like piece: a disc of radius 100 with a knob of radius 24 on its
// right, opaque on a transparent square, insertion point at the centre.
Orn::SmartPtr<Image> piece()
{
    std::vector<Color> pixels;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = x + 0.5f - 128.0f, dy = y + 0.5f - 128.0f;
            float kx = x + 0.5f - 228.0f;
            bool bSolid = dx * dx + dy * dy <= 100.0f * 100.0f || kx * kx + dy * dy <= 24.0f * 24.0f;
            pixels.push_back(bSolid ? Color(200, 120, 40, 255) : Color(0, 0, 0, 0));
        }
    }
    Orn::SmartPtr<Image> pImage(new FakeImage(kSize, kSize, true, pixels));
    pImage->setHotSpot(128, 128);
    return pImage;
}

// The two pieces and where the second one stands in each test: centres 232
// apart all round the first (so their boxes always overlap), turned by
// quarter turns and some odd angles. The discs never meet; only knobs that
// point at the other piece do.
struct Scene {
    FakeImageEnv env;
    Orn::SmartPtr<Sprite> a;
    Orn::SmartPtr<Sprite> b;
    std::vector<Point> positions;
    std::vector<float> rotations;

    Scene()
    {
        a = new Sprite(piece(), 400, 300, 0);
        b = new Sprite(piece(), 0, 0, 0);
        for (int i = 0; i < kPositions; ++i) {
            float fAngle = degToRad(i * 360.0f / kPositions);
            positions.push_back(Point(400 + 232 * std::cos(fAngle), 300 + 232 * std::sin(fAngle)));
            rotations.push_back(i % 5 == 4 ? i * 37.0f : (i % 4) * 90.0f);
        }
    }
    void place(int i)
    {
        b->setPositionF(positions[i].x, positions[i].y);
        b->setRotation(rotations[i]);
    }
};

Scene& scene()
{
    static Scene* s_pScene = new Scene();
    return *s_pScene;
}

// The pixels' opacity, read once like the shapes are built once, so the
// naive test pays only for its arithmetic and not for the image's virtual
// pixel access.
struct OpacityMask {
    int nWidth;
    int nHeight;
    std::vector<unsigned char> opaque;

    explicit OpacityMask(Image* pImage) : nWidth(pImage->getPhysicalWidth()), nHeight(pImage->getPhysicalHeight())
    {
        PixelLock lock(pImage);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                opaque.push_back(pImage->isPixelTransparent(x, y, kAlphaThreshold) ? 0 : 1);
    }
    bool at(int x, int y) const { return opaque[static_cast<size_t>(y) * nWidth + x] != 0; }
};

// The naive test: every opaque pixel of a, carried to the screen and back
// into b's image, looks at b's pixel there; the first opaque one is a hit.
bool collidesNaively(Sprite* pA, const OpacityMask& maskA, Sprite* pB, const OpacityMask& maskB)
{
    // a's pixel (x, y) lands at posA + R(a) (x + 0.5 - hotA); b's image
    // point of a screen point s is R(-b) (s - posB) + hotB.
    float fA = degToRad(pA->getRotation()), fB = degToRad(-pB->getRotation());
    float ca = std::cos(fA), sa = std::sin(fA), cb = std::cos(fB), sb = std::sin(fB);
    Point posA = pA->getPosition(), posB = pB->getPosition();
    Point hotA = pA->getImage()->getHotSpot(), hotB = pB->getImage()->getHotSpot();
    for (int y = 0; y < maskA.nHeight; ++y) {
        for (int x = 0; x < maskA.nWidth; ++x) {
            if (!maskA.at(x, y))
                continue;
            float lx = x + 0.5f - hotA.x, ly = y + 0.5f - hotA.y;
            float sx = posA.x + lx * ca - ly * sa - posB.x, sy = posA.y + lx * sa + ly * ca - posB.y;
            float bx = sx * cb - sy * sb + hotB.x, by = sx * sb + sy * cb + hotB.y;
            if (bx < 0.0f || by < 0.0f || bx >= maskB.nWidth || by >= maskB.nHeight)
                continue;
            if (maskB.at(static_cast<int>(bx), static_cast<int>(by)))
                return true;
        }
    }
    return false;
}

// The shapes, built once and kept by the images, as in a game.
void buildShapes()
{
    Scene& s = scene();
    s.a->collidesWith(s.b, kAlphaThreshold, kCellSize);
}

// One pass over the positions with the shapes; the hits.
int shapePass()
{
    Scene& s = scene();
    int nHits = 0;
    for (int i = 0; i < kPositions; ++i) {
        s.place(i);
        nHits += s.a->collidesWith(s.b, kAlphaThreshold, kCellSize) ? 1 : 0;
    }
    benchmark::DoNotOptimize(nHits);
    return nHits;
}

// The pieces' opacity for the naive test, read once.
struct Masks {
    OpacityMask a { scene().a->getImage().get() };
    OpacityMask b { scene().b->getImage().get() };
};

// One pass over the positions, naively; the hits.
int naivePass(const Masks& masks)
{
    Scene& s = scene();
    int nHits = 0;
    for (int i = 0; i < kPositions; ++i) {
        s.place(i);
        nHits += collidesNaively(s.a.get(), masks.a, s.b.get(), masks.b) ? 1 : 0;
    }
    benchmark::DoNotOptimize(nHits);
    return nHits;
}

void BM_ShapeCollision(benchmark::State& state)
{
    buildShapes();
    int nHits = 0;
    for (auto _ : state)
        nHits = shapePass();
    state.counters["hits"] = nHits;
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_ShapeCollision)->Unit(benchmark::kMillisecond);

void BM_NaiveCollision(benchmark::State& state)
{
    const Masks masks;
    int nHits = 0;
    for (auto _ : state)
        nHits = naivePass(masks);
    state.counters["hits"] = nHits;
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_NaiveCollision)->Unit(benchmark::kMillisecond);

// A turn of the shapes makes this many passes, so that it lasts about as
// long as the naive turn's one and the clock's grain does not count.
const int kShapePassesPerTurn = 50;

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The two taking turns, so load from other processes hits both alike;
    // the median of the rounds' ratios, so one slow turn does not move the
    // figure. Milliseconds per pass over the positions.
    buildShapes();
    const Masks masks;
    const int nRounds = bench::rounds(25);
    const InterleavedRatio times = interleavedRatioMedian(
        nRounds, [&masks] { return millisecondsOf([&masks] { naivePass(masks); }); },
        [] {
            return millisecondsOf([] {
                for (int i = 0; i < kShapePassesPerTurn; ++i)
                    shapePass();
            }) / kShapePassesPerTurn;
        });
    std::printf("ratio: %.1f (naive / shape time, median of %d interleaved rounds, %.3f / %.4f ms a pass; goal: at "
                "least 20)\n",
        times.fRatio, nRounds, times.fMedianA, times.fMedianB);
    return 0;
}
