// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "tessel/core/app/GameMode.h"

// Opened by F12 on the main menu; Esc goes back. Its note lists its keys:
// H opens the demo case screen (StandInPlayMode), J the same with the
// compare scene's counted list; T asks for the current player's tip
// "DeveloperPage", shown once per player; I and L open the instructions
// pop-up (HelpMode) of the topic "DeveloperPage", L with the variant
// "Long". The keys that need a player do
// nothing without one.
class DeveloperPage : public GameMode {
public:
    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the text of "DEVELOPER_PAGE_TEXT"
    // in the theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;
};
