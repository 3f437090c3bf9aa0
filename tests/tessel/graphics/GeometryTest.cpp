// The geometry library: angles, rotations, rotated boxes and their overlap,
// segments against circles and rectangles, point lists as polygons, convex
// hulls and spiral offsets, each with its degenerate inputs.
#include "GraphicsTestSupport.h"
#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Collects each point's coordinates into an ordered set, so two hulls compare equal whatever
// corner they start at and whichever way they run; repeated points collapse into one entry, which
// is why the hull test also compares list sizes.
std::set<std::pair<float, float>> asSet(const Orn::List<Point>& l)
{
    std::set<std::pair<float, float>> s;
    for (Orn::ListNode<Point>* p = l.getHead(); p; p = p->m_pNext)
        s.insert({ p->m_value.x, p->m_value.y });
    return s;
}

// Compares both coordinates within fTolerance (1e-4 by default), for results that pass through
// sine and cosine and so are rarely exact in float.
void expectNear(const Point& expected, const Point& actual, float fTolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, fTolerance);
    EXPECT_NEAR(expected.y, actual.y, fTolerance);
}

TEST(Geometry, NormalizeAngleBringsAnyAngleIntoOneTurn)
{
    struct Case {
        float fIn;
        float fOut;
    };
    // Traced: -90 gains one turn to 270, 725 loses two turns to 5, and 360 itself maps to 0, so
    // results lie in [0, 360). For ±1e10 the expected value comes from std::fmod, and the negative
    // one adds 360 because fmod keeps the sign of its first argument.
    const Case cases[] = {
        { 360.0f, 0.0f },
        { -90.0f, 270.0f },
        { 725.0f, 5.0f },
        { 0.0f, 0.0f },
        { 359.5f, 359.5f },
        // Far beyond the point where subtracting 360 changes the float.
        { 1e10f, std::fmod(1e10f, 360.0f) },
        { -1e10f, std::fmod(-1e10f, 360.0f) + 360.0f },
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

TEST(Geometry, AnglesInterpolateTheShortWayAndVectorsGiveTheirDirection)
{
    // lerpAngle goes the short way round and does not wrap its result: halfway from 350 to 10
    // crosses 0 upward and gives 360, halfway from 10 to 350 goes down through 0 and gives 0, and
    // 90 to 180 gives plain 135.
    EXPECT_FLOAT_EQ(360.0f, lerpAngle(350.0f, 10.0f, 0.5f));
    EXPECT_FLOAT_EQ(0.0f, lerpAngle(10.0f, 350.0f, 0.5f));
    EXPECT_FLOAT_EQ(135.0f, lerpAngle(90.0f, 180.0f, 0.5f));
    // degToRad(180) must be pi within 1e-6, and converting 90 there and back must return 90 within
    // 1e-4.
    EXPECT_NEAR(3.14159265f, degToRad(180.0f), 1e-6f);
    EXPECT_NEAR(90.0f, radToDeg(degToRad(90.0f)), 1e-4f);

    struct Case {
        Point v;
        float fDegrees;
    };
    // getVectorAngle answers in degrees with y growing downward, so (0, 1) is 90 and (0, -1) is
    // -90; results lie in (-180, 180], so the negative zero in (-1, -0) still gives 180, and the
    // zero vector gives 0.
    const Case cases[] = {
        { Point(1, 0), 0.0f },
        { Point(0, 1), 90.0f },
        { Point(0, -1), -90.0f },
        { Point(-1, 0), 180.0f },
        { Point(-1, -0.0f), 180.0f }, // never -180
        { Point(1, 1), 45.0f },
        { Point(0, 0), 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
        EXPECT_NEAR(c.fDegrees, getVectorAngle(c.v), 1e-4f);
    }
}

TEST(Geometry, RotatePointTurnsClockwiseOnTheScreenAndReflectMirrors)
{
    // With y down, turning (1, 0) by 90 degrees lands on (0, 1), a clockwise quarter turn on
    // screen; the tolerance absorbs cos(90°) not being exactly zero in float.
    Point p = rotatePoint(Point(1.0f, 0.0f), 90.0f);
    EXPECT_NEAR(0.0f, p.x, 1e-6f);
    EXPECT_NEAR(1.0f, p.y, 1e-6f);
    const Point exact(0.1f, 7.3f);
    // A turn of 0 must return the point bit for bit, which EXPECT_EQ checks rather than a
    // tolerance.
    EXPECT_EQ(exact, rotatePoint(exact, 0.0f));

    // The normal's length does not matter; a zero normal changes nothing.
    expectNear(Point(1, -1), reflect(Point(1, 1), Point(0, -2)));
    // Reflecting about the normal (5, 0) flips only x, turning (3, 2) into (-3, 2), just as (1, 1)
    // about (0, -2) flips only y.
    expectNear(Point(-3, 2), reflect(Point(3, 2), Point(5, 0)));
    EXPECT_EQ(Point(3, 2), reflect(Point(3, 2), Point(0, 0)));
}

TEST(Geometry, RotatedSizeEnclosesTheTurnedRectangle)
{
    // A 20 x 10 rectangle turned 90 degrees needs a 10 x 20 box; 360 degrees gives the size back
    // exactly, and a 10 x 10 square at 225 degrees needs 10 · (|cos| + |sin|) = 10√2 ≈ 14.142 on
    // each side.
    Point turned = getRotatedSize(Point(20, 10), 90);
    EXPECT_NEAR(turned.x, 10.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 20.0f, 1e-4f);
    EXPECT_EQ(getRotatedSize(Point(20, 10), 360), Point(20, 10));
    Point diagonal = getRotatedSize(Point(10, 10), 225);
    EXPECT_NEAR(diagonal.x, 14.142136f, 1e-4f);
    EXPECT_NEAR(diagonal.y, 14.142136f, 1e-4f);
    // Every quadrant, against the box of the four turned corners.
    for (float fDegrees : { 30.0f, 120.0f, 200.0f, 300.0f, -60.0f }) {
        SCOPED_TRACE(fDegrees);
        Point tl, br;
        getRotatedBounds(Point(-10, -3), Point(10, 3), fDegrees, tl, br);
        // The bounds are those of a 20 x 6 rectangle centred on the origin, so their extent br -
        // tl must match getRotatedSize for the same size and angle in every quadrant, a negative
        // angle included.
        expectNear(br - tl, getRotatedSize(Point(20, 6), fDegrees));
    }
}

TEST(Geometry, RotatedBoundsEncloseTheCornersTurnedAboutTheOrigin)
{
    Point tl, br;
    // Turning (x, y) by 90 degrees gives (-y, x), so the corners (0,0), (10,0), (10,20), (0,20) go
    // to (0,0), (0,10), (-20,10), (-20,0), enclosed by (-20, 0) to (0, 10).
    getRotatedBounds(Point(0, 0), Point(10, 20), 90, tl, br);
    expectNear(Point(-20, 0), tl);
    expectNear(Point(0, 10), br);
    getRotatedBounds(Point(1.5f, 2.5f), Point(3.5f, 7.5f), 0, tl, br);
    EXPECT_EQ(Point(1.5f, 2.5f), tl);
    EXPECT_EQ(Point(3.5f, 7.5f), br);
    // A point-sized rectangle stays a point.
    getRotatedBounds(Point(4, 0), Point(4, 0), 180, tl, br);
    expectNear(Point(-4, 0), tl);
    expectNear(Point(-4, 0), br);
    // The first pair has its top below its bottom and fails the vertical check; the second has a
    // valid vertical extent but its left beyond its right, so it reaches the horizontal check and
    // throws that message.
    EXPECT_EQ("Assertion failed : fBottom >= fTop",
        thrownMessage([&] { getRotatedBounds(Point(0, 10), Point(10, 0), 0, tl, br); }));
    EXPECT_EQ("Assertion failed : fRight >= fLeft",
        thrownMessage([&] { getRotatedBounds(Point(10, 0), Point(0, 10), 45, tl, br); }));
}

TEST(Geometry, BoxesOverlapOnTheSeparatingAxesOfBothBoxes)
{
    // Each box is given by its centre, a 10 x 10 size and an angle, so centres 10 apart put two
    // upright boxes edge to edge. At 45 degrees each box reaches 5√2 ≈ 7.07 along x, so centres 14
    // apart still overlap. Along the turned box's diagonal axis the corner (5, 5) lies 3.5√2 ≈
    // 4.95 from (8.5, 8.5), inside its half-width 5, but 7.07 from (10, 10).
    struct Case {
        Point a;
        float fA;
        Point b;
        float fB;
        bool bOverlap;
    } cases[] = {
        { Point(0, 0), 0, Point(10, 0), 0, true }, // edges touch
        { Point(0, 0), 0, Point(10.01f, 0), 0, false }, { Point(0, 0), 45, Point(14, 0), 45, true },
        // The turned box's enclosing box would cover the corner (5, 5);
        // its own edge stays 2 pixels short of it.
        { Point(0, 0), 0, Point(10, 10), 45, false }, { Point(0, 0), 0, Point(8.5f, 8.5f), 45, true },
        { Point(0, 0), 0, Point(0, 40), 0, false }, // far apart
        { Point(0, 0), 0, Point(0, 0), 30, true },  // one inside the other
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxesOverlap(c.a, Point(10, 10), c.fA, c.b, Point(10, 10), c.fB), c.bOverlap)
            << c.b.x << "," << c.b.y << " at " << c.fB;
        // Every case is also checked with the boxes swapped, so the answer must not depend on
        // which box's axes are tried first.
        EXPECT_EQ(boxesOverlap(c.b, Point(10, 10), c.fB, c.a, Point(10, 10), c.fA), c.bOverlap);
    }
    // Boxes of no area still touch what they lie on.
    EXPECT_TRUE(boxesOverlap(Point(5, 0), Point(0, 0), 0, Point(0, 0), Point(10, 10), 0));
    EXPECT_FALSE(boxesOverlap(Point(5.5f, 0), Point(0, 0), 0, Point(0, 0), Point(10, 10), 0));
}

TEST(Geometry, LineMeetsCircleAtTwoParametersOrNone)
{
    // t1 and t2 are parameters along the line from the first point to the second: the radius-2
    // circle about (5, 0) meets the x-axis at x 3 and 7, which are 0.3 and 0.7 of a 10-long
    // segment.
    float t1 = -7.0f, t2 = -7.0f;
    ASSERT_TRUE(intersectLineCircle(Point(0, 0), Point(10, 0), Point(5, 0), 2, &t1, &t2));
    EXPECT_NEAR(0.3f, t1, 1e-6f);
    EXPECT_NEAR(0.7f, t2, 1e-6f);
    // Beyond the segment's ends the line still meets it.
    ASSERT_TRUE(intersectLineCircle(Point(0, 0), Point(1, 0), Point(5, 0), 2, &t1, &t2));
    EXPECT_NEAR(3.0f, t1, 1e-5f);
    EXPECT_NEAR(7.0f, t2, 1e-5f);
    ASSERT_TRUE(intersectLineCircle(Point(0, 2), Point(10, 2), Point(5, 0), 2, &t1, &t2)); // tangent
    EXPECT_FLOAT_EQ(t1, t2);
    // The line y = 2 just touches the radius-2 circle at x 5, giving one double root, 0.5 for both
    // parameters.
    EXPECT_NEAR(0.5f, t1, 1e-6f);
    t1 = t2 = -7.0f;
    EXPECT_FALSE(intersectLineCircle(Point(0, 3), Point(10, 3), Point(5, 0), 2, &t1, &t2));
    EXPECT_FALSE(intersectLineCircle(Point(5, 0), Point(5, 0), Point(5, 0), 2, &t1, &t2)); // no line
    // Neither miss writes its outputs: the -7 set before them survives both the line passing above
    // and the zero-length line.
    EXPECT_EQ(-7.0f, t1);
    EXPECT_EQ(-7.0f, t2);

    struct Case {
        Point a, b, centre;
        bool bHit;
        float t;
    };
    // A circle of radius 1 moves from a to b and meets another of radius 1 at centre; t is the
    // first contact as a fraction of the move, e.g. centres 2 apart at x 4, t 0.4. For centre (20,
    // 0) contact would come at x 18, t 1.8, which is reported while the call still returns false
    // because it lies past the move. Where t is expected as -1 the output stays untouched, since
    // each call starts from -1.
    const Case cases[] = {
        { Point(0, 0), Point(10, 0), Point(6, 0), true, 0.4f },   // radii 1 + 1 reach at x 4
        { Point(0, 0), Point(10, 0), Point(20, 0), false, 1.8f }, // only after the move
        { Point(0, 0), Point(10, 0), Point(6, 2), true, 0.6f },   // grazes
        { Point(0, 0), Point(10, 0), Point(6, 2.5f), false, -1.0f },
        { Point(3, 0), Point(3, 0), Point(4, 0), true, 0.0f },   // standing, overlapping
        { Point(3, 0), Point(3, 0), Point(6, 0), false, -1.0f }, // standing, apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y);
        float t = -1.0f;
        EXPECT_EQ(c.bHit, segmentHitsCircle(c.a, c.b, 1.0f, c.centre, 1.0f, &t));
        EXPECT_NEAR(c.t, t, 1e-5f);
    }
}

TEST(Geometry, SegmentsAreClippedToRectanglesEdgesIncluded)
{
    const Rect r(0, 0, 10, 10);
    // Edges count as inside, the bottom-right corner included. The outcode bits are 1 for left of
    // x 0, 2 for right of x 10, 4 for above y 0 and 8 for below y 10, as the two outside points
    // show.
    EXPECT_EQ(0, getOutcode(r, Point(0, 10))); // on edges: inside
    EXPECT_EQ(1 | 4, getOutcode(r, Point(-1, -0.5f)));
    EXPECT_EQ(2 | 8, getOutcode(r, Point(10.5f, 11)));

    struct Case {
        Point a, b;
        bool bVisible;
        Point clippedA, clippedB;
    };
    // Each case clips a copy of its ends in place. The line from (-5, 4) to (4, -5) is x + y = -1
    // and passes outside the corner (0, 0), while (-5, 5) to (5, -5) is x + y = 0 and touches it,
    // so both ends clip to that corner and the segment still counts as visible.
    const Case cases[] = {
        { Point(-5, 5), Point(15, 5), true, Point(0, 5), Point(10, 5) },
        { Point(2, -5), Point(8, -1), false, Point(), Point() },            // wholly above
        { Point(2, 3), Point(8, 9), true, Point(2, 3), Point(8, 9) },       // wholly inside
        { Point(-5, -5), Point(15, 15), true, Point(0, 0), Point(10, 10) }, // through two corners
        { Point(-5, 4), Point(4, -5), false, Point(), Point() },            // passes the corner outside
        { Point(-5, 5), Point(5, -5), true, Point(0, 0), Point(0, 0) },     // touches the corner only
        { Point(0, -3), Point(0, 13), true, Point(0, 0), Point(0, 10) },    // along the left edge
        { Point(5, 5), Point(5, 20), true, Point(5, 5), Point(5, 10) },     // second end outside
        { Point(-1, 0), Point(-1, 0), false, Point(), Point() },            // a point outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        Point a = c.a, b = c.b;
        ASSERT_EQ(c.bVisible, clipSegment(a, b, r));
        // Clipped ends are compared only for visible segments; for the others a and b carry no
        // promised value.
        if (c.bVisible) {
            expectNear(c.clippedA, a);
            expectNear(c.clippedB, b);
        }
    }
}

TEST(Geometry, TurnsAndTriangleAreas)
{
    // With y growing downward, east then south, (0,0) to (10,0) to (10,10), is a clockwise turn;
    // the mirrored turn and a straight line are not. triangleArea2 gives twice the area unsigned:
    // 10 · 10 = 100 whichever way it turns, and 0 for points on one line.
    EXPECT_TRUE(isClockwiseTurn(Point(0, 0), Point(10, 0), Point(10, 10)));
    EXPECT_FALSE(isClockwiseTurn(Point(0, 0), Point(10, 0), Point(10, -10)));
    EXPECT_FALSE(isClockwiseTurn(Point(0, 0), Point(10, 0), Point(20, 0))); // straight
    EXPECT_FLOAT_EQ(100.0f, triangleArea2(Point(0, 0), Point(10, 0), Point(10, 10)));
    EXPECT_FLOAT_EQ(100.0f, triangleArea2(Point(0, 0), Point(10, 0), Point(10, -10)));
    EXPECT_FLOAT_EQ(0.0f, triangleArea2(Point(0, 0), Point(10, 0), Point(-5, 0)));
}

TEST(Geometry, ConvexityLooksAtEveryCornerOfTheClosedPolygon)
{
    struct Case {
        const char* pszName;
        Orn::List<Point> lPoints;
        bool bConvex;
    };
    // Dents at the first and last corners show that the corners wrapping round the closed polygon
    // are checked too. Straight corners, repeated points, points on one line and lists of fewer
    // than three points all count as convex, but a straight corner between two opposite turns does
    // not hide them.
    const Case cases[] = {
        { "clockwise square", points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10) }), true },
        { "counter-clockwise square", points({ Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0) }), true },
        { "dent in the middle", points({ Point(0, 0), Point(10, 0), Point(5, 3), Point(10, 10), Point(0, 10) }),
            false },
        { "dent at the first corner", points({ Point(5, 3), Point(10, 10), Point(0, 10), Point(0, 0), Point(10, 0) }),
            false },
        { "dent at the last corner", points({ Point(10, 10), Point(0, 10), Point(0, 0), Point(10, 0), Point(5, 3) }),
            false },
        { "straight corner on an edge", points({ Point(0, 0), Point(5, 0), Point(10, 0), Point(10, 10), Point(0, 10) }),
            true },
        { "opposite turns around a straight one",
            points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(10, 20), Point(20, 20), Point(0, 30) }), false },
        { "repeated corner", points({ Point(0, 0), Point(10, 0), Point(10, 0), Point(10, 10), Point(0, 10) }), true },
        { "all on one line", points({ Point(0, 0), Point(5, 0), Point(10, 0) }), true },
        { "two points", points({ Point(0, 0), Point(5, 5) }), true },
        { "empty", Orn::List<Point>(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.bConvex, isConvex(c.lPoints));
    }
}

