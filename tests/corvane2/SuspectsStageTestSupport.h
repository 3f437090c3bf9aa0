// Shared pieces of the tests of the suspects stage: a 3 x 2 suspects file
// whose six suspects each fit exactly one cell, the evidence list, every
// picture, sound and text the stage names, and helpers that sort the grid
// and accuse suspects by clicks through the mode stack.
#pragma once

#include "ChromeTestSupport.h"

#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/investigation/SuspectsMode.h"
#include "corvane2/player/MinigameState.h"
#include "tessel/core/app/GameApp.h"

#include <string>
#include <vector>

// The suspects: (id, column key, row key); edgar is the culprit.
struct StageSuspect {
    const char* pszId;
    const char* pszColumn;
    const char* pszRow;
};
const StageSuspect kStageSuspects[] = { { "dora", "docks", "young" }, { "ada", "theatre", "young" },
    { "cleo", "bank", "young" }, { "bram", "docks", "old" }, { "felix", "theatre", "old" },
    { "edgar", "bank", "old" } };

// The suspects file as lines, so that a test can change one.
inline std::vector<std::string> stageFileLines()
{
    std::vector<std::string> lines = { "# The test stage", "ColCats docks theatre bank", "RowCats young old",
        "ColNames COLNAMES", "RowNames ROWNAMES" };
    for (const StageSuspect& s : kStageSuspects) {
        const std::string sId = s.pszId;
        lines.push_back(
            std::string(sId == "edgar" ? "Culprit " : "Suspect ") + sId + " " + s.pszColumn + " " + s.pszRow);
        lines.push_back("Text TEXT_" + sId);
        lines.push_back("Name NAME_" + sId);
        lines.push_back("Desc DESC_" + sId);
        lines.push_back("Clue Seen near the " + std::string(s.pszColumn) + ".");
        lines.push_back("Field AGE_" + sId);
        lines.push_back("Field JOB_" + sId);
        lines.push_back("Items ev_" + sId);
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& sLine : lines)
        s += sLine + "\n";
    return s;
}

// Twenty keys with a text (enough decoys for five innocents) and one
// without, which the stage leaves out.
inline std::string evidenceList()
{
    std::string s = "# evidence\n";
    for (int i = 0; i < 20; ++i)
        s += "Decoy_" + std::to_string(i) + "\n";
    return s + "no_text_item\n";
}

