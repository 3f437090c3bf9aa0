// Fuzz target: the input is a suspects file, then, after a line "--- record",
// the stage's saved record (a line with the seed, a line of numbers, a line
// of ids) and, after "--- evidence", the evidence list. The stage is entered
// with the suspects tests' pictures and texts
// (tests/corvane2/SuspectsStageTestSupport.h), played by a few clicks seeded
// from the input, left through the pause menu, entered again and closed. A
// file or record may fail with a clear error or start afresh; nothing may
// crash, hang or leak.
#include "FuzzSupport.h"
#include "SuspectsStageTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

namespace {

// The suspects tests' started application, made once; its fixture runs no
// test of its own.
class StageWorld : public SuspectsStage {
public:
    void TestBody() override {}
    void clearLog() { m_pLog->clear(); }

    void play(std::mt19937& random)
    {
        for (int i = 0; i < 8 && dynamic_cast<SuspectsMode*>(app()->getTopMode()); ++i) {
            SuspectsMode* pStage = dynamic_cast<SuspectsMode*>(app()->getTopMode());
            if (random() % 3 == 0 && pStage->getContinueButton()) {
                clickOn(pStage->getContinueButton());
            } else if (random() % 2 == 0 && !pStage->getSuspectList().isEmpty()) {
                const Orn::List<SMSuspect*>& lSuspects = pStage->getSuspectList();
                clickSuspect(lSuspects[static_cast<int>(random() % lSuspects.size())], 20, -20);
            } else {
                click(static_cast<int>(random() % 800), static_cast<int>(random() % 600), random() % 4 == 0 ? 4 : 1);
            }
            if (random() % 4 == 0 && dynamic_cast<SuspectsMode*>(app()->getTopMode()))
                pStage->showClue();
            runFor(static_cast<int>(random() % 2500));
            // Pop-ups and tips above the stage go.
            if (!dynamic_cast<SuspectsMode*>(app()->getTopMode()) && app()->getModeCount() > 2
                && dynamic_cast<SuspectsMode*>(app()->getMode(1)))
                app()->getMode(1)->closeModesAbove();
        }
    }

    void setRecord(const std::string& sRecord)
    {
        player().m_hMinigameStates.forEach([](const Orn::String&, MinigameState* const& pState) { delete pState; });
        player().m_hMinigameStates.clear();
        if (sRecord.empty())
            return;
        std::istringstream in(sRecord);
        std::string sSeed, sNumbers, sIds;
        std::getline(in, sSeed);
        std::getline(in, sNumbers);
        std::getline(in, sIds);
        player().getMinigameState("test_stage_suspects.txt")->m_nValue = std::atoi(sSeed.c_str());
        MinigameState* pState = player().getMinigameState("test_stage");
        std::istringstream numbers(sNumbers);
        long long n = 0;
        while (numbers >> n)
            pState->m_lNumbers.append(static_cast<int>(n));
        std::istringstream words(sIds);
        std::string sWord;
        while (words >> sWord)
            pState->m_lTexts.append(sWord.c_str());
        player().m_nSuspectsCarry = static_cast<int>(std::atoi(sSeed.c_str()) % 40);
    }

    void run(const fuzz::Files& files, std::uint32_t nSeed)
    {
        std::mt19937 random(nSeed);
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
        setRecord(sRecord);
        player().m_bSceneOver = false;
        try {
            SuspectsMode* pStage = enter();
            play(random);
            if (app()->getTopMode() == pStage) {
                leave(pStage);
                enter();
                play(random);
            }
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        // Whatever is still open closes; the next frame deletes it. Closing
        // never fails.
        fuzz::mustClose("stage", [this] {
            m_pScreen->closeModesAbove();
            runFor(1);
        });
    }
};

StageWorld& world()
{
    static StageWorld* s_pWorld = nullptr;
    if (!s_pWorld)
        s_pWorld = new StageWorld();
    return *s_pWorld;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    StageWorld& env = world();
    // The fakes record every call they get; one input's record is enough.
    env.clearLog();
    env.run(fuzz::splitFiles(pData, nSize, "test_stage_suspects.txt"), fuzz::seedOf(pData, nSize));
    return 0;
}