TEST(Geometry, OrientationComesFromTheAreaAndCollinearPointsAreRejected)
{
    struct Case {
        const char* pszName;
        Orn::List<Point> lPoints;
        bool bClockwise;
    };
    // In the dent-first cases the first corner turns against the whole polygon, so the orientation
    // must come from its area, not from that corner; straight starts and repeated points do not
    // change the answer.
    const Case cases[] = {
        { "clockwise triangle", points({ Point(0, 0), Point(10, 0), Point(10, 10) }), true },
        { "counter-clockwise triangle", points({ Point(0, 0), Point(0, 10), Point(10, 10) }), false },
        // The first corner turns the other way; the polygon as a whole does
        // not.
        { "clockwise with a dent first",
            points({ Point(0, 0), Point(5, 3), Point(10, 0), Point(10, 10), Point(0, 10) }), true },
        { "counter-clockwise with a dent first",
            points({ Point(0, 10), Point(10, 10), Point(10, 0), Point(5, 3), Point(0, 0) }), false },
        { "straight start", points({ Point(0, 0), Point(5, 0), Point(10, 0), Point(10, 10) }), true },
        { "repeated points", points({ Point(0, 0), Point(0, 0), Point(10, 0), Point(10, 0), Point(10, 10) }), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.bClockwise, isPolygonClockwise(c.lPoints));
    }
    // Fewer than three points fail an assertion; three points on one line, or three equal points,
    // pass it but enclose no area and throw the degenerate-polygon message.
    EXPECT_EQ("Assertion failed : lPoints.size() > 2", thrownMessage([] {
        isPolygonClockwise(points({ Point(0, 0), Point(1, 1) }));
    }));
    EXPECT_EQ("Degenerate polygon passed to isPolygonClockwise()", thrownMessage([] {
        isPolygonClockwise(points({ Point(0, 0), Point(5, 5), Point(10, 10) }));
    }));
    EXPECT_EQ("Degenerate polygon passed to isPolygonClockwise()", thrownMessage([] {
        isPolygonClockwise(points({ Point(3, 3), Point(3, 3), Point(3, 3) }));
    }));
}

