// Point: arithmetic, angle in [0, 360), normalising.
#include "tessel/core/events/Point.h"

#include <gtest/gtest.h>

namespace {

// Each expectation is exact float equality, which holds because every operand is small and exactly
// representable; for example a.dot(b) = 1*3 + 2*(-4) = -5 and b.length() = sqrt(9 + 16) = 5.
TEST(Point, Arithmetic)
{
    Point a(1.0f, 2.0f), b(3.0f, -4.0f);
    EXPECT_EQ(a + b, Point(4.0f, -2.0f));
    EXPECT_EQ(a - b, Point(-2.0f, 6.0f));
    EXPECT_EQ(a * 2.0f, Point(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, Point(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, Point(1.5f, -2.0f));
    EXPECT_EQ(2.0f / b, Point(1.5f, -2.0f)); // same as b / 2
    EXPECT_EQ(-a, Point(-1.0f, -2.0f));
    EXPECT_EQ(a.dot(b), -5.0f);
    EXPECT_EQ(b.length(), 5.0f);
    EXPECT_EQ(b.lengthSquared(), 25.0f);

    // A default Point is the origin; the compound operators then give (1,2) - (0.5,0.5) =
    // (0.5,1.5), times 4 = (2,6), halved = (1,3).
    Point c;
    EXPECT_EQ(c, Point(0.0f, 0.0f));
    c += a;
    c -= Point(0.5f, 0.5f);
    c *= 4.0f;
    c /= 2.0f;
    EXPECT_EQ(c, Point(1.0f, 3.0f));
    EXPECT_NE(c, Point(1.0f, 3.0001f));
}

TEST(Point, AngleInDegreesClockwiseOnScreen)
{
    struct {
        Point p;
        float fDegrees;
    } cases[] = {
        { Point(1, 0), 0.0f },
        { Point(0, 1), 90.0f },
        { Point(-1, 0), 180.0f },
        { Point(0, -1), 270.0f },
        { Point(0, 0), 0.0f },
        { Point(1, -1), 315.0f },
    };
    // Positive y points down on screen, so (0,1) is 90 and (1,-1) is 315; the origin is expected
    // to give 0 rather than fail.
    for (const auto& c : cases)
        EXPECT_NEAR(c.p.getAngle(), c.fDegrees, 1e-3f) << c.p.x << "," << c.p.y;
    // Just below the positive x axis stays below 360.
    EXPECT_LT(Point(1.0f, -1e-9f).getAngle(), 360.0f);
}

TEST(Point, Normalize)
{
    Point p(3.0f, 4.0f);
    p.normalize();
    EXPECT_NEAR(p.x, 0.6f, 1e-6f);
    EXPECT_NEAR(p.y, 0.8f, 1e-6f);
    // Normalising the zero vector must leave it at zero rather than divide by its zero length.
    Point zero;
    zero.normalize();
    EXPECT_EQ(zero, Point(0.0f, 0.0f));
}

} // namespace
