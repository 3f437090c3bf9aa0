// What every reader of script words shares: the table entry that ties a word
// to its handler, the look-up in such a table, and the one way a reader names
// the line it is reading, "<file> line N: <text>", for every failure.
#pragma once

#include "orn2/String.h"

// One entry of a reader's word table: the word in lower case, the fewest
// tokens its line holds (the word included) and the member that handles it.
// A reader whose words need more (the animation loader's batch flag) makes
// its own entry type with the same first three fields.
template <class Handler> struct ScriptWord {
    const char* m_pszWord;
    int m_nMinTokens;
    Handler m_pfnHandler;
};

// The entry of the lower-cased word; null when the table lacks it.
template <class Word, int N> const Word* findScriptWord(const Word (&aTable)[N], const Orn::String& sWord)
{
    for (const Word& word : aTable) {
        if (sWord == word.m_pszWord)
            return &word;
    }
    return nullptr;
}

// "<file> line N" (N counted from 1), the place a reader's messages name.
Orn::String scriptLocation(const char* pszFile, int nLine);

// Puts "<file> line N: <text>" in the call-trace note of the calling
// function's frame (this function pushes no frame of its own), so that an
// exception raised while the line runs, and a crash report, say where it
// stands. Readers call it for every line before they act on it.
void noteScriptLine(const char* pszFile, int nLine, const char* pszText);
