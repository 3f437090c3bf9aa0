// The ready-made question: a text with a "yes" and a "no" button.
#pragma once

#include "tessel/ui/dialogs/CommonDialog.h"

// Yes (or Enter) reports the yes result, no (or Esc) the no result, each
// after the dialog has closed; -1 reports nothing.
class DlgYesNo : public CommonDialog {
public:
    // A null or empty text shows only the buttons. Laid out at once.
    DlgYesNo(ICallbackTarget* pListener, const char* pszText, int nYesResult, int nNoResult);
    ~DlgYesNo() override;
};
