// String's case folding, replacement, splitting and UTF-8 members, and the
// free text helpers of TextUtils.h.
#include "orn2/TextUtils.h"

#include "orn2/MemStream.h"

#include "orn2/CallTrace.h"

#include <cstdio>
#include <cstring>

namespace Orn {

namespace {

// The case pairs: entry i of one list is the partner of entry i of the
// other. Function-local so that a static initialiser elsewhere that folds
// case finds them built.
List<String>& upperLetters()
{
    static List<String> s_lUpperLetters;
    return s_lUpperLetters;
}

List<String>& lowerLetters()
{
    static List<String> s_lLowerLetters;
    return s_lLowerLetters;
}

bool buildCaseTables()
{
    ORN_TRACE();
    List<String>& lUpper = upperLetters();
    List<String>& lLower = lowerLetters();
    if (!lUpper.isEmpty())
        return true;
    // Á É Í Ó Ú, À È Ì Ò Ù, Ä Ë Ï Ö Ü, Â Ê Î Ô Û, Ñ, Ç; the small letters
    // sit 0x20 higher.
    static const unsigned int s_anLatin[] = {
        0xC1,
        0xC9,
        0xCD,
        0xD3,
        0xDA,
        0xC0,
        0xC8,
        0xCC,
        0xD2,
        0xD9,
        0xC4,
        0xCB,
        0xCF,
        0xD6,
        0xDC,
        0xC2,
        0xCA,
        0xCE,
        0xD4,
        0xDB,
        0xD1,
        0xC7,
    };
    for (unsigned int nCode : s_anLatin) {
        lUpper.append(utf8FromCodepoint(nCode));
        lLower.append(utf8FromCodepoint(nCode + 0x20));
    }
    // The Russian alphabet in order, with Ё after Е.
    for (unsigned int n = 0x410; n <= 0x42F; ++n) {
        lUpper.append(utf8FromCodepoint(n));
        lLower.append(utf8FromCodepoint(n + 0x20));
        if (n == 0x415) {
            lUpper.append(utf8FromCodepoint(0x401));
            lLower.append(utf8FromCodepoint(0x451));
        }
    }
    return true;
}

bool s_bCaseTablesBuilt = buildCaseTables();

// ASCII letters only: the C library's mapping in its default locale,
// written out so that a locale set elsewhere cannot change resource names.
String foldCase(const String& s, bool bToLower)
{
    ORN_TRACE();
    String r(s);
    char* p = const_cast<char*>(r.getBuffer());
    bool bBeyondAscii = false;
    for (; *p; ++p) {
        if (bToLower && *p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
        else if (!bToLower && *p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
        else if (static_cast<unsigned char>(*p) >= 0x80)
            bBeyondAscii = true;
    }
    // Every letter of the pair tables is two bytes of 0x80 and above, so the
    // passes below change nothing in a text of ASCII bytes alone (every
    // name, nearly every key), made of plain characters or not.
    if (!bBeyondAscii)
        return r;
    buildCaseTables();
    const List<String>& lFrom = bToLower ? upperLetters() : lowerLetters();
    const List<String>& lTo = bToLower ? lowerLetters() : upperLetters();
    const ListNode<String>* pTo = lTo.getHead();
    for (const ListNode<String>* pFrom = lFrom.getHead(); pFrom && pTo; pFrom = pFrom->m_pNext, pTo = pTo->m_pNext) {
        r = r.replaceAll(pFrom->m_value.getBuffer(), pTo->m_value.getBuffer());
    }
    return r;
}

// Bytes of the character that starts at p: by its lead byte, but only over
// continuation bytes that are really there, so a cut-short sequence ends at
// the next lead byte or the terminator. Stray continuation bytes and 0xF8 to
// 0xFF count as characters of one byte.
int utf8CharBytes(const unsigned char* p)
{
    int nBytes = 1;
    if (*p >= 0xC0 && *p <= 0xDF)
        nBytes = 2;
    else if (*p >= 0xE0 && *p <= 0xEF)
        nBytes = 3;
    else if (*p >= 0xF0 && *p <= 0xF7)
        nBytes = 4;
    int n = 1;
    while (n < nBytes && (p[n] & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

bool isPlainChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return c != 0 && std::strchr(" \t\"'.,;-+*/!$%&()=\\#~{}[]?_", c) != nullptr;
}

String String::toLower() const
{
    ORN_TRACE();
    return foldCase(*this, true);
}

String String::toUpper() const
{
    ORN_TRACE();
    return foldCase(*this, false);
}

String String::replace(const char* pszPattern, const char* pszText) const
{
    ORN_TRACE();
    if (!pszPattern || !*pszPattern)
        return *this;
    int p = find(pszPattern);
    if (p < 0)
        return *this;
    return left(p) + (pszText ? pszText : "") + mid(p + static_cast<int>(std::strlen(pszPattern)));
}

namespace {

// Every pszPattern in s (in any case with bNoCase) replaced by pszText, left
// to right; the search goes on after each text put in.
String replaceEvery(const String& s, const char* pszPattern, const char* pszText, bool bNoCase)
{
    ORN_TRACE();
    String r(s);
    // An empty pattern would match at every position for ever.
    if (!pszPattern || !*pszPattern)
        return r;
    if (!pszText)
        pszText = "";
    // Every case pair has the same byte length in both cases, so positions
    // in the folded copy are positions in the original.
    String sFolded = bNoCase ? s.toLower() : String();
    String& sSearched = bNoCase ? sFolded : r;
    const String sPattern = bNoCase ? String(pszPattern).toLower() : String(pszPattern);
    const int nPattern = sPattern.length();
    const int nText = static_cast<int>(std::strlen(pszText));
    int p = sSearched.find(sPattern.getBuffer(), 0);
    while (p >= 0) {
        r = r.left(p) + pszText + r.mid(p + nPattern);
        // The folded copy gets the same text, which the search then skips.
        if (bNoCase)
            sFolded = sFolded.left(p) + pszText + sFolded.mid(p + nPattern);
        p = sSearched.find(sPattern.getBuffer(), p + nText);
    }
    return r;
}

} // namespace

String String::replaceAll(const char* pszPattern, const char* pszText) const
{
    ORN_TRACE();
    return replaceEvery(*this, pszPattern, pszText, false);
}

String String::replaceAllNoCase(const char* pszPattern, const char* pszText) const
{
    ORN_TRACE();
    return replaceEvery(*this, pszPattern, pszText, true);
}

List<String> String::split(const char* pszSeparators) const
{
    ORN_TRACE();
    if (!pszSeparators)
        pszSeparators = " ";
    List<String> l;
    const char* p = getBuffer();
    while (*p) {
        while (*p && std::strchr(pszSeparators, *p))
            ++p;
        const char* pStart = p;
        while (*p && !std::strchr(pszSeparators, *p))
            ++p;
        if (p > pStart)
            l.append(String(pStart, static_cast<int>(p - pStart)));
    }
    return l;
}

List<String> String::splitRuns(const List<String>& lClasses, const char* pszSingles) const
{
    ORN_TRACE();
    List<String> l;
    int nPrevClass = -2; // -2: none yet or a single; -1: the unclassified class
    for (const char* p = getBuffer(); *p; ++p) {
        if (pszSingles && std::strchr(pszSingles, *p)) {
            l.append(String(*p));
            nPrevClass = -2;
            continue;
        }
        int nClass = -1;
        int i = 0;
        for (const ListNode<String>* pNode = lClasses.getHead(); pNode; pNode = pNode->m_pNext, ++i) {
            if (std::strchr(pNode->m_value.getBuffer(), *p)) {
                nClass = i;
                break;
            }
        }
        if (nClass == nPrevClass)
            l.getLast() += *p;
        else
            l.append(String(*p));
        nPrevClass = nClass;
    }
    return l;
}

int String::getUtf8Length() const
{
    ORN_TRACE();
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(getBuffer()); *p; p += utf8CharBytes(p))
        ++n;
    return n;
}

const char* String::utf8Advance(int n) const
{
    ORN_TRACE();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(getBuffer());
    for (; n > 0 && *p; --n)
        p += utf8CharBytes(p);
    return reinterpret_cast<const char*>(p);
}

String String::utf8Left(int n) const
{
    ORN_TRACE();
    if (n < 0)
        n += getUtf8Length();
    if (n <= 0)
        return String();
    return String(getBuffer(), static_cast<int>(utf8Advance(n) - getBuffer()));
}

String String::utf8Right(int n) const
{
    ORN_TRACE();
    int nCount = getUtf8Length();
    int nStart = nCount - n;
    if (nStart > nCount - 1)
        nStart = nCount - 1;
    if (nStart < 0)
        nStart = 0;
    return String(utf8Advance(nStart));
}

String String::utf8Substring(int nFirst, int nLast) const
{
    ORN_TRACE();
    return utf8Left(nLast + 1).utf8Right(nLast - nFirst + 1);
}

String String::utf8Mid(int nPos) const
{
    ORN_TRACE();
    int nCount = getUtf8Length();
    if (nPos < nCount)
        return utf8Right(nCount - nPos);
    return String();
}

String utf8FromCodepoint(unsigned int nCodePoint)
{
    ORN_TRACE();
    if (nCodePoint > 0x10FFFF)
        nCodePoint = 0xFFFD;
    char sz[5] = { 0, 0, 0, 0, 0 };
    if (nCodePoint < 0x80) {
        sz[0] = static_cast<char>(nCodePoint);
    } else if (nCodePoint < 0x800) {
        sz[0] = static_cast<char>(0xC0 + (nCodePoint >> 6));
        sz[1] = static_cast<char>(0x80 + (nCodePoint & 0x3F));
    } else if (nCodePoint < 0x10000) {
        sz[0] = static_cast<char>(0xE0 + (nCodePoint >> 12));
        sz[1] = static_cast<char>(0x80 + ((nCodePoint >> 6) & 0x3F));
        sz[2] = static_cast<char>(0x80 + (nCodePoint & 0x3F));
    } else {
        sz[0] = static_cast<char>(0xF0 + (nCodePoint >> 18));
        sz[1] = static_cast<char>(0x80 + ((nCodePoint >> 12) & 0x3F));
        sz[2] = static_cast<char>(0x80 + ((nCodePoint >> 6) & 0x3F));
        sz[3] = static_cast<char>(0x80 + (nCodePoint & 0x3F));
    }
    return String(sz);
}

String escapeBinary(const void* pBytes, int nLength)
{
    ORN_TRACE();
    if (!pBytes || nLength <= 0)
        return String();
    const unsigned char* pIn = static_cast<const unsigned char*>(pBytes);
    char* pOut = new char[static_cast<size_t>(nLength) * 2 + 1];
    int n = 0;
    for (int i = 0; i < nLength; ++i) {
        if (pIn[i] <= 1) {
            pOut[n++] = 1;
            pOut[n++] = static_cast<char>(pIn[i] + 1);
        } else {
            pOut[n++] = static_cast<char>(pIn[i]);
        }
    }
    pOut[n] = 0;
    String r(pOut);
    delete[] pOut;
    return r;
}

int unescapeBinaryBytes(const char* pszText, unsigned char* pOut, int nOutSize)
{
    ORN_TRACE();
    if (!pszText || !pOut)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    int n = 0;
    while (*p && n < nOutSize) {
        if (*p == 1) {
            // The escape byte's partner is read only when it is not the end.
            pOut[n++] = p[1] == 1 ? 0 : 1;
            p += p[1] ? 2 : 1;
        } else {
            pOut[n++] = *p++;
        }
    }
    return n;
}

String formatThousands(int nValue, const char* pszSeparator)
{
    ORN_TRACE();
    String sDigits = String::format("%d", nValue);
    if (!pszSeparator || !*pszSeparator)
        return sDigits;
    // The sign is kept out of the groups: -123456 gives -123,456.
    String sSign;
    if (sDigits.getBuffer()[0] == '-') {
        sSign = "-";
        sDigits = sDigits.mid(1);
    }
    String sResult;
    while (sDigits.length() >= 3) {
        sResult = sDigits.right(3) + pszSeparator + sResult;
        sDigits = sDigits.left(sDigits.length() - 3);
    }
    if (!sDigits.isEmpty())
        sResult = sDigits + pszSeparator + sResult;
    sResult = sResult.left(sResult.length() - static_cast<int>(std::strlen(pszSeparator)));
    return sSign + sResult;
}

int countIntegerConversions(const char* pszFormat)
{
    ORN_TRACE();
    int nCount = 0;
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p != 'd' && *p != 'i')
            return -1;
        ++nCount;
    }
    return nCount;
}

String commonPrefix(const List<String>& lEntries)
{
    ORN_TRACE();
    if (lEntries.isEmpty())
        return String();
    const String* pFirst = nullptr;
    for (const String& s : lEntries) {
        if (!pFirst || s < *pFirst)
            pFirst = &s;
    }
    if (lEntries.size() == 1)
        return *pFirst;
    String sPrefix = pFirst->toLower();
    int nLength = sPrefix.length();
    for (const String& s : lEntries) {
        String sFolded = s.toLower();
        const char* a = sPrefix.getBuffer();
        const char* b = sFolded.getBuffer();
        int i = 0;
        while (i < nLength && a[i] && a[i] == b[i])
            ++i;
        nLength = i;
    }
    // Step back to the start of a character rather than keep half of one.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pFirst->getBuffer());
    while (nLength > 0 && (p[nLength] & 0xC0) == 0x80)
        --nLength;
    return pFirst->left(nLength);
}

} // namespace Orn

namespace Orn {

MemStream* unescapeBinary(const char* pszText)
{
    ORN_TRACE();
    MemStream* pStream = new MemStream();
    if (!pszText || !*pszText)
        return pStream;
    int nLen = static_cast<int>(std::strlen(pszText));
    unsigned char* pBytes = new unsigned char[nLen];
    int nCount = unescapeBinaryBytes(pszText, pBytes, nLen);
    pStream->write(nCount, pBytes);
    delete[] pBytes;
    return pStream;
}

} // namespace Orn
