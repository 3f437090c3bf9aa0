// The deletion question and its two answers.
#include "hoframework/scenes/dialogs/DeleteProfileDialog.h"

#include "hoframework/scenes/dialogs/CleanupTempImages.h"
#include "hoframework/scenes/dialogs/SelectProfileDialog.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;

DeleteProfileDialog::DeleteProfileDialog(SelectProfileDialog* pListener, const Orn::String& sName)
    : DialogMode(true),
      m_sName(sName),
      m_pListener(pListener)
{
    ORN_TRACE();
}

DeleteProfileDialog::~DeleteProfileDialog() {}

void DeleteProfileDialog::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    // Created after the base's onEnter, so only pictures loaded while these rows are built, and
    // kept by no control, are released when onEnter returns.
    CleanupTempImages cleanup;
    SmartPtr<Table> pTable = getTable();
    // One blank picture serves as both spacers.
    SmartPtr<Image> pSpacer = GameApp::get()->getTheme()->getBlankImage();

    pTable->addRow();
    pTable->addCell(2);
    SmartPtr<Label> pTitle = addText("SPD_DeleteProfile", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");
    pTable->addRow();
    pTable->addCell(2);
    addImage(pSpacer, Font::ALIGN_CENTER);
    pTable->addRow();
    pTable->addCell(2);
    // The title and text rows take both cells, so they stay centred over the two buttons below.
    addLabel(getString("SPD_ConfirmDelete"), Font::ALIGN_CENTER);
    pTable->addRow();
    pTable->addCell(2);
    // The name is shown as it stands, in opaque red.
    addLabel(m_sName.getBuffer(), Font::ALIGN_CENTER)->setTextColor(Color(255, 0, 0, 255));
    pTable->addRow();
    pTable->addCell(2);
    addImage(pSpacer, Font::ALIGN_CENTER);

    pTable->addRow();
    // Confirm takes the left cell and Cancel the right, one each.
    SmartPtr<Button> pConfirm(new Button("SPD_BtnConfirmDelete", ID_CONFIRM));
    addControl(pConfirm);
    pTable->addCell(1);
    pTable->addLayer(pConfirm, Font::ALIGN_CENTER);
    SmartPtr<Button> pCancel(new Button("SPD_BtnCancelDelete", ID_CANCEL));
    addControl(pCancel);
    pTable->addCell(1);
    pTable->addLayer(pCancel, Font::ALIGN_CENTER);
}

void DeleteProfileDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == ID_CONFIRM) {
        // The listener is told before the dialog ends; without a listener, confirming only closes
        // the dialog.
        if (m_pListener)
            m_pListener->onCallback(SelectProfileDialog::ID_DELETE_CONFIRMED, nullptr);
        endMode();
    } else if (nId == ID_CANCEL) {
        endMode();
    }
}

bool DeleteProfileDialog::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Only Escape is handled, so no key confirms a deletion: that takes the button.
    if (nKey != KeyEscape)
        return false;
    onCallback(ID_CANCEL, nullptr);
    return true;
}
