// The engine's geometry library: angles, rotations, rotated rectangles and
// their overlap test, segments against circles and rectangles, turns, point
// lists (convexity, orientation, containment, hulls) and spiral offsets.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

// All coordinates are floats in screen orientation (y grows downwards);
// angles are degrees, positive clockwise on the screen. Pure functions.

// --- Angles ---

float degToRad(float fDegrees);
float radToDeg(float fRadians);
// The same angle in [0, 360); an infinite or NaN angle comes back unchanged.
float normalizeAngle(float fDegrees);
// from + t * d, with d = to - from brought into [-180, 180] by steps of 360:
// the shorter way round. The result is not normalised.
float lerpAngle(float fFrom, float fTo, float fT);
// The direction of v in (-180, 180]; 90 points down the screen.
float getVectorAngle(const Point& v);

// --- Points and vectors ---

// p turned about the origin: x' = x cos a - y sin a, y' = x sin a + y cos a.
// An angle of exactly 0 returns p untouched (no rounding at all).
Point rotatePoint(const Point& p, float fDegrees);
// v mirrored at a line with that normal (any length; a zero normal leaves
// v as it is).
Point reflect(const Point& v, const Point& normal);

// --- Rotated rectangles ---

// Width and height of the axis-aligned box enclosing a rectangle of that
// size turned by the angle; an angle of exactly 0 (after normalising) gives
// the size back untouched.
Point getRotatedSize(const Point& size, float fDegrees);
// The axis-aligned box enclosing the rectangle (topLeft, bottomRight) turned
// about the origin. Throws AssertFailException when the result would be
// inverted, which only a rectangle given with swapped corners can cause.
void getRotatedBounds(const Point& topLeft, const Point& bottomRight, float fDegrees, Point& outTopLeft,
    Point& outBottomRight);
// Whether two rectangles, each given by its centre, full size and rotation,
// overlap; touching edges count. A circle test rejects far pairs cheaply,
// then the four box axes are tried as separating axes.
bool boxesOverlap(const Point& centreA, const Point& sizeA, float fDegreesA, const Point& centreB, const Point& sizeB,
    float fDegreesB);
// Half of that test, in the own box's frame: d is the other centre minus the
// own one, hOther and hOwn the half sizes. False when an own axis separates.
bool boxOverlapsInFrame(const Point& d, const Point& hOther, const Point& hOwn, float fDegreesOwn, float fDegreesOther);

// --- Segments and circles ---

// Where the line through a and b meets the circle, as line parameters (the
// points are a + t (b - a)), t1 <= t2; a tangent gives t1 = t2. False, with
// the outputs untouched, when the line misses the circle or a equals b (no
// line at all).
bool intersectLineCircle(const Point& a, const Point& b, const Point& centre, float fRadius, float* pT1, float* pT2);
// Whether a circle of radius rA moving from a to b touches a circle of
// radius rB at centre during the move; *pT is the move's fraction at first
// contact. A circle that does not move touches (at 0) when it overlaps.
bool segmentHitsCircle(const Point& a, const Point& b, float fRadiusA, const Point& centre, float fRadiusB, float* pT);
// Cohen-Sutherland code of p: 1 left of, 2 right of, 4 above, 8 below the
// rectangle; points on an edge are inside.
int getOutcode(const Rect& r, const Point& p);
// Cohen-Sutherland clipping of the segment ab to the rectangle (edges
// included): moves the end points onto it in place; false when no part of
// the segment lies in it (the points are then unspecified).
bool clipSegment(Point& a, Point& b, const Rect& r);

// --- Triangles and turns ---

// The turn a -> b -> c goes clockwise on the screen (strictly).
bool isClockwiseTurn(const Point& a, const Point& b, const Point& c);
// Twice the area of the triangle.
float triangleArea2(const Point& a, const Point& b, const Point& c);

// --- Point lists ---

// Whether the closed polygon through the points turns one way only (every
// corner, the closing ones included; straight corners and repeated points
// are passed over). Fewer than three points are convex.
bool isConvex(const Orn::List<Point>& lPoints);
// Whether the closed polygon runs clockwise on the screen, by its signed
// area, so concave polygons are answered right too. Fewer than three points
// throw AssertFailException; points that all lie on one line throw
// FatalErrorException "Degenerate polygon passed to isPolygonClockwise()".
bool isPolygonClockwise(const Orn::List<Point>& lPoints);
// Crossing-number test over the closed polygon: left and top edges count
// as inside, right and bottom edges as outside. An empty list holds nothing.
bool pointInPolygon(const Orn::List<Point>& lPoints, const Point& p);
// The convex hull (QuickHull) as a new list, without points that lie on a
// hull edge. Lists of at most two points come back as copies.
Orn::List<Point> convexHull(const Orn::List<Point>& lPoints);
// One QuickHull step: adds to the hull, just before B, the points of the set
// that lie outside the edge A -> B.
void extendHull(const Point& a, const Point& b, const Orn::List<Point>& lSet, Orn::List<Point>& lHull);
// Inserts p so that it gets the index (0 = at the front); an index past the
// end is the list's range error.
void insertPointAt(Orn::List<Point>& lPoints, int nIndex, const Point& p);

// --- Grid offsets ---

// The index-th cell of a square spiral around (0, 0): index 0 is the centre
// (ring 0), ring c holds the next 8c cells, starting just above the centre
// and running left (counter-clockwise on the screen). The ring number goes
// to *pnRing when given. A negative index throws AssertFailException.
Point getSpiralOffset(int nIdx, int* pnRing);
