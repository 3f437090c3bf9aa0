// Polygons: clockwise preparation, edge normals, point regions and circles
// swept against the polygon, with the inputs that cannot make a polygon.
#include "GraphicsTestSupport.h"
#include "ThrownMessage.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// The clockwise square (0,0) - (10,10).
Orn::List<Point> square() { return points({ Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10) }); }

TEST(Polygon, PreparingOrdersTheCornersClockwiseAndClosesTheList)
{
    // These corners run the other way round, so the stored list is their reverse, starting at (10,
    // 0) and closed by repeating that point as a fifth entry.
    Polygon polygon(points({ Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0) }));
    const Orn::List<Point>& lStored = polygon.getPoints();
    ASSERT_EQ(5, lStored.size());
    const Point expected[] = { Point(10, 0), Point(10, 10), Point(0, 10), Point(0, 0), Point(10, 0) };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], lStored[i]) << i;
    EXPECT_TRUE(polygon.isConvex());
    EXPECT_EQ(4, polygon.getEdgeCount());

    // square() is already clockwise, so its order is kept and the first stored point stays (0, 0).
    Polygon clockwise(square());
    EXPECT_EQ(Point(0, 0), clockwise.getPoints()[0]);
    // Edge 0 is the vector from (0, 0) to (10, 0), and its outward normal points to negative y.
    // The offset is the normal dotted with a point on the edge: 0 for the top edge, and (1,
    // 0)·(10, 0) = 10 for the right one.
    EXPECT_EQ(Point(10, 0), clockwise.getEdge(0));
    EXPECT_EQ(Point(0, -1), clockwise.getNormal(0));
    EXPECT_EQ(0.0f, clockwise.getNormalOffset(0));
    EXPECT_EQ(Point(1, 0), clockwise.getNormal(1));
    EXPECT_EQ(10.0f, clockwise.getNormalOffset(1));
    // Four edges allow the indices 0..3 only.
    EXPECT_EQ("Assertion failed : nEdge >= 0 && nEdge < m_nEdges", thrownMessage([&] { clockwise.getNormal(4); }));

    // The corner (5, 3) dents the top edge inwards.
    Polygon dented(points({ Point(0, 0), Point(10, 0), Point(5, 3), Point(10, 10), Point(0, 10) }));
    EXPECT_FALSE(dented.isConvex());

    // A new list starts over.
    clockwise.setPoints(points({ Point(0, 0), Point(4, 0), Point(0, 4) }));
    EXPECT_EQ(3, clockwise.getEdgeCount());
}

TEST(Polygon, TooFewOrCollinearPointsMakeNoPolygon)
{
    EXPECT_EQ("Assertion failed : lPoints.size() > 2", thrownMessage([] {
        // Two points cannot enclose an area.
        Polygon p(points({ Point(0, 0), Point(1, 0) }));
    }));
    EXPECT_EQ("Degenerate polygon passed to isPolygonClockwise()", thrownMessage([] {
        // Four points on one line have no winding, so the clockwise test rejects them.
        Polygon p(points({ Point(0, 0), Point(1, 1), Point(2, 2), Point(3, 3) }));
    }));
    // An unprepared polygon fails every query the same way.
    Polygon empty;
    EXPECT_EQ("Assertion failed : lPoints.size() > 2", thrownMessage([&] { empty.findRegion(Point(0, 0)); }));
    EXPECT_EQ("Assertion failed : lPoints.size() > 2", thrownMessage([&] { empty.isConvex(); }));
}

TEST(Polygon, PointsAreClassifiedAgainstEdgesAndRegions)
{
    Polygon polygon(square());
    struct EdgeCase {
        int nEdge;
        Point p;
        int nClass;
    };
    // Edge 0 runs along y = 0 from (0, 0) to (10, 0). Points on its outer side are beside it,
    // points off its start or end are before or past it, and points on its inner side are inside.
    // Edge 2 runs from (10, 10) to (0, 10), so x 13 lies before its start.
    const EdgeCase edgeCases[] = {
        { 0, Point(5, -3), Polygon::BESIDE_EDGE },
        { 0, Point(-3, -3), Polygon::BEFORE_EDGE },
        { 0, Point(13, -3), Polygon::PAST_EDGE },
        { 0, Point(5, 5), Polygon::INSIDE_EDGE },
        { 0, Point(5, 0), Polygon::BESIDE_EDGE }, // on the line: not inside
        { 2, Point(5, 13), Polygon::BESIDE_EDGE },
        { 2, Point(13, 13), Polygon::BEFORE_EDGE },
    };
    for (const EdgeCase& c : edgeCases)
        EXPECT_EQ(c.nClass, polygon.classifyPoint(c.nEdge, c.p)) << c.nEdge << ": " << c.p.x << "," << c.p.y;

    struct RegionCase {
        Point p;
        int nRegion;
    };
    // Regions count round the square from corner 0. Region 2k is the area off corner k, region 2k
    // + 1 is the area beside edge k, and -1 means inside. A point exactly on corner 0 falls in
    // edge 0's region.
    const RegionCase regionCases[] = {
        { Point(5, -3), 1 },
        { Point(-3, -3), 0 },
        { Point(5, 5), -1 },
        { Point(13, -3), 2 },
        { Point(13, 5), 3 },
        { Point(13, 13), 4 },
        { Point(5, 13), 5 },
        { Point(-3, 13), 6 },
        { Point(-3, 5), 7 },
        { Point(0, 0), 1 },
    };
    for (const RegionCase& c : regionCases)
        EXPECT_EQ(c.nRegion, polygon.findRegion(c.p)) << c.p.x << "," << c.p.y;
}

