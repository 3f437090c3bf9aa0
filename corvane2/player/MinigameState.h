// The saved state of one mini-game screen between its visits, kept in the
// player's profile under the screen's id.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// A plain record owned by the profile's table; the screen that uses it (the
// suspects stage) decides what the numbers and texts mean. Copying copies
// the values.
class MinigameState {
public:
    MinigameState();
    // Record: int32 1 (the record's version), int32 value, then the numbers
    // and the texts, each a list record after a byte 0.
    void persistTo(Orn::ObjectStreamer& os) const;
    // Reads the same; the version is not used. Every count and length is
    // checked against the bytes left; on failure the lists hold what was
    // read so far.
    void persistFrom(Orn::ObjectStreamer& os);

    // Empties both lists; the value stays.
    void clear();

    // Free for the screen; 0 when made.
    int m_nValue;
    Orn::List<int> m_lNumbers;
    Orn::List<Orn::String> m_lTexts;
};
