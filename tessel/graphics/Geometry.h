// Angle and rotation helpers shared by sprites, shapes and effects: degrees,
// clockwise on the screen (y grows downwards).
#pragma once

#include "tessel/core/events/Point.h"

float degToRad(float fDegrees);
float radToDeg(float fRadians);
// The same angle in [0, 360); an infinite or NaN angle comes back unchanged.
float normalizeAngle(float fDegrees);
// p turned about the origin: x' = x cos a - y sin a, y' = x sin a + y cos a.
// An angle of exactly 0 returns p untouched (no rounding at all).
Point rotatePoint(const Point& p, float fDegrees);
// The axis-aligned box enclosing the rectangle (topLeft, bottomRight) turned
// about the origin. Throws AssertFailException when the result would be
// inverted, which only a rectangle given with swapped corners can cause.
void getRotatedBounds(const Point& topLeft, const Point& bottomRight, float fDegrees, Point& outTopLeft,
    Point& outBottomRight);
// from + t * d, with d = to - from brought into [-180, 180] by steps of 360:
// the shorter way round. The result is not normalised.
float lerpAngle(float fFrom, float fTo, float fT);
