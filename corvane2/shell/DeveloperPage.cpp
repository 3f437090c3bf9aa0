// The developer page: its picture, its note and its keys.
#include "corvane2/shell/DeveloperPage.h"

#include "corvane2/shell/CVSMM.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// A letter key, either case.
bool isLetterKey(int nKey, char cLower) { return nKey == cLower || nKey == cLower - 'a' + 'A'; }

// The game's puzzles with a demo in the demo data, by engine word, opened
// by the keys 1, 2, ... in this order.
struct PuzzleDemo {
    const char* pszWord;
    const char* pszScript;
};
const PuzzleDemo kPuzzleDemos[] = {
    { "cashregister", "c03_s02_cashregister.txt" },
    { "seating", "c04_s01_seating.txt" },
    { "shipknobs", "c05_s02_shipknobs.txt" },
    { "sodagallon", "c09_s02_sodagallon.txt" },
    { "whackamole", "c11_s02_whackamole.txt" },
};

} // namespace

DeveloperPage::DeveloperPage() : m_pPuzzles(nullptr) { ORN_TRACE(); }

DeveloperPage::~DeveloperPage()
{
    ORN_TRACE();
    delete m_pPuzzles;
}

void DeveloperPage::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("developer_page_bg", 0, 0, 0));
    Orn::SmartPtr<Label> pNote(new Label(getString("DEVELOPER_PAGE_TEXT"), 120, 360, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);
    m_pPuzzles = new CVSMM(this);
}

void DeveloperPage::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == PuzzleMode::CB_SOLVE_LATER && pData)
        m_pPuzzles->suspendMode(static_cast<SuspendableMode*>(pData));
}

bool DeveloperPage::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape) {
        endMode();
        return true;
    }
    if (!g_pProfile)
        return false;
    if (isLetterKey(nKey, 't')) {
        TipData* pTipData = new TipData();
        pTipData->m_nX = 400;
        pTipData->m_nY = 300;
        pTipData->m_bOkButton = true;
        if (g_pProfile->m_pTipManager->tryShowTip(true, "DeveloperPage", pTipData))
            g_pPM->save();
        else
            delete pTipData;
        return true;
    }
    // The demo case screen, with the evidence or the compare scene's list.
    if (isLetterKey(nKey, 'h') || isLetterKey(nKey, 'j')) {
        getApp()->pushMode(new StandInPlayMode(isLetterKey(nKey, 'j')));
        return true;
    }
    const int nDemos = static_cast<int>(sizeof(kPuzzleDemos) / sizeof(kPuzzleDemos[0]));
    if (nKey >= '1' && nKey < '1' + nDemos) {
        const PuzzleDemo& demo = kPuzzleDemos[nKey - '1'];
        // One instance per demo: a demo left with "Solve later" resumes.
        m_pPuzzles->startMode(demo.pszWord, "developer", Orn::List<Orn::String>(Orn::String(demo.pszScript)));
        return true;
    }
    return false;
}
