// The yes-or-no question dialog.
#include "tessel/ui/dialogs/DlgYesNo.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

DlgYesNo::DlgYesNo(ICallbackTarget* pListener, const char* pszText, int nYesResult, int nNoResult)
    : CommonDialog(pListener)
{
    ORN_TRACE();
    // Yes is answer 1 and no is answer 2, so Enter answers yes and Esc answers no.
    setResultId(1, nYesResult);
    setResultId(2, nNoResult);
    // A null or empty text adds no label.
    if (pszText && *pszText)
        addLabelInTable(getTitleTable(), pszText, 1);
    // Added first, so yes stands left of no.
    SmartPtr<Button> pYes(new Button("yes", ID_YES));
    addControl(pYes);
    addButton(pYes);
    SmartPtr<Button> pNo(new Button("no", ID_NO));
    addControl(pNo);
    addButton(pNo);
    // The layout runs already at construction; it runs again when the dialog becomes the top.
    relayout();
}

DlgYesNo::~DlgYesNo() {}
