// The interface sprites and layout tables share: size, position, z-order,
// visibility and clipping, so a layout can place either without knowing which.
#pragma once

#include "orn2/RefCountedObject.h"
#include "tessel/core/events/Point.h"

class Rect;

// Held through Orn::SmartPtr. Sizes and positions are logical screen pixels.
class IVisualObject : public Orn::RefCountedObject {
public:
    ~IVisualObject() override {}

    virtual Point getSize() = 0;
    virtual void getSizeWH(int* pnWidth, int* pnHeight) = 0;
    virtual void setSize(Point size) = 0;
    virtual void setSizeWH(int nWidth, int nHeight) = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual Point getPosition() = 0;
    virtual void getPositionF(float* pfX, float* pfY) = 0;
    virtual void getPositionI(int* pnX, int* pnY) = 0;
    virtual void setPosition(const Point& p) = 0;
    virtual void setPositionF(float x, float y) = 0;
    virtual void setPositionI(int x, int y) = 0;
    virtual void moveBy(const Point& d) = 0;
    // Higher z-orders are drawn later (on top).
    virtual int getZOrder() = 0;
    virtual void setZOrder(int nZOrder) = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool bVisible) = 0;
    // A screen rectangle outside of which nothing is drawn.
    virtual void setClipRect(const Rect& rect) = 0;
    virtual void clearClipRect() = 0;
};
