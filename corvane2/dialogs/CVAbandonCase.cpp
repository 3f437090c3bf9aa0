// The abandon-case question: its picture, its OK and Cancel buttons and its
// keys.
#include "corvane2/dialogs/CVAbandonCase.h"

#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"

CVAbandonCase::CVAbandonCase(ICallbackTarget* pTarget, int nCallbackId) : CVPictureDialog(pTarget, nCallbackId)
{
    ORN_TRACE();
}

CVAbandonCase::~CVAbandonCase() { ORN_TRACE(); }

void CVAbandonCase::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    addCentredPicture(*this, "popup_new_case", 400, 300, 0);
    const struct {
        Orn::SmartPtr<CustomButton> pButton;
        int x;
    } kButtons[] = { { makeOkButton(ID_OK), 259 }, { makeCancelButton(ID_CANCEL), 391 } };
    for (const auto& b : kButtons) {
        addControl(b.pButton);
        b.pButton->setPositionI(b.x, 320);
        b.pButton->setZOrder(2);
    }
}

bool CVAbandonCase::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Enter and Esc go through onCallback, so keys and buttons share one path.
    if (nKey == KeyReturn)
        onCallback(ID_OK, nullptr);
    else if (nKey == KeyEscape)
        onCallback(ID_CANCEL, nullptr);
    // Other keys are swallowed too, since every release returns true.
    return true;
}

void CVAbandonCase::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Every id other than ID_OK, not only ID_CANCEL, just ends the mode.
    if (nId == ID_OK)
        confirm();
    else
        endMode();
}
