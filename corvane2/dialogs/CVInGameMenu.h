// The game's pause menu over a case screen, a puzzle or a pop-up: the
// framework's in-game menu with the game's own look, a small board with
// three picture buttons, Continue, Options and Save.
#pragma once

#include "hoframework/scenes/dialogs/InGameMenu.h"

// Pushed by the play screens (menu button, Esc, the window losing the
// focus), the puzzle chrome and the speech pop-up; a blocking dialog, so
// the screens below (and their clock) stand still while it is open.
// Continue (-1) and Esc close it; Options sends 50000 to the owner and the
// menu stays open under whatever the owner opens; Save closes the menu,
// sends 50003 to the owner and then writes every player's profile into the
// settings file (the owner records the player's place first). The title
// and the mask are the base's arguments; this menu shows the same three
// buttons whatever they say.
class CVInGameMenu : public InGameMenu {
public:
    enum { ID_SAVE = ID_QUIT };

    CVInGameMenu(ICallbackTarget* pOwner, const char* pszTitle, int nMask);
    ~CVInGameMenu() override;

    // The shade, the board "smallmenu_bg" centred at (400, 300) and the
    // buttons at (396, 272), (396, 317) and (396, 362), their pictures
    // centred on those points.
    void onEnter() override;
    // The base's answers; after Save the profiles are stored (g_pPM).
    void onCallback(int nId, void* pData) override;
    // The board carries the buttons: the dialog's layout table stays empty
    // and hidden.
    void relayout() override;
};
