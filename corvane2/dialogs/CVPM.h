// The game's player handling of the main menu: the framework's current-player
// check, opening the game's own player dialogs.
#pragma once

#include "hoframework/scenes/dialogs/MainMenuProfileManager.h"

// Made by the screen at the bottom of the stack on the profile store
// (g_pPM), which it does not own. The creation dialog it makes has no
// player list behind it (the first run's); the list it makes shows the
// players in the order they were created.
class CVPM : public MainMenuProfileManager {
public:
    explicit CVPM(ProfileManager* pManager);
    ~CVPM() override;

    // A CVCreateProfileDialog without a select dialog.
    CreateProfileDialog* createCreateProfileDialog() override;
    // A CVSelectProfileDialog, names unsorted.
    SelectProfileDialog* createSelectProfileDialog() override;
};
