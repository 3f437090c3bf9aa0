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
    // Positions are logical screen pixels. The button is one bit: 1 left,
    // 2 middle, 4 right, 8 wheel up, 16 wheel down (testable against a mask).
    virtual bool onMouseMove(int /*x*/, int /*y*/) { return false; }
    virtual bool onMouseUp(int /*nButton*/, int /*x*/, int /*y*/) { return false; }
    virtual bool onMouseDown(int /*nButton*/, int /*x*/, int /*y*/) { return false; }
};
