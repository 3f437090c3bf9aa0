// One suspect of a case as the case map knows it: the name from the case
// file, whether it was revealed, and the text it was revealed under.
#pragma once

#include "orn2/String.h"

namespace Orn {
class ObjectStreamer;
}

// Made by the case map for each name of its case file. The profile keeps
// only the indices and reveal texts of revealed suspects, never these
// records; the record exists for screens that store suspects themselves.
class Suspect {
public:
    Suspect();
    explicit Suspect(const Orn::String& sName);

    // Record: String name, bool revealed, String reveal text.
    void persistTo(Orn::ObjectStreamer& os) const;
    // Reads the same, lengths checked against the bytes left.
    void persistFrom(Orn::ObjectStreamer& os);

    Orn::String m_sName;
    bool m_bRevealed;
    Orn::String m_sRevealText;
};
