// Interface of anything that wants keyboard and mouse input from the engine's
// dispatch; every answer says whether the event was consumed.
#pragma once

#include "orn2/RefCountedObject.h"

class IInputHandler : public virtual Orn::RefCountedObject {
public:
    ~IInputHandler() override {}

    // key: the key symbol; modifiers: the modifier bits (0x300 = either Alt).
    virtual bool onKeyDown(int /*nKey*/, int /*nModifiers*/) { return false; }
    virtual bool onKeyUp(int /*nKey*/, int /*nModifiers*/) { return false; }
    // The 16-bit Unicode value of a key press that produced text.
    virtual bool onChar(int /*nChar*/) { return false; }
    // The mouse buttons: one bit each, testable against a mask.
    enum { MOUSE_LEFT = 1, MOUSE_MIDDLE = 2, MOUSE_RIGHT = 4, MOUSE_WHEEL_UP = 8, MOUSE_WHEEL_DOWN = 16 };

    // Positions are logical screen pixels; the button is one of the bits
    // above.
    virtual bool onMouseMove(int /*x*/, int /*y*/) { return false; }
    virtual bool onMouseUp(int /*nButton*/, int /*x*/, int /*y*/) { return false; }
    virtual bool onMouseDown(int /*nButton*/, int /*x*/, int /*y*/) { return false; }
};
