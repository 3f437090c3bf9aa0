// The time's-up message: its picture, its OK button and its keys.
#include "corvane2/dialogs/CVDlgOutOfTime.h"

#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"

CVDlgOutOfTime::CVDlgOutOfTime(ICallbackTarget* pTarget, int nCallbackId) : CVPictureDialog(pTarget, nCallbackId)
{
    ORN_TRACE();
}

CVDlgOutOfTime::~CVDlgOutOfTime() { ORN_TRACE(); }

void CVDlgOutOfTime::onEnter()
{
    ORN_TRACE();
    // The base's own entry runs first; the picture and the OK button are added after it.
    DialogMode::onEnter();
    addCentredPicture(*this, "popup_times_up", 400, 300, 0);
    Orn::SmartPtr<CustomButton> pOk = makeOkButton(ID_OK);
    addControl(pOk);
    pOk->setPositionI(330, 330);
    pOk->setZOrder(1);
}

bool CVDlgOutOfTime::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Enter and Esc go through onCallback with ID_OK, so a key and a click on OK end in the same
    // confirm().
    if (nKey == KeyReturn || nKey == KeyEscape)
        onCallback(ID_OK, nullptr);
    return true;
}

void CVDlgOutOfTime::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Any other id is ignored. confirm() closes the dialog before the target hears of it.
    if (nId == ID_OK)
        confirm();
}
