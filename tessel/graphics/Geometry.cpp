// Angle and rotation helpers: single-precision trigonometry on degrees.
#include "tessel/graphics/Geometry.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.141592653589793;
}

float degToRad(float fDegrees) { return static_cast<float>(fDegrees * kPi / 180.0); }

float radToDeg(float fRadians) { return static_cast<float>(fRadians * 180.0 / kPi); }

float normalizeAngle(float fDegrees)
{
    ORN_TRACE();
    // Stepping by 360 would never end on an infinite angle, nor on one so
    // large that subtracting 360 no longer changes the float (a sprite spun
    // for long enough); such values are reduced in one exact step first.
    if (!std::isfinite(fDegrees))
        return fDegrees;
    if (std::fabs(fDegrees) > 3600.0f)
        fDegrees = std::fmod(fDegrees, 360.0f);
    while (fDegrees >= 360.0f)
        fDegrees -= 360.0f;
    while (fDegrees < 0.0f)
        fDegrees += 360.0f;
    return fDegrees;
}

Point rotatePoint(const Point& p, float fDegrees)
{
    ORN_TRACE();
    if (fDegrees == 0.0f)
        return p;
    float a = degToRad(fDegrees);
    float c = std::cos(a);
    float s = std::sin(a);
    return Point(p.x * c - p.y * s, p.x * s + p.y * c);
}

void getRotatedBounds(const Point& topLeft, const Point& bottomRight, float fDegrees, Point& outTopLeft,
    Point& outBottomRight)
{
    ORN_TRACE();
    float fAngle = normalizeAngle(fDegrees);
    Point corners[4] = { rotatePoint(topLeft, fAngle), rotatePoint(Point(bottomRight.x, topLeft.y), fAngle),
        rotatePoint(bottomRight, fAngle), rotatePoint(Point(topLeft.x, bottomRight.y), fAngle) };
    float fLeft = corners[0].x, fRight = corners[0].x, fTop = corners[0].y, fBottom = corners[0].y;
    for (const Point& q : corners) {
        fLeft = std::min(fLeft, q.x);
        fRight = std::max(fRight, q.x);
        fTop = std::min(fTop, q.y);
        fBottom = std::max(fBottom, q.y);
    }
    // A rectangle whose corners come swapped encloses nothing sensible.
    if (bottomRight.y < topLeft.y)
        fBottom = fTop - 1.0f;
    if (bottomRight.x < topLeft.x)
        fRight = fLeft - 1.0f;
    ORN_ASSERT(fBottom >= fTop);
    ORN_ASSERT(fRight >= fLeft);
    outTopLeft = Point(fLeft, fTop);
    outBottomRight = Point(fRight, fBottom);
}

float lerpAngle(float fFrom, float fTo, float fT)
{
    ORN_TRACE();
    float d = fTo - fFrom;
    // Stepping by 360 would never end on an infinite difference, nor on one
    // so large that subtracting 360 no longer changes the float.
    if (!std::isfinite(d))
        return fFrom + fT * d;
    if (std::fabs(d) > 3600.0f)
        d = std::fmod(d, 360.0f);
    while (d > 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return fFrom + fT * d;
}
