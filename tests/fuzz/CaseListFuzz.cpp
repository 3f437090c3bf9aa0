// Fuzz target: any text as the case list "cases.txt", with a string table
// whose texts hold line breaks, blanks and percent signs. Every input ends
// either in a case list or in FatalErrorException naming "cases.txt line";
// an accepted list never holds what would index past the profile's sixteen
// per-case entries: at most 16 cases, each numbered 1..16 once, at most 16
// groups whose numbers are 1..16, each once and each with its case; and
// every time limit and hint count is one the clock and the counter show.
#include "FuzzSupport.h"

#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CaseList.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "accepted case list breaks: %s\n", pszWhat);
        std::abort();
    }
}

// One application for the whole run: only its string tables are used.
GameApp& app()
{
    static GameApp* s_pApp = nullptr;
    if (!s_pApp) {
        fuzz::quietLog();
        s_pApp = new GameApp();
        Orn::MemoryResourceProvider* pTexts = new Orn::MemoryResourceProvider();
        const char* pszTable = "T1 The Lantern Street Affair\n"
                               "T2 First line\\nsecond line\n"
                               "D1 A key is missing:   100% sure.\n"
                               "B1 book_lantern\n"
                               "E1 \\n\n";
        Orn::Resource* pResource = new Orn::Resource(static_cast<int>(std::strlen(pszTable)), nullptr, true);
        std::memcpy(pResource->getData(), pszTable, std::strlen(pszTable));
        pTexts->addResource("strings.txt", pResource);
        s_pApp->addResourceProvider(pTexts, false);
        s_pApp->loadStringTable("strings.txt");
    }
    return *s_pApp;
}

void checkList(const CaseList& list)
{
    check(list.getCases().size() <= 16, "at most 16 cases");
    check(list.getGroups().size() <= CaseList::MAX_GROUPS, "at most 16 groups");
    bool abSeen[17] = {};
    for (CaseBook* pCase : list.getCases()) {
        check(pCase->m_nNumber >= 1 && pCase->m_nNumber <= 16, "case numbers 1..16");
        check(!abSeen[pCase->m_nNumber], "each case once");
        abSeen[pCase->m_nNumber] = true;
        check(list.findCase(pCase->m_nNumber) == pCase, "found by its number");
        check(pCase->m_nTimeLimit >= 0 && pCase->m_nTimeLimit <= 5999, "a time limit the clock shows");
        check(pCase->m_nHints >= 0 && pCase->m_nHints <= 99, "hints the counter shows");
    }
    bool abGrouped[17] = {};
    for (CaseGroup* pGroup : list.getGroups()) {
        for (int nCase : pGroup->m_lCases) {
            check(nCase >= 1 && nCase <= 16, "group numbers 1..16");
            check(!abGrouped[nCase], "each case in one group once");
            abGrouped[nCase] = true;
            check(list.findCase(nCase) != nullptr, "a group's case has its record");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    app();
    const std::string sText(reinterpret_cast<const char*>(pData), nSize);
    CaseList list;
    try {
        list.read(sText.c_str(), "cases.txt");
    } catch (const Orn::FatalErrorException& e) {
        fuzz::checkExpected(e);
        if (!std::strstr(e.getMessage(), "cases.txt line ")) {
            std::fprintf(stderr, "error without its line: %s\n", e.getMessage());
            std::abort();
        }
        check(list.getCases().isEmpty() && list.getGroups().isEmpty(), "a failed read leaves the list empty");
        return 0;
    }
    checkList(list);
    return 0;
}
