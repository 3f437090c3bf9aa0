// The main menu's player handling: at every activation of the menu it
// decides which player is current, and opens the profile creation dialog
// when there is no player at all.
#pragma once

#include "orn2/String.h"

class CreateProfileDialog;
class ProfileManager;
class SelectProfileDialog;

// The current player's key (trimmed, lower-cased) lives in the setting
// CURRENT_PLAYER_SETTING, which this class and the profile dialogs keep.
// The profile manager is not owned. A game derives its own class to open
// its own dialogs. Main thread only.
class MainMenuProfileManager {
public:
    // Results of checkCurrentProfile.
    enum { CHECK_CREATING = 0, CHECK_CHANGED = 1, CHECK_UNCHANGED = 2 };
    static const char* const CURRENT_PLAYER_SETTING;

    explicit MainMenuProfileManager(ProfileManager* pManager);
    virtual ~MainMenuProfileManager();
    MainMenuProfileManager(const MainMenuProfileManager&) = delete;
    MainMenuProfileManager& operator=(const MainMenuProfileManager&) = delete;

    // A new creation dialog for the manager, without a select dialog.
    virtual CreateProfileDialog* createCreateProfileDialog();
    // A new select dialog for the manager, names unsorted.
    virtual SelectProfileDialog* createSelectProfileDialog();

    // The main menu calls this whenever it becomes the top mode (so only
    // once it shows). Without a current player the first profile becomes
    // current; without any profile the creation dialog (without Cancel) is
    // pushed over the menu and CHECK_CREATING comes back, with nothing
    // saved. While the settings hold a damaged-settings notice
    // (GameApp::BAD_CONFIG_NOTICE_KEY), that dialog carries it (and whether
    // the damaged file could not be kept) and the notice is cleared, for
    // the next save to store; with players the notice is cleared too,
    // untold. A current player that no longer exists is replaced by the
    // first profile. Otherwise the result tells whether the current player
    // changed since the last check (CHECK_CHANGED) or not
    // (CHECK_UNCHANGED), and the profiles and the settings file are saved
    // (ProfileManager::trySave: a file that cannot be written is told, not
    // thrown).
    int checkCurrentProfile();
    // The current player's key at the last check.
    Orn::String getCurrentName() const { return m_sCurrentName; }
    ProfileManager* getProfileManager() const { return m_pManager; }
    // Pushes createSelectProfileDialog.
    void showSelectProfileDialog();

    // The first creation dialog opened after the settings file was found
    // damaged tells the player so; at most once per run of the program. A
    // new run in the same process (the tests') starts afresh with this.
    static void resetDamagedSettingsNotice() { s_bDamagedSettingsNoticed = false; }

protected:
    ProfileManager* m_pManager;
    Orn::String m_sCurrentName;

private:
    static bool s_bDamagedSettingsNoticed;
};