TEST(Polygon, CirclesSweptAgainstThePolygonStopBeforeTouching)
{
    Polygon polygon(square());
    struct Case {
        const char* pszName;
        Point from, to;
        float fRadius;
        float fExpected;
        Point normal;
    };
    // The unit diagonal, 1 / sqrt 2, used for the corner normal (-kDiag, -kDiag).
    const float kDiag = 0.70710677f;
    // Expected values are fractions of the move, and a table normal of (9, 9) means the normal is
    // not checked. In "onto the edge", the radius-2 circle touches y = 0 when its centre is at y =
    // -2, which is 8 into the 9-long move, and it stops 0.01 short of that.
    const Case cases[] = {
        // Ends beside another edge: split at (5, 0); the first half reaches
        // the top edge at (8 - 0.01) / 10 of its length.
        { "across", Point(5, -10), Point(5, 10), 2, 0.3995f, Point(0, -1) },
        { "short of the edge", Point(5, -10), Point(5, -5), 2, 1.0f, Point(9, 9) },
        { "onto the edge", Point(5, -10), Point(5, -1), 2, (8 - 0.01f) / 9, Point(0, -1) },
        { "starting inside", Point(5, 5), Point(50, 5), 2, 0.0f, Point(9, 9) },
        { "along the edge", Point(-5, -5), Point(15, -5), 2, 1.0f, Point(9, 9) },
        // Straight at corner 0 from its own region: touches at distance 2.
        { "at the corner", Point(-10, -10), Point(-1, -1), 2, (std::sqrt(200.0f) - 2) / std::sqrt(162.0f),
            Point(-kDiag, -kDiag) },
        { "past the corner", Point(-10, -3), Point(-3, -10), 1, 1.0f, Point(9, 9) },
        { "standing clear of the corner", Point(-3, -3), Point(-3, -3), 2, 1.0f, Point(9, 9) },
        { "standing on the corner", Point(-1, -1), Point(-1, -1), 2, 0.0f, Point(-kDiag, -kDiag) },
        { "overlapping the corner all along", Point(-1, -1.2f), Point(-1.2f, -1), 2, 0.0f, Point(9, 9) },
        { "moving away from the edge", Point(5, -1), Point(5, -8), 2, 0.0f, Point(9, 9) },
    };
    // "past the corner" passes 13 / sqrt 2, about 9.2, from corner 0, well beyond its radius of 1.
    // "standing clear" rests sqrt 18, about 4.2, away, beyond 2. Both therefore run their full
    // length, while "standing on the corner" is only sqrt 2 away and already overlaps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Seeded with the same (9, 9) the table uses for cases whose normal is left unchecked.
        Point normal(9, 9);
        EXPECT_NEAR(c.fExpected, polygon.sweepCircle(c.from, c.to, c.fRadius, &normal), 1e-4f);
        if (c.normal != Point(9, 9)) {
            EXPECT_NEAR(c.normal.x, normal.x, 1e-4f);
            EXPECT_NEAR(c.normal.y, normal.y, 1e-4f);
        }
        // The normal is optional.
        EXPECT_NEAR(c.fExpected, polygon.sweepCircle(c.from, c.to, c.fRadius, nullptr), 1e-4f);
    }
    // Moves to or from nowhere end without hanging.
    const float fInf = std::numeric_limits<float>::infinity();
    // These calls only need to return; their results are not checked.
    polygon.sweepCircle(Point(fInf, 0), Point(20, 5), 1, nullptr);
    polygon.sweepCircle(Point(-30, 5), Point(-fInf, fInf), 1, nullptr);
    polygon.sweepCircle(Point(std::nanf(""), 0), Point(20, 5), 1, nullptr);
}

} // namespace
