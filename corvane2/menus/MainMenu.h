// The title screen: the street at night with its fogs, the lamp's highlight
// and now and then a couple or a carriage passing; the buttons Play,
// Options, High scores, Quit and Change player; the current player's name.
// It also keeps the players for the whole run.
#pragma once

#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/Label.h"

class CVPM;
class CorvaneProfile;
template <class T> class ProfileManagerImpl;

// The first screen the application pushes, below the splash screen; it
// stays at the bottom of the stack for the whole run. Entered, it makes the
// profile store (g_pPM, owned) and reads the players; every activation
// checks the current player (CVPM): with nobody there (the first run) the
// new-player card opens above the menu, otherwise the player becomes
// g_pProfile and, when new or changed, the label shows the name; a damaged
// player store is told once, on the first activation (in this start or, when
// an earlier one ended before its menu showed, in the next), in the message
// pop-up over the menu (or over the new-player card). Each
// activation also lets the window close without asking, shows the cursor,
// runs at 60 frames a second and plays the "MainMenu" music.
//
// Street events: the first comes 2 to 5 seconds after the menu is built
// (of the menu's own updates), the couple or the carriage at random; the
// two then alternate, each 3 to 10 seconds after the last one has left.
//
// Esc asks the quit question as Quit does. F12 opens the developer page
// (DeveloperPage), which reaches the screens that the game's own flow does
// not reach yet.
class MainMenu : public GameMode {
public:
    enum {
        ID_PLAY = 0,
        ID_HIGH_SCORES = 1,
        ID_OPTIONS = 2,
        ID_QUIT = 3,
        ID_CHANGE_PLAYER = 5,
        ID_CARRIAGE_GONE = 6,
        ID_COUPLE_GONE = 7
    };
    // The name plate's width: the name stands on one line within it, in
    // "Corvane::MenuPlayerName" made smaller where the name needs it.
    enum { PLAYER_NAME_WIDTH = 200 };

    MainMenu();
    // The profile store goes, and g_pPM and g_pProfile with it.
    ~MainMenu() override;

    void onCallback(int nId, void* pData) override;
    // The store and the players, the street's layers, fogs and highlight,
    // the buttons, the player label and the first street event's timer.
    void onEnter() override;
    void onActivate() override;
    // A screen above the menu, once the splash screen has gone: closing the
    // window asks again, as it did before the menu came up, so that a case
    // is not left by a stray close.
    void onDeactivate(GameMode* pNewTop) override;
    // Esc: the quit question; F12: the developer page.
    bool onKeyUp(int nKey, int nModifiers) override;
    // The street events.
    void onUpdate(float dt) override;

    Orn::SmartPtr<Label> getPlayerLabel() const { return m_pPlayerLabel; }
    Orn::SmartPtr<AnimSprite> getCouple() const { return m_pCouple; }
    Orn::SmartPtr<AnimSprite> getCarriage() const { return m_pCarriage; }
    Orn::SmartPtr<Timer> getEventTimer() const { return m_pEventTimer; }
    bool isCoupleNext() const { return m_bCoupleNext; }
    CVPM* getPlayers() const { return m_pPlayers; }

private:
    // A fog picture scrolling left by half its width over the seconds, then
    // again from the start.
    void addFogLayer(const char* pszImage, float fSeconds, int nZOrder, float fAlpha);
    // A picture button of the style "MainMenuSFX" at z 9.
    void addMenuButton(int nId, const char* pszBaseName);
    void startCouple();
    void startCarriage();
    // The name on the plate, fitted to it.
    void showPlayerName(const char* pszName);

    // Owned; g_pPM points to it from onEnter on.
    ProfileManagerImpl<CorvaneProfile>* m_pProfiles;
    // Owned.
    CVPM* m_pPlayers;
    Orn::SmartPtr<Label> m_pPlayerLabel;
    Orn::Random m_random;
    Orn::SmartPtr<Timer> m_pEventTimer;
    bool m_bCoupleNext;
    Orn::SmartPtr<AnimSprite> m_pCouple;
    Orn::SmartPtr<AnimSprite> m_pCarriage;
    // The splash screen has gone: screens above the menu ask before a close.
    bool m_bAskWhenCovered;
};
