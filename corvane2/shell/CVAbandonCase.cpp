// The abandon-case question: its picture, its OK and Cancel buttons and its
// keys.
#include "corvane2/shell/CVAbandonCase.h"

#include "corvane2/shell/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Table.h"

// Keeps the target and callback id that an OK answer reports to. Cancel reports nothing.
CVAbandonCase::CVAbandonCase(ICallbackTarget* pTarget, int nCallbackId)
    : DialogMode(true), m_pTarget(pTarget), m_nCallbackId(nCallbackId)
{
    ORN_TRACE();
}

CVAbandonCase::~CVAbandonCase()
{
    ORN_TRACE();
}

void CVAbandonCase::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    addCentredPicture(*this, "popup_new_case", 400, 300, 0);
    Orn::SmartPtr<CustomButton> pOk = makeOkButton(ID_OK);
    addControl(pOk);
    // Both buttons sit on one line, 132 pixels apart. Their z order of 2 puts them in front of the
    // picture, which is added with 0.
    pOk->setPositionI(259, 320);
    pOk->setZOrder(2);
    Orn::SmartPtr<CustomButton> pCancel = makeCancelButton(ID_CANCEL);
    addControl(pCancel);
    pCancel->setPositionI(391, 320);
    pCancel->setZOrder(2);
}

bool CVAbandonCase::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Return and Escape go down the same path as the two buttons. The method returns true for
    // every key released, so no key-up passes on beyond the dialog.
    if (nKey == KeyReturn)
        onCallback(ID_OK, nullptr);
    else if (nKey == KeyEscape)
        onCallback(ID_CANCEL, nullptr);
    return true;
}

void CVAbandonCase::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // The dialog ends on either answer. The target hears only of OK, only when it is non-null, and
    // always with a null data pointer.
    endMode();
    if (nId == ID_OK && m_pTarget)
        m_pTarget->onCallback(m_nCallbackId, nullptr);
}

void CVAbandonCase::relayout()
{
    ORN_TRACE();
    // Hides the base's table on every relayout.
    getTable()->setVisible(false);
}
