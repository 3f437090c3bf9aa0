// The question whether a player is really to be deleted.
#pragma once

#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

class SelectProfileDialog;

// A blocking dialog. Confirming (button id 0) tells the select dialog
// (callback SelectProfileDialog::ID_DELETE_CONFIRMED), which deletes the
// player, and closes; cancelling (button id 1, or Esc) only closes.
class DeleteProfileDialog : public DialogMode {
public:
    enum { ID_CONFIRM = 0, ID_CANCEL = 1 };

    // The name as the player typed it, shown as it stands. The listener is
    // not owned.
    DeleteProfileDialog(SelectProfileDialog* pListener, const Orn::String& sName);
    ~DeleteProfileDialog() override;

    // The shade, then centred rows: the title "SPD_DeleteProfile", a
    // spacer, the text of "SPD_ConfirmDelete", the name in red, a spacer
    // and the buttons "SPD_BtnConfirmDelete" and "SPD_BtnCancelDelete".
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    // Esc cancels (consumed); other keys are not consumed.
    bool onKeyDown(int nKey, int nModifiers) override;

    Orn::String getName() const { return m_sName; }

protected:
    Orn::String m_sName;
    SelectProfileDialog* m_pListener;
};
