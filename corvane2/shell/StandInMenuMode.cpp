// The stand-in bottom screen: its picture, its note, its buttons and keys,
// and the current player.
#include "corvane2/shell/StandInMenuMode.h"

#include "corvane2/shell/CVExitConfirmMode.h"
#include "corvane2/shell/CVPM.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/SelectCase.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"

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

// The game's puzzles with a demo in the demo data, by engine word, in the
// order D opens them; a board script, where there is one, follows the
// puzzle's script in its argument list.
struct PuzzleDemo {
    const char* pszWord;
    SuspendableMode* (*pfnMake)(const char*, const Orn::List<Orn::String>&);
    const char* pszScript;
    const char* pszBoard;
};
const PuzzleDemo kPuzzleDemos[] = {
    { "klotskistonehenge", &makeMode<PuzzleCVKlotskiCase1>, "c01_s01_stones.txt", "c01_s01_stones_board1.txt" },
};

} // namespace

StandInMenuMode::StandInMenuMode() : m_pProfiles(nullptr), m_pPlayers(nullptr), m_nNextPuzzleDemo(0)
{
    ORN_TRACE();
}

StandInMenuMode::~StandInMenuMode()
{
    ORN_TRACE();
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

void StandInMenuMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == ID_PLAY)
        openShelf();
    else if (nId == ID_PLAYERS)
        m_pPlayers->showSelectProfileDialog();
}

void StandInMenuMode::openNextPuzzleDemo()
{
    ORN_TRACE();
    const PuzzleDemo& demo = kPuzzleDemos[m_nNextPuzzleDemo];
    m_nNextPuzzleDemo = (m_nNextPuzzleDemo + 1) % static_cast<int>(sizeof(kPuzzleDemos) / sizeof(kPuzzleDemos[0]));
    Orn::List<Orn::String> lArgs { Orn::String(demo.pszScript) };
    if (demo.pszBoard)
        lArgs.append(Orn::String(demo.pszBoard));
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(demo.pfnMake(demo.pszWord, lArgs));
    // The framework's plain customiser until the game's puzzle chrome
    // exists; the puzzle leaves by itself once solved or skipped.
    pPuzzle->setCustomizer(new PuzzleModeCustomizer(nullptr, pPuzzle));
    getApp()->pushMode(pPuzzle);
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
    if (isLetterKey(nKey, 'd')) {
        openNextPuzzleDemo();
        return true;
    }
    if ((isLetterKey(nKey, 'h') || isLetterKey(nKey, 'j')) && g_pProfile) {
        getApp()->pushMode(new StandInPlayMode(isLetterKey(nKey, 'j')));
        return true;
    }
    if (nKey != KeyEscape)
        return false;
    getApp()->pushMode(new CVExitConfirmMode());
    return true;
}
