// The interface sprites and layout tables share: size, position, z-order,
// visibility and clipping, so a layout can place either without knowing which.
#pragma once

#include "orn2/RefCountedObject.h"
#include "tessel/core/events/Point.h"

class Rect;

// Held through Orn::SmartPtr and deleted with its last holder. Sizes and
// positions are logical screen pixels; float-to-int conversions truncate.
// Holds no data: the operations with a default are written in terms of
// getSizeWH (width, height) or of getPosition and setPosition (the other
// forms of the position). Main thread only.
class IVisualObject : public Orn::RefCountedObject {
public:
    ~IVisualObject() override {}

    virtual Point getSize() = 0;
    virtual void getSizeWH(int* pnWidth, int* pnHeight) = 0;
    // A request: an object may ignore it, rebuild itself at that size or
    // take it as a minimum.
    virtual void setSize(const Point& size) = 0;
    virtual void setSizeWH(int nWidth, int nHeight) = 0;
    // Through getSizeWH (so an object that measures itself lazily does).
    virtual int getWidth();
    virtual int getHeight();
    // For a sprite the point where its image's hot spot goes; for a table
    // the top-left corner of its content.
    virtual Point getPosition() = 0;
    // Through getPosition; a null pointer is skipped.
    virtual void getPositionF(float* pfX, float* pfY);
    virtual void getPositionI(int* pnX, int* pnY);
    virtual void setPosition(const Point& p) = 0;
    // Through setPosition.
    virtual void setPositionF(float x, float y);
    virtual void setPositionI(int x, int y);
    // The position plus the offset, through setPosition.
    virtual void moveBy(const Point& d);
    // Higher z-orders are drawn later (on top).
    virtual int getZOrder() = 0;
    virtual void setZOrder(int nZOrder) = 0;
    // A new object is visible; a hidden one is not drawn.
    virtual bool isVisible() = 0;
    virtual void setVisible(bool bVisible) = 0;
    // A screen rectangle outside of which nothing is drawn; a composite
    // passes both on to its parts.
    virtual void setClipRect(const Rect& rect) = 0;
    virtual void clearClipRect() = 0;
};
