// The question the case page asks before it starts a case while another
// case is in progress: starting it drops the other case's progress.
#pragma once

#include "corvane2/dialogs/CVPictureDialog.h"

// OK (callback id 1, or Enter) closes it and then tells the target (when
// there is one) with the callback id given here; Cancel (id 2, or Esc)
// only closes it. Every key release is taken, so none reaches the screens
// below.
class CVAbandonCase : public CVPictureDialog {
public:
    CVAbandonCase(ICallbackTarget* pTarget, int nCallbackId);
    ~CVAbandonCase() override;

    void onCallback(int nId, void* pData) override;
    // The shade, the picture "popup_new_case" centred at (400, 300), OK at
    // (259, 320) and Cancel at (391, 320).
    void onEnter() override;
    bool onKeyUp(int nKey, int nModifiers) override;

    enum { ID_OK = 1, ID_CANCEL = 2 };
};
