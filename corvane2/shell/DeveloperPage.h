// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "tessel/core/app/GameMode.h"

// Opened by F12 on the main menu; Esc goes back. Its note lists its keys:
// H opens the demo case screen (StandInPlayMode), J the same with the
// compare scene's counted list; T asks for the current player's tip
// "DeveloperPage", shown once per player. Until the screens that use them
// exist, it also opens the talk screens on their demo data: S a
// conversation (the speech pop-up), I a puzzle hint, L a help tip with
// arrows (over StandInHelpMode), V the demo video, U the demo cut-scene.
// The keys that need a player do nothing without one.
class DeveloperPage : public GameMode {
public:
    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the text of "DEVELOPER_PAGE_TEXT"
    // in the theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;

private:
    // The talk screen of the key, if any.
    bool openTalkScreen(int nKey);
};
