// Hit-test shapes: the quadtree an image's pixels give, the cache an image
// keeps of it, and the rotated-box overlap test the pair walk rests on.
#include "fakes/FakeImageEnv.h"
#include "orn2/Exception.h"
#include "tessel/graphics/BoxOverlap.h"
#include "tessel/graphics/Shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Opaque pixels count as solid and fully transparent ones as empty under the thresholds the tests
// use.
const Color kR(255, 0, 0, 255);
const Color kT(0, 0, 0, 0);

// w x h pixels, opaque where the mask string has '#'.
Orn::SmartPtr<FakeImage> picture(int nWidth, int nHeight, const char* pszMask)
{
    // The mask is read row by row, index y * width + x, and must hold at least width * height
    // characters.
    std::vector<Color> pixels;
    for (int i = 0; i < nWidth * nHeight; ++i)
        pixels.push_back(pszMask[i] == '#' ? kR : kT);
    // true builds the picture with alpha, so kT pixels are transparent rather than opaque black.
    return Orn::SmartPtr<FakeImage>(new FakeImage(nWidth, nHeight, true, pixels));
}

TEST(BoxOverlap, RotatedSizeEnclosesTheTurnedRectangle)
{
    // At 90 degrees the sides swap; at 225 a 10 x 10 square is enclosed by its diagonal, 10 *
    // sqrt(2), about 14.142, both ways.
    Point turned = getRotatedSize(Point(20, 10), 90);
    EXPECT_NEAR(turned.x, 10.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 20.0f, 1e-4f);
    EXPECT_EQ(getRotatedSize(Point(20, 10), 360), Point(20, 10));
    Point diagonal = getRotatedSize(Point(10, 10), 225);
    EXPECT_NEAR(diagonal.x, 14.142136f, 1e-4f);
    EXPECT_NEAR(diagonal.y, 14.142136f, 1e-4f);
}

TEST(BoxOverlap, SeparatingAxesOfBothBoxes)
{
    // Positions are box centres; e.g. two 45-degree boxes 14 apart project 14 / sqrt(2) = 9.9 onto
    // their diagonal axis, under the 10 their half sizes add to, so they overlap.
    struct Case {
        Point a;
        float fA;
        Point b;
        float fB;
        bool bOverlap;
    } cases[] = {
        { Point(0, 0), 0, Point(10, 0), 0, true },     // edges touch
        { Point(0, 0), 0, Point(10.01f, 0), 0, false },
        { Point(0, 0), 45, Point(14, 0), 45, true },
        // The turned box's enclosing box would cover the corner (5, 5);
        // its own edge stays 2 pixels short of it.
        { Point(0, 0), 0, Point(10, 10), 45, false },
        { Point(0, 0), 0, Point(8.5f, 8.5f), 45, true },
        { Point(0, 0), 0, Point(0, 40), 0, false },    // far apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxesOverlap(c.a, Point(10, 10), c.fA, c.b, Point(10, 10), c.fB), c.bOverlap)
            << c.b.x << "," << c.b.y << " at " << c.fB;
        // Each case is also run with the boxes swapped, since overlap must not depend on argument
        // order.
        EXPECT_EQ(boxesOverlap(c.b, Point(10, 10), c.fB, c.a, Point(10, 10), c.fA), c.bOverlap);
    }
}

TEST(Shape, DepthCoversTheLargerSideInCells)
{
    FakeImageEnv env;
    // With 3-pixel cells, 13 pixels need 5 cells, rounded up to 8 = 2^3, so four levels; a single
    // pixel needs one.
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, kR), 3, 0.0f, 0.5f).getDepth(), 1);
    Shape wide(FakeImageEnv::solid(13, 7, kR), 3, 0.0f, 0.5f);
    EXPECT_EQ(wide.getDepth(), 4);
    // The root spans 8 x 8 cells, clipped to the pixels.
    EXPECT_EQ(wide.getNodeRect(0, 0, 1), Rect(0, 0, 13, 7));
    EXPECT_EQ(wide.getNodeRect(4, 0, 2), Rect(12, 0, 13, 7));
    EXPECT_EQ(wide.getChildIndex(0, 1), 1);
    EXPECT_EQ(wide.getChildIndex(2, 2), 9);
    // A cell size of 0 is refused with a fatal error.
    EXPECT_THROW(Shape(FakeImageEnv::solid(4, 4, kR), 0, 0.0f, 0.5f), Orn::FatalErrorException);
}

