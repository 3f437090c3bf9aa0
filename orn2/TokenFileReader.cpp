// TokenFileReader: comment stripping, line numbering and token splitting.
#include "orn2/TokenFileReader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Stream.h"

#include <cstdlib>
#include <memory>

namespace Orn {

// Both constructors hand their text to prepare, which splits it into pieces and keeps each
// non-empty, comment-stripped piece in m_lLines with its piece index in m_lLineNumbers. nextLine
// then takes one pair off the front of both lists and splits that line into m_lTokens, which
// getToken, getRestOfLine and readAll read. The lists only shrink, so a reader is walked through
// once. Callers ask isEmpty before each nextLine so that getFirst never meets an empty list.
TokenFileReader::TokenFileReader(const char* sChunk) : m_nLineNumber(0)
{
    ORN_TRACE();
    ORN_ASSERT(sChunk);
    prepare(sChunk);
}

TokenFileReader::TokenFileReader(Stream* pFile) : m_nLineNumber(0)
{
    ORN_TRACE();
    ORN_ASSERT(pFile);
    int nSize = pFile->getSize();
    if (nSize < 0)
        nSize = 0;
    // The buffer has one byte beyond the size for the terminating zero, and the unique_ptr with
    // free releases it even when read or prepare throws.
    std::unique_ptr<char, decltype(&std::free)> pBuffer(static_cast<char*>(std::malloc(static_cast<size_t>(nSize) + 1)),
        &std::free);
    ORN_ASSERT(pBuffer);
    int nRead = pFile->read(nSize, pBuffer.get());
    // The zero goes after the bytes actually read, so a short or failed (negative) read still
    // gives a terminated text; size 100 with 40 read gives a 40-byte text.
    pBuffer.get()[nRead > 0 ? nRead : 0] = 0;
    prepare(pBuffer.get());
}

TokenFileReader::~TokenFileReader() {}

void TokenFileReader::prepare(const char* pszText)
{
    ORN_TRACE();
    List<String> lPieces = String(pszText).split("\r\n");
    int nIndex = 0;
    for (const String& sPiece : lPieces) {
        // Cut at the first "#" that is not escaped; "\#" stands for "#".
        String sLine;
        const char* p = sPiece.getBuffer();
        const char* pStart = p;
        // For "\#", the text before the backslash is appended and pStart moves to the "#", which
        // is kept as a plain character: "a\#b # c" gives "a#b".
        for (; *p; ++p) {
            if (*p == '\\' && p[1] == '#') {
                sLine.append(String(pStart, static_cast<int>(p - pStart)).getBuffer());
                ++p;
                pStart = p;
            } else if (*p == '#') {
                break;
            }
        }
        sLine.append(String(pStart, static_cast<int>(p - pStart)).getBuffer());
        sLine = sLine.trim();
        if (!sLine.isEmpty()) {
            m_lLines.append(sLine);
            // nIndex counts every piece, dropped or kept, so the stored number still places the
            // line in the split text.
            m_lLineNumbers.append(nIndex);
        }
        ++nIndex;
    }
    m_sCurrentLine = "";
    m_nLineNumber = 0;
}

void TokenFileReader::nextLine()
{
    ORN_TRACE();
    m_sCurrentLine = m_lLines.getFirst();
    m_nLineNumber = m_lLineNumbers.getFirst();
    m_lLines.removeFirst();
    m_lLineNumbers.removeFirst();
    m_lTokens = m_sCurrentLine.split(" \t");
}

String TokenFileReader::getToken(int i) const
{
    ORN_TRACE();
    return m_lTokens.get(i);
}

String TokenFileReader::getRestOfLine(int i) const
{
    ORN_TRACE();
    String sRest;
    int n = m_lTokens.size();
    // A negative start is treated as 0, so the whole line is joined.
    for (int k = i < 0 ? 0 : i; k < n; ++k) {
        if (!sRest.isEmpty())
            sRest += " ";
        sRest += m_lTokens.get(k);
    }
    return sRest;
}

Hash<String, String>* TokenFileReader::readAll()
{
    ORN_TRACE();
    // The unique_ptr frees the table when getToken throws on a one-token line; tokens after the
    // second are ignored.
    std::unique_ptr<Hash<String, String>> pTable(new Hash<String, String>(97));
    while (!isEmpty()) {
        nextLine();
        pTable->set(getToken(0), getToken(1));
    }
    return pTable.release();
}

} // namespace Orn
