// Interface of anything advanced once per frame by the engine's update walk.
#pragma once

#include "orn2/RefCountedObject.h"

class IUpdateTarget : public virtual Orn::RefCountedObject {
public:
    ~IUpdateTarget() override {}

    // dt: seconds since the previous frame.
    virtual void update(float /*dt*/) {}
};
