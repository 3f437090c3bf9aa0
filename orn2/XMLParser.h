// A small pull tokenizer for XML-like text in memory (the ".xml" string
// tables): one token per next(), with a stack of the open tag names.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {

class XMLParser {
public:
    enum TokenType {
        None = 0,
        StartTag = 1,
        Attribute = 2,
        Text = 3,         // also CDATA
        EndTag = 4,       // also the end of an empty-element tag
        SpecialStart = 5, // "<?name"
        SpecialEnd = 6,   // "?>"
        Comment = 7,
    };

    XMLParser();
    virtual ~XMLParser();
    // The cursor points into the parser's own copy of the document.
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Copies the document and starts over.
    void setText(const char* pszText);
    void reset();

    // Scans the next token: true when one was produced; false at the end of
    // the document or on a format error (then getError says which).
    bool next();

    int getType() const { return m_nType; }
    String getName() const { return m_sName; }
    // For text, the entities &lt; &gt; &amp; &apos; &quot; are replaced on
    // the first call; attribute values are returned as written.
    String getValue();
    // The open tags, innermost first; the size is the current depth.
    const List<String>& getTagStack() const { return m_lTagStack; }
    bool hasError() const { return !m_sError.isEmpty(); }
    String getError() const { return m_sError; }

    static int textLength(const char* pszText);
    static bool startsWith(const char* pszPrefix, const char* pszText);

private:
    // What one scanning step gave: a token, the end of the scan (the end of
    // the document or an error), or nothing yet (next scans on).
    enum Step { StepToken, StepStop, StepAgain };
    static Step stepOf(bool bToken) { return bToken ? StepToken : StepStop; }

    // The scanning step of each state (m_nState 0, 1 and 2).
    Step scanText();
    Step scanMarkup();
    Step scanInTag();
    // Inside a tag: its "/>" or "?>" close, or an attribute.
    Step scanTagClose();
    Step scanAttribute();
    bool readTagName(bool bClosing);
    // Takes the innermost open tag into sName; false (with the error set)
    // when no tag is open. pszClosing names the close for the message.
    bool popTag(String& sName, const char* pszClosing);
    void skipWhitespace();

    String m_sText;
    const char* m_pCursor;
    int m_nType;
    String m_sName;
    String m_sValue;
    int m_nState; // 0 in text, 1 right after a "<", 2 inside a tag
    bool m_bInSpecial;
    List<String> m_lTagStack;
    String m_sError;
    bool m_bDecoded;
};

} // namespace Orn
