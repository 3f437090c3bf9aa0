// Angles, rotations, rotated rectangles, segments against circles and
// rectangles, turns and spiral offsets: single-precision maths on degrees.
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

float getVectorAngle(const Point& v)
{
    ORN_TRACE();
    float fDegrees = static_cast<float>(std::atan2(v.y, v.x) * 180.0 / kPi);
    // A left-pointing vector with a y of -0 would give -180.
    return fDegrees == -180.0f ? 180.0f : fDegrees;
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

Point reflect(const Point& v, const Point& normal)
{
    ORN_TRACE();
    Point n = normal;
    n.normalize();
    return v - n * (2.0f * n.dot(v));
}

Point getRotatedSize(const Point& size, float fDegrees)
{
    ORN_TRACE();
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
    if (fAngle < 180.0f)
        return Point(h * s - w * c, w * s - h * c);
    if (fAngle < 270.0f)
        return Point(-h * s - w * c, -w * s - h * c);
    return Point(w * c - h * s, h * c - w * s);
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

bool boxOverlapsInFrame(const Point& d, const Point& hOther, const Point& hOwn, float fDegreesOwn, float fDegreesOther)
{
    ORN_TRACE();
    Point local = rotatePoint(d, -fDegreesOwn);
    Point e = getRotatedSize(hOther, fDegreesOther - fDegreesOwn);
    Point lo = local - e;
    Point hi = local + e;
    return !(lo.x > hOwn.x || lo.y > hOwn.y || hi.x < -hOwn.x || hi.y < -hOwn.y);
}

bool boxesOverlap(const Point& centreA, const Point& sizeA, float fDegreesA, const Point& centreB, const Point& sizeB,
    float fDegreesB)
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
    return boxOverlapsInFrame(centreB - centreA, hB, hA, fDegreesA, fDegreesB)
        && boxOverlapsInFrame(centreA - centreB, hA, hB, fDegreesB, fDegreesA);
}

bool intersectLineCircle(const Point& a, const Point& b, const Point& centre, float fRadius, float* pT1, float* pT2)
{
    ORN_TRACE();
    Point d = b - a;
    Point f = a - centre;
    float fA = d.dot(d);
    // Two equal points make no line; the formula would divide by zero.
    if (fA == 0.0f)
        return false;
    float fB = 2.0f * f.dot(d);
    float fC = f.dot(f) - fRadius * fRadius;
    float fDisc = fB * fB - 4.0f * fA * fC;
    if (!(fDisc >= 0.0f))
        return false;
    float fRoot = std::sqrt(fDisc);
    *pT1 = (-fB - fRoot) / (2.0f * fA);
    *pT2 = (-fB + fRoot) / (2.0f * fA);
    return true;
}

bool segmentHitsCircle(const Point& a, const Point& b, float fRadiusA, const Point& centre, float fRadiusB, float* pT)
{
    ORN_TRACE();
    float fReach = fRadiusA + fRadiusB;
    if (a == b) {
        // No move: the circles touch from the start or not at all.
        if ((a - centre).lengthSquared() > fReach * fReach)
            return false;
        *pT = 0.0f;
        return true;
    }
    float t1 = 0.0f, t2 = 0.0f;
    if (!intersectLineCircle(a, b, centre, fReach, &t1, &t2))
        return false;
    *pT = t1;
    return t1 >= 0.0f && t1 <= 1.0f;
}

int getOutcode(const Rect& r, const Point& p)
{
    int nCode = 0;
    if (p.x < static_cast<float>(r.getLeft()))
        nCode |= 1;
    if (p.x > static_cast<float>(r.getRight()))
        nCode |= 2;
    if (p.y < static_cast<float>(r.getTop()))
        nCode |= 4;
    if (p.y > static_cast<float>(r.getBottom()))
        nCode |= 8;
    return nCode;
}

bool clipSegment(Point& a, Point& b, const Rect& r)
{
    ORN_TRACE();
    const float fLeft = static_cast<float>(r.getLeft());
    const float fTop = static_cast<float>(r.getTop());
    const float fRight = static_cast<float>(r.getRight());
    const float fBottom = static_cast<float>(r.getBottom());
    int nCodeA = getOutcode(r, a);
    int nCodeB = getOutcode(r, b);
    // Each step puts one end point exactly on an edge line; four steps reach
    // any answer, the spare ones absorb rounding that lands an intersection
    // a hair outside the neighbouring edge.
    for (int nStep = 0; nStep < 8; ++nStep) {
        if ((nCodeA | nCodeB) == 0)
            return true;
        if ((nCodeA & nCodeB) != 0)
            return false;
        bool bMoveA = nCodeA != 0;
        int nCode = bMoveA ? nCodeA : nCodeB;
        Point q;
        if (nCode & 8) {
            q.y = fBottom;
            q.x = a.x + (b.x - a.x) * (fBottom - a.y) / (b.y - a.y);
        } else if (nCode & 4) {
            q.y = fTop;
            q.x = a.x + (b.x - a.x) * (fTop - a.y) / (b.y - a.y);
        } else if (nCode & 1) {
            q.x = fLeft;
            q.y = a.y + (b.y - a.y) * (fLeft - a.x) / (b.x - a.x);
        } else {
            q.x = fRight;
            q.y = a.y + (b.y - a.y) * (fRight - a.x) / (b.x - a.x);
        }
        if (bMoveA) {
            a = q;
            nCodeA = getOutcode(r, a);
        } else {
            b = q;
            nCodeB = getOutcode(r, b);
        }
    }
    return (nCodeA | nCodeB) == 0;
}

bool isClockwiseTurn(const Point& a, const Point& b, const Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f;
}

float triangleArea2(const Point& a, const Point& b, const Point& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

Point getSpiralOffset(int nIdx, int* pnRing)
{
    ORN_TRACE();
    ORN_ASSERT(nIdx >= 0);
    if (nIdx == 0) {
        if (pnRing)
            *pnRing = 0;
        return Point(0.0f, 0.0f);
    }
    // Ring c ends with the cell (2c + 1)^2 - 1 and holds 8c cells.
    long long c = static_cast<long long>(std::sqrt(static_cast<double>(nIdx)) + 1.0) / 2;
    long long k = nIdx - (2 * c - 1) * (2 * c - 1);
    long long x, y;
    if (k < 2 * c) {
        x = c - k - 1;
        y = -c;
    } else if (k < 4 * c) {
        x = -c;
        y = k - 3 * c + 1;
    } else if (k < 6 * c) {
        x = k - 5 * c + 1;
        y = c;
    } else {
        x = c;
        y = 7 * c - k - 1;
    }
    if (pnRing)
        *pnRing = static_cast<int>(c);
    return Point(static_cast<float>(x), static_cast<float>(y));
}