TEST(Geometry, PointInPolygonCountsLeftAndTopEdgesIn)
{
    const Orn::List<Point> square = points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10) });
    // An L: the square without its bottom-right quarter.
    const Orn::List<Point> ell =
        points({ Point(0, 0), Point(10, 0), Point(10, 5), Point(5, 5), Point(5, 10), Point(0, 10) });
    struct Case {
        const Orn::List<Point>* pPolygon;
        Point p;
        bool bInside;
    };
    // Left and top edges are inside and right and bottom ones outside, so (0, 5), (5, 0) and the
    // corner (0, 0) are in while (10, 5) and (5, 10) are out. In the L, (5, 7) lies on the inner
    // edge x 5, the right edge of the remaining area, and so is out; (8, 8) is in the cut-away
    // quarter.
    const Case cases[] = {
        { &square, Point(5, 5), true },
        { &square, Point(10, 5), false },
        { &square, Point(0, 5), true },
        { &square, Point(5, 0), true },
        { &square, Point(5, 10), false },
        { &square, Point(0, 0), true },
        { &square, Point(-0.01f, 5), false },
        { &ell, Point(2, 8), true },
        { &ell, Point(8, 8), false },
        { &ell, Point(8, 2), true },
        { &ell, Point(5, 7), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(c.bInside, pointInPolygon(*c.pPolygon, c.p));
    }
    // An empty list encloses no point.
    EXPECT_FALSE(pointInPolygon(Orn::List<Point>(), Point(0, 0)));
    // Points on one line enclose nothing.
    EXPECT_FALSE(pointInPolygon(points({ Point(0, 0), Point(5, 0), Point(10, 0) }), Point(5, 0)));
}

