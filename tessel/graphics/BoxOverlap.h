// Rotated rectangles: the box enclosing a turned rectangle and the overlap
// test of two turned rectangles, used by the sprites' box and shape tests.
#pragma once

#include "tessel/core/events/Point.h"

// Width and height of the axis-aligned box enclosing a rectangle of that
// size turned by the angle (degrees, clockwise); an angle of exactly 0 (after
// normalising) gives the size back untouched.
Point getRotatedSize(const Point& size, float fDegrees);
// Whether two rectangles, each given by its centre, full size and rotation,
// overlap; touching edges count. A circle test rejects far pairs cheaply,
// then the four box axes are tried as separating axes.
bool boxesOverlap(const Point& centreA, const Point& sizeA, float fDegreesA, const Point& centreB,
    const Point& sizeB, float fDegreesB);
// Half of that test, in the own box's frame: d is the other centre minus the
// own one, hOther and hOwn the half sizes. False when an own axis separates.
bool boxOverlapsInFrame(const Point& d, const Point& hOther, const Point& hOwn, float fDegreesOwn,
    float fDegreesOther);
