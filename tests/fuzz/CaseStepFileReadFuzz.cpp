// Fuzz target: the input of CaseStepFileFuzz (a case step file and, after a
// line "--- map_locations.txt", the map's locations file), only read: the
// step file as "c03.txt" through CaseStepFile::read and the locations
// through readLocations, without the case map (CaseStepFileFuzz plays the
// files on it). A step file either fails with FatalErrorException naming
// "c03.txt" and keeps nothing, or reads into steps the case map can run:
// at least one, each of a known type with the words that type needs, a
// scene of a known kind in lower case, a map point of two whole numbers
// within the map's bounds, the lines in file order. A location is a
// lower-case word.
#include "FuzzSupport.h"

#include "corvane2/investigation/CaseStep.h"
#include "corvane2/investigation/CaseStepFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "case step file breaks: %s\n", pszWhat);
        std::abort();
    }
}

bool isLower(const Orn::String& s) { return s == s.toLower(); }

// A whole number within the map's bounds, as the reader accepts it.
bool isCoordinate(const Orn::String& s)
{
    const char* psz = s.getBuffer();
    if (*psz == '-' || *psz == '+')
        ++psz;
    if (!*psz || std::strspn(psz, "0123456789") != std::strlen(psz))
        return false;
    const long n = std::strtol(s.getBuffer(), nullptr, 10);
    return n >= -CaseStepFile::MAX_COORDINATE && n <= CaseStepFile::MAX_COORDINATE;
}

void checkStep(const CaseStep& step, int nPreviousLine)
{
    static const int s_anMinParams[] = { 2, 2, 1, 1, 3 };
    check(step.m_nType >= CaseStep::MAP && step.m_nType <= CaseStep::MINIGAME, "a known step type");
    check(step.m_lParams.size() >= s_anMinParams[step.m_nType], "the words its type needs");
    check(step.m_nLine > nPreviousLine, "steps in file order");
    if (step.m_nType == CaseStep::MAP && step.m_lParams.size() > 2) {
        check(step.m_lParams.size() >= 4, "a map point has both coordinates");
        check(isCoordinate(step.m_lParams[2]) && isCoordinate(step.m_lParams[3]), "map coordinates in bounds");
    }
    if (step.m_nType == CaseStep::SCENE) {
        const Orn::String& sKind = step.m_lParams[0];
        check(sKind == "evidence" || sKind == "compare" || sKind == "suspects", "a known scene kind");
        check(isLower(step.m_lParams[1]), "a lower-case scene name");
    }
}

} // namespace

FUZZ_READER_QUARANTINE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    std::string sSteps;
    std::string sLocations;
    for (const auto& file : fuzz::splitFiles(pData, nSize, "c03.txt")) {
        if (file.first == "c03.txt")
            sSteps = file.second;
        else if (file.first == CaseStepFile::LOCATIONS_FILE)
            sLocations = file.second;
    }

    for (const Orn::String& sLocation : CaseStepFile::readLocations(sLocations.c_str()))
        check(!sLocation.isEmpty() && isLower(sLocation), "a lower-case location");

    CaseStepFile file;
    try {
        file.read(sSteps.c_str(), "c03.txt");
    } catch (const Orn::FatalErrorException& e) {
        fuzz::checkExpected(e);
        check(std::strstr(e.getMessage(), "c03.txt") != nullptr, "the error names the file");
        check(file.getSteps().isEmpty() && file.getSuspectNames().isEmpty(), "a failed read keeps nothing");
        return 0;
    }
    check(!file.getSteps().isEmpty(), "at least one step");
    int nLine = 0;
    for (const CaseStep* pStep : file.getSteps()) {
        checkStep(*pStep, nLine);
        nLine = pStep->m_nLine;
    }
    return 0;
}