TEST(Geometry, ConvexHullKeepsOnlyTheCorners)
{
    struct Case {
        const char* pszName;
        Orn::List<Point> lPoints;
        Orn::List<Point> lHull;
    };
    // Points inside or on an edge between corners are dropped; collinear input keeps only its two
    // ends, sloped or upright; equal points reduce to one; repeated corners appear once; two
    // points come back as they are.
    const Case cases[] = {
        { "square and centre", points({ Point(0, 0), Point(10, 0), Point(5, 5), Point(10, 10), Point(0, 10) }),
            points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10) }) },
        { "points on the edges",
            points({ Point(0, 0), Point(5, 0), Point(10, 0), Point(10, 5), Point(10, 10), Point(0, 10), Point(0, 5) }),
            points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10) }) },
        { "triangle", points({ Point(0, 0), Point(4, 8), Point(8, 0) }),
            points({ Point(0, 0), Point(4, 8), Point(8, 0) }) },
        { "on one line", points({ Point(0, 0), Point(2, 1), Point(4, 2), Point(6, 3) }),
            points({ Point(0, 0), Point(6, 3) }) },
        { "on one upright line", points({ Point(3, 5), Point(3, 0), Point(3, 9), Point(3, 2) }),
            points({ Point(3, 0), Point(3, 9) }) },
        { "all the same", points({ Point(1, 1), Point(1, 1), Point(1, 1) }), points({ Point(1, 1) }) },
        { "repeated corners", points({ Point(0, 0), Point(0, 0), Point(6, 0), Point(3, 6), Point(6, 0) }),
            points({ Point(0, 0), Point(6, 0), Point(3, 6) }) },
        { "two points", points({ Point(1, 2), Point(3, 4) }), points({ Point(1, 2), Point(3, 4) }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Orn::List<Point> lHull = convexHull(c.lPoints);
        // Start and direction of the hull are not fixed, so lists are compared as sets, with sizes
        // compared separately to catch a corner listed twice.
        EXPECT_EQ(c.lHull.size(), lHull.size());
        EXPECT_EQ(asSet(c.lHull), asSet(lHull));
    }
}

