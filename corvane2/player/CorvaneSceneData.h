// The saved state of one of the game's hidden-object scenes: the framework's
// scene record plus the scene's speech counters and a play value.
#pragma once

#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/Hash.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class CorvaneSpeechCounter;
class ProfileRecordRefs;

// Held through Orn::SmartPtr: by the profile's table of scene records under
// the scene's name, and by the scene while it runs.
class CorvaneSceneData : public HOSaveData {
public:
    CorvaneSceneData();
    ~CorvaneSceneData() override;

    // Record: byte 0, the table of speeches (0x13, the count, then per entry
    // the name and the counter as a pointer record, so a counter held under
    // two names is written once and then referred to), int32 value, then
    // the framework's part.
    void persistTo(Orn::ObjectStreamer& os) const override;
    // Reads the record alone: back-references reach only counters of this
    // record.
    void persistFrom(Orn::ObjectStreamer& os) override;
    // Reads the record as part of a profile: back-references reach the
    // counters the profile read before, which are entered in refs as they
    // are read. The table is emptied first; a name stored twice fails, a
    // name stored without a counter is dropped.
    void persistFrom(Orn::ObjectStreamer& os, ProfileRecordRefs& refs);
    // Empties the speeches (releasing them), value 0, then the framework's
    // part.
    void clear() override;

    // The scene's speech counters by speech name, 97 buckets.
    Orn::Hash<Orn::String, Orn::SmartPtr<CorvaneSpeechCounter>> m_hSpeeches;
    // A play value the scene copies in when it stores itself; 0 when made.
    int m_nValue;
};
