// The game's deletion question: its picture, the name and the two buttons.
#include "corvane2/dialogs/CVDeleteProfileDialog.h"

#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

CVDeleteProfileDialog::CVDeleteProfileDialog(SelectProfileDialog* pSelectDialog, const Orn::String& sName)
    : DeleteProfileDialog(pSelectDialog, sName)
{
    ORN_TRACE();
}

CVDeleteProfileDialog::~CVDeleteProfileDialog() {}

void CVDeleteProfileDialog::onEnter()
{
    ORN_TRACE();
    // The plain dialog (its shade), not the base's own layout.
    DialogMode::onEnter();
    addCentredPicture(*this, "delete_bg", 400, 300, 0);

    // The name as it stands: a text, never a key or a format.
    SmartPtr<Label> pName(new Label(m_sName.getBuffer(), 0, 0, 1));
    addSprite(pName);
    pName->setFont(fitFontToText("Corvane::DeletePlayer", NAME_WIDTH, 1, m_sName.getBuffer(), nullptr, true));
    pName->setPositionI(400 - pName->getWidth() / 2, 292);

    SmartPtr<CustomButton> pDelete(new CustomButton(ID_CONFIRM, "del_btn_delete_normal", "del_btn_delete_pressed",
        "del_btn_delete_high", "del_btn_delete_normal"));
    addControl(pDelete);
    pDelete->setZOrder(1);
    pDelete->setPositionI(257, 345);
    SmartPtr<CustomButton> pCancel(new CustomButton(ID_CANCEL, "del_btn_cancel_normal", "del_btn_cancel_pressed",
        "del_btn_cancel_high", "del_btn_cancel_normal"));
    addControl(pCancel);
    pCancel->setZOrder(1);
    pCancel->setPositionI(400, 345);
}

void CVDeleteProfileDialog::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}
