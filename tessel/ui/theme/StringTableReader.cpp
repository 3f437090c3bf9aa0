// String tables: the text and the XML spreadsheet format.
#include "tessel/ui/theme/StringTableReader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/XMLParser.h"
#include "tessel/core/script/ScriptWord.h"

#include <cstring>

namespace {

// The four escapes of a string-table text, replaced one after the other in
// this order (existing tables are written against it).
Orn::String unescapeValue(const Orn::String& sValue)
{
    ORN_TRACE();
    return sValue.replaceAll("\\n", "\n").replaceAll("\\r", "\r").replaceAll("\\t", "\t").replaceAll("\\\\", "\\");
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts the line at its first "#" not written "\#"; every "\#" becomes "#".
// The text between escapes is copied a run at a time: a table has a few
// hundred lines, and a call a byte was most of the time reading it.
Orn::String stripComment(const Orn::String& sLine)
{
    ORN_TRACE();
    Orn::String sOut;
    const char* p = sLine.getBuffer();
    int nRun = 0;
    int i = 0;
    for (; p[i] && p[i] != '#'; ++i) {
        if (p[i] == '\\' && p[i + 1] == '#') {
            sOut += Orn::String(p + nRun, i - nRun);
            sOut += '#';
            ++i;
            nRun = i + 1;
        }
    }
    sOut += Orn::String(p + nRun, i - nRun);
    return sOut;
}

} // namespace

void readTextStringTable(const char* pszText, Orn::Hash<Orn::String, Orn::String>* pTable, const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(pszText);
    ORN_ASSERT(pTable);
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pszText);
    if (pBytes[0] == 0xEF && pBytes[1] == 0xBB && pBytes[2] == 0xBF)
        pszText += 3;

    Orn::String sPreviousKey;
    // Lines end at CR, LF or CR LF; a failure names the line as an editor
    // counts it.
    int nLine = 0;
    for (const char* pNext = pszText; *pNext;) {
        const char* pEnd = pNext + std::strcspn(pNext, "\r\n");
        Orn::String sRaw(pNext, static_cast<int>(pEnd - pNext));
        ++nLine;
        pNext = pEnd;
        if (*pNext == '\r' && pNext[1] == '\n')
            pNext += 2;
        else if (*pNext)
            ++pNext;
        if (sRaw.isEmpty())
            continue;
        noteScriptLine(pszName && *pszName ? pszName : "string table", nLine, sRaw.getBuffer());
        Orn::String sLine = stripComment(sRaw);
        if (sLine.trim().isEmpty())
            continue;
        sLine = sLine.trimLeft();
        const char* p = sLine.getBuffer();
        int nBlank = 0;
        while (p[nBlank] && !isBlank(p[nBlank]))
            ++nBlank;
        Orn::String sKey = Orn::String(p, nBlank).toUpper().trim();
        Orn::String sValue;
        if (p[nBlank]) {
            const char* pValue = p + nBlank + 1;
            while (isBlank(*pValue))
                ++pValue;
            sValue = unescapeValue(pValue);
        }
        // Written so that the assertion's text reads as the readers' callers
        // know it.
        ORN_ASSERT(sKey != "");
        if (sKey == ".") {
            pTable->get(sPreviousKey) += sValue;
        } else {
            pTable->set(sKey, sValue);
            sPreviousKey = sKey;
        }
    }
}

void readXmlStringTable(const char* pszText, Orn::Hash<Orn::String, Orn::String>* pTable)
{
    ORN_TRACE();
    ORN_ASSERT(pszText);
    ORN_ASSERT(pTable);
    Orn::XMLParser parser;
    parser.setText(pszText);
    Orn::String sKey;
    bool bKeyPending = false;
    while (parser.next()) {
        if (parser.getType() != Orn::XMLParser::Text)
            continue;
        const Orn::List<Orn::String>& lStack = parser.getTagStack();
        if (lStack.size() < 3 || lStack[0].toLower() != "data" || lStack[1].toLower() != "cell"
            || lStack[2].toLower() != "row")
            continue;
        Orn::String sText = parser.getValue();
        if (!bKeyPending) {
            sKey = sText.toUpper();
            bKeyPending = true;
        } else {
            const char* pValue = sText.getBuffer();
            while (*pValue == ' ' || *pValue == '\t' || *pValue == '\r' || *pValue == '\n')
                ++pValue;
            pTable->set(sKey, unescapeValue(pValue));
            bKeyPending = false;
        }
    }
    if (parser.hasError())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Bad XML string table: %s", parser.getError().getBuffer()).getBuffer());
}
