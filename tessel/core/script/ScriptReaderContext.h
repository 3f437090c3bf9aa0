// What one reading of a script shares with the scripts it includes: the
// templates defined so far and the definition still open. Readers that need
// more reading state derive their own contexts from it.
#pragma once

#include "orn2/Hash.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptReaderTemplate.h"

class ScriptReaderContext {
public:
    ScriptReaderContext() : m_hTemplates(97) {}
    virtual ~ScriptReaderContext() {}

    // The template being defined; null outside a definition.
    Orn::SmartPtr<ScriptReaderTemplate> m_pCurTemplate;
    // By lower-cased name.
    Orn::Hash<Orn::String, Orn::SmartPtr<ScriptReaderTemplate>> m_hTemplates;
};
