// The XML pull tokenizer: a three-state scanner over the document copy.
#include "orn2/XMLParser.h"

#include "orn2/CallTrace.h"

#include <cstring>

namespace Orn {

namespace {
// next drives a three-state scanner with m_pCursor over the parser's copy m_sText: scanText
// collects text up to a "<", scanMarkup decides what follows it (processing instruction, end tag,
// comment, CDATA or start tag), and scanInTag reads attributes and the tag's close. Each step
// returns a token, StepAgain when it used input but made no token, or StepStop at the end or on an
// error. m_lTagStack keeps the open names innermost first: readTagName pushes them, and end tags,
// "/>" and "?>" pop them. Any change to m_sText must be followed by reset, because the cursor
// points into its buffer.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

String textBetween(const char* pStart, const char* pEnd) { return String(pStart, static_cast<int>(pEnd - pStart)); }
} // namespace

XMLParser::XMLParser()
{
    ORN_TRACE();
    m_sText = "";
    // reset points the cursor at the empty text, so next returns false until setText is called.
    reset();
}

XMLParser::~XMLParser() {}

void XMLParser::setText(const char* pszText)
{
    ORN_TRACE();
    m_sText = pszText ? pszText : "";
    reset();
}

void XMLParser::reset()
{
    ORN_TRACE();
    m_pCursor = m_sText.getBuffer();
    m_nType = None;
    m_sName = "";
    m_sValue = "";
    m_nState = 0;
    m_bInSpecial = false;
    m_lTagStack.clear();
    m_sError = "";
    m_bDecoded = false;
}

void XMLParser::skipWhitespace()
{
    while (isSpace(*m_pCursor))
        ++m_pCursor;
}

bool XMLParser::popTag(String& sName, const char* pszClosing)
{
    ORN_TRACE();
    if (m_lTagStack.isEmpty()) {
        m_sError = String::format("Unexpected tag close : no open tag, close %s", pszClosing);
        return false;
    }
    sName = m_lTagStack.removeFirst();
    return true;
}

bool XMLParser::readTagName(bool bClosing)
{
    ORN_TRACE();
    // State 2 is set for start and end tags alike; the ">" of "</a>" is then consumed by scanInTag
    // as a step without a token.
    m_nState = 2;
    skipWhitespace();
    const char* pStart = m_pCursor;
    // The name stops at a blank, ">" or "/", so "<br/>" gives "br" and leaves "/>" for
    // scanTagClose.
    while (*m_pCursor && !isSpace(*m_pCursor) && *m_pCursor != '>' && *m_pCursor != '/')
        ++m_pCursor;
    m_sName = textBetween(pStart, m_pCursor);
    // A document cut off inside a tag name ends the scan.
    if (!*m_pCursor)
        return false;
    if (bClosing) {
        String sOpen;
        // The innermost tag is popped before the names are compared, so on a mismatch it is
        // already gone from the stack.
        if (!popTag(sOpen, m_sName.getBuffer()))
            return false;
        if (sOpen != m_sName) {
            m_sError =
                String::format("Mismatched tag close : open %s, close %s", sOpen.getBuffer(), m_sName.getBuffer());
            return false;
        }
        m_nType = EndTag;
        return true;
    }
    // Prepending keeps the innermost tag first, where popTag takes it; "<?xml" pushes "xml" too,
    // and its "?>" pops it.
    m_lTagStack.prepend(m_sName);
    m_nType = m_bInSpecial ? SpecialStart : StartTag;
    return true;
}

bool XMLParser::next()
{
    ORN_TRACE();
    // At the end of the document the last token stays readable.
    if (!*m_pCursor)
        return false;
    for (;;) {
        m_sName = "";
        m_sValue = "";
        m_nType = None;
        // The end of the document, also inside text that gave nothing.
        if (!*m_pCursor)
            return false;
        // One scanning step per state: in text, right after a "<", inside a
        // tag.
        const Step step = m_nState == 0 ? scanText() : m_nState == 1 ? scanMarkup() : scanInTag();
        if (step != StepAgain)
            return step == StepToken;
    }
}

XMLParser::Step XMLParser::scanText()
{
    ORN_TRACE();
    const char* pStart = m_pCursor;
    while (*m_pCursor && *m_pCursor != '<')
        ++m_pCursor;
    // No text between two tags gives no token ("<a><b>"), but blank-only text is still a Text
    // token.
    bool bCollected = m_pCursor > pStart;
    m_sValue = textBetween(pStart, m_pCursor);
    m_nState = 1;
    // The "<" is consumed here, so scanMarkup starts on the character after it; at the document's
    // end the cursor stays on the zero.
    if (*m_pCursor)
        ++m_pCursor;
    if (!bCollected)
        return StepAgain;
    m_nType = Text;
    m_bDecoded = false;
    return StepToken;
}

XMLParser::Step XMLParser::scanMarkup()
{
    ORN_TRACE();
    // The sections read whole up to their end mark.
    struct Section {
        const char* pszOpen;
        const char* pszEnd;
        int nType;
    };
    static const Section s_aSections[] = {
        { "!--", "-->", Comment },
        { "![CDATA[", "]]>", Text },
    };
    m_bInSpecial = false;
    if (*m_pCursor == '?') {
        ++m_pCursor;
        m_bInSpecial = true;
        return stepOf(readTagName(false));
    }
    if (*m_pCursor == '/') {
        ++m_pCursor;
        return stepOf(readTagName(true));
    }
    for (const Section& section : s_aSections) {
        if (!startsWith(section.pszOpen, m_pCursor))
            continue;
        const char* pContent = m_pCursor + textLength(section.pszOpen);
        // The end mark is searched from the first content byte, so "<!---->" gives an empty
        // comment.
        const char* pClose = std::strstr(pContent, section.pszEnd);
        if (!pClose) {
            // Unterminated: nothing more can be read.
            m_pCursor += textLength(m_pCursor);
            return StepStop;
        }
        m_nType = section.nType;
        m_bDecoded = false;
        m_sValue = textBetween(pContent, pClose);
        m_pCursor = pClose + textLength(section.pszEnd);
        // Sections have no attributes or ">", so scanning goes straight back to text.
        m_nState = 0;
        return StepToken;
    }
    return stepOf(readTagName(false));
}

XMLParser::Step XMLParser::scanInTag()
{
    ORN_TRACE();
    skipWhitespace();
    if (!*m_pCursor)
        return StepStop;
    const char c = *m_pCursor;
    // Inside "<?" only "?" closes the tag, inside other tags only "/"; the other character is read
    // as part of an attribute name.
    if ((c == '?' && m_bInSpecial) || (c == '/' && !m_bInSpecial))
        return scanTagClose();
    if (c == '>') {
        // The end of a start tag is not a token.
        ++m_pCursor;
        m_nState = 0;
        return StepAgain;
    }
    return scanAttribute();
}

XMLParser::Step XMLParser::scanTagClose()
{
    ORN_TRACE();
    // Skips the "/" or "?"; blanks may stand between it and the ">".
    ++m_pCursor;
    skipWhitespace();
    if (*m_pCursor == '>') {
        ++m_pCursor;
        // The popped name becomes the token's name, so "<br/>" gives StartTag "br" and then EndTag
        // "br".
        if (!popTag(m_sName, m_bInSpecial ? "?>" : "/>"))
            return StepStop;
        m_nType = m_bInSpecial ? SpecialEnd : EndTag;
        m_bInSpecial = false;
        m_nState = 0;
        return StepToken;
    }
    String sOpen;
    // The innermost tag is popped only to name it in the message; at the document's end the scan
    // stops with no error text.
    if (!m_lTagStack.isEmpty())
        sOpen = m_lTagStack.removeFirst();
    if (!*m_pCursor)
        return StepStop;
    m_sError = String::format("Bad tag close : open %s %s, found '%c'", sOpen.getBuffer(),
        m_bInSpecial ? "[special]" : "", *m_pCursor);
    return StepStop;
}

XMLParser::Step XMLParser::scanAttribute()
{
    ORN_TRACE();
    // The name, then whatever precedes the opening double quote.
    const char* pStart = m_pCursor;
    // The name ends at a blank or "="; anything up to the next double quote is skipped, so blanks
    // around "=" are accepted. Only double quotes delimit a value.
    while (*m_pCursor && !isSpace(*m_pCursor) && *m_pCursor != '=')
        ++m_pCursor;
    m_sName = textBetween(pStart, m_pCursor);
    while (*m_pCursor && *m_pCursor != '"')
        ++m_pCursor;
    // A missing opening or closing quote stops the scan without error text, and next returns
    // false.
    if (!*m_pCursor)
        return StepStop;
    pStart = ++m_pCursor;
    while (*m_pCursor && *m_pCursor != '"')
        ++m_pCursor;
    if (!*m_pCursor)
        return StepStop;
    m_sValue = textBetween(pStart, m_pCursor);
    ++m_pCursor;
    m_nType = Attribute;
    return StepToken;
}

String XMLParser::getValue()
{
    ORN_TRACE();
    // The decoded text replaces m_sValue and the flag stops a second pass, which would turn
    // "&amp;lt;" into "<"; every newly scanned Text token clears the flag.
    if (m_nType == Text && !m_bDecoded) {
        // "&amp;" goes after "&lt;" and "&gt;", so "&amp;lt;" gives "&lt;".
        m_sValue = m_sValue.replaceAll("&lt;", "<")
                       .replaceAll("&gt;", ">")
                       .replaceAll("&amp;", "&")
                       .replaceAll("&apos;", "'")
                       .replaceAll("&quot;", "\"");
        m_bDecoded = true;
    }
    return m_sValue;
}

// A null text counts as length 0.
int XMLParser::textLength(const char* pszText) { return pszText ? static_cast<int>(std::strlen(pszText)) : 0; }

bool XMLParser::startsWith(const char* pszPrefix, const char* pszText)
{
    if (!pszPrefix || !pszText)
        return false;
    // Only the prefix's length is compared: startsWith("!--", "!-") is false because the text's
    // zero differs from "-".
    return std::strncmp(pszPrefix, pszText, std::strlen(pszPrefix)) == 0;
}

} // namespace Orn
