// A template of the script reader: body lines recorded between "DefTemplate"
// and "EndTemplate", replayed with arguments, optionally once per range value.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

class ScriptReaderTemplate : public Orn::RefCountedObject {
public:
    ScriptReaderTemplate() : m_nParams(0) { resetRange(); }
    ~ScriptReaderTemplate() override {}

    // Forgets the range of the invocation being expanded.
    virtual void resetRange()
    {
        m_nRangeCount = 0;
        m_nRangeFirst = 0;
        m_nRangeWidth = 1;
        m_nRangeToken = 0;
    }

    // Lower-cased.
    Orn::String m_sName;
    // Each line's tokens joined by single blanks, comments already gone.
    Orn::List<Orn::String> m_lLines;
    // The highest "$N" of the body (0 when none).
    int m_nParams;
    // The range of the invocation being expanded: index of the range
    // argument, number of values (0: no range), first value, zero-padded width.
    int m_nRangeToken;
    int m_nRangeCount;
    int m_nRangeFirst;
    int m_nRangeWidth;
};
