// The saved state of one scene as a player's profile keeps it: the scene's
// state stream as escaped text.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// Held through Orn::SmartPtr. The game's profile derives its own scene
// record from it; the scene only fills and reads the two fields.
class HOSaveData : public Orn::RefCountedObject {
public:
    HOSaveData();
    ~HOSaveData() override;

    // bHasData as a bool, then sBlob.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    virtual void persistFrom(Orn::ObjectStreamer& os);
    // Marks the record empty; the text stays.
    virtual void clear();

    bool bHasData;
    // The stream's bytes, escaped so that the text holds no zero byte.
    Orn::String sBlob;
};
