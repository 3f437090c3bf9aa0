// Fuzz target: the input of SuspectsFileFuzz (a suspects file, then after a
// line "--- record" the stage's saved record: a line with the seed, a line
// of numbers, a line of ids; after "--- evidence" the evidence list), only
// read: the suspects file and the evidence list through the stage's
// loadSuspects, and the record through its check of a saved record, on the
// suspects tests' application set up once; the stage is never entered
// (SuspectsFileFuzz plays it). A file either fails with a clear error or
// gives a stage that can be laid out and scrambled: a grid of 3 or 4
// columns and 2 to 4 rows, a suspect for every cell, one culprit, every
// suspect with a column and a row category. A record the check accepts places every suspect once, in its
// own cell of the grid.
#include "FuzzApp.h"
#include "FuzzSupport.h"
#include "SuspectsStageTestSupport.h"

#include "corvane2/investigation/SMSuspect.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "suspects stage breaks: %s\n", pszWhat);
        std::abort();
    }
}

// The stage as read, not entered; its check of a saved record in reach.
class ReadStage : public SuspectsMode {
public:
    ReadStage() : SuspectsMode("test_stage", "The case", "test_stage") {}
    using SuspectsMode::checkSavedRecord;
};

// The suspects tests' started application, made once; its fixture runs no
// test of its own.
class StageWorld : public SuspectsStage {
public:
    void TestBody() override {}
    void fillCaches() { fuzz::fillCaches(app(), m_factory, m_samples); }
    // The fakes record every call they get; one input's record is enough.
    void forgetInput() { fuzz::forgetInput(*m_pLog, *m_pPlatform->getFakeAudioDriver()); }

    void run(const fuzz::Files& files)
    {
        std::string sRecord;
        std::string sEvidence = evidenceList();
        setFile(files[0].second);
        for (const auto& file : files) {
            if (file.first == "record")
                sRecord = file.second;
            else if (file.first == "evidence")
                sEvidence = file.second;
        }
        addText("evidence-items.txt", sEvidence);
        ReadStage stage;
        try {
            stage.loadSuspects("test_stage");
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
            return;
        }
        checkStage(stage);
        checkRecord(stage, sRecord);
    }

private:
    static void checkStage(SuspectsMode& stage)
    {
        const int nColumns = stage.getCategoryCount(0), nRows = stage.getCategoryCount(1);
        check(nColumns >= SuspectsMode::MIN_COLUMNS && nColumns <= SuspectsMode::MAX_COLUMNS, "3 or 4 columns");
        check(nRows >= SuspectsMode::MIN_ROWS && nRows <= SuspectsMode::MAX_ROWS, "2 to 4 rows");
        check(stage.getHeaderTexts(0).size() == nColumns && stage.getHeaderTexts(1).size() == nRows,
            "a name for every category");
        check(stage.getSuspectList().size() == nColumns * nRows, "a suspect for every cell");
        int nCulprits = 0;
        for (SMSuspect* pSuspect : stage.getSuspectList()) {
            nCulprits += pSuspect->bCulprit ? 1 : 0;
            for (int nAxis = 0; nAxis < 2; ++nAxis) {
                bool bHasKey = false;
                for (const Orn::String& sKey : stage.getCategories(nAxis))
                    bHasKey = bHasKey || pSuspect->lCategories.contains(sKey);
                check(bHasKey, "a column and a row category for every suspect");
            }
            check(pSuspect->pPortrait && pSuspect->pCaptionBack, "a portrait and its label");
        }
        check(nCulprits == 1, "one culprit");
    }

    // The record's three lines (the seed is the stage's own business).
    static void checkRecord(ReadStage& stage, const std::string& sRecord)
    {
        std::istringstream in(sRecord);
        std::string sSeed, sNumbers, sIds;
        std::getline(in, sSeed);
        std::getline(in, sNumbers);
        std::getline(in, sIds);
        MinigameState state;
        std::istringstream numbers(sNumbers);
        long long n = 0;
        while (numbers >> n)
            state.m_lNumbers.append(static_cast<int>(n));
        std::istringstream words(sIds);
        std::string sWord;
        while (words >> sWord)
            state.m_lTexts.append(sWord.c_str());
        Orn::String sProblem;
        if (!stage.checkSavedRecord(&state, &sProblem)) {
            check(!sProblem.isEmpty(), "a refused record says why");
            return;
        }
        const int nColumns = stage.getCategoryCount(0);
        const Orn::List<SMSuspect*>& lSuspects = stage.getSuspectList();
        check(state.m_lNumbers.size() == lSuspects.size() + 1, "an entry for every suspect and the phase");
        for (int i = 0; i + 1 < state.m_lNumbers.size(); ++i) {
            check(state.m_lNumbers[i] == ((i / nColumns) << 8 | (i % nColumns)), "every entry in its own cell");
            int nFound = 0;
            for (SMSuspect* pSuspect : lSuspects)
                nFound += pSuspect->sId == state.m_lTexts[i] ? 1 : 0;
            check(nFound == 1, "every entry a suspect of the stage");
            for (int j = 0; j < i; ++j)
                check(state.m_lTexts[j] != state.m_lTexts[i], "every suspect once");
        }
    }
};

StageWorld& world()
{
    static StageWorld* s_pWorld = nullptr;
    if (!s_pWorld) {
        s_pWorld = new StageWorld();
        s_pWorld->fillCaches();
    }
    return *s_pWorld;
}

} // namespace

FUZZ_READER_QUARANTINE()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    StageWorld& env = world();
    env.run(fuzz::splitFiles(pData, nSize, "test_stage_suspects.txt"));
    env.forgetInput();
    return 0;
}
