// A sound loaded by the audio driver; the sample cache keeps them by name.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

// The driver's implementation supplies the volume (1.0 = full volume).
class Sample : public Orn::RefCountedObject {
public:
    ~Sample() override {}

    virtual float getVolume() = 0;
    virtual void setVolume(float fVolume) = 0;

    // Set by the loader; "" until then. Channels report the name of the
    // sample they last started, so sounds recognise their own channel.
    const Orn::String& getName() const { return m_sName; }
    void setName(const char* pszName) { m_sName = pszName; }

private:
    Orn::String m_sName;
};
