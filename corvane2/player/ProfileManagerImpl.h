// The game's profile store: the framework's profile manager making profiles
// of the game's class, and the global pointer the screens reach it through.
#pragma once

#include "hoframework/scenes/profiles/ProfileManager.h"

class CorvaneProfile;

// The manager that makes profiles of class T (a ProfileData with a default
// constructor); storage, damaged records and backups are the framework's.
template <class T> class ProfileManagerImpl : public ProfileManager {
public:
    ProfileData* createProfileData() override { return new T(); }
    // The profile of that name as the game's class (see getProfile).
    T* getGameProfile(const Orn::String& sName) { return static_cast<T*>(getProfile(sName)); }

    // Logged and handed to the system as the framework does, and kept for
    // the game's own pop-up: the store is read while the splash screen
    // still covers the menu, where no pop-up can wait for the player.
    void reportDamagedProfiles(const Orn::String& sBackupKey) override
    {
        ProfileManager::reportDamagedProfiles(sBackupKey);
        m_bDamageNoticePending = true;
    }
    // True once after a damaged store was reported: the caller then shows
    // getDamagedProfilesText().
    bool takeDamageNotice()
    {
        const bool bPending = m_bDamageNoticePending;
        m_bDamageNoticePending = false;
        return bPending;
    }

private:
    bool m_bDamageNoticePending = false;
};

typedef ProfileManagerImpl<CorvaneProfile> CorvaneProfileManager;

// The game's profile store, made by the main menu when it first enters and
// kept for the run; null before that. Not owned by the pointer.
extern CorvaneProfileManager* g_pPM;
