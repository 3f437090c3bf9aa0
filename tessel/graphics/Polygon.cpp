// Preparing a polygon's edges and normals, classifying points against them
// and sweeping a circle along a move until it touches.
#include "tessel/graphics/Polygon.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Halving a move this often brings any finite length below the 0.01 at
// which splitting stops; the limit only guards against rounding surprises.
const int kMaxSweepDepth = 200;

} // namespace

Polygon::Polygon()
    : m_bPrepared(false),
      m_nEdges(0),
      m_pEdges(nullptr),
      m_pEdgeLengthsSq(nullptr),
      m_pNormals(nullptr),
      m_pNormalOffsets(nullptr),
      m_bConvex(false)
{
}

Polygon::Polygon(const Orn::List<Point>& lPoints) : Polygon() { setPoints(lPoints); }

Polygon::~Polygon() { freeArrays(); }

void Polygon::freeArrays()
{
    delete[] m_pEdges;
    delete[] m_pEdgeLengthsSq;
    delete[] m_pNormals;
    delete[] m_pNormalOffsets;
    m_pEdges = nullptr;
    m_pEdgeLengthsSq = nullptr;
    m_pNormals = nullptr;
    m_pNormalOffsets = nullptr;
    m_nEdges = 0;
}

void Polygon::setPoints(const Orn::List<Point>& lPoints)
{
    ORN_TRACE();
    m_lPoints = lPoints;
    m_bPrepared = false;
    prepare();
}

void Polygon::prepare()
{
    ORN_TRACE();
    if (m_bPrepared)
        return;
    freeArrays();
    // Throws for too few points or points on one line; the polygon then
    // stays unprepared and every query fails the same way.
    if (!isPolygonClockwise(m_lPoints)) {
        Orn::List<Point> lReversed;
        for (Orn::ListNode<Point>* p = m_lPoints.getHead(); p; p = p->m_pNext)
            lReversed.prepend(p->m_value);
        m_lPoints = lReversed;
    }
    m_bConvex = ::isConvex(m_lPoints);
    int n = m_lPoints.size();
    m_lPoints.append(m_lPoints.getFirst());
    m_pEdges = new Point[n];
    m_pEdgeLengthsSq = new float[n];
    m_pNormals = new Point[n];
    m_pNormalOffsets = new float[n];
    m_nEdges = n;
    Orn::ListNode<Point>* pNode = m_lPoints.getHead();
    for (int i = 0; i < n; ++i, pNode = pNode->m_pNext) {
        const Point& p = pNode->m_value;
        Point e = pNode->m_pNext->m_value - p;
        m_pEdges[i] = e;
        m_pEdgeLengthsSq[i] = e.dot(e);
        // Outwards for a clockwise polygon on the screen.
        Point normal(e.y, -e.x);
        normal.normalize();
        m_pNormals[i] = normal;
        m_pNormalOffsets[i] = p.dot(normal);
    }
    m_bPrepared = true;
}

const Orn::List<Point>& Polygon::getPoints()
{
    prepare();
    return m_lPoints;
}

bool Polygon::isConvex()
{
    prepare();
    return m_bConvex;
}

int Polygon::getEdgeCount()
{
    prepare();
    return m_nEdges;
}

void Polygon::checkEdge(int nEdge)
{
    prepare();
    ORN_ASSERT(nEdge >= 0 && nEdge < m_nEdges);
}

Point Polygon::getEdge(int nEdge)
{
    checkEdge(nEdge);
    return m_pEdges[nEdge];
}

Point Polygon::getNormal(int nEdge)
{
    checkEdge(nEdge);
    return m_pNormals[nEdge];
}

float Polygon::getNormalOffset(int nEdge)
{
    checkEdge(nEdge);
    return m_pNormalOffsets[nEdge];
}