TEST(Shape, SolidSquaresMergeAndSparseLeavesStayEmpty)
{
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pOpaque = FakeImageEnv::solid(6, 6, kR);
    Shape full(pOpaque, 3, 0.0f, 0.5f);
    // A 6 x 6 picture in 3-pixel cells gives four solid leaves that merge into one solid root, and
    // building the shape leaves the image unlocked.
    EXPECT_EQ(full.getSolidCount(), 4);
    EXPECT_EQ(full.getDepth(), 2);
    EXPECT_EQ(full.getNodeState(0), Shape::NODE_SOLID);
    EXPECT_EQ(pOpaque->m_nLockDepth, 0);

    // One leaf of 9 pixels: 4 opaque are not enough, 5 are.
    EXPECT_EQ(Shape(picture(3, 3, "##.##...."), 3, 0.0f, 0.5f).getNodeState(0), Shape::NODE_EMPTY);
    // With a fill share of 0.5 a leaf is solid only when more than half its pixels pass.
    EXPECT_EQ(Shape(picture(3, 3, "##.###..."), 3, 0.0f, 0.5f).getNodeState(0), Shape::NODE_SOLID);

    // Top-left solid, the rest empty: the root is mixed.
    Shape corner(picture(4, 4, "##..##.........."), 2, 0.0f, 0.5f);
    // In 2-pixel cells node 1 is the top-left quarter and node 2 the one beside it.
    EXPECT_EQ(corner.getNodeState(0), Shape::NODE_MIXED);
    EXPECT_EQ(corner.getNodeState(1), Shape::NODE_SOLID);
    EXPECT_EQ(corner.getNodeState(2), Shape::NODE_EMPTY);
}

TEST(Shape, AlphaThresholdIsAShareOf255)
{
    FakeImageEnv env;
    Shape half(FakeImageEnv::solid(1, 1, Color(0, 0, 0, 127)), 1, 0.5f, 0.0f);
    // A share of 0.5 becomes threshold 127, and a pixel must exceed it: alpha 127 is empty, 128
    // solid.
    EXPECT_EQ(half.getAlphaThreshold(), 127);
    EXPECT_EQ(half.getNodeState(0), Shape::NODE_EMPTY);
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, Color(0, 0, 0, 128)), 1, 0.5f, 0.0f).getNodeState(0), Shape::NODE_SOLID);
    // Without alpha or colour key every pixel counts.
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, kT, false), 1, 0.0f, 0.0f).getNodeState(0), Shape::NODE_SOLID);
}

TEST(Shape, ImageKeepsItsShapeUntilAskedForOtherValuesOrEdited)
{
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(4, 4, kR);
    Orn::SmartPtr<Shape> pFirst = pImage->getCollisionShape(2, 100, 0.5f);
    EXPECT_EQ(pFirst->getAlphaThreshold(), 100);
    // The same arguments return the very same cached shape.
    EXPECT_EQ(pImage->getCollisionShape(2, 100, 0.5f), pFirst);
    // Every threshold 0..255 survives the trip through the 0..1 share.
    for (int n = 0; n <= 255; ++n)
        ASSERT_EQ(pImage->getCollisionShape(1, n, 0.5f)->getAlphaThreshold(), n);
    // After other thresholds were asked for, the cache no longer holds the first shape, so a new
    // one is built.
    Orn::SmartPtr<Shape> pSecond = pImage->getCollisionShape(2, 100, 0.5f);
    EXPECT_NE(pSecond, pFirst);
    pImage->multiplyAlpha(128);
    EXPECT_NE(pImage->getCollisionShape(2, 100, 0.5f), pSecond);
}

TEST(Shape, MirroringMaskingAndPointEditsDropTheImageShape)
{
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pMask = FakeImageEnv::solid(2, 2, Color(0, 0, 0, 255));
    struct Case {
        const char* pszEdit;
        std::function<void(Image*)> edit;
    };
    const Case cases[] = {
        { "setColorAt", [](Image* p) { p->setColorAt(1, 1, kR); } },
        { "hflip", [](Image* p) { p->hflip(); } },
        { "vflip", [](Image* p) { p->vflip(); } },
        { "applyMask", [&](Image* p) { p->applyMask(pMask.get(), 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEdit);
        // A fresh picture per case keeps one edit's cached shape from reaching the next; "#..."
        // makes only the top-left pixel solid, so the root is mixed.
        Orn::SmartPtr<FakeImage> pImage = picture(2, 2, "#...");
        Orn::SmartPtr<Shape> pBefore = pImage->getCollisionShape(1, 0, 0.5f);
        EXPECT_EQ(pBefore->getNodeState(0), Shape::NODE_MIXED);
        c.edit(pImage.get());
        Orn::SmartPtr<Shape> pAfter = pImage->getCollisionShape(1, 0, 0.5f);
        EXPECT_NE(pAfter, pBefore);
    }
}

} // namespace
