// The stand-in bottom screen: its picture, its note and its Esc key.
#include "corvane2/shell/StandInMenuMode.h"

#include "corvane2/shell/CVConfirmTutorialDialog.h"
#include "corvane2/shell/CVExitConfirmMode.h"
#include "corvane2/shell/CVMessageDialog.h"
#include "corvane2/shell/CVRealtimeCutscene.h"
#include "corvane2/shell/CaseBook.h"
#include "corvane2/shell/CaseInfo.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/PuzzleHint.h"
#include "corvane2/shell/SpeechPopup.h"
#include "corvane2/shell/StandInHelpMode.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"
#include "corvane2/shell/VideoCutsceneMode.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// A letter key, either case.
bool isLetterKey(int nKey, char cLower)
{
    return nKey == cLower || nKey == cLower - 'a' + 'A';
}

} // namespace

StandInMenuMode::StandInMenuMode() : m_pProfiles(nullptr)
{
    ORN_TRACE();
}

StandInMenuMode::~StandInMenuMode()
{
    ORN_TRACE();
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

    m_pProfiles = new CorvaneProfileManager();
    g_pPM = m_pProfiles;
    m_pProfiles->load();
    GameApp* pApp = getApp();
    if (m_pProfiles->getProfileCount() == 0) {
        const char* pszName = pApp->hasString("SPD_DefaultPlayer") ? pApp->getString("SPD_DefaultPlayer") : "Player";
        m_pProfiles->createProfile(pszName);
        pApp->setConfig("CurrentPlayerName", pszName);
        m_pProfiles->save();
    }
    Orn::String sCurrent = pApp->getConfig("CurrentPlayerName");
    if (!m_pProfiles->hasProfile(sCurrent))
        sCurrent = m_pProfiles->getProfileNames().getFirst();
    g_pProfile = m_pProfiles->getGameProfile(sCurrent);

    m_cases.load();
}

void StandInMenuMode::openCasePage()
{
    ORN_TRACE();
    if (m_cases.getCases().isEmpty() || !g_pProfile)
        return;
    GameApp* pApp = getApp();
    pApp->pushMode(new CaseInfo(m_cases.getCases().get(0), nullptr, -1));
    if (!g_pProfile->m_bTutorialAsked) {
        g_pProfile->m_bTutorialAsked = true;
        pApp->pushMode(new CVConfirmTutorialDialog());
    }
}

bool StandInMenuMode::openTalkScreen(int nKey)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    if (isLetterKey(nKey, 's') && g_pProfile) {
        pApp->pushMode(new SpeechPopup(getString("SPEECH_STANDIN_DEMO"), nullptr));
        return true;
    }
    if (isLetterKey(nKey, 'p')) {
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
    if (isLetterKey(nKey, 'c')) {
        openCasePage();
        return true;
    }
    if (isLetterKey(nKey, 'm')) {
        getApp()->pushMode(new CVMessageDialog(getString("TUBES_TEXT_INFO"), "popup_generic"));
        return true;
    }
    if (isLetterKey(nKey, 'a') && g_pProfile && !m_cases.getCases().isEmpty()) {
        // Any case number but the first case's.
        const int nFirst = m_cases.getCases().get(0)->m_nNumber;
        g_pProfile->m_bCaseInProgress = true;
        g_pProfile->m_nCurrentCase = nFirst == 2 ? 1 : 2;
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
    if (openTalkScreen(nKey))
        return true;
    if (nKey != KeyEscape)
        return false;
    getApp()->pushMode(new CVExitConfirmMode());
    return true;
}
