// The system's one string type: an owned, zero-terminated run of bytes with
// value semantics. Text shown to the player is UTF-8; names are ASCII.
#pragma once

#include <cstdarg>

namespace Orn {

template <class T> class List;

class String {
public:
    String();
    String(const char* pszText);
    // The first n bytes of the text (stopping early at a zero byte).
    String(const char* pszText, int n);
    String(char c);
    String(const String& other);
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* pszText);
    String& operator=(char c);
    String& operator+=(const char* pszText);
    String& operator+=(const String& other) { return *this += other.getBuffer(); }
    String& operator+=(char c);

    // Buffer management: reset makes room for n bytes and empties the text.
    void reset(int n);
    void assign(const char* pszText);
    void assign(const char* pszText, int n);
    void append(const char* pszText);

    int length() const;
    bool isEmpty() const { return m_pszBuffer[0] == 0; }
    const char* getBuffer() const { return m_pszBuffer; }
    int getCapacity() const { return m_nCapacity; }
    // Character at i; a negative i counts from the end. Positions outside
    // the text give the terminator's position rather than reading past it.
    const char* at(int i) const;

    bool operator==(const char* pszText) const;
    bool operator!=(const char* pszText) const { return !(*this == pszText); }
    bool operator<(const char* pszText) const;
    bool operator>(const char* pszText) const;
    bool operator<=(const char* pszText) const;
    bool operator>=(const char* pszText) const;
    // Byte-wise (unsigned) comparison; <0, 0, >0.
    int compare(const char* pszText) const;

    // Searches; -1 when not found.
    int find(const char* pszText, int nFrom = 0) const;
    int find(char c, int nFrom = 0) const;
    int findLast(char c) const;
    int findFirstOf(const char* pszSet, int nFrom = 0) const;

    String left(int n) const;
    String right(int n) const;
    String mid(int nPos) const;
    // Characters first..last, both included.
    String substring(int nFirst, int nLast) const;

    // Blanks are tab, line feed, carriage return and space. trimLeft of an
    // all-blank text returns it unchanged; trim of it gives the empty text.
    String trimLeft() const;
    String trimRight() const;
    String trim() const;

    // Formatting is cut at 4095 characters. Main thread only.
    static String vformat(const char* pszFormat, va_list args);
    static String format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
    int sprintf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // Decimal conversions of the text's leading number; 0 for a null or empty
    // text or one that starts with no number. Out-of-range numbers saturate
    // at the int or float limits ("inf" too); "nan" reads as 0.
    static int toInt(const char* pszText);
    static float toFloat(const char* pszText);
    // toFloat for readers of outside data: false (and 0) when the number is
    // not finite or lies beyond the float range, which a reader refuses.
    static bool toFiniteFloat(const char* pszText, float* pfValue);
    int toInt() const { return toInt(m_pszBuffer); }
    float toFloat() const { return toFloat(m_pszBuffer); }

    // ---- Text utilities: defined in TextUtils.cpp; include TextUtils.h to
    // use the List results and the free helpers. Each returns a new value
    // and leaves this String unchanged.

    // Case folding: ASCII letters, then (when the text holds bytes beyond
    // ASCII) the 55 accented Latin and Cyrillic letter pairs. Resource names
    // are looked up in this lower-case form.
    String toLower() const;
    String toUpper() const;

    // Replacement of the first / every occurrence. Searching resumes after
    // each inserted text, so it is never matched again. A null or empty
    // pattern matches nothing; a null text counts as empty.
    String replace(const char* pszPattern, const char* pszText) const;
    String replaceAll(const char* pszPattern, const char* pszText) const;
    // As replaceAll, occurrences found on the case-folded forms (for "$ITEM").
    String replaceAllNoCase(const char* pszPattern, const char* pszText) const;

    // The non-empty runs between separator bytes (null means " ").
    List<String> split(const char* pszSeparators = nullptr) const;
    // Runs of bytes of one class: each class text names its bytes, bytes in
    // no class form one extra class; bytes of pszSingles stand alone.
    List<String> splitRuns(const List<String>& lClasses, const char* pszSingles) const;

    // UTF-8, counted in characters. Malformed bytes count as one character
    // each and no walk passes the terminator.
    int getUtf8Length() const;
    // The first byte after the first n characters (the terminator at most).
    const char* utf8Advance(int n) const;
    // First n characters; a negative n counts from the end.
    String utf8Left(int n) const;
    // Characters from index (count - n), clamped to 0..count-1, to the end.
    String utf8Right(int n) const;
    // Characters nFirst..nLast, both included.
    String utf8Substring(int nFirst, int nLast) const;
    // Characters from nPos to the end; empty at or past the count.
    String utf8Mid(int nPos) const;
    // ---- end of text utilities

private:
    void init()
    {
        m_pszBuffer = nullptr;
        m_nCapacity = -1;
    }

    char* m_pszBuffer;
    int m_nCapacity;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
String operator+(const String& a, char b);

bool operator==(const String& a, const String& b);
bool operator!=(const String& a, const String& b);
bool operator==(const char* a, const String& b);
bool operator!=(const char* a, const String& b);
bool operator<(const String& a, const String& b);
bool operator>(const String& a, const String& b);
bool operator<=(const String& a, const String& b);
bool operator>=(const String& a, const String& b);
bool operator<(const char* a, const String& b);
bool operator>(const char* a, const String& b);
bool operator<=(const char* a, const String& b);
bool operator>=(const char* a, const String& b);

} // namespace Orn
