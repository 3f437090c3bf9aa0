// The two operations every visual object gets unless it has its own: width
// and height through the object's own measuring.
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
