// Hit-test shapes: the quadtree an image's pixels give, the cache an image
// keeps of it, its solid squares and the rectangles where two placed shapes
// overlap.
#include "GraphicsTestSupport.h"
#include "PixelColors.h"
#include "fakes/FakeImageEnv.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Geometry.h"
#include "tessel/graphics/Shape.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// w x h pixels, opaque where the mask string has '#'.
Orn::SmartPtr<FakeImage> picture(int nWidth, int nHeight, const char* pszMask)
{
    // The mask is read row by row and needs at least nWidth x nHeight characters.
    std::vector<Color> pixels;
    for (int i = 0; i < nWidth * nHeight; ++i)
        pixels.push_back(pszMask[i] == '#' ? kRed : kClear);
    return Orn::SmartPtr<FakeImage>(new FakeImage(nWidth, nHeight, true, pixels));
}

// Turns each rectangle into its toString text, in list order, so a list can be compared with one
// expected vector.
std::vector<std::string> texts(const Orn::List<Rect>& l)
{
    std::vector<std::string> v;
    for (Orn::ListNode<Rect>* p = l.getHead(); p; p = p->m_pNext)
        v.push_back(p->m_value.toString().getBuffer());
    return v;
}

TEST(Shape, DepthCoversTheLargerSideInCells)
{
    FakeImageEnv env;
    // The second argument is the cell size in pixels. A 1 x 1 image fits one cell and gives a
    // single level.
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, kRed), 3, 0.0f, 0.5f).getDepth(), 1);
    // 13 pixels make 5 cells of 3 on the long side. A root of 8 x 8 cells takes four levels, 1, 2,
    // 4 and 8 cells wide.
    Shape wide(FakeImageEnv::solid(13, 7, kRed), 3, 0.0f, 0.5f);
    EXPECT_EQ(wide.getDepth(), 4);
    // The root spans 8 x 8 cells, clipped to the pixels.
    EXPECT_EQ(wide.getNodeRect(0, 0, 1), Rect(0, 0, 13, 7));
    EXPECT_EQ(wide.getNodeRect(4, 0, 2), Rect(12, 0, 13, 7));
    EXPECT_EQ(wide.getChildIndex(0, 1), 1);
    EXPECT_EQ(wide.getChildIndex(2, 2), 9);
    // A cell size of zero is refused.
    EXPECT_THROW(Shape(FakeImageEnv::solid(4, 4, kRed), 0, 0.0f, 0.5f), Orn::FatalErrorException);
}

TEST(Shape, SolidSquaresMergeAndSparseLeavesStayEmpty)
{
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pOpaque = FakeImageEnv::solid(6, 6, kRed);
    // 6 x 6 in cells of 3 gives four solid leaves, which merge into one solid root.
    Shape full(pOpaque, 3, 0.0f, 0.5f);
    EXPECT_EQ(full.getSolidCount(), 4);
    EXPECT_EQ(full.getDepth(), 2);
    EXPECT_EQ(full.getNodeState(0), Shape::NODE_SOLID);
    // Building the shape leaves the image unlocked again.
    EXPECT_EQ(pOpaque->m_nLockDepth, 0);

    // One leaf of 9 pixels: 4 opaque are not enough, 5 are.
    EXPECT_EQ(Shape(picture(3, 3, "##.##...."), 3, 0.0f, 0.5f).getNodeState(0), Shape::NODE_EMPTY);
    // With 0.5 as the fill share, a leaf is solid only when more than half of its pixels count.
    EXPECT_EQ(Shape(picture(3, 3, "##.###..."), 3, 0.0f, 0.5f).getNodeState(0), Shape::NODE_SOLID);

    // Top-left solid, the rest empty: the root is mixed.
    Shape corner(picture(4, 4, "##..##.........."), 2, 0.0f, 0.5f);
    // In cells of 2 the root has four children. Node 1, the top-left child, is solid and node 2,
    // its right-hand neighbour, is empty.
    EXPECT_EQ(corner.getNodeState(0), Shape::NODE_MIXED);
    EXPECT_EQ(corner.getNodeState(1), Shape::NODE_SOLID);
    EXPECT_EQ(corner.getNodeState(2), Shape::NODE_EMPTY);
}

