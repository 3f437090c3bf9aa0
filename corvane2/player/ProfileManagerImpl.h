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
};

typedef ProfileManagerImpl<CorvaneProfile> CorvaneProfileManager;

// The game's profile store, made by the main menu when it first enters and
// kept for the run; null before that. Not owned by the pointer.
extern CorvaneProfileManager* g_pPM;