TEST(Geometry, ConvexHullOfScatteredPointsIsConvexAndHoldsThemAll)
{
    // A fixed scatter: a small linear congruential sequence.
    unsigned nState = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32; the bits from 16 up, taken modulo 200 and shifted
        // by 100, give whole coordinates in [-100, 99], so among 300 points repeats and collinear
        // triples are likely.
        nState = nState * 1103515245u + 12345u;
        return static_cast<float>((nState >> 16) % 200) - 100.0f;
    };
    Orn::List<Point> lPoints;
    for (int i = 0; i < 300; ++i)
        lPoints.append(Point(next(), next()));
    Orn::List<Point> lHull = convexHull(lPoints);
    // At least three corners are needed before isConvex and isPolygonClockwise make sense; the
    // latter throws on fewer.
    ASSERT_GE(lHull.size(), 3);
    EXPECT_TRUE(isConvex(lHull));
    // Every point lies inside or on the hull: never right of an edge that
    // runs the hull's way round.
    bool bClockwise = isPolygonClockwise(lHull);
    for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
        for (int i = 0; i < lHull.size(); ++i) {
            const Point& a = lHull[i];
            const Point& b = lHull[(i + 1) % lHull.size()];
            // fCross is the z part of (b - a) × (p - a): zero on the edge's line and signed by the
            // side. A clockwise hull must keep every point on the non-negative side of each edge,
            // a counter-clockwise one on the non-positive side; the modulo closes the ring with
            // the edge from the last corner back to the first.
            float fCross = (b.x - a.x) * (p->m_value.y - a.y) - (b.y - a.y) * (p->m_value.x - a.x);
            ASSERT_TRUE(bClockwise ? fCross >= 0.0f : fCross <= 0.0f)
                << p->m_value.x << "," << p->m_value.y << " outside edge " << i;
        }
    }
}

