// String storage, comparison, search, substrings, trimming and formatting.
#include "orn2/String.h"

#include "orn2/CallTrace.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orn {

namespace {
// Allocation rule: n with its two low bits cleared, plus 4.
int allocationFor(int n) { return (n & ~3) + 4; }

// Null text pointers are read as the empty text, so a String compares equal to a null pointer
// exactly when it is empty.
const char* orEmpty(const char* p) { return p ? p : ""; }

int compareBytes(const char* a, const char* b) { return std::strcmp(orEmpty(a), orEmpty(b)); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Shared by every vformat call. Each result is copied into a new String before returning, because
// the next call overwrites this buffer.
char s_szFormatBuffer[4096];
} // namespace

String::String()
{
    init();
    // An empty text still allocates. allocationFor(32) gives 36 bytes, so later short appends need
    // no new allocation.
    reset(32);
}

String::String(const char* pszText)
{
    init();
    assign(pszText);
}

String::String(const char* pszText, int n)
{
    ORN_TRACE();
    init();
    if (n < 0)
        n = 0;
    if (!pszText) {
        // A null source still reserves room for n bytes plus the terminator, and leaves the text
        // empty.
        reset(n + 1);
        return;
    }
    assign(pszText, n);
}

String::String(char c)
{
    init();
    reset(2);
    m_pszBuffer[0] = c;
    m_pszBuffer[1] = 0;
}

String::String(const String& other)
{
    init();
    // Copies only the text, so the new capacity fits the text, not the other string's capacity.
    assign(other.m_pszBuffer);
}

String::~String()
{
    delete[] m_pszBuffer;
    m_pszBuffer = nullptr;
}

void String::reset(int n)
{
    ORN_TRACE();
    // Never shrinks. The starting capacity of -1 forces an allocation on the first call. For
    // example, reset(5) on a fresh string allocates allocationFor(5) = 8 bytes. The old text is
    // lost either way.
    if (m_nCapacity < n) {
        int nAlloc = allocationFor(n);
        char* pNew = new char[nAlloc];
        delete[] m_pszBuffer;
        m_pszBuffer = pNew;
        m_nCapacity = nAlloc;
    }
    m_pszBuffer[0] = 0;
}

void String::assign(const char* pszText)
{
    ORN_TRACE();
    // Assigning a string's own buffer to itself is a no-op. Without this check, the copy below
    // would copy the text onto itself.
    if (pszText && pszText == m_pszBuffer)
        return;
    if (!pszText) {
        // A null text empties the string and keeps at least 32 bytes of room, as the default
        // constructor does.
        reset(32);
        return;
    }
    int n = static_cast<int>(std::strlen(pszText));
    // The text may live inside this buffer (e.g. a suffix): copy it first.
    if (m_pszBuffer && pszText > m_pszBuffer && pszText < m_pszBuffer + m_nCapacity) {
        String copy(pszText);
        assign(copy.m_pszBuffer);
        return;
    }
    reset(n + 1);
    std::memcpy(m_pszBuffer, pszText, static_cast<size_t>(n) + 1);
}

void String::assign(const char* pszText, int n)
{
    ORN_TRACE();
    if (n < 0)
        n = 0;
    if (!pszText) {
        reset(n + 1);
        return;
    }
    // Here a match at the buffer's first byte is also copied first. Otherwise the loop below would
    // read bytes it is overwriting.
    if (m_pszBuffer && pszText >= m_pszBuffer && pszText < m_pszBuffer + m_nCapacity) {
        String copy(pszText, n);
        assign(copy.m_pszBuffer);
        return;
    }
    reset(n + 1);
    int i = 0;
    // Stops at n bytes or at a zero byte, whichever comes first. The n + 1 bytes reserved above
    // stay allocated even when the copy is shorter.
    for (; i < n && pszText[i]; ++i)
        m_pszBuffer[i] = pszText[i];
    m_pszBuffer[i] = 0;
}

void String::append(const char* pszText)
{
    ORN_TRACE();
    // Appending a null or empty text leaves the buffer untouched, which is also how appending the
    // char 0 ends up changing nothing.
    if (!pszText || !*pszText)
        return;
    int nOld = length();
    int nAdd = static_cast<int>(std::strlen(pszText));
    int nTotal = nOld + nAdd + 1;
    if (m_nCapacity < nTotal) {
        char* pNew = new char[allocationFor(nTotal)];
        std::memcpy(pNew, m_pszBuffer, static_cast<size_t>(nOld));
        // pszText may point into the old buffer: copy before freeing it.
        std::memcpy(pNew + nOld, pszText, static_cast<size_t>(nAdd) + 1);
        delete[] m_pszBuffer;
        m_pszBuffer = pNew;
        m_nCapacity = nTotal;
    } else {
        // memmove rather than memcpy, because pszText may lie inside this same buffer when a
        // string appends part of itself.
        std::memmove(m_pszBuffer + nOld, pszText, static_cast<size_t>(nAdd));
        m_pszBuffer[nOld + nAdd] = 0;
    }
}

String& String::operator=(const String& other)
{
    if (this != &other)
        assign(other.m_pszBuffer);
    return *this;
}

String& String::operator=(const char* pszText)
{
    assign(pszText);
    return *this;
}

String& String::operator=(char c)
{
    // Assigning the char 0 leaves an empty text.
    reset(2);
    m_pszBuffer[0] = c;
    m_pszBuffer[1] = 0;
    return *this;
}

String& String::operator+=(const char* pszText)
{
    append(pszText);
    return *this;
}

String& String::operator+=(char c)
{
    char sz[2] = { c, 0 };
    append(sz);
    return *this;
}

int String::length() const { return static_cast<int>(std::strlen(m_pszBuffer)); }

const char* String::at(int i) const
{
    ORN_TRACE();
    // Negative indices count back from the end, and anything still out of range lands on the
    // terminator. For "abc", at(-1) points to "c" and at(5) points to the empty text at offset 3.
    int n = length();
    if (i < 0)
        i += n;
    if (i < 0 || i > n)
        i = n;
    return m_pszBuffer + i;
}

int String::compare(const char* pszText) const { return compareBytes(m_pszBuffer, pszText); }
bool String::operator==(const char* pszText) const { return compare(pszText) == 0; }
bool String::operator<(const char* pszText) const { return compare(pszText) < 0; }
bool String::operator>(const char* pszText) const { return compare(pszText) > 0; }
bool String::operator<=(const char* pszText) const { return compare(pszText) <= 0; }
bool String::operator>=(const char* pszText) const { return compare(pszText) >= 0; }

int String::find(const char* pszText, int nFrom) const
{
    ORN_TRACE();
    if (!pszText)
        return -1;
    int n = length();
    if (nFrom < 0)
        nFrom = 0;
    if (nFrom > n)
        return -1;
    const char* p = std::strstr(m_pszBuffer + nFrom, pszText);
    return p ? static_cast<int>(p - m_pszBuffer) : -1;
}

int String::find(char c, int nFrom) const
{
    ORN_TRACE();
    int n = length();
    if (nFrom < 0)
        nFrom = 0;
    // A zero char returns -1, because strchr would otherwise report the terminator as a match.
    if (nFrom >= n || c == 0)
        return -1;
    const char* p = std::strchr(m_pszBuffer + nFrom, c);
    return p ? static_cast<int>(p - m_pszBuffer) : -1;
}

int String::findLast(char c) const
{
    ORN_TRACE();
    if (c == 0)
        return -1;
    const char* p = std::strrchr(m_pszBuffer, c);
    return p ? static_cast<int>(p - m_pszBuffer) : -1;
}

int String::findFirstOf(const char* pszSet, int nFrom) const
{
    ORN_TRACE();
    if (!pszSet)
        return -1;
    // Runs one full search per set character and keeps the smallest index. The cost is therefore
    // the set length times the text length.
    int nBest = -1;
    for (const char* p = pszSet; *p; ++p) {
        int i = find(*p, nFrom);
        if (i >= 0 && (nBest < 0 || i < nBest))
            nBest = i;
    }
    return nBest;
}

String String::left(int n) const
{
    ORN_TRACE();
    int nLen = length();
    // A negative n drops characters from the end. For "abc", left(-1) gives "ab", and left(-5)
    // gives the empty text.
    if (n < 0)
        n += nLen;
    if (n < 0)
        n = 0;
    if (n > nLen)
        n = nLen;
    return String(m_pszBuffer, n);
}

String String::right(int n) const
{
    ORN_TRACE();
    int nLen = length();
    // The start is clamped to 0..length-1. For "abc", right(2) starts at 1 and gives "bc", and
    // right(0) is clamped to start 2, giving "c".
    int nStart = nLen - n;
    if (nStart > nLen - 1)
        nStart = nLen - 1;
    if (nStart < 0)
        nStart = 0;
    return String(m_pszBuffer + nStart);
}

String String::mid(int nPos) const
{
    ORN_TRACE();
    int nLen = length();
    // For nPos below the length, right(nLen - nPos) starts exactly at nPos. For example,
    // "abcdef".mid(2) is right(4), which gives "cdef". At or past the end, mid returns the empty
    // text.
    if (nPos < nLen)
        return right(nLen - nPos);
    return String();
}

String String::substring(int nFirst, int nLast) const
{
    ORN_TRACE();
    int nLen = length();
    if (nFirst < 0)
        nFirst = 0;
    // A last index past the end is clamped. For "abc", substring(1, 5) gives "bc", and any first
    // index beyond the last gives the empty text.
    if (nLast >= nLen)
        nLast = nLen - 1;
    if (nFirst > nLast)
        return String();
    return String(m_pszBuffer + nFirst, nLast - nFirst + 1);
}

String String::trimLeft() const
{
    ORN_TRACE();
    const char* p = m_pszBuffer;
    while (*p && isBlank(*p))
        ++p;
    // An all-blank text is returned as it is, not emptied; trim differs here.
    if (!*p)
        return *this;
    return String(p);
}

String String::trimRight() const
{
    ORN_TRACE();
    String r(*this);
    int i = r.length() - 1;
    while (i >= 0 && isBlank(r.m_pszBuffer[i]))
        r.m_pszBuffer[i--] = 0;
    return r;
}

String String::trim() const
{
    ORN_TRACE();
    const char* p = m_pszBuffer;
    while (*p && isBlank(*p))
        ++p;
    // If the whole text is blank, p stops at the terminator. String(p) is then empty, so trim
    // returns the empty text.
    return String(p).trimRight();
}

String String::vformat(const char* pszFormat, va_list args)
{
    ORN_TRACE();
    if (!pszFormat)
        return String();
    // vsnprintf writes at most 4095 characters plus the terminator, and longer output is cut. A
    // negative result marks an encoding error and yields an empty text.
    int n = std::vsnprintf(s_szFormatBuffer, sizeof(s_szFormatBuffer), pszFormat, args);
    if (n < 0)
        s_szFormatBuffer[0] = 0;
    s_szFormatBuffer[sizeof(s_szFormatBuffer) - 1] = 0;
    return String(s_szFormatBuffer);
}

String String::format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    String r = vformat(pszFormat, args);
    va_end(args);
    return r;
}

