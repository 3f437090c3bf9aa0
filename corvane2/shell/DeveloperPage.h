// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "tessel/core/app/GameMode.h"

class CVSMM;

// Opened by F12 on the main menu; Esc goes back. Its note lists its keys:
// H opens the demo case screen (StandInPlayMode), J the same with the
// compare scene's counted list; T asks for the current player's tip
// "DeveloperPage", shown once per player. Until the developer's puzzle
// launcher exists, the keys 1 to 5 open the game's puzzles that have a
// demo in the demo data (the cash register, the seating plan, the ship
// knobs, the pouring jars, whack-a-mole) through the game's puzzle factory;
// a demo left with "Solve later" resumes when its key is pressed again. The
// keys that need a player do nothing without one.
class DeveloperPage : public GameMode {
public:
    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the text of "DEVELOPER_PAGE_TEXT"
    // in the theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;
    // Files a puzzle demo left with "Solve later".
    void onCallback(int nId, void* pData) override;

private:
    // Owned: the puzzle demos' factory.
    CVSMM* m_pPuzzles;
};
