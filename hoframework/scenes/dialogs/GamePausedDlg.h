// The notice that the game is paused: a title, an optional line, a
// separator and a text, closed by a key or a click as it was told.
#pragma once

#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

// A blocking dialog that no screen of the framework opens itself; it is
// ready for games that pause (for example when the window loses the focus).
class GamePausedDlg : public DialogMode {
public:
    // The text is an extra line shown as it stands (null or blank: none).
    GamePausedDlg(const char* pszText, bool bCloseOnKey, bool bCloseOnClick);
    ~GamePausedDlg() override;

    // The shade; texts at most 300 pixels wide; centred rows: "GPD_Title"
    // in "Theme::DialogTitle", the extra line, the picture "separator" and
    // the text of "GPD_Text".
    void onEnter() override;
    // Any key closes the dialog (consumed) when it closes on a key.
    bool onKeyDown(int nKey, int nModifiers) override;
    // Any button closes it (consumed) when it closes on a click.
    bool onMouseDown(int nButton, int x, int y) override;
    // Nothing: the table stays as it is until the dialog is deleted at the
    // end of the frame, and the dialog is no longer drawn.
    void onClose() override;

protected:
    bool m_bCloseOnKey;
    bool m_bCloseOnClick;
    Orn::String m_sText;
};
