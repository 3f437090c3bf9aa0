// The script line's place, as messages and call-trace notes give it.
#include "tessel/core/script/ScriptWord.h"

#include "orn2/CallTrace.h"

Orn::String scriptLocation(const char* pszFile, int nLine)
{
    ORN_TRACE();
    return Orn::String::format("%s line %d", pszFile && *pszFile ? pszFile : "script", nLine);
}

// No call-trace frame: the note belongs to the reader's frame.
void noteScriptLine(const char* pszFile, int nLine, const char* pszText)
{
    Orn::CallTrace::setNote(scriptLocation(pszFile, nLine).getBuffer());
    Orn::CallTrace::appendNote(": ");
    Orn::CallTrace::appendNote(pszText ? pszText : "");
}
