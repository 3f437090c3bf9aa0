// The current-player check of the main menu.
#include "hoframework/scenes/dialogs/MainMenuProfileManager.h"

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "hoframework/scenes/dialogs/CreateProfileDialog.h"
#include "hoframework/scenes/dialogs/SelectProfileDialog.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

const char* const MainMenuProfileManager::CURRENT_PLAYER_SETTING = "CurrentPlayerName";
bool MainMenuProfileManager::s_bDamagedSettingsNoticed = false;

MainMenuProfileManager::MainMenuProfileManager(ProfileManager* pManager) : m_pManager(pManager) { ORN_TRACE(); }

MainMenuProfileManager::~MainMenuProfileManager() {}

CreateProfileDialog* MainMenuProfileManager::createCreateProfileDialog()
{
    ORN_TRACE();
    return new CreateProfileDialog(m_pManager, nullptr);
}

SelectProfileDialog* MainMenuProfileManager::createSelectProfileDialog()
{
    ORN_TRACE();
    return new SelectProfileDialog(m_pManager, false);
}

void MainMenuProfileManager::showSelectProfileDialog()
{
    ORN_TRACE();
    GameApp::get()->pushMode(createSelectProfileDialog());
}

int MainMenuProfileManager::checkCurrentProfile()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // At most two rounds: a current player that is gone is cleared once,
    // and the next round picks the first profile or opens the dialog.
    for (;;) {
        // Kept in key form; a setting written otherwise is brought to it.
        const Orn::String sStored = pApp->getConfig(CURRENT_PLAYER_SETTING);
        Orn::String sCurrent = ProfileManager::makeKey(sStored);
        if (sCurrent != sStored)
            pApp->setConfig(CURRENT_PLAYER_SETTING, sCurrent.getBuffer());
        if (sCurrent.isEmpty()) {
            Orn::List<Orn::String> lNames = m_pManager->getProfileNames();
            if (lNames.isEmpty()) {
                CreateProfileDialog* pDialog = createCreateProfileDialog();
                pDialog->disableCancel();
                // The menu checks once it shows, so the card is seen: the
                // notice is cleared with it. A start that ended before
                // (during the splash screen) left it in the settings.
                const bool bDamagedSettings = !pApp->getConfig(GameApp::BAD_CONFIG_NOTICE_KEY).isEmpty();
                if (bDamagedSettings && !s_bDamagedSettingsNoticed) {
                    pDialog->setDamagedSettingsNotice(true);
                    pDialog->setSettingsNotKeptNotice(pApp->isConfigSaveHeld());
                    pApp->removeConfig(GameApp::BAD_CONFIG_NOTICE_KEY);
                    s_bDamagedSettingsNoticed = true;
                }
                pApp->pushMode(pDialog);
                return CHECK_CREATING;
            }
            sCurrent = lNames.getFirst();
            pApp->setConfig(CURRENT_PLAYER_SETTING, sCurrent.getBuffer());
        }
        // A player that is gone is replaced whether or not it was the one
        // remembered: the game looks the current player up next.
        if (!m_pManager->hasProfile(sCurrent)) {
            m_sCurrentName = sCurrent;
            pApp->setConfig(CURRENT_PLAYER_SETTING, "");
            continue;
        }
        // Players read whole: a damaged-settings notice left from an
        // earlier start has no first card to stand on, and is no longer
        // true of these settings.
        pApp->removeConfig(GameApp::BAD_CONFIG_NOTICE_KEY);
        int nResult = CHECK_UNCHANGED;
        if (sCurrent != m_sCurrentName) {
            m_sCurrentName = sCurrent;
            nResult = CHECK_CHANGED;
        }
        // Writes the settings file, the current player with it.
        m_pManager->trySave();
        return nResult;
    }
}