TEST(Shape, AlphaThresholdIsAShareOf255)
{
    FakeImageEnv env;
    // The third argument is the alpha share: 0.5 of 255 gives 127. A pixel counts only with alpha
    // above that, so 127 is empty and 128 is solid.
    Shape half(FakeImageEnv::solid(1, 1, Color(0, 0, 0, 127)), 1, 0.5f, 0.0f);
    EXPECT_EQ(half.getAlphaThreshold(), 127);
    EXPECT_EQ(half.getNodeState(0), Shape::NODE_EMPTY);
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, Color(0, 0, 0, 128)), 1, 0.5f, 0.0f).getNodeState(0), Shape::NODE_SOLID);
    // Without alpha or colour key every pixel counts.
    EXPECT_EQ(Shape(FakeImageEnv::solid(1, 1, kClear, false), 1, 0.0f, 0.0f).getNodeState(0), Shape::NODE_SOLID);
}

TEST(Shape, ImageKeepsItsShapeUntilAskedForOtherValuesOrEdited)
{
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pImage = FakeImageEnv::solid(4, 4, kRed);
    // The image hands out a shape for a cell size, an alpha threshold in 0..255 and a fill share.
    Orn::SmartPtr<Shape> pFirst = pImage->getCollisionShape(2, 100, 0.5f);
    EXPECT_EQ(pFirst->getAlphaThreshold(), 100);
    // Asking again with the same values returns the same shape object.
    EXPECT_EQ(pImage->getCollisionShape(2, 100, 0.5f), pFirst);
    // Every threshold 0..255 survives the trip through the 0..1 share.
    for (int n = 0; n <= 255; ++n)
        ASSERT_EQ(pImage->getCollisionShape(1, n, 0.5f)->getAlphaThreshold(), n);
    // Since the loop asked for other values in between, the same request now builds a new shape.
    Orn::SmartPtr<Shape> pSecond = pImage->getCollisionShape(2, 100, 0.5f);
    EXPECT_NE(pSecond, pFirst);
    // Editing the pixels drops the kept shape too.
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
        { "setColorAt", [](Image* p) { p->setColorAt(1, 1, kRed); } },
        { "hflip", [](Image* p) { p->hflip(); } },
        { "vflip", [](Image* p) { p->vflip(); } },
        { "applyMask", [&](Image* p) { p->applyMask(pMask.get(), 0); } },
    };
    // Each edit, made on a fresh 2 x 2 picture with one opaque corner, must make the next request
    // build a new shape.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEdit);
        Orn::SmartPtr<FakeImage> pImage = picture(2, 2, "#...");
        Orn::SmartPtr<Shape> pBefore = pImage->getCollisionShape(1, 0, 0.5f);
        EXPECT_EQ(pBefore->getNodeState(0), Shape::NODE_MIXED);
        c.edit(pImage.get());
        Orn::SmartPtr<Shape> pAfter = pImage->getCollisionShape(1, 0, 0.5f);
        EXPECT_NE(pAfter, pBefore);
    }
}

TEST(Shape, SolidRectsAreWholeSquaresDepthFirst)
{
    FakeImageEnv env;
    const std::vector<std::string> whole = { "(0, 0 - 6, 6)" };
    // The four solid cells of the 6 x 6 image come back as the single merged square.
    EXPECT_EQ(whole, texts(Shape(FakeImageEnv::solid(6, 6, kRed), 3, 0.0f, 0.5f).getSolidRects()));
    // 4 x 4 pixels in 2 x 2 cells of 3: the edge cells hold fewer pixels but
    // report their whole square.
    EXPECT_EQ(whole, texts(Shape(FakeImageEnv::solid(4, 4, kRed), 3, 0.0f, 0.0f).getSolidRects()));
    // Children in the order top-left, top-right, bottom-left, bottom-right,
    // each one's own squares before the next.
    Shape mixed(picture(4, 4,
                    "#.##"
                    "..##"
                    "##.."
                    "#..#"),
        1, 0.0f, 0.0f);
    // In cells of 1, the top-left quadrant gives its one pixel and the top-right is all solid,
    // merging into one 2 x 2 square. The bottom-left gives three single pixels in its own
    // top-left, top-right, bottom-left order, and the bottom-right gives its last pixel.
    EXPECT_EQ(std::vector<std::string>({ "(0, 0 - 1, 1)", "(2, 0 - 4, 2)", "(0, 2 - 1, 3)", "(1, 2 - 2, 3)",
                  "(0, 3 - 1, 4)", "(3, 3 - 4, 4)" }),
        texts(mixed.getSolidRects()));
    // A clear image has no solid squares.
    EXPECT_TRUE(Shape(FakeImageEnv::solid(4, 4, kClear), 2, 0.0f, 0.5f).getSolidRects().isEmpty());
}

