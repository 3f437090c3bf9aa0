// The three-way question whether to continue, start anew or cancel, which
// reports the answer to a target by the ids it was given.
#pragma once

#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

class ICallbackTarget;
class Label;

// A blocking dialog that no screen of the framework opens itself. Its
// buttons have the ids 0 (cancel), 1 (start new) and 2 (continue); each
// closes the dialog and then sends the target the id it stands for, with
// data 0. Escape answers cancel but is never consumed. The target is not
// owned; a null target hears nothing.
class StartAgainDlg : public DialogMode {
public:
    enum { ID_CANCEL = 0, ID_START_NEW = 1, ID_CONTINUE = 2 };

    // The extra text (null: none) is shown as it stands, last.
    StartAgainDlg(ICallbackTarget* pTarget, int nCancelId, int nStartNewId, int nContinueId, const char* pszExtraText);
    ~StartAgainDlg() override;

    // The shade; texts at most 300 pixels wide; centred rows: "SAD_Title"
    // in "Theme::DialogTitle", the theme's blank spacer, the text of
    // "SAD_MainText" (handed to onMainTextCreated), the buttons
    // "SAD_Continue", "SAD_StartNew" and "SAD_Cancel" (in the button style
    // named by the string "SAD_ButtonStyle" when there is one) and the
    // extra text.
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;

    // For subclasses that dress the main text; nothing here.
    virtual void onMainTextCreated(Orn::SmartPtr<Label> pLabel);

protected:
    int m_nCancelId;
    int m_nStartNewId;
    int m_nContinueId;
    ICallbackTarget* m_pTarget;
    // A copy: the caller's text need not outlive the dialog.
    bool m_bHasExtraText;
    Orn::String m_sExtraText;

private:
    void addAnswerButton(const char* pszKey, int nId);
    // Closes the dialog, then tells the target.
    void answer(int nTargetId);
};
