// Reader of the line-based text files (scripts, themes, alias tables): lines
// without comments and blank lines, each split into blank-separated tokens.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {

class Stream;

class TokenFileReader {
public:
    // The whole text is prepared here; a null text throws
    // "Assertion failed : sChunk".
    explicit TokenFileReader(const char* sChunk);
    // Reads the stream's bytes from its position (what arrives, when fewer
    // than its size); a null stream throws "Assertion failed : pFile".
    explicit TokenFileReader(Stream* pFile);
    virtual ~TokenFileReader();

    bool isEmpty() const { return m_lLines.isEmpty(); }
    // Takes the next line and splits it; on an empty reader this is the
    // list's range error, so callers ask isEmpty first.
    void nextLine();

    // The current line's tokens, to read or change in place.
    List<String>& getTokens() { return m_lTokens; }
    // Token i; out of range is the list's range error.
    String getToken(int i) const;
    // Tokens i.. joined with single blanks; empty past the last token.
    String getRestOfLine(int i) const;
    // The current line after comment removal and trimming.
    String getCurrentLine() const { return m_sCurrentLine; }
    // 0-based index among the text's non-empty lines (comment and blank-only
    // lines count, empty ones do not).
    int getLineNumber() const { return m_nLineNumber; }

    // Every remaining line as first token -> second token, in a new table
    // owned by the caller. A one-token line throws the list's range error.
    Hash<String, String>* readAll();

private:
    void prepare(const char* pszText);

    List<String> m_lLines;
    List<int> m_lLineNumbers;
    String m_sCurrentLine;
    int m_nLineNumber;
    List<String> m_lTokens;
};

} // namespace Orn
