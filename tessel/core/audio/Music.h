// A music track loaded by the audio driver; the music cache keeps them by name.
#pragma once

#include "orn2/RefCountedObject.h"

// The driver's implementation supplies the volume (1.0 = full volume).
class Music : public Orn::RefCountedObject {
public:
    ~Music() override {}

    virtual float getVolume() = 0;
    virtual void setVolume(float fVolume) = 0;
};
