// The screen at the bottom of the stack until the game's main menu exists:
// a plain picture that says on screen that it stands in for the menu.
#pragma once

#include "tessel/core/app/GameMode.h"

// Made by the application's start-up below the splash screen. Esc asks the
// quit question, as the main menu's Esc will.
class StandInMenuMode : public GameMode {
public:
    StandInMenuMode();
    ~StandInMenuMode() override;

    // The picture "standin_menu_bg" and the text of "STANDIN_MENU_TEXT" in
    // the theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;
};
