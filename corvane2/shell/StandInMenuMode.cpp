// The stand-in bottom screen: its picture, its note, its buttons and keys,
// and the current player.
#include "corvane2/shell/StandInMenuMode.h"

#include "corvane2/shell/CVExitConfirmMode.h"
#include "corvane2/shell/CVPM.h"
#include "corvane2/shell/CVSMM.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/SelectCase.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/TrnFadeToBlack.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// A letter key, either case.
bool isLetterKey(int nKey, char cLower)
{
    return nKey == cLower || nKey == cLower - 'a' + 'A';
}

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

StandInMenuMode::StandInMenuMode() : m_pProfiles(nullptr), m_pPlayers(nullptr), m_pPuzzles(nullptr)
{
    ORN_TRACE();
}

StandInMenuMode::~StandInMenuMode()
{
    ORN_TRACE();
    // Puzzles left for later go first.
    delete m_pPuzzles;
    delete m_pPlayers;
    if (g_pPM == m_pProfiles) {
        g_pPM = nullptr;
        g_pProfile = nullptr;
    }
    delete m_pProfiles;
}

void StandInMenuMode::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("standin_menu_bg", 0, 0, 0));
    Orn::SmartPtr<Label> pNote(new Label(getString("STANDIN_MENU_TEXT"), 120, 360, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);

    const struct {
        const char* pszKey;
        int nId;
        int x;
    } kButtons[] = { { "STANDIN_MENU_PLAY", ID_PLAY, 170 }, { "STANDIN_MENU_PLAYERS", ID_PLAYERS, 410 } };
    for (const auto& b : kButtons) {
        Orn::SmartPtr<Button> pButton(new Button(b.pszKey, b.nId, b.x, 488, 10, 220));
        pButton->setStyle("mainmenusfx");
        addControl(pButton);
    }

    m_pProfiles = new CorvaneProfileManager();
    g_pPM = m_pProfiles;
    m_pProfiles->load();
    m_pPlayers = new CVPM(m_pProfiles);
    m_pPuzzles = new CVSMM(this);
}

void StandInMenuMode::onActivate()
{
    ORN_TRACE();
    // With nobody there the check has opened the new-player card; the
    // player made there becomes current at the next activation.
    if (m_pPlayers->checkCurrentProfile() != MainMenuProfileManager::CHECK_CREATING)
        g_pProfile = m_pProfiles->getGameProfile(m_pPlayers->getCurrentName());
}

void StandInMenuMode::openShelf()
{
    ORN_TRACE();
    if (!g_pProfile)
        return;
    getApp()->pushModeWithTransition(new SelectCase(), new TrnFadeToBlack());
}

void StandInMenuMode::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == ID_PLAY)
        openShelf();
    else if (nId == ID_PLAYERS)
        m_pPlayers->showSelectProfileDialog();
    else if (nId == PuzzleMode::CB_SOLVE_LATER && pData)
        m_pPuzzles->suspendMode(static_cast<SuspendableMode*>(pData));
}

void StandInMenuMode::openPuzzleDemo(int nIndex)
{
    ORN_TRACE();
    const PuzzleDemo& demo = kPuzzleDemos[nIndex];
    // One instance per demo: a demo left with "Solve later" resumes.
    m_pPuzzles->startMode(demo.pszWord, "standin", Orn::List<Orn::String>(Orn::String(demo.pszScript)));
}

bool StandInMenuMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyReturn) {
        openShelf();
        return true;
    }
    if (isLetterKey(nKey, 'p')) {
        m_pPlayers->showSelectProfileDialog();
        return true;
    }
    if (isLetterKey(nKey, 't') && g_pProfile) {
        TipData* pTipData = new TipData();
        pTipData->m_nX = 400;
        pTipData->m_nY = 300;
        pTipData->m_bOkButton = true;
        if (g_pProfile->m_pTipManager->tryShowTip(true, "StandInMenu", pTipData))
            m_pProfiles->save();
        else
            delete pTipData;
        return true;
    }
    // The demo case screen, with the evidence or the compare scene's list.
    if ((isLetterKey(nKey, 'h') || isLetterKey(nKey, 'j')) && g_pProfile) {
        getApp()->pushMode(new StandInPlayMode(isLetterKey(nKey, 'j')));
        return true;
    }
    const int nDemos = static_cast<int>(sizeof(kPuzzleDemos) / sizeof(kPuzzleDemos[0]));
    if (nKey >= '1' && nKey < '1' + nDemos) {
        openPuzzleDemo(nKey - '1');
        return true;
    }
    if (nKey != KeyEscape)
        return false;
    getApp()->pushMode(new CVExitConfirmMode());
    return true;
}