int String::sprintf(const char* pszFormat, ...)
{
    ORN_TRACE();
    va_list args;
    va_start(args, pszFormat);
    String r = vformat(pszFormat, args);
    va_end(args);
    *this = r;
    // Returns the length after the cut, not the untruncated length vsnprintf reports.
    return length();
}

int String::toInt(const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return 0;
    // strtoll saturates at the long long limits, and the checks below then clamp to int. For
    // example, "3000000000" gives INT_MAX.
    long long v = std::strtoll(pszText, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float String::toFloat(const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return 0.0f;
    double d = std::strtod(pszText, nullptr);
    // strtod reads "nan" as NaN, which becomes 0. "inf" exceeds FLT_MAX and is clamped to FLT_MAX.
    if (std::isnan(d))
        return 0.0f;
    if (d > FLT_MAX)
        return FLT_MAX;
    if (d < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(d);
}

bool String::toFiniteFloat(const char* pszText, float* pfValue)
{
    ORN_TRACE();
    *pfValue = 0.0f;
    if (!pszText || !*pszText)
        return true;
    double d = std::strtod(pszText, nullptr);
    // Written with a negated range test so that NaN, which fails both comparisons, returns false
    // along with infinities and out-of-range values.
    if (!(d >= -FLT_MAX && d <= FLT_MAX))
        return false;
    *pfValue = static_cast<float>(d);
    return true;
}

String operator+(const String& a, const String& b)
{
    String r(a);
    r.append(b.getBuffer());
    return r;
}

String operator+(const String& a, const char* b)
{
    String r(a);
    r.append(b);
    return r;
}

String operator+(const char* a, const String& b)
{
    String r(a);
    r.append(b.getBuffer());
    return r;
}

String operator+(const String& a, char b)
{
    String r(a);
    r += b;
    return r;
}

bool operator==(const String& a, const String& b) { return a.compare(b.getBuffer()) == 0; }
bool operator!=(const String& a, const String& b) { return a.compare(b.getBuffer()) != 0; }
bool operator==(const char* a, const String& b) { return b.compare(a) == 0; }
bool operator!=(const char* a, const String& b) { return b.compare(a) != 0; }
bool operator<(const String& a, const String& b) { return a.compare(b.getBuffer()) < 0; }
bool operator>(const String& a, const String& b) { return a.compare(b.getBuffer()) > 0; }
bool operator<=(const String& a, const String& b) { return a.compare(b.getBuffer()) <= 0; }
bool operator>=(const String& a, const String& b) { return a.compare(b.getBuffer()) >= 0; }
// The String is on the right, so the sign of b.compare(a) is reversed: a < b when b compares
// greater than a.
bool operator<(const char* a, const String& b) { return b.compare(a) > 0; }
bool operator>(const char* a, const String& b) { return b.compare(a) < 0; }
bool operator<=(const char* a, const String& b) { return b.compare(a) >= 0; }
bool operator>=(const char* a, const String& b) { return b.compare(a) <= 0; }

} // namespace Orn
