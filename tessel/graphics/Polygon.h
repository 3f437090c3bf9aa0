// A closed polygon prepared for collision queries against a moving circle:
// clockwise corners, edge vectors, outward normals and edge lines.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/Point.h"

// Preparing (on the first query after the points are set) orders the
// corners clockwise on the screen and closes the list by repeating the
// first corner at its end; the queries read that list. Region queries and
// sweeps assume a convex polygon. Fewer than three points, or points on one
// line, fail at preparation with isPolygonClockwise's errors.
class Polygon {
public:
    // Regions of classifyPoint.
    enum { BEFORE_EDGE = 0, BESIDE_EDGE = 1, PAST_EDGE = 2, INSIDE_EDGE = 3 };

    Polygon();
    explicit Polygon(const Orn::List<Point>& lPoints);
    virtual ~Polygon();
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;

    // Copies the points and prepares them at once.
    void setPoints(const Orn::List<Point>& lPoints);
    // The corners as prepared (clockwise, closed), after preparing.
    const Orn::List<Point>& getPoints();
    bool isConvex();
    int getEdgeCount();
    Point getEdge(int nEdge);
    // Outward unit normal of the edge; its line is {x : x . normal = offset}.
    Point getNormal(int nEdge);
    float getNormalOffset(int nEdge);

    // Where p lies against one edge: INSIDE_EDGE on the inner side of its
    // line, else BEFORE_EDGE (before its start corner), PAST_EDGE (past its
    // end corner) or BESIDE_EDGE (outside, beside the edge).
    int classifyPoint(int nEdge, const Point& p);
    // The feature nearest to an outside point: 2i + 1 for edge i, 2i for
    // corner i; -1 inside.
    int findRegion(const Point& p);
    // The fraction 0..1 of the move from -> to that a circle of that radius
    // can make before it touches the polygon: 1 when it never does (also
    // for a move with an infinite or NaN coordinate), 0 when its centre
    // starts inside or it already overlaps the edge or corner it faces. On
    // contact the contact normal goes to *pNormal when given.
    float sweepCircle(const Point& from, const Point& to, float fRadius, Point* pNormal);

private:
    void prepare();
    void freeArrays();
    void checkEdge(int nEdge);
    float sweep(const Point& from, const Point& to, float fRadius, Point* pNormal, int nDepth);

    Orn::List<Point> m_lPoints;
    bool m_bPrepared;
    int m_nEdges;
    Point* m_pEdges;
    float* m_pEdgeLengthsSq;
    Point* m_pNormals;
    float* m_pNormalOffsets;
    bool m_bConvex;
};
