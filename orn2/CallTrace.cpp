// The call-trace stack's storage, its notes and snapshots.
#include "orn2/CallTrace.h"

#include <cstring>

namespace Orn {

// Parallel arrays indexed by depth; a frame's note buffer is reused, and cleared by push, whenever
// another frame takes that depth.
const char* CallTrace::s_apszFunction[CallTrace::MaxFrames];
const char* CallTrace::s_apszFile[CallTrace::MaxFrames];
char CallTrace::s_aszNote[CallTrace::MaxFrames][CallTrace::NoteSize];
int CallTrace::s_anLine[CallTrace::MaxFrames];
unsigned char CallTrace::s_abEncoded[CallTrace::MaxFrames];
int CallTrace::s_nDepth = 0;

void CallTrace::setNote(const char* pszText)
{
    // The innermost frame is depth - 1; with no frame, or beyond MaxFrames where nothing is
    // stored, the note is dropped.
    int n = s_nDepth - 1;
    if (n < 0 || n >= MaxFrames)
        return;
    char* pszNote = s_aszNote[n];
    if (!pszText) {
        pszNote[0] = 0;
        return;
    }
    // A longer text keeps its first 255 characters; the explicit terminator covers the case where
    // strncpy wrote none.
    std::strncpy(pszNote, pszText, NoteSize - 1);
    pszNote[NoteSize - 1] = 0;
}

void CallTrace::appendNote(const char* pszText)
{
    int n = s_nDepth - 1;
    if (n < 0 || n >= MaxFrames || !pszText)
        return;
    char* pszNote = s_aszNote[n];
    std::size_t nUsed = std::strlen(pszNote);
    // E.g. a note of 250 characters leaves room for 5, so appending "abcdefgh" keeps "abcde".
    std::size_t nRoom = NoteSize - 1 - nUsed;
    std::size_t nAdd = std::strlen(pszText);
    if (nAdd > nRoom)
        nAdd = nRoom;
    std::memcpy(pszNote + nUsed, pszText, nAdd);
    pszNote[nUsed + nAdd] = 0;
}

void CallTrace::clearNote()
{
    int n = s_nDepth - 1;
    if (n < 0 || n >= MaxFrames)
        return;
    s_aszNote[n][0] = 0;
}

// Notes are copied because their buffers are overwritten when the depth is reused; function and
// file texts are shared as pointers only.
static char* duplicateText(const char* pszText)
{
    std::size_t n = std::strlen(pszText);
    char* p = new char[n + 1];
    std::memcpy(p, pszText, n + 1);
    return p;
}

CallTraceSnapshot::CallTraceSnapshot()
{
    // At most MaxFrames entries, since deeper frames were never stored.
    int n = CallTrace::getStoredDepth();
    allocate(n);
    for (int i = 0; i < n; ++i) {
        m_ppszFunction[i] = CallTrace::s_apszFunction[i];
        m_ppszFile[i] = CallTrace::s_apszFile[i];
        m_pbEncoded[i] = CallTrace::s_abEncoded[i];
        m_pnLine[i] = CallTrace::s_anLine[i];
        m_ppszNote[i] = duplicateText(CallTrace::s_aszNote[i]);
    }
}

// Starts from the null member defaults, so copyFrom allocates fresh arrays.
CallTraceSnapshot::CallTraceSnapshot(const CallTraceSnapshot& other) { copyFrom(other); }

CallTraceSnapshot& CallTraceSnapshot::operator=(const CallTraceSnapshot& other)
{
    if (this != &other) {
        // Frees the old arrays first so reassignment does not leak them.
        freeAll();
        copyFrom(other);
    }
    return *this;
}

CallTraceSnapshot::~CallTraceSnapshot() { freeAll(); }

void CallTraceSnapshot::allocate(int n)
{
    // An empty stack leaves every pointer null and the count 0, which freeAll and the getters
    // accept.
    if (n <= 0)
        return;
    m_ppszFunction = new const char*[n];
    m_ppszFile = new const char*[n];
    m_ppszNote = new char*[n];
    m_pbEncoded = new unsigned char[n];
    m_pnLine = new int[n];
    m_nCount = n;
}

void CallTraceSnapshot::copyFrom(const CallTraceSnapshot& other)
{
    allocate(other.m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        m_ppszFunction[i] = other.m_ppszFunction[i];
        m_ppszFile[i] = other.m_ppszFile[i];
        m_pbEncoded[i] = other.m_pbEncoded[i];
        m_pnLine[i] = other.m_pnLine[i];
        m_ppszNote[i] = duplicateText(other.m_ppszNote[i]);
    }
}

void CallTraceSnapshot::freeAll()
{
    // Checked because an empty snapshot never allocated the note array.
    if (m_ppszNote) {
        for (int i = 0; i < m_nCount; ++i)
            delete[] m_ppszNote[i];
    }
    delete[] m_ppszFunction;
    delete[] m_ppszFile;
    delete[] m_ppszNote;
    delete[] m_pbEncoded;
    delete[] m_pnLine;
    m_ppszFunction = nullptr;
    m_ppszFile = nullptr;
    m_ppszNote = nullptr;
    m_pbEncoded = nullptr;
    m_pnLine = nullptr;
    m_nCount = 0;
}

const char* CallTraceSnapshot::getEntryText(int i) const
{
    // Shared by every snapshot: the next call overwrites the text returned before.
    static char s_szEntry[1024];
    s_szEntry[0] = 0;
    if (i < 0 || i >= m_nCount)
        return s_szEntry;
    const char* pszText = m_ppszFunction[i] ? m_ppszFunction[i] : "";
    std::size_t nPos = 0;
    if (m_pbEncoded[i])
        s_szEntry[nPos++] = '$';
    std::size_t nLen = std::strlen(pszText);
    // The text is cut to fit 1023 bytes with the marker, e.g. at most 1022 characters of an
    // encoded text after '$'.
    if (nLen > sizeof(s_szEntry) - 1 - nPos)
        nLen = sizeof(s_szEntry) - 1 - nPos;
    std::memcpy(s_szEntry + nPos, pszText, nLen);
    s_szEntry[nPos + nLen] = 0;
    return s_szEntry;
}

const char* CallTraceSnapshot::getSourceFile(int i) const
{
    return (i >= 0 && i < m_nCount && m_ppszFile[i]) ? m_ppszFile[i] : "";
}

int CallTraceSnapshot::getLine(int i) const { return (i >= 0 && i < m_nCount) ? m_pnLine[i] : 0; }

const char* CallTraceSnapshot::getNote(int i) const { return (i >= 0 && i < m_nCount) ? m_ppszNote[i] : ""; }

bool CallTraceSnapshot::isEncoded(int i) const { return i >= 0 && i < m_nCount && m_pbEncoded[i] != 0; }

void decodeTraceText(const char* pszEncoded, char* pszOut, int nOutSize)
{
    if (!pszOut || nOutSize <= 0)
        return;
    int i = 0;
    if (pszEncoded) {
        // Each character's position goes with it because the shift depends on it; pass the stored
        // text, not getEntryText's form with the leading '$', or every position is off by one. An
        // nOutSize of 4 decodes at most 3 characters.
        for (; pszEncoded[i] && i < nOutSize - 1; ++i)
            pszOut[i] = TraceText::decodeChar(pszEncoded[i], static_cast<std::size_t>(i));
    }
    pszOut[i] = 0;
}

} // namespace Orn
