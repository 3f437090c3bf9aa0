// The stand-in bottom screen: its picture, its note, its buttons and keys,
// and the current player.
#include "corvane2/shell/StandInMenuMode.h"

#include "corvane2/shell/CVExitConfirmMode.h"
#include "corvane2/shell/CVPM.h"
#include "corvane2/shell/CVRealtimeCutscene.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/PuzzleHint.h"
#include "corvane2/shell/SelectCase.h"
#include "corvane2/shell/SpeechPopup.h"
#include "corvane2/shell/StandInHelpMode.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"
#include "corvane2/shell/VideoCutsceneMode.h"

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
    // The upper-case letter is found by offset: for 'p', 'p' - 'a' + 'A' gives 'P'; cLower must be
    // a lower-case letter.
    return nKey == cLower || nKey == cLower - 'a' + 'A';
}

} // namespace

// Both pointers stay null until onEnter creates them.
StandInMenuMode::StandInMenuMode() : m_pProfiles(nullptr), m_pPlayers(nullptr)
{
    ORN_TRACE();
}

StandInMenuMode::~StandInMenuMode()
{
    ORN_TRACE();
    // The players object is deleted before the manager it was built over.
    delete m_pPlayers;
    // The globals are cleared only while they still point at this screen's manager; g_pProfile
    // points to one of that manager's profiles.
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
    // The note is added as a control, not a sprite, with its width set to 560.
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

    // The manager is published as g_pPM before loading, and CVPM is built over it afterwards;
    // onActivate, onCallback and onKeyDown use m_pPlayers without checking it for null.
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
    // Without a current player, Play and Return do nothing.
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

bool StandInMenuMode::openTalkScreen(int nKey)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // Only S needs a current player; the hint, help, video and cut-scene keys do not.
    if (isLetterKey(nKey, 's') && g_pProfile) {
        pApp->pushMode(new SpeechPopup(getString("SPEECH_STANDIN_DEMO"), nullptr));
        return true;
    }
    if (isLetterKey(nKey, 'i')) {
        // The hint of "Case1::Safe", placed at (290, 300).
        pApp->pushMode(new PuzzleHint("Case1::Safe", 290, 300));
        return true;
    }
    if (isLetterKey(nKey, 'l')) {
        pApp->pushMode(new StandInHelpMode());
        return true;
    }
    if (isLetterKey(nKey, 'v')) {
        pApp->pushMode(new VideoCutsceneMode("demo_video.ogv", 80, 120, 1.0f, true));
        return true;
    }
    if (isLetterKey(nKey, 'u')) {
        pApp->pushMode(new CVRealtimeCutscene(this, "demo_cutscene.txt"));
        return true;
    }
    return false;
}

bool StandInMenuMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Return acts like the Play button.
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
        // When tryShowTip takes the tip, the profiles are saved so the tip counts as shown;
        // otherwise the TipData is not taken and is deleted here.
        if (g_pProfile->m_pTipManager->tryShowTip(true, "StandInMenu", pTipData))
            m_pProfiles->save();
        else
            delete pTipData;
        return true;
    }
    // The demo case screen, with the evidence or the compare scene's list.
    if ((isLetterKey(nKey, 'h') || isLetterKey(nKey, 'j')) && g_pProfile) {
        // J passes true for the counted list; H passes false for the evidence list.
        getApp()->pushMode(new StandInPlayMode(isLetterKey(nKey, 'j')));
        return true;
    }
    if (openTalkScreen(nKey))
        return true;
    // Unhandled keys other than Esc return false; Esc pushes the quit question.
    if (nKey != KeyEscape)
        return false;
    getApp()->pushMode(new CVExitConfirmMode());
    return true;
}