// Every picture, sound and text the stage names, and the 3 x 2 suspects
// file as the scene "test_stage", over any of the game's test worlds.
template <class World> class SuspectsStageWorld : public World {
protected:
    SuspectsStageWorld()
    {
        this->addPicture("wallpaper", 800, 600);
        for (const char* pszName : { "ssp_character_label", "ssp_character_label_des" })
            this->addPicture(pszName, 110, 24);
        this->addPicture("ssp_top_label", 110, 30);
        this->addPicture("ssp_side_label", 30, 150);
        this->addPicture("wrong_category", 40, 40);
        this->addPicture("hint_suspects", 40, 40);
        this->addPicture("sg_magnifying_bg", 80, 80);
        this->addPicture("wrong_cross", 60, 60);
        this->addPicture("hp0", 20, 20);
        this->addPicture("ar0", 20, 20);
        for (const char* pszState : { "normal", "pressed", "high" })
            this->addPicture((std::string("susp_btn_continue_") + pszState).c_str(), 120, 36);
        for (const StageSuspect& s : kStageSuspects) {
            this->addPicture(s.pszId, 100, 120);
            this->addPicture((std::string(s.pszId) + "_ds").c_str(), 100, 120);
            this->addPicture((std::string("ev_") + s.pszId).c_str(), 50, 50);
        }
        for (int i = 0; i < 20; ++i)
            this->addPicture(("decoy_" + std::to_string(i)).c_str(), 50, 50);
        this->addText("tip_arrow.anim", "load ar0\nseq default loop fps 10\nadd ar0\n");
        this->addText("hint_sparkle.anim", "load hp0\nseq default fps 10\nadd hp0\nadd hp0\n");
        for (const char* pszSample : { "sfx_suspect_fade", "sfx_evidence_appear", "sfx_culprit_reveal",
                 "sfx_suspect_swap", "sfx_suspect_select", "sfx_suspect_right", "sfx_foundclue" })
            this->m_samples.m_names.insert(pszSample);
        for (int n = 136; n <= 143; ++n)
            this->m_samples.m_names.insert("zav" + std::to_string(n));
        for (int n = 78; n <= 94; ++n)
            this->m_samples.m_names.insert("qem" + std::to_string(n));
        std::string sStrings = "COLNAMES Docks | Theatre |Bank\nROWNAMES Under forty|Forty and over\n"
                               "InstructionsSuspects Sort the suspects.\nUI_SuspectsSort Swap two suspects\n"
                               "UI_SuspectsElimination Who changed?\nSPEECH_START Let us begin.\n"
                               "StartSuspectsItems Remember the items.\n";
        for (const StageSuspect& s : kStageSuspects) {
            const std::string sId = s.pszId;
            sStrings += "TEXT_" + sId + " " + sId + "\nNAME_" + sId + " The " + sId + "\nDESC_" + sId
                + " A line.\\nAnother.\nAGE_" + sId + " Age 40\nJOB_" + sId + " Clerk\n";
        }
        for (int i = 0; i < 20; ++i)
            sStrings += "decoy_" + std::to_string(i) + " Decoy " + std::to_string(i) + "\n";
        sStrings += "ev_dora Dora's rope\n";
        this->addStrings(sStrings);
        this->addText("evidence-items.txt", evidenceList());
        this->setFile(joinLines(stageFileLines()));
        // The speech pop-up of a start speech.
        this->addSpeechPopupResources();
        this->addPicture("corvanepu", 120, 120);
        this->m_samples.m_names.insert("sfx_pop_up_close");
        this->player().m_bTipsEnabled = false;
        this->app()->getSoundtrackManager()->createContext("Scene");
    }

    // The suspects file of the scene "test_stage".
    void setFile(const std::string& sText) { setStageFile("test_stage", sText); }
    void setStageFile(const std::string& sScene, const std::string& sText)
    {
        this->addText(sScene + "_suspects.txt", sText);
    }

    // Frames (of the fake clock's step) until the check holds; at most the
    // milliseconds given.
    template <class Check> bool runUntil(Check check, int nMilliseconds)
    {
        const int nEnd = this->m_pPlatform->getTicks() + nMilliseconds;
        while (!check()) {
            if (this->m_pPlatform->getTicks() >= nEnd)
                return false;
            this->frame();
        }
        return true;
    }
    static Point at(SMSuspect* pSuspect) { return pSuspect->pPortrait->getPosition(); }
    void clickSuspect(SMSuspect* pSuspect, int dx = 0, int dy = 0)
    {
        const Point p = at(pSuspect);
        this->click(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
    }
    // The grid index whose column and row keys the suspect has.
    static int homeOf(SuspectsMode* pStage, SMSuspect* pSuspect)
    {
        for (int r = 0; r < pStage->getCategoryCount(1); ++r)
            for (int c = 0; c < pStage->getCategoryCount(0); ++c)
                if (pSuspect->lCategories.contains(pStage->getCategories(0)[c])
                    && pSuspect->lCategories.contains(pStage->getCategories(1)[r]))
                    return r * pStage->getCategoryCount(0) + c;
        return -1;
    }
    // Swaps by clicks until the grid is sorted; the number of swaps made.
    int sortByClicks(SuspectsMode* pStage)
    {
        int nSwaps = 0;
        for (int k = 0; k < pStage->getSuspectList().size() && pStage->getPhase() == SuspectsMode::PHASE_SORTING; ++k) {
            SMSuspect* pHere = pStage->getSuspectList()[k];
            if (homeOf(pStage, pHere) == k)
                continue;
            SMSuspect* pOwner = nullptr;
            for (SMSuspect* pSuspect : pStage->getSuspectList())
                if (homeOf(pStage, pSuspect) == k)
                    pOwner = pSuspect;
            clickSuspect(pOwner);
            clickSuspect(pHere);
            ++nSwaps;
            runUntil([pStage] { return !pStage->getTarget(); }, 2000);
        }
        return nSwaps;
    }
    // Accuses the suspect in phase 6 (the stage looks 20 pixels left of
    // and below the pointer).
    void accuse(SMSuspect* pSuspect) { clickSuspect(pSuspect, 20, -20); }
    // The whole stage by clicks, no wrong move: sorted, the items' speech
    // closed, continued, every changed item's suspect accused; false when
    // a phase does not come. The stage then shows its culprit and closes.
    bool playToTheEnd(SuspectsMode* pStage)
    {
        if (!runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_SORTING; }, 10000))
            return false;
        sortByClicks(pStage);
        if (!runUntil([pStage] { return pStage->getPhase() == SuspectsMode::PHASE_MEMORISE; }, 8000))
            return false;
        pStage->closeModesAbove();
        this->runFor(1200);
        if (!pStage->getContinueButton())
            return false;
        this->clickOn(pStage->getContinueButton());
        for (int n = 0; n < pStage->getSuspectList().size(); ++n) {
            const bool bCame = runUntil(
                [pStage] {
                    return pStage->getPhase() == SuspectsMode::PHASE_ACCUSE
                        || pStage->getPhase() == SuspectsMode::PHASE_CULPRIT;
                },
                4000);
            if (!bCame)
                return false;
            if (pStage->getPhase() == SuspectsMode::PHASE_CULPRIT)
                return true;
            accuse(pStage->getTarget());
        }
        return false;
    }
    MinigameState* record(const char* pszName)
    {
        return this->player().hasMinigameState(pszName) ? this->player().getMinigameState(pszName) : nullptr;
    }
    void leave(SuspectsMode* pStage)
    {
        pStage->onCallback(CVInGameMenu::ID_SAVE, nullptr);
        this->frame();
    }
};

class SuspectsStage : public SuspectsStageWorld<ChromeTest> {
protected:
    SuspectsMode* enter()
    {
        SuspectsMode* pStage = new SuspectsMode("test_stage", "The case", "test_stage");
        app()->pushMode(pStage);
        frame();
        return pStage;
    }
};
