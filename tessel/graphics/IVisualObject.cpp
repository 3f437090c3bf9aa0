// The operations every visual object gets unless it has its own: width and
// height through the object's own measuring, the other forms of the position
// through its own getPosition and setPosition.
#include "tessel/graphics/IVisualObject.h"

#include "orn2/CallTrace.h"

int IVisualObject::getWidth()
{
    ORN_TRACE();
    int w = 0;
    int h = 0;
    getSizeWH(&w, &h);
    return w;
}

int IVisualObject::getHeight()
{
    ORN_TRACE();
    int w = 0;
    int h = 0;
    getSizeWH(&w, &h);
    return h;
}

void IVisualObject::getPositionF(float* pfX, float* pfY)
{
    ORN_TRACE();
    Point p = getPosition();
    if (pfX)
        *pfX = p.x;
    if (pfY)
        *pfY = p.y;
}

void IVisualObject::getPositionI(int* pnX, int* pnY)
{
    ORN_TRACE();
    Point p = getPosition();
    if (pnX)
        *pnX = static_cast<int>(p.x);
    if (pnY)
        *pnY = static_cast<int>(p.y);
}

void IVisualObject::setPositionF(float x, float y)
{
    ORN_TRACE();
    setPosition(Point(x, y));
}

void IVisualObject::setPositionI(int x, int y)
{
    ORN_TRACE();
    setPosition(Point(static_cast<float>(x), static_cast<float>(y)));
}

void IVisualObject::moveBy(const Point& d)
{
    ORN_TRACE();
    setPosition(getPosition() + d);
}
