// The screen at the bottom of the stack until the game's main menu exists:
// a plain picture that says on screen that it stands in for the menu.
#pragma once

#include "tessel/core/app/GameMode.h"

class CVPM;
class CorvaneProfile;
template <class T> class ProfileManagerImpl;

// Made by the application's start-up below the splash screen. Esc asks the
// quit question, as the main menu's Esc will. Until the main menu exists,
// this screen also keeps the players as the menu will: it loads them
// (g_pPM) when entered, and whenever it becomes the top screen it checks
// the current player (CVPM) and makes that player current (g_pProfile).
// With no player at all (the first run) the check opens the new-player
// card, which cannot be cancelled.
//
// Its Play button (or Return) opens the case shelf behind a fade to black,
// its Players button (or P) the player list; T asks for the current
// player's tip "StandInMenu", shown once per player. H opens the demo case
// screen (StandInPlayMode), J the same with the compare scene's counted list.
// Until the screens that use them exist, it also opens the talk screens on
// their demo data: S a conversation (the speech pop-up), I a puzzle hint, L
// a help tip with arrows (over StandInHelpMode), V the demo video, U the
// demo cut-scene.
class StandInMenuMode : public GameMode {
public:
    enum { ID_PLAY = 1, ID_PLAYERS = 2 };

    StandInMenuMode();
    // Lets go of the players, which are saved once more.
    ~StandInMenuMode() override;

    // The picture "standin_menu_bg", the text of "STANDIN_MENU_TEXT" in the
    // theme font "Corvane::StandInText", centred, and the two buttons; then
    // the players.
    void onEnter() override;
    // The current player is checked and made current.
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;

private:
    // The case shelf, behind a fade to black.
    void openShelf();
    // The talk screen of the key, if any.
    bool openTalkScreen(int nKey);

    // Owned; the global pointers point into it while the screen exists.
    ProfileManagerImpl<CorvaneProfile>* m_pProfiles;
    // Owned.
    CVPM* m_pPlayers;
};
