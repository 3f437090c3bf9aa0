// The two-float position and vector type of every screen coordinate.
#pragma once

// A value copied everywhere; all arithmetic in single precision.
class Point {
public:
    Point() : x(0.0f), y(0.0f) {}
    Point(float fX, float fY) : x(fX), y(fY) {}
    Point(const Point& o) : x(o.x), y(o.y) {}
    virtual ~Point() {}

    Point& operator=(const Point& o)
    {
        x = o.x;
        y = o.y;
        return *this;
    }
    Point& operator+=(const Point& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Point& operator*=(float f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    Point& operator/=(float f)
    {
        x /= f;
        y /= f;
        return *this;
    }
    // Exact comparison of both components.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Direction in degrees in [0, 360); y grows downwards, so 90 points down.
    float getAngle() const;
    // Scales to length 1; a zero vector stays (0, 0).
    void normalize();

    float x;
    float y;
};

inline Point operator+(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y); }
inline Point operator-(const Point& a, const Point& b) { return Point(a.x - b.x, a.y - b.y); }
inline Point operator*(const Point& p, float f) { return Point(p.x * f, p.y * f); }
inline Point operator*(float f, const Point& p) { return Point(p.x * f, p.y * f); }
inline Point operator/(const Point& p, float f) { return Point(p.x / f, p.y / f); }
// Kept for older callers: divides the point by f, like the other order.
inline Point operator/(float f, const Point& p) { return Point(p.x / f, p.y / f); }
inline Point operator-(const Point& p) { return Point(-p.x, -p.y); }