int Polygon::classifyPoint(int nEdge, const Point& p)
{
    ORN_TRACE();
    checkEdge(nEdge);
    Point v = p - m_lPoints[nEdge];
    if (m_pNormals[nEdge].dot(v) < 0.0f)
        return INSIDE_EDGE;
    float fAlong = v.dot(m_pEdges[nEdge]);
    if (fAlong < 0.0f)
        return BEFORE_EDGE;
    if (fAlong > m_pEdgeLengthsSq[nEdge])
        return PAST_EDGE;
    return BESIDE_EDGE;
}

int Polygon::findRegion(const Point& p)
{
    ORN_TRACE();
    prepare();
    int nPrev = INSIDE_EDGE;
    for (int i = 0; i < m_nEdges; ++i) {
        int c = classifyPoint(i, p);
        if (c == BESIDE_EDGE)
            return 2 * i + 1;
        if ((c != PAST_EDGE && nPrev == PAST_EDGE) || (c == BEFORE_EDGE && nPrev == INSIDE_EDGE && i > 0))
            return 2 * i;
        nPrev = c;
    }
    int c = classifyPoint(0, p);
    if ((c != PAST_EDGE && nPrev == PAST_EDGE) || (c == BEFORE_EDGE && nPrev == INSIDE_EDGE))
        return 0;
    return -1;
}

float Polygon::sweepCircle(const Point& from, const Point& to, float fRadius, Point* pNormal)
{
    ORN_TRACE();
    prepare();
    // A move to or from nowhere cannot be followed; it meets nothing.
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return 1.0f;
    return sweep(from, to, fRadius, pNormal, 0);
}

float Polygon::sweep(const Point& from, const Point& to, float fRadius, Point* pNormal, int nDepth)
{
    ORN_TRACE();
    if (nDepth > kMaxSweepDepth)
        return 1.0f;
    int nRegion = findRegion(from);
    if (nRegion == -1)
        return 0.0f;
    Point move = to - from;
    if (findRegion(to) == nRegion) {
        if (nRegion % 2 == 0) {
            const Point& corner = m_lPoints[nRegion / 2];
            float fRadiusSq = fRadius * fRadius;
            float t1 = 0.0f, t2 = 0.0f;
            if (from == to) {
                // No move: touching already, or never.
                if ((from - corner).lengthSquared() >= fRadiusSq)
                    return 1.0f;
                t1 = 0.0f;
            } else if (!intersectLineCircle(from, to, corner, fRadius, &t1, &t2) || t1 > 1.0f) {
                return 1.0f;
            } else if (t1 < 0.0f) {
                if ((to - corner).lengthSquared() >= fRadiusSq)
                    return 1.0f;
                // Overlapping the corner at the start and still at the end:
                // no part of the move is free.
                t1 = 0.0f;
            }
            if (pNormal) {
                Point normal = from + move * t1 - corner;
                normal.normalize();
                *pNormal = normal;
            }
            return t1;
        }
        int k = nRegion / 2;
        float fFrom = from.dot(m_pNormals[k]) - m_pNormalOffsets[k] - fRadius;
        float fTo = to.dot(m_pNormals[k]) - m_pNormalOffsets[k] - fRadius;
        if (fFrom > 0.0f && fTo > 0.0f)
            return 1.0f;
        if ((fFrom <= 0.0f && fTo <= 0.0f) || fFrom <= fTo)
            return 0.0f;
        if (pNormal)
            *pNormal = m_pNormals[k];
        // Stops the circle 0.01 short of the edge (never behind its start).
        return std::max(0.0f, (fFrom - 0.01f) / (fFrom - fTo));
    }
    // The move crosses regions: the first half that touches decides.
    if (move.length() < 0.01f)
        return 1.0f;
    Point middle = (from + to) * 0.5f;
    float t = sweep(from, middle, fRadius, pNormal, nDepth + 1);
    if (t < 1.0f)
        return t * 0.5f;
    t = sweep(middle, to, fRadius, pNormal, nDepth + 1);
    if (t < 1.0f)
        return 0.5f + t * 0.5f;
    return 1.0f;
}
