// One speech of a hidden-object scene as the scene counts it: its texts, how
// many of its items are still to find, and whether it reveals a suspect.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// Held through Orn::SmartPtr, shared by the running scene and the scene's
// saved record.
class CorvaneSpeechCounter : public Orn::RefCountedObject {
public:
    CorvaneSpeechCounter();
    ~CorvaneSpeechCounter() override;

    // Record: byte 0 and the list record of the texts, int32 pending, bool
    // suspect.
    virtual void persistTo(Orn::ObjectStreamer& os) const;
    // Reads the same (lengths checked against the bytes left); waiting
    // becomes 0.
    virtual void persistFrom(Orn::ObjectStreamer& os);

    // The texts of the scene-script line that declared the speech.
    Orn::List<Orn::String> m_lTexts;
    // Items of the speech in the scene's find list not found yet.
    int m_nPending;
    // The scene's run-time count; not stored.
    int m_nWaiting;
    // Declared to reveal a suspect.
    bool m_bSuspect;
};
