// The call-trace stack: every own function records itself on entry so that
// error and crash reports can say where the program was.
#pragma once

#include <cstddef>

namespace Orn {

class CallTrace {
public:
    enum { MaxFrames = 2048, NoteSize = 256 };

    // Records a frame. Past MaxFrames the depth is still counted (so pops stay
    // balanced) but nothing is stored.
    static void push(const char* pszFunction, const char* pszFile, int nLine, bool bEncoded)
    {
        int n = s_nDepth;
        if (n >= 0 && n < MaxFrames) {
            s_apszFunction[n] = pszFunction;
            s_apszFile[n] = pszFile;
            s_anLine[n] = nLine;
            s_abEncoded[n] = bEncoded ? 1 : 0;
            s_aszNote[n][0] = 0;
        }
        s_nDepth = n + 1;
    }
    static void pop() { --s_nDepth; }

    // Notes of the innermost frame; kept to 255 characters.
    static void setNote(const char* pszText);
    static void appendNote(const char* pszText);
    static void clearNote();

    static int getDepth() { return s_nDepth; }
    // Frames stored (the depth, capped at MaxFrames).
    static int getStoredDepth() { return s_nDepth < MaxFrames ? s_nDepth : MaxFrames; }

    // The stored frame i (0 the outermost, below getStoredDepth()) read in
    // place, for code that may not allocate: a crash handler prints the live
    // stack with these where a snapshot would need the heap.
    static const char* getFrameFunction(int i) { return s_apszFunction[i]; }
    static const char* getFrameFile(int i) { return s_apszFile[i]; }
    static int getFrameLine(int i) { return s_anLine[i]; }
    static const char* getFrameNote(int i) { return s_aszNote[i]; }
    static bool isFrameEncoded(int i) { return s_abEncoded[i] != 0; }

private:
    friend class CallTraceSnapshot;
    static const char* s_apszFunction[MaxFrames];
    static const char* s_apszFile[MaxFrames];
    static char s_aszNote[MaxFrames][NoteSize];
    static int s_anLine[MaxFrames];
    static unsigned char s_abEncoded[MaxFrames];
    static int s_nDepth;
};

// Pushes on construction, pops on destruction (also during unwinding).
class CallTraceGuard {
public:
    CallTraceGuard(const char* pszFunction, const char* pszFile, int nLine, bool bEncoded)
    {
        CallTrace::push(pszFunction, pszFile, nLine, bEncoded);
    }
    ~CallTraceGuard() { CallTrace::pop(); }
    CallTraceGuard(const CallTraceGuard&) = delete;
    CallTraceGuard& operator=(const CallTraceGuard&) = delete;
};

// An owned copy of the stack at one moment; entry 0 is the outermost frame.
class CallTraceSnapshot {
public:
    CallTraceSnapshot();
    CallTraceSnapshot(const CallTraceSnapshot& other);
    CallTraceSnapshot& operator=(const CallTraceSnapshot& other);
    ~CallTraceSnapshot();

    int getCount() const { return m_nCount; }
    // "$" + the stored text for encoded frames, the text alone for plain ones,
    // "" past the end. Points into one shared 1024-byte buffer (not reentrant).
    const char* getEntryText(int i) const;
    const char* getSourceFile(int i) const;
    int getLine(int i) const;
    const char* getNote(int i) const;
    bool isEncoded(int i) const;

private:
    void allocate(int n);
    void copyFrom(const CallTraceSnapshot& other);
    void freeAll();

    const char** m_ppszFunction = nullptr;
    const char** m_ppszFile = nullptr;
    char** m_ppszNote = nullptr;
    unsigned char* m_pbEncoded = nullptr;
    int* m_pnLine = nullptr;
    int m_nCount = 0;
};

// Compile-time scramble of function texts: each printable character is
// rotated within the printable range by an amount that depends on its
// position. Reports carry the scrambled text; decodeTraceText undoes it.
namespace TraceText {
constexpr int kPrintableFirst = 32;
constexpr int kPrintableCount = 95;
constexpr int shiftAt(std::size_t i) { return static_cast<int>((i * 7 + 13) % kPrintableCount); }
constexpr char encodeChar(char c, std::size_t i)
{
    int v = static_cast<unsigned char>(c);
    if (v < kPrintableFirst || v >= kPrintableFirst + kPrintableCount)
        return c;
    return static_cast<char>(kPrintableFirst + (v - kPrintableFirst + shiftAt(i)) % kPrintableCount);
}
constexpr char decodeChar(char c, std::size_t i)
{
    int v = static_cast<unsigned char>(c);
    if (v < kPrintableFirst || v >= kPrintableFirst + kPrintableCount)
        return c;
    return static_cast<char>(kPrintableFirst + (v - kPrintableFirst + kPrintableCount - shiftAt(i)) % kPrintableCount);
}
template <std::size_t N> struct Encoded {
    char m_szText[N];
};
template <std::size_t N> constexpr Encoded<N> encode(const char (&szText)[N])
{
    Encoded<N> r {};
    for (std::size_t i = 0; i + 1 < N; ++i)
        r.m_szText[i] = encodeChar(szText[i], i);
    r.m_szText[N - 1] = 0;
    return r;
}
} // namespace TraceText

// Decodes a scrambled function text into pszOut (at most nOutSize bytes,
// always terminated). For tools that read crash reports.
void decodeTraceText(const char* pszEncoded, char* pszOut, int nOutSize);

} // namespace Orn

#define ORN_TRACE_CAT2(a, b) a##b
#define ORN_TRACE_CAT(a, b) ORN_TRACE_CAT2(a, b)

// First statement of every own function (not tiny inline ones, not the audio
// callback): records the function, encoded at compile time, for the call trace.
#define ORN_TRACE()                                                                                                    \
    static constexpr auto ORN_TRACE_CAT(s_ornTraceText, __LINE__) = ::Orn::TraceText::encode(__PRETTY_FUNCTION__);     \
    ::Orn::CallTraceGuard ORN_TRACE_CAT(ornTraceGuard, __LINE__)(ORN_TRACE_CAT(s_ornTraceText, __LINE__).m_szText,     \
        __FILE__, __LINE__, true)
