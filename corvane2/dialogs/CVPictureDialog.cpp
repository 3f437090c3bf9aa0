// The picture dialogs' shared part: the hidden layout table and the
// confirmation told to the target after the dialog has closed.
#include "corvane2/dialogs/CVPictureDialog.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/widgets/Table.h"

CVPictureDialog::CVPictureDialog(ICallbackTarget* pTarget, int nCallbackId)
    : DialogMode(true),
      m_pTarget(pTarget),
      m_nCallbackId(nCallbackId)
{
    ORN_TRACE();
}

CVPictureDialog::~CVPictureDialog() { ORN_TRACE(); }

void CVPictureDialog::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}

void CVPictureDialog::confirm()
{
    ORN_TRACE();
    endMode();
    if (m_pTarget)
        m_pTarget->onCallback(m_nCallbackId, nullptr);
}
