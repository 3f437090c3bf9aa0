// The base of the game's blocking picture dialogs (the time's-up message,
// the abandon-case question): a picture carries the message, and a
// confirmation goes to a target given at construction.
#pragma once

#include "tessel/ui/dialogs/DialogMode.h"

// Blocking: the screen below stays visible, shaded, but is not updated.
// The picture carries the text, so the dialog's framed layout table stays
// empty and hidden.
class CVPictureDialog : public DialogMode {
public:
    // The target is not owned and may be null.
    CVPictureDialog(ICallbackTarget* pTarget, int nCallbackId);
    ~CVPictureDialog() override;

    void relayout() override;

protected:
    // Closes the dialog, then tells the target (when there is one) the
    // callback id with no data.
    void confirm();

    ICallbackTarget* m_pTarget;
    int m_nCallbackId;
};
