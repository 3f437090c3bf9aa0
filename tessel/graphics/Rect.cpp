// Rect's setters, text form and combinations.
#include "tessel/graphics/Rect.h"

#include "orn2/CallTrace.h"

namespace {
// Small integer helpers for the normalising paths of set, intersect, getUnion and unite.
inline int minOf(int a, int b) { return a < b ? a : b; }
inline int maxOf(int a, int b) { return a > b ? a : b; }
} // namespace

// With bNormalise each pair is ordered, so set(10, 5, 2, 8, true) stores left 2, top 5, right 10,
// bottom 8; without it the same call stores an inverted rectangle exactly as given.
Rect& Rect::set(int nLeft, int nTop, int nRight, int nBottom, bool bNormalise)
{
    ORN_TRACE();
    if (bNormalise) {
        m_nLeft = minOf(nLeft, nRight);
        m_nRight = maxOf(nLeft, nRight);
        m_nTop = minOf(nTop, nBottom);
        m_nBottom = maxOf(nTop, nBottom);
    } else {
        m_nLeft = nLeft;
        m_nTop = nTop;
        m_nRight = nRight;
        m_nBottom = nBottom;
    }
    return *this;
}

Rect& Rect::set(const Point& topLeft, const Point& bottomRight, bool bNormalise)
{
    ORN_TRACE();
    return set(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(bottomRight.x),
        static_cast<int>(bottomRight.y), bNormalise);
}

Orn::String Rect::toString() const
{
    ORN_TRACE();
    return Orn::String::format("(%d, %d - %d, %d)", m_nLeft, m_nTop, m_nRight, m_nBottom);
}

bool Rect::contains(const Point& p) const
{
    ORN_TRACE();
    // Compares in float rather than truncating p, so the half-open rule holds for fractions: with
    // right 10, x = 9.9 is inside and x = 10.0 is not.
    return static_cast<float>(m_nLeft) <= p.x && p.x < static_cast<float>(m_nRight) && static_cast<float>(m_nTop) <= p.y
        && p.y < static_cast<float>(m_nBottom);
}

Rect Rect::intersect(const Rect& o) const
{
    ORN_TRACE();
    Rect r;
    // The strict overlap test guards the min/max below; for (0, 0, 10, 10) and (5, 5, 20, 20) the
    // result is (5, 5, 10, 10), while a pair that only shares an edge keeps the default zero
    // rectangle.
    if (intersects(o)) {
        r.set(maxOf(m_nLeft, o.m_nLeft), maxOf(m_nTop, o.m_nTop), minOf(m_nRight, o.m_nRight),
            minOf(m_nBottom, o.m_nBottom), true);
    }
    return r;
}

Rect Rect::getUnion(const Rect& o) const
{
    ORN_TRACE();
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    Rect r;
    r.set(minOf(m_nLeft, o.m_nLeft), minOf(m_nTop, o.m_nTop), maxOf(m_nRight, o.m_nRight),
        maxOf(m_nBottom, o.m_nBottom), true);
    return r;
}

void Rect::unite(const Rect& o)
{
    ORN_TRACE();
    m_nLeft = minOf(m_nLeft, o.m_nLeft);
    m_nTop = minOf(m_nTop, o.m_nTop);
    m_nRight = maxOf(m_nRight, o.m_nRight);
    m_nBottom = maxOf(m_nBottom, o.m_nBottom);
}

void Rect::clampTo(const Rect& b)
{
    ORN_TRACE();
    // Pointers let one loop clamp both edges of an axis. A rectangle lying wholly outside b
    // collapses: with b spanning x 0..100, left 150 and right 200 both become 100, giving width 0.
    int* apnX[2] = { &m_nLeft, &m_nRight };
    for (int* pn : apnX) {
        if (*pn < b.m_nLeft)
            *pn = b.m_nLeft;
        if (*pn > b.m_nRight)
            *pn = b.m_nRight;
    }
    int* apnY[2] = { &m_nTop, &m_nBottom };
    for (int* pn : apnY) {
        if (*pn < b.m_nTop)
            *pn = b.m_nTop;
        if (*pn > b.m_nBottom)
            *pn = b.m_nBottom;
    }
}

Rect& Rect::translate(int dx, int dy)
{
    ORN_TRACE();
    m_nLeft += dx;
    m_nRight += dx;
    m_nTop += dy;
    m_nBottom += dy;
    return *this;
}
