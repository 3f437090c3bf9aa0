// The system's one string type: an owned, zero-terminated run of bytes with
// value semantics. Text shown to the player is UTF-8; names are ASCII.
#pragma once

#include <cstdarg>

namespace Orn {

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

    // Decimal conversions; 0 for a null or empty text. Out-of-range integers
    // saturate at the int limits.
    static int toInt(const char* pszText);
    static float toFloat(const char* pszText);
    int toInt() const { return toInt(m_pszBuffer); }
    float toFloat() const { return toFloat(m_pszBuffer); }

    // Text utilities (case folding, UTF-8, splitting, replacing) live in
    // TextUtils.h.

private:
    void init() { m_pszBuffer = nullptr; m_nCapacity = -1; }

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
