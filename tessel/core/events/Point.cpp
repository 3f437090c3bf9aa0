// Point's measurements: length, angle, normalising.
#include "tessel/core/events/Point.h"

#include "orn2/CallTrace.h"

#include <cmath>

float Point::length() const
{
    ORN_TRACE();
    return std::sqrt(x * x + y * y);
}

float Point::getAngle() const
{
    ORN_TRACE();
    // atan2 gives degrees in (-180, 180], and the loops move that into [0, 360): (0, -1) gives
    // -90, then 270. The second loop catches a sum that rounds up to exactly 360.
    float fDegrees = std::atan2(y, x) * 180.0f / 3.14159265358979f;
    while (fDegrees < 0.0f)
        fDegrees += 360.0f;
    while (fDegrees >= 360.0f)
        fDegrees -= 360.0f;
    return fDegrees;
}

void Point::normalize()
{
    ORN_TRACE();
    float fLength = length();
    // Zero length is skipped so there is no division by zero. (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    if (fLength > 0.0f) {
        x /= fLength;
        y /= fLength;
    }
}