TEST(Shape, OverlapRectsListEveryTouchingSolidPair)
{
    FakeImageEnv env;
    Orn::SmartPtr<Shape> pSolid = FakeImageEnv::solid(4, 4, kRed)->getCollisionShape(2, 0, 0.5f);
    // Two solid 2 x 2 corners on the diagonal.
    Orn::SmartPtr<Shape> pDiagonal = picture(4, 4,
        "##.."
        "##.."
        "..##"
        "..##")
                                         ->getCollisionShape(2, 0, 0.5f);
    // a stands at the origin, and each case places b with the same solid image.
    Orn::SmartPtr<Sprite> a = placedSprite(FakeImageEnv::solid(4, 4, kRed), 0, 0);
    struct Case {
        const char* pszName;
        Shape* pOwn;
        Point other;
        std::vector<std::string> rects;
    };
    const Case cases[] = {
        { "overlapping squares", pSolid.get(), Point(2, 2), { "(2, 2 - 4, 4)" } },
        { "both corners", pDiagonal.get(), Point(0, 0), { "(0, 0 - 2, 2)", "(2, 2 - 4, 4)" } },
        { "one corner", pDiagonal.get(), Point(-3, 1), { "(0, 1 - 1, 2)" } },
        // Edges that only touch meet on a line.
        { "touching", pSolid.get(), Point(4, 0), { "(4, 0 - 4, 4)" } },
        { "apart", pSolid.get(), Point(5, 0), {} },
        { "between the corners", pDiagonal.get(), Point(-2.5f, 2.5f), {} },
    };
    // In "one corner", b spans x -3..1 and y 1..5 and meets only the top-left square, in (0, 1 -
    // 1, 2). In "between the corners", it spans x -2.5..1.5 and y 2.5..6.5 and misses both
    // squares.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::SmartPtr<Sprite> b = placedSprite(FakeImageEnv::solid(4, 4, kRed), c.other.x, c.other.y);
        Orn::List<Rect> lRects = c.pOwn->getOverlapRects(a, pSolid.get(), b);
        EXPECT_EQ(c.rects, texts(lRects));
        // collidesWith answers true exactly when the rectangle list is not empty.
        EXPECT_EQ(!c.rects.empty(), c.pOwn->collidesWith(a, pSolid.get(), b));
    }
}

TEST(Shape, OverlapRectOfATurnedNodeEnclosesItsTurnedSquare)
{
    FakeImageEnv env;
    // 4 x 4 turned by 45 degrees about its centre at (10, 10): the box around
    // it spans 10 -+ 2.83.
    Orn::SmartPtr<FakeImage> pTurned = FakeImageEnv::solid(4, 4, kRed);
    // A hot spot at the centre makes the sprite turn about its middle.
    pTurned->setHotSpot(2, 2);
    Orn::SmartPtr<Sprite> a = placedSprite(pTurned, 10, 10);
    a->setRotation(45);
    Orn::SmartPtr<Sprite> b = placedSprite(FakeImageEnv::solid(16, 16, kRed), 2, 2);
    Orn::SmartPtr<Shape> pOwn = pTurned->getCollisionShape(2, 0, 0.5f);
    Orn::SmartPtr<Shape> pOther = b->getImage()->getCollisionShape(2, 0, 0.5f);
    // The turned square reaches 2.83 to either side of 10, from 7.17 to 12.83. Its overlap box
    // with b, which covers 2..18, comes out as (7, 7 - 12, 12).
    EXPECT_EQ(std::vector<std::string>({ "(7, 7 - 12, 12)" }), texts(pOwn->getOverlapRects(a, pOther.get(), b)));
    // The same shape on both sides.
    Orn::SmartPtr<Sprite> c = placedSprite(pTurned, 13, 10);
    c->setRotation(45);
    EXPECT_TRUE(pOwn->collidesWith(a, pOwn.get(), c));
    EXPECT_EQ(1, pOwn->getOverlapRects(a, pOwn.get(), c).size());
}

