// Rotated rectangles: enclosing sizes and the separating-axis overlap test.
#include "tessel/graphics/BoxOverlap.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

Point getRotatedSize(const Point& size, float fDegrees)
{
    ORN_TRACE();
    // An angle that normalizes to exactly 0 returns the size untouched, with no trigonometry.
    float fAngle = normalizeAngle(fDegrees);
    if (fAngle == 0.0f)
        return size;
    float a = degToRad(fAngle);
    float c = std::cos(a);
    float s = std::sin(a);
    float w = size.x;
    float h = size.y;
    // The enclosing box per quadrant, with the signs of c and s folded in.
    if (fAngle < 90.0f)
        return Point(w * c + h * s, w * s + h * c);
    // For 4 by 2 at 90 degrees (c 0, s 1) this gives (2*1 - 0, 4*1 - 0) = (2, 4): the sides swap.
    if (fAngle < 180.0f)
        return Point(h * s - w * c, w * s - h * c);
    if (fAngle < 270.0f)
        return Point(-h * s - w * c, -w * s - h * c);
    return Point(w * c - h * s, h * c - w * s);
}

bool boxOverlapsInFrame(const Point& d, const Point& hOther, const Point& hOwn, float fDegreesOwn,
    float fDegreesOther)
{
    ORN_TRACE();
    // The other box's centre is taken into the frame where this box is axis-aligned with half
    // sizes hOwn, and the other box is replaced by its enclosing box at the relative angle.
    Point local = rotatePoint(d, -fDegreesOwn);
    Point e = getRotatedSize(hOther, fDegreesOther - fDegreesOwn);
    Point lo = local - e;
    Point hi = local + e;
    // The strict comparisons make touching edges count as overlap.
    return !(lo.x > hOwn.x || lo.y > hOwn.y || hi.x < -hOwn.x || hi.y < -hOwn.y);
}

bool boxesOverlap(const Point& centreA, const Point& sizeA, float fDegreesA, const Point& centreB,
    const Point& sizeB, float fDegreesB)
{
    ORN_TRACE();
    Point hA = sizeA * 0.5f;
    Point hB = sizeB * 0.5f;
    float rA = std::max(hA.x, hA.y);
    float rB = std::max(hB.x, hB.y);
    // Farther apart than the two boxes' enclosing circles can reach.
    float fReach = (rA + rB) * 1.4142135f;
    if ((centreB - centreA).lengthSquared() > fReach * fReach)
        return false;
    // Each box's own axes are tested in turn, and both tests must overlap.
    return boxOverlapsInFrame(centreB - centreA, hB, hA, fDegreesA, fDegreesB)
        && boxOverlapsInFrame(centreA - centreB, hA, hB, fDegreesB, fDegreesA);
}
