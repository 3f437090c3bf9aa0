// Shared pieces of the engine's fuzz targets: one input split into several
// named files, the seed an input gives, the word an input picks, a quiet
// log, and telling an expected error from a fault, and closing what a run
// left open.
#pragma once

#include "orn2/Exception.h"
#include "tessel/core/system/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

typedef std::vector<std::pair<std::string, std::string>> Files;

// The input's text up to the first line "--- NAME" is the file sFirst; each
// such line starts the file NAME (so one input can hold a script and the
// scripts it includes). Names are not unique: a later one wins on lookup.
inline Files splitFiles(const std::uint8_t* pData, std::size_t nSize, const std::string& sFirst)
{
    std::string text(reinterpret_cast<const char*>(pData), nSize);
    Files files;
    std::string sName = sFirst;
    std::string sBody;
    std::size_t nPos = 0;
    while (nPos < text.size()) {
        std::size_t nEnd = text.find('\n', nPos);
        std::size_t nNext = nEnd == std::string::npos ? text.size() : nEnd + 1;
        if (text.compare(nPos, 4, "--- ") == 0) {
            files.emplace_back(sName, sBody);
            sName = text.substr(nPos + 4, (nEnd == std::string::npos ? text.size() : nEnd) - nPos - 4);
            sBody.clear();
        } else {
            sBody.append(text, nPos, nNext - nPos);
        }
        nPos = nNext;
    }
    files.emplace_back(sName, sBody);
    return files;
}

// FNV-1a of the input: the seed of the clicks and choices a target makes
// while it plays the input, so a run replays exactly.
inline std::uint32_t seedOf(const std::uint8_t* pData, std::size_t nSize)
{
    std::uint32_t nHash = 2166136261u;
    for (std::size_t i = 0; i < nSize; ++i)
        nHash = (nHash ^ pData[i]) * 16777619u;
    return nHash;
}

// The word of a list (not empty) that an input (not empty) picks, and where
// the rest of the input starts. An input whose first line is one of the
// words, in any letter case, picks it by name: a seed names its word, and
// keeps it in whatever order the list comes. Any other input picks by its
// first byte, taken modulo the number of words, so that arbitrary bytes
// reach every word too.
struct WordPick {
    int nWord;
    std::size_t nRest;
};
inline WordPick pickWord(const std::uint8_t* pData, std::size_t nSize, const std::vector<std::string>& words)
{
    const void* pNewline = std::memchr(pData, '\n', nSize);
    if (pNewline) {
        const std::size_t nLine = static_cast<std::size_t>(static_cast<const std::uint8_t*>(pNewline) - pData);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& sWord = words[i];
            if (sWord.size() == nLine && std::equal(sWord.begin(), sWord.end(), pData, [](char c, std::uint8_t b) {
                    return std::tolower(static_cast<unsigned char>(c)) == std::tolower(b);
                }))
                return { static_cast<int>(i), nLine + 1 };
        }
    }
    return { static_cast<int>(pData[0] % words.size()), 1 };
}

// Logging would write a file per run; the targets only need the outcome.
inline void quietLog()
{
    static bool s_bDone = false;
    if (!s_bDone) {
        disableLogging();
        s_bDone = true;
    }
}

// The in-memory fakes report an engine request outside an image's pixels
// as an AssertFailException starting "Fake": on a real platform that is a
// memory fault, so it counts as one here. FUZZ_VERBOSE=1 prints every
// expected error, to see how far a seed gets.
inline void checkExpected(const Orn::Exception& e)
{
    static const bool s_bVerbose = std::getenv("FUZZ_VERBOSE") != nullptr;
    if (s_bVerbose)
        std::fprintf(stderr, "%s: %s\n", e.getClassName(), e.getMessage());
    if (std::strcmp(e.getClassName(), "AssertFailException") == 0 && std::strncmp(e.getMessage(), "Fake", 4) == 0) {
        std::fprintf(stderr, "fault reported by a fake: %s\n", e.getMessage());
        std::abort();
    }
}

// Closing what a run left open never fails: an exception from close is a
// fault, reported naming what was closed.
template <class F> void mustClose(const char* pszWhat, F&& close)
{
    try {
        close();
    } catch (const Orn::Exception& e) {
        std::fprintf(stderr, "closing the %s failed: %s\n", pszWhat, e.getMessage());
        std::abort();
    }
}

} // namespace fuzz

// AddressSanitizer keeps a freed block poisoned until 256 MB more have been
// freed: a target that builds and drops a screen's worth of objects per input
// then touches fresh pages for every allocation, and its memory grows until
// the quarantine is full. A reading target frees far less than 16 MB per
// input, so a freed block still stays poisoned over several inputs; an
// ASAN_OPTIONS of the run overrides this. Expands to the definition the
// sanitizer runtime looks up: once per target, at file scope.
#define FUZZ_READER_QUARANTINE()                                                                                       \
    extern "C" const char* __asan_default_options();                                                                   \
    extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
