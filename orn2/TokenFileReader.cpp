// TokenFileReader: comment stripping, line numbering and token splitting.
#include "orn2/TokenFileReader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Stream.h"

#include <cstdlib>

namespace Orn {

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
    char* pBuffer = static_cast<char*>(std::malloc(static_cast<size_t>(nSize) + 1));
    ORN_ASSERT(pBuffer);
    int nRead = 0;
    try {
        nRead = pFile->read(nSize, pBuffer);
    } catch (...) {
        std::free(pBuffer);
        throw;
    }
    pBuffer[nRead > 0 ? nRead : 0] = 0;
    try {
        prepare(pBuffer);
    } catch (...) {
        std::free(pBuffer);
        throw;
    }
    std::free(pBuffer);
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
    Hash<String, String>* pTable = new Hash<String, String>(97);
    try {
        while (!isEmpty()) {
            nextLine();
            pTable->set(getToken(0), getToken(1));
        }
    } catch (...) {
        delete pTable;
        throw;
    }
    return pTable;
}

} // namespace Orn
