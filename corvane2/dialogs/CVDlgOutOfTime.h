// The time's-up message of timed play: the case clock has run out. The
// screen that opens it decides what follows when the player confirms.
#pragma once

#include "corvane2/dialogs/CVPictureDialog.h"

// OK (callback id 1), Enter and Esc close it and then tell the target (when
// there is one) with the callback id given here. Every key release is
// taken, so none reaches the screens below. The play screens pass 101, the
// puzzle chrome 502.
class CVDlgOutOfTime : public CVPictureDialog {
public:
    CVDlgOutOfTime(ICallbackTarget* pTarget, int nCallbackId);
    ~CVDlgOutOfTime() override;

    void onCallback(int nId, void* pData) override;
    // The shade, the picture "popup_times_up" centred at (400, 300), OK at
    // (330, 330).
    void onEnter() override;
    bool onKeyUp(int nKey, int nModifiers) override;

    enum { ID_OK = 1 };
};
