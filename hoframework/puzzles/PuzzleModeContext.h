// The script-reading context of puzzles: what one reading of a puzzle script
// shares beyond the templates. Puzzles derive their own loading contexts
// from it and make one on the stack for each script they read.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/ui/widgets/Label.h"

class PuzzleModeContext : public ScriptReaderContext {
public:
    PuzzleModeContext() {}
    // Releases the last label, then the object slot.
    ~PuzzleModeContext() override {}

    // Kept for a puzzle's own words; the common words leave it alone.
    Orn::SmartPtr<Orn::RefCountedObject> m_pObject;
    // The label made by the last "AddLabel" or "AddTextArea" read with this
    // context, for the words that style it further.
    Orn::SmartPtr<Label> m_pLastLabel;
};
