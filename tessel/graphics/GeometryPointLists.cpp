// Point lists as polygons: convexity, orientation, containment, the convex
// hull (QuickHull) and positional insertion.
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Geometry.h"

#include <cmath>

namespace {

// The z of the cross product u x v, in double so that the sign of a nearly
// straight turn is not lost to rounding.
double cross(const Point& u, const Point& v) { return static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x; }

// The polygon's edges p(i+1) - p(i), the closing one included, without the
// zero-length ones that repeated points make. Returns the count; the caller
// deletes the array.
int closedEdges(const Orn::List<Point>& lPoints, Point** ppEdges)
{
    int n = lPoints.size();
    Point* pEdges = new Point[n > 0 ? n : 1];
    int nEdges = 0;
    for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
        const Point& next = p->m_pNext ? p->m_pNext->m_value : lPoints.getHead()->m_value;
        Point e = next - p->m_value;
        if (e.x != 0.0f || e.y != 0.0f)
            pEdges[nEdges++] = e;
    }
    *ppEdges = pEdges;
    return nEdges;
}

// Twice the signed area (shoelace); positive when clockwise on the screen.
double signedArea2(const Orn::List<Point>& lPoints)
{
    double fSum = 0.0;
    for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
        const Point& next = p->m_pNext ? p->m_pNext->m_value : lPoints.getHead()->m_value;
        fSum += cross(p->m_value, next);
    }
    return fSum;
}

} // namespace

bool isConvex(const Orn::List<Point>& lPoints)
{
    ORN_TRACE();
    if (lPoints.size() < 3)
        return true;
    Point* pEdges = nullptr;
    int nEdges = closedEdges(lPoints, &pEdges);
    // Every corner, the closing ones too, must turn the same way as every
    // other corner that turns at all.
    int nSense = 0;
    bool bConvex = true;
    for (int i = 0; i < nEdges && bConvex; ++i) {
        double fTurn = cross(pEdges[i], pEdges[(i + 1) % nEdges]);
        int nTurn = fTurn > 0.0 ? 1 : (fTurn < 0.0 ? -1 : 0);
        if (nTurn == 0)
            continue;
        if (nSense != 0 && nTurn != nSense)
            bConvex = false;
        nSense = nTurn;
    }
    delete[] pEdges;
    return bConvex;
}

bool isPolygonClockwise(const Orn::List<Point>& lPoints)
{
    ORN_TRACE();
    ORN_ASSERT(lPoints.size() > 2);
    Point* pEdges = nullptr;
    int nEdges = closedEdges(lPoints, &pEdges);
    // The first corner whose turn is not straight (sine of at least 0.001)
    // decides when the area cannot, which only a figure that crosses itself
    // with equal parts on both sides makes happen.
    int nFirstTurn = 0;
    for (int i = 0; i < nEdges && nFirstTurn == 0; ++i) {
        const Point& e1 = pEdges[i];
        const Point& e2 = pEdges[(i + 1) % nEdges];
        double fSine = cross(e1, e2) / (static_cast<double>(e1.length()) * e2.length());
        if (std::fabs(fSine) >= 0.001)
            nFirstTurn = fSine > 0.0 ? 1 : -1;
    }
    delete[] pEdges;
    if (nFirstTurn == 0)
        ORN_THROW(Orn::FatalErrorException, "Degenerate polygon passed to isPolygonClockwise()");
    double fArea = signedArea2(lPoints);
    if (fArea != 0.0)
        return fArea > 0.0;
    return nFirstTurn > 0;
}

bool pointInPolygon(const Orn::List<Point>& lPoints, const Point& p)
{
    ORN_TRACE();
    bool bInside = false;
    for (Orn::ListNode<Point>* pNode = lPoints.getHead(); pNode; pNode = pNode->m_pNext) {
        const Point& a = pNode->m_value;
        const Point& b = pNode->m_pNext ? pNode->m_pNext->m_value : lPoints.getHead()->m_value;
        bool bCrosses = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
        if (bCrosses && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            bInside = !bInside;
    }
    return bInside;
}

void insertPointAt(Orn::List<Point>& lPoints, int nIndex, const Point& p)
{
    ORN_TRACE();
    lPoints.insertAt(nIndex, p);
}

void extendHull(const Point& a, const Point& b, const Orn::List<Point>& lSet, Orn::List<Point>& lHull)
{
    ORN_TRACE();
    // The point farthest from the edge (the first of equals) is on the hull.
    // Points on the edge's line lie on the edge itself (the hull's ends are
    // extreme), so a set without a farther point adds nothing.
    const Point* pFar = nullptr;
    float fFar = 0.0f;
    for (Orn::ListNode<Point>* p = lSet.getHead(); p; p = p->m_pNext) {
        float fArea = triangleArea2(a, b, p->m_value);
        if (fArea > fFar) {
            fFar = fArea;
            pFar = &p->m_value;
        }
    }
    if (!pFar)
        return;
    const Point c = *pFar;
    insertPointAt(lHull, lHull.indexOf(b), c);
    Orn::List<Point> lOutsideAC, lOutsideCB;
    for (Orn::ListNode<Point>* p = lSet.getHead(); p; p = p->m_pNext) {
        const Point& q = p->m_value;
        if ((q.y - a.y) * (c.x - a.x) - (q.x - a.x) * (c.y - a.y) > 0.0f)
            lOutsideAC.append(q);
        else if ((b.x - c.x) * (q.y - c.y) - (b.y - c.y) * (q.x - c.x) > 0.0f)
            lOutsideCB.append(q);
    }
    extendHull(a, c, lOutsideAC, lHull);
    extendHull(c, b, lOutsideCB, lHull);
}

Orn::List<Point> convexHull(const Orn::List<Point>& lPoints)
{
    ORN_TRACE();
    if (lPoints.size() <= 2)
        return lPoints;
    // The hull's first two points: the leftmost and the rightmost (the first
    // of equals), or, when every point has the same x, the top and bottom.
    Orn::ListNode<Point>* pA = lPoints.getHead();
    Orn::ListNode<Point>* pB = lPoints.getHead();
    for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
        if (p->m_value.x < pA->m_value.x)
            pA = p;
        if (p->m_value.x > pB->m_value.x)
            pB = p;
    }
    if (pA->m_value.x == pB->m_value.x) {
        for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
            if (p->m_value.y < pA->m_value.y)
                pA = p;
            if (p->m_value.y > pB->m_value.y)
                pB = p;
        }
    }
    const Point a = pA->m_value;
    const Point b = pB->m_value;
    Orn::List<Point> lHull;
    lHull.append(a);
    if (a == b)
        return lHull;
    lHull.append(b);
    Orn::List<Point> lFirst, lSecond;
    for (Orn::ListNode<Point>* p = lPoints.getHead(); p; p = p->m_pNext) {
        if (p == pA || p == pB)
            continue;
        const Point& q = p->m_value;
        if ((q.y - a.y) * (b.x - a.x) - (b.y - a.y) * (q.x - a.x) > 0.0f)
            lFirst.append(q);
        else
            lSecond.append(q);
    }
    extendHull(a, b, lFirst, lHull);
    extendHull(b, a, lSecond, lHull);
    return lHull;
}
