// Fuzz target: any bytes as stored records of the game's player profile (the
// name, version 6, the tip manager, the case state, the saved mini-game and
// scene records with their back-references, the per-case results, the
// options and the skip seconds), in the stream that follows the object
// streamer's header. Bit 0 of the first byte reads the integers big-endian;
// bit 1 reads a second profile after the first from the same stream, as the
// profile store does, so that ids can refer across records.
//
// A read either fails with the foundation's exceptions (an expected error)
// or is accepted; accepted profiles never hold a value a screen would
// misuse (a case outside 1..16, hints outside 0..99, a clock at 6000 s or
// more, a play style outside 0..2, skip seconds outside 0..60, a missing
// tip manager), and writing them and reading that back writes the same
// bytes again.
#include "FuzzSupport.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

typedef std::vector<std::unique_ptr<CorvaneProfile>> Profiles;

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "accepted profile breaks: %s\n", pszWhat);
        std::abort();
    }
}

void checkValues(const CorvaneProfile& p)
{
    check(p.m_pTipManager != nullptr, "a tip manager");
    check(p.m_nCurrentCase >= 0 && p.m_nCurrentCase <= 16, "current case 0..16");
    check(!p.m_bCaseInProgress || p.m_nCurrentCase >= 1, "a case in progress has a number");
    check(p.m_nHints >= 0 && p.m_nHints <= 99, "hints 0..99");
    check(p.m_fCaseTimeLeft >= 0.0f && p.m_fCaseTimeLeft < 6000.0f, "time left below 6000 s");
    check(p.m_nPlayStyle >= 0 && p.m_nPlayStyle <= 2, "play style 0..2");
    check(p.m_nUnlockedGroup >= -1 && p.m_nUnlockedGroup <= 16, "unlocked group -1..16");
    check(p.m_nSkipElapsed >= 0 && p.m_nSkipElapsed <= 60, "skip seconds 0..60");
    check(p.m_lRevealedSuspects.size() == p.m_lRevealedSuspectTexts.size(), "a text per revealed suspect");
}

std::vector<std::uint8_t> writeAll(const Profiles& profiles)
{
    Orn::MemStream out;
    {
        Orn::ObjectStreamer os(&out, false);
        for (const std::unique_ptr<CorvaneProfile>& pProfile : profiles)
            pProfile->persistTo(os);
    }
    return std::vector<std::uint8_t>(out.getData(), out.getData() + out.getSize());
}

// Reads nCount profiles; false on an expected error.
bool readAll(const std::uint8_t* pData, std::size_t nSize, bool bBigEndian, int nCount, Profiles* pProfiles)
{
    try {
        Orn::MemStream view(pData, static_cast<int>(nSize));
        Orn::ObjectStreamer os(&view, false);
        view.setByteOrder(!bBigEndian);
        for (int i = 0; i < nCount; ++i) {
            std::unique_ptr<CorvaneProfile> pProfile(new CorvaneProfile());
            pProfile->persistFrom(os);
            pProfiles->push_back(std::move(pProfile));
        }
        return true;
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize == 0)
        return 0;
    const bool bBigEndian = (pData[0] & 1) != 0;
    const int nCount = (pData[0] & 2) ? 2 : 1;
    // The streamer's header in place of the first byte.
    std::vector<std::uint8_t> stream(pData, pData + nSize);
    stream[0] = 0x05;

    Profiles profiles;
    if (!readAll(stream.data(), stream.size(), bBigEndian, nCount, &profiles))
        return 0;
    for (const std::unique_ptr<CorvaneProfile>& pProfile : profiles)
        checkValues(*pProfile);

    // What was accepted is saved; the save reads back to itself.
    const std::vector<std::uint8_t> saved = writeAll(profiles);
    Profiles again;
    if (!readAll(saved.data(), saved.size(), false, nCount, &again)) {
        std::fprintf(stderr, "a saved profile does not read back\n");
        std::abort();
    }
    if (writeAll(again) != saved) {
        std::fprintf(stderr, "a saved profile reads back to other bytes\n");
        std::abort();
    }
    return 0;
}
