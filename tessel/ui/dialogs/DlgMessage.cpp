// The message dialog, built when it is entered.
#include "tessel/ui/dialogs/DlgMessage.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

// A null text becomes empty, which later means no message label.
DlgMessage::DlgMessage(ICallbackTarget* pListener, const char* pszText, int nResult)
    : CommonDialog(pListener),
      m_sMessage(pszText ? pszText : "")
{
    ORN_TRACE();
    // Only answer 3 (ok) is offered, so Esc is not consumed.
    setResultId(3, nResult);
}

DlgMessage::~DlgMessage() {}

void DlgMessage::onEnter()
{
    ORN_TRACE();
    if (!m_sMessage.isEmpty()) {
        // Alignment 1 is left. The width is then set to 600 pixels, whatever the maximum text
        // width.
        SmartPtr<Label> pLabel = addLabelInTable(getTitleTable(), m_sMessage.getBuffer(), 1);
        pLabel->setWidth(600, true);
    }
    SmartPtr<Button> pOk(new Button("ok", ID_OK));
    // The button is already a control, so addButton does not add it again.
    addControl(pOk);
    addButton(pOk);
    // The layout runs before the shade that DialogMode::onEnter adds.
    relayout();
    DialogMode::onEnter();
}
