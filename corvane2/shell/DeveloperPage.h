// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "tessel/core/app/GameMode.h"

// Opened by F12 on the main menu; Esc goes back. Its note lists its keys:
// H opens the demo case screen (StandInPlayMode), J the same with the
// compare scene's counted list; T asks for the current player's tip
// "DeveloperPage", shown once per player. The keys that need a player do
// nothing without one. Until the developer's puzzle launcher exists, D
// opens the next of the game's puzzles that have a demo in the demo data
// (the stone circle, the dice sudoku), with the framework's plain
// customiser.
class DeveloperPage : public GameMode {
public:
    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the text of "DEVELOPER_PAGE_TEXT"
    // in the theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;

private:
    // The next puzzle demo, after the last the first again.
    void openNextPuzzleDemo();

    // Index of the puzzle demo D opens next.
    int m_nNextPuzzleDemo;
};