TEST(Shape, PairWalkFindsExactlyTheTouchingSolidSquares)
{
    // The walk prunes by the boxes of whole subtrees; it must come to the
    // same answer as testing every solid square of one shape against every
    // one of the other with boxesOverlap. Pictures of 8 x 8 in cells of 2 so
    // that no square is clipped.
    FakeImageEnv env;
    Orn::SmartPtr<FakeImage> pRing = picture(8, 8,
        "..####.."
        ".######."
        "###..###"
        "##....##"
        "##....##"
        "###..###"
        ".######."
        "..####..");
    Orn::SmartPtr<FakeImage> pHook = picture(8, 8,
        "######.."
        "######.."
        "##......"
        "##......"
        "##..####"
        "##..####"
        "##....##"
        "########");
    // Moves the hook's hot spot, so its placement differs from its pixel origin.
    pHook->setHotSpot(3, 5);
    Orn::SmartPtr<Shape> pShapeA = pRing->getCollisionShape(2, 0, 0.5f);
    Orn::SmartPtr<Shape> pShapeB = pHook->getCollisionShape(2, 0, 0.5f);
    Orn::SmartPtr<Sprite> a = placedSprite(pRing, 20, 20);
    Orn::SmartPtr<Sprite> b = placedSprite(pHook, 0, 0);
    // Lists each solid square of a shape as its screen centre plus its size after the sprite's
    // scale, the form that boxesOverlap takes.
    auto squares = [](Shape* pShape, Sprite* pSprite, std::vector<std::pair<Point, Point>>* pOut) {
        Orn::List<Rect> lRects = pShape->getSolidRects();
        for (Orn::ListNode<Rect>* p = lRects.getHead(); p; p = p->m_pNext) {
            // The square's centre in image pixels, plus the image's physical offset, mapped to the
            // screen by the sprite.
            Point centre =
                pSprite->localToScreen(p->m_value.getCenter() + pSprite->getImage()->getPhysicalOffsetPoint());
            // Sizes use the absolute scale, so a mirrored sprite still gives a positive size.
            Point size(std::fabs(p->m_value.getWidth() * pSprite->getScaleX()),
                std::fabs(p->m_value.getHeight() * pSprite->getScaleY()));
            pOut->push_back({ centre, size });
        }
    };
    int nHits = 0, nMisses = 0;
    // Covers four turns, three x scales including a mirror and a grid of positions for b, with a
    // turned half as far as b.
    for (float fRotation : { 0.0f, 90.0f, 33.0f, 200.0f }) {
        for (float fScale : { 1.0f, 1.5f, -1.0f }) {
            for (int y = 8; y <= 34; y += 2) {
                for (int x = 8; x <= 34; x += 3) {
                    b->setPositionF(static_cast<float>(x), static_cast<float>(y) + 0.25f);
                    b->setRotation(fRotation);
                    b->setScale(fScale, 1.0f);
                    a->setRotation(fRotation / 2);
                    std::vector<std::pair<Point, Point>> boxesA, boxesB;
                    squares(pShapeA.get(), a.get(), &boxesA);
                    squares(pShapeB.get(), b.get(), &boxesB);
                    int nTouching = 0;
                    // The brute-force count: one for every pair of solid squares whose turned
                    // boxes overlap.
                    for (const auto& boxA : boxesA)
                        for (const auto& boxB : boxesB)
                            nTouching += boxesOverlap(boxA.first, boxA.second, a->getRotation(), boxB.first,
                                boxB.second, b->getRotation());
                    SCOPED_TRACE(
                        testing::Message() << x << "," << y << " turned " << fRotation << " scaled " << fScale);
                    // The walk must agree on whether there is any contact at all, and must list
                    // one rectangle for each touching pair.
                    ASSERT_EQ(nTouching > 0, pShapeA->collidesWith(a, pShapeB.get(), b));
                    ASSERT_EQ(nTouching, pShapeA->getOverlapRects(a, pShapeB.get(), b).size());
                    (nTouching > 0 ? nHits : nMisses)++;
                }
            }
        }
    }
    // The positions cover both answers.
    EXPECT_GT(nHits, 50);
    EXPECT_GT(nMisses, 50);
}

} // namespace
