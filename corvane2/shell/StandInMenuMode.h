// The screen at the bottom of the stack until the game's main menu exists:
// a plain picture that says on screen that it stands in for the menu.
#pragma once

#include "corvane2/shell/CaseList.h"
#include "tessel/core/app/GameMode.h"

class CorvaneProfile;
template <class T> class ProfileManagerImpl;

// Made by the application's start-up below the splash screen. Esc asks the
// quit question, as the main menu's Esc will. Until the main menu and its
// player dialogs exist, this screen also keeps the players: it loads them
// (g_pPM), makes a first player named by "SPD_DefaultPlayer" when there is
// none, and makes the one named by the setting "CurrentPlayerName" (else
// the first) the current player (g_pProfile). T asks for that player's
// tip "StandInMenu", shown once per player.
//
// Until the case selection exists, this screen also reads the case list
// ("cases.txt") and opens its first case's page on C, as the shelf will
// (with the tutorial question above it the first time a player opens a
// page). M shows the message the shelf's locked bonus vials will show. A
// marks another case than the first (case 2) as the player's case in
// progress, in memory only, so that the page's Start asks the abandon
// question. H opens the demo case screen (StandInPlayMode), J the same
// with the compare scene's counted list. Until the screens that use them
// exist, it also opens the talk screens on their demo data: S a
// conversation (the speech pop-up), P a puzzle hint, L a help tip with
// arrows (over StandInHelpMode), V the demo video, U the demo cut-scene.
class StandInMenuMode : public GameMode {
public:
    StandInMenuMode();
    // Lets go of the players, which are saved once more.
    ~StandInMenuMode() override;

    // The picture "standin_menu_bg" and the text of "STANDIN_MENU_TEXT" in
    // the theme font "Corvane::StandInText", centred; then the players.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;

private:
    // The talk screen of the key, if any.
    bool openTalkScreen(int nKey);
    // The case page of the list's first case, and the tutorial question
    // above it while the player was not asked yet.
    void openCasePage();

    CaseList m_cases;
    // Owned; the global pointers point into it while the screen exists.
    ProfileManagerImpl<CorvaneProfile>* m_pProfiles;
};
