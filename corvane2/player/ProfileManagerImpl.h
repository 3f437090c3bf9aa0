// The game's profile store: the framework's profile manager making profiles
// of the game's class, and the global pointer the screens reach it through.
#pragma once

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "tessel/core/app/GameApp.h"

class CorvaneProfile;

// The manager that makes profiles of class T (a ProfileData with a default
// constructor); storage, damaged records and backups are the framework's.
template <class T> class ProfileManagerImpl : public ProfileManager {
public:
    // The setting that holds a damaged store's notice until the player has
    // seen it.
    static constexpr const char* DAMAGE_NOTICE_KEY = "PLAYER_MANAGER_DAMAGE_NOTICE";

    ProfileData* createProfileData() override { return new T(); }
    // The profile of that name as the game's class (see getProfile).
    T* getGameProfile(const Orn::String& sName) { return static_cast<T*>(getProfile(sName)); }

    // Logged and handed to the system as the framework does, and kept for
    // the game's own pop-up: the store is read while the splash screen
    // still covers the menu, where no pop-up can wait for the player. The
    // notice waits in the settings (DAMAGE_NOTICE_KEY, naming the backup
    // setting), saved with the store, so that a start that ends before the
    // menu shows still tells it next time.
    void reportDamagedProfiles(const Orn::String& sBackupKey) override
    {
        ProfileManager::reportDamagedProfiles(sBackupKey);
        GameApp::get()->setConfig(DAMAGE_NOTICE_KEY, sBackupKey.getBuffer());
    }
    // True when a damaged store's notice waits: the caller shows
    // getDamagedProfilesText() now. The notice is cleared, for the next
    // save to store; it is not told again.
    bool takeDamageNotice()
    {
        GameApp* pApp = GameApp::get();
        if (pApp->getConfig(DAMAGE_NOTICE_KEY).isEmpty())
            return false;
        pApp->removeConfig(DAMAGE_NOTICE_KEY);
        return true;
    }
};

typedef ProfileManagerImpl<CorvaneProfile> CorvaneProfileManager;

// The game's profile store, made by the main menu when it first enters and
// kept for the run; null before that. Not owned by the pointer.
extern CorvaneProfileManager* g_pPM;
