// The ready-made message: a text with an "ok" button.
#pragma once

#include "orn2/String.h"
#include "tessel/ui/dialogs/CommonDialog.h"

// Ok (or Enter) reports the result after the dialog has closed; Esc does
// nothing. The dialog is built when it is entered.
class DlgMessage : public CommonDialog {
public:
    DlgMessage(ICallbackTarget* pListener, const char* pszText, int nResult);
    ~DlgMessage() override;

    // The message, wrapped to 600 pixels (none when empty), the ok button,
    // the layout, then the shade.
    void onEnter() override;

    Orn::String getMessage() const { return m_sMessage; }

private:
    Orn::String m_sMessage;
};