TEST(Geometry, InsertPointAtPlacesThePointAtTheIndex)
{
    Orn::List<Point> l = points({ Point(1, 1), Point(2, 2) });
    // Traced: [(1,1), (2,2)] becomes [(0,0), (1,1), (2,2)]; index 3, equal to the size, then
    // appends (3,3); (9,9) goes in at 2, giving [(0,0), (1,1), (9,9), (2,2), (3,3)].
    insertPointAt(l, 0, Point(0, 0));
    insertPointAt(l, 3, Point(3, 3));
    insertPointAt(l, 2, Point(9, 9));
    EXPECT_EQ(5, l.size());
    EXPECT_EQ(Point(0, 0), l[0]);
    EXPECT_EQ(Point(9, 9), l[2]);
    EXPECT_EQ(Point(3, 3), l[4]);
    // An index past the end throws the list's range message.
    EXPECT_EQ("List index out of range : 6 (have 5)", thrownMessage([&] { insertPointAt(l, 7, Point(5, 5)); }));
}

TEST(Geometry, SpiralOffsetsWalkRingAfterRing)
{
    int nRing = -1;
    EXPECT_EQ(Point(0, 0), getSpiralOffset(0, &nRing));
    EXPECT_EQ(0, nRing);
    // Ring 1 starts straight above the centre at (0, -1) and runs through its eight cells in the
    // order listed; ring 2 starts at (1, -2), one step right of straight above.
    const Point ring1[] = { Point(0, -1), Point(-1, -1), Point(-1, 0), Point(-1, 1), Point(0, 1), Point(1, 1),
        Point(1, 0), Point(1, -1) };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ring1[i], getSpiralOffset(i + 1, &nRing)) << i + 1;
        EXPECT_EQ(1, nRing);
    }
    EXPECT_EQ(Point(1, -2), getSpiralOffset(9, &nRing));
    EXPECT_EQ(2, nRing);
    // nRing is optional; a null pointer gives the same offset.
    EXPECT_EQ(Point(1, -2), getSpiralOffset(9, nullptr));
    // Each cell of the square of rings 0..12 exactly once, on its ring.
    std::set<std::pair<int, int>> seen;
    // Rings 0 to 12 fill a 25 x 25 square of 625 cells; each offset's ring must equal the larger
    // of |x| and |y|, and 625 distinct cells show that none repeats.
    for (int i = 0; i < 25 * 25; ++i) {
        Point p = getSpiralOffset(i, &nRing);
        ASSERT_EQ(nRing, static_cast<int>(std::max(std::fabs(p.x), std::fabs(p.y)))) << i;
        seen.insert({ static_cast<int>(p.x), static_cast<int>(p.y) });
    }
    EXPECT_EQ(25u * 25u, seen.size());
    // Negative indices fail an assertion.
    EXPECT_EQ("Assertion failed : nIdx >= 0", thrownMessage([] { getSpiralOffset(-1, nullptr); }));
}

} // namespace
