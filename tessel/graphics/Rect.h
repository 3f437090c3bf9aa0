// The engine's integer rectangle: screen areas, image bounds, clip and hit
// rectangles. Half-open: right and bottom are outside.
#pragma once

#include "orn2/String.h"
#include "tessel/core/events/Point.h"

// Held top, left, bottom, right; every setter takes left, top, right, bottom.
// Nothing forces left <= right or top <= bottom; only normalising setters
// order the edges.
class Rect {
public:
    Rect() : m_nTop(0), m_nLeft(0), m_nBottom(0), m_nRight(0) {}
    Rect(int nLeft, int nTop, int nRight, int nBottom, bool bNormalise = false)
    {
        set(nLeft, nTop, nRight, nBottom, bNormalise);
    }

    Rect& set(int nLeft, int nTop, int nRight, int nBottom, bool bNormalise);
    // Coordinates truncate toward zero before they are stored or ordered.
    Rect& set(const Point& topLeft, const Point& bottomRight, bool bNormalise);

    int getLeft() const { return m_nLeft; }
    int getTop() const { return m_nTop; }
    int getRight() const { return m_nRight; }
    int getBottom() const { return m_nBottom; }
    int getWidth() const { return m_nRight - m_nLeft; }
    int getHeight() const { return m_nBottom - m_nTop; }
    // Integer halves, truncated toward zero.
    int getCenterX() const { return (m_nLeft + m_nRight) / 2; }
    int getCenterY() const { return (m_nTop + m_nBottom) / 2; }
    // The integer centre as floats: an odd width centres on a whole pixel.
    Point getCenter() const { return Point(static_cast<float>(getCenterX()), static_cast<float>(getCenterY())); }
    Point getTopLeft() const { return Point(static_cast<float>(m_nLeft), static_cast<float>(m_nTop)); }
    Point getBottomRight() const { return Point(static_cast<float>(m_nRight), static_cast<float>(m_nBottom)); }
    Point getSize() const { return Point(static_cast<float>(getWidth()), static_cast<float>(getHeight())); }
    // "(left, top - right, bottom)".
    Orn::String toString() const;

    // Width or height exactly 0; an inverted rectangle is not empty.
    bool isEmpty() const { return m_nTop == m_nBottom || m_nRight == m_nLeft; }
    bool contains(int x, int y) const { return m_nLeft <= x && x < m_nRight && m_nTop <= y && y < m_nBottom; }
    bool contains(const Point& p) const;
    // Strict overlap: rectangles that only share an edge do not intersect.
    bool intersects(const Rect& o) const
    {
        return o.m_nLeft < m_nRight && m_nLeft < o.m_nRight && o.m_nTop < m_nBottom && m_nTop < o.m_nBottom;
    }
    bool operator==(const Rect& o) const
    {
        return m_nTop == o.m_nTop && m_nLeft == o.m_nLeft && m_nBottom == o.m_nBottom && m_nRight == o.m_nRight;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    // The overlap, or (0, 0, 0, 0) when the rectangles do not intersect.
    Rect intersect(const Rect& o) const;
    // The smallest rectangle holding both; an empty operand is neutral.
    Rect getUnion(const Rect& o) const;
    // Grows this rectangle in place to hold o. No empty-operand rule: an
    // empty o still pulls the edges out to its position.
    void unite(const Rect& o);
    // Moves each edge into b's span (lower bound first, then upper).
    void clampTo(const Rect& b);
    Rect& translate(int dx, int dy);

private:
    int m_nTop;
    int m_nLeft;
    int m_nBottom;
    int m_nRight;
};
