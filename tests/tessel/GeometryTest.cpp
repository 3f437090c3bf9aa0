// Angle helpers: normalising into [0, 360), also for angles too large to
// step down by 360, and rotation about the origin.
#include "tessel/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Geometry, NormalizeAngleBringsAnyAngleIntoOneTurn)
{
    struct Case {
        float fIn;
        float fOut;
    };
    const Case cases[] = {
        { 360.0f, 0.0f }, { -90.0f, 270.0f }, { 725.0f, 5.0f }, { 0.0f, 0.0f }, { 359.5f, 359.5f },
        // Far beyond the point where subtracting 360 changes the float.
        { 1e10f, std::fmod(1e10f, 360.0f) }, { -1e10f, std::fmod(-1e10f, 360.0f) + 360.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fIn);
        EXPECT_FLOAT_EQ(c.fOut, normalizeAngle(c.fIn));
    }
    // No angle at all comes back as it is, without hanging.
    const float fInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(fInf, normalizeAngle(fInf));
    EXPECT_TRUE(std::isnan(normalizeAngle(std::nanf(""))));
}

TEST(Geometry, RotatePointTurnsClockwiseOnTheScreen)
{
    Point p = rotatePoint(Point(1.0f, 0.0f), 90.0f);
    EXPECT_NEAR(0.0f, p.x, 1e-6f);
    EXPECT_NEAR(1.0f, p.y, 1e-6f);
    const Point exact(0.1f, 7.3f);
    EXPECT_EQ(exact, rotatePoint(exact, 0.0f));
}

} // namespace
