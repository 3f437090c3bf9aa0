// Rect: storage versus setter order, normalising, half-open tests,
// intersection, union and clamping edge cases.
#include "tessel/graphics/Rect.h"

#include <gtest/gtest.h>

namespace {

// Written (left, top, right, bottom) like every setter.
Rect R(int l, int t, int r, int b)
{
    // The false flag keeps the coordinates exactly as given, so tests can build inverted
    // rectangles too.
    Rect rc;
    rc.set(l, t, r, b, false);
    return rc;
}

TEST(Rect, SettersTakeLeftTopRightBottom)
{
    Rect r = R(1, 2, 3, 4);
    EXPECT_EQ(r.getLeft(), 1);
    EXPECT_EQ(r.getTop(), 2);
    EXPECT_EQ(r.getRight(), 3);
    EXPECT_EQ(r.getBottom(), 4);
    EXPECT_STREQ(r.toString().getBuffer(), "(1, 2 - 3, 4)");
    // A default Rect is all zero.
    EXPECT_EQ(Rect(), R(0, 0, 0, 0));
}

TEST(Rect, NormalisingAndInvertedRects)
{
    Rect r;
    // true puts the sides in order. The false call below keeps them as given, which yields a
    // negative width and height.
    r.set(10, 20, 0, 5, true);
    EXPECT_EQ(r, R(0, 5, 10, 20));
    r.set(10, 20, 0, 5, false);
    EXPECT_EQ(r.getLeft(), 10);
    EXPECT_EQ(r.getWidth(), -10);
    EXPECT_EQ(r.getHeight(), -15);
    EXPECT_FALSE(r.isEmpty()); // inverted is not empty

    // The float corners are cut toward zero one by one: 1.9 to 1, -1.9 to -1, 3.7 to 3 and 4.2 to
    // 4.
    r.set(Point(1.9f, -1.9f), Point(3.7f, 4.2f), false);
    EXPECT_EQ(r, R(1, -1, 3, 4)); // truncation toward zero
    // Swapped corners with normalising on give the same rectangle after the cut.
    r.set(Point(3.7f, 4.2f), Point(1.9f, -1.9f), true);
    EXPECT_EQ(r, R(1, -1, 3, 4));
}

TEST(Rect, CentreAndSize)
{
    // The exact centres (1.5, 1.5) and (-1.5, -1.5) are cut toward zero as well.
    EXPECT_EQ(R(0, 0, 3, 3).getCenter(), Point(1.0f, 1.0f));
    EXPECT_EQ(R(-3, -3, 0, 0).getCenter(), Point(-1.0f, -1.0f)); // toward zero
    Rect r = R(2, 4, 12, 10);
    EXPECT_EQ(r.getSize(), Point(10.0f, 6.0f));
    EXPECT_EQ(r.getTopLeft(), Point(2.0f, 4.0f));
    EXPECT_EQ(r.getBottomRight(), Point(12.0f, 10.0f));
    // translate hands back the moved rectangle: (2 - 2, 4 + 1 - 12 - 2, 10 + 1).
    EXPECT_EQ(r.translate(-2, 1), R(0, 5, 10, 11));
}

TEST(Rect, ContainsIsHalfOpen)
{
    Rect r = R(0, 0, 10, 10);
    // Left and top belong to the rectangle; right and bottom do not.
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(9, 9));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.contains(5, 10));
    EXPECT_FALSE(r.contains(-1, 5));
    EXPECT_TRUE(r.contains(Point(9.5f, 9.99f)));
    EXPECT_FALSE(r.contains(Point(10.0f, 0.0f)));
    // -0.01 is outside, so a float point is not cut to a whole number before the test.
    EXPECT_FALSE(r.contains(Point(-0.01f, 0.0f)));
    EXPECT_FALSE(R(5, 5, 5, 9).contains(5, 6)); // zero width holds nothing
    EXPECT_TRUE(R(5, 5, 5, 9).isEmpty());
    EXPECT_TRUE(R(5, 5, 9, 5).isEmpty());
}

TEST(Rect, Intersection)
{
    struct {
        Rect a, b, expected;
        bool bIntersects;
    } cases[] = {
        { R(0, 0, 10, 10), R(5, 5, 20, 20), R(5, 5, 10, 10), true },
        { R(0, 0, 10, 10), R(10, 0, 20, 10), R(0, 0, 0, 0), false }, // touching sides
        { R(0, 0, 10, 10), R(0, 10, 10, 20), R(0, 0, 0, 0), false }, // touching top
        { R(0, 0, 10, 10), R(2, 2, 4, 4), R(2, 2, 4, 4), true },     // inside
        { R(-10, -10, -2, -2), R(-5, -20, 5, -4), R(-5, -10, -2, -4), true },
        // A zero-width rectangle strictly inside still counts as overlapping.
        { R(0, 0, 10, 10), R(3, 3, 3, 8), R(3, 3, 3, 8), true },
        { R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 0, 0), false },
    };
    // Each pair is checked both ways round. A pair that only touches along a side gives the
    // all-zero rectangle.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.bIntersects) << c.a.toString().getBuffer() << c.b.toString().getBuffer();
        EXPECT_EQ(c.b.intersects(c.a), c.bIntersects);
        EXPECT_EQ(c.a.intersect(c.b), c.expected) << c.a.intersect(c.b).toString().getBuffer();
        EXPECT_EQ(c.b.intersect(c.a), c.expected);
    }
    // Touching sides meet in an empty rectangle.
    EXPECT_TRUE(R(0, 0, 10, 10).intersect(R(10, 0, 20, 10)).isEmpty());
}

TEST(Rect, UnionTreatsEmptyAsNeutralButUniteDoesNot)
{
    // a has zero width, so it is empty.
    Rect a = R(0, 0, 0, 5), b = R(2, 2, 4, 4);
    EXPECT_EQ(a.getUnion(b), b);
    EXPECT_EQ(b.getUnion(a), b);
    // unite counts a's sides even though a is empty, so the left of 0 and the bottom of 5 come
    // from a.
    a.unite(b);
    EXPECT_EQ(a, R(0, 0, 4, 5));

    // Neither operand is empty, so the union takes the smallest left and top and the largest right
    // and bottom.
    EXPECT_EQ(R(0, 0, 2, 2).getUnion(R(5, -3, 6, 1)), R(0, -3, 6, 2));
    // Two empty operands: a copy of the argument.
    EXPECT_EQ(R(1, 1, 1, 1).getUnion(R(7, 7, 7, 9)), R(7, 7, 7, 9));

    Rect c = R(3, 3, 5, 5);
    c.unite(Rect());
    EXPECT_EQ(c, R(0, 0, 5, 5)); // pulled out to the origin
}

TEST(Rect, ClampTo)
{
    Rect r = R(-5, 3, 50, 8);
    // Each side is held inside the bound: left -5 rises to 0 and right 50 drops to 20, while top
    // and bottom already fit.
    r.clampTo(R(0, 0, 20, 10));
    EXPECT_EQ(r, R(0, 3, 20, 8));

    Rect outside = R(30, 30, 40, 40);
    outside.clampTo(R(0, 0, 20, 10));
    // Every side is pulled down to the bound's right or bottom, which leaves a point-sized empty
    // rectangle at (20, 10).
    EXPECT_EQ(outside, R(20, 10, 20, 10));
    EXPECT_TRUE(outside.isEmpty());

    // With an inverted bound the upper bound wins.
    Rect inv = R(5, 5, 6, 6);
    inv.clampTo(R(10, 10, 0, 0));
    EXPECT_EQ(inv, R(0, 0, 0, 0));
}

} // namespace
