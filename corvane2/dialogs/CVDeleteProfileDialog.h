// The game's question whether a player is really to be deleted: the
// framework's question in the game's own picture.
#pragma once

#include "hoframework/scenes/dialogs/DeleteProfileDialog.h"

// Opened by the player list. The picture "delete_bg" carries the question;
// the player's name stands on it as the player typed it. Delete (id 0)
// tells the list, which deletes the player; Cancel (id 1) and Esc only
// close.
class CVDeleteProfileDialog : public DeleteProfileDialog {
public:
    // The name's room on the card (360 wide), its margins left out.
    enum { NAME_WIDTH = 320 };

    CVDeleteProfileDialog(SelectProfileDialog* pSelectDialog, const Orn::String& sName);
    ~CVDeleteProfileDialog() override;

    // The dialog's shade, the picture, the name centred on x 400 (on one
    // line within NAME_WIDTH, the font made smaller where the name needs
    // it) and the two buttons.
    void onEnter() override;
    // The picture carries the dialog: the framed layout table stays hidden.
    void relayout() override;
};
