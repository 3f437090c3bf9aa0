// The common dialog: title and button tables, answers reported to a
// listener, Enter and Esc.
#include "tessel/ui/dialogs/CommonDialog.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

namespace {

// Compared against onKeyDown's key code.
const int KeyEnter = 13;
const int KeyEscape = 27;

} // namespace

CommonDialog::CommonDialog(ICallbackTarget* pListener) : DialogMode(true), m_pListener(pListener)
{
    ORN_TRACE();
    // -1 marks an answer as not offered until setResultId gives it an id.
    for (int& nId : m_anResultIds)
        nId = -1;
    // Both tables belong to this dialog and sit in single-cell rows of the layout table, so items
    // added to them stack inside it.
    m_pTitleTable = new Table(this);
    m_pButtonTable = new Table(this);
    m_pTable->addRow();
    m_pTable->addCell(1);
    m_pTable->addLayer(m_pTitleTable, Font::ALIGN_LEFT);
    m_pTable->addRow();
    m_pTable->addCell(1);
    m_pTable->addLayer(m_pButtonTable, Font::ALIGN_CENTER);
}

CommonDialog::~CommonDialog() {}

int CommonDialog::getResultId(int nAnswer) const
{
    // Answers 1 to 4 map to slots 0 to 3.
    ORN_ASSERT(nAnswer >= 1 && nAnswer <= 4);
    return m_anResultIds[nAnswer - 1];
}

void CommonDialog::setResultId(int nAnswer, int nId)
{
    ORN_ASSERT(nAnswer >= 1 && nAnswer <= 4);
    m_anResultIds[nAnswer - 1] = nId;
}

void CommonDialog::endWithResult(int nAnswer)
{
    ORN_TRACE();
    // The dialog is off the stack before the listener hears of it, so the
    // listener may open the next screen.
    endMode();
    // This is reached only through the four wrappers, so nAnswer is 1 to 4. The id is read after
    // endMode.
    const int nId = m_anResultIds[nAnswer - 1];
    if (nId != -1 && m_pListener)
        m_pListener->onCallback(nId, nullptr);
}

// The wrappers are virtual and onCallback goes through them, so an override changes what the
// button and the key do.
void CommonDialog::endWithResult1() { endWithResult(1); }

void CommonDialog::endWithResult2() { endWithResult(2); }

void CommonDialog::endWithResult3() { endWithResult(3); }

void CommonDialog::endWithResult4() { endWithResult(4); }

void CommonDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Button ids are not answer numbers. For example, ID_OK (1) gives answer 3.
    switch (nId) {
    case ID_YES:
        endWithResult1();
        break;
    case ID_NO:
        endWithResult2();
        break;
    case ID_OK:
        endWithResult3();
        break;
    case ID_OTHER:
        endWithResult4();
        break;
    default:
        break;
    }
}

bool CommonDialog::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEnter) {
        // Enter prefers answer 1 over answer 3. A DlgMessage offers only answer 3, so Enter acts
        // as its ok.
        if (m_anResultIds[0] != -1)
            onCallback(ID_YES, nullptr);
        else if (m_anResultIds[2] != -1)
            onCallback(ID_OK, nullptr);
        else
            return false;
        // Consumed only when an answer was offered. The answer runs through onCallback, so
        // overrides apply.
        return true;
    }
    if (nKey == KeyEscape) {
        // Esc prefers answer 4 over answer 2. A DlgYesNo offers answers 1 and 2, so Esc answers
        // no.
        if (m_anResultIds[3] != -1)
            onCallback(ID_OTHER, nullptr);
        else if (m_anResultIds[1] != -1)
            onCallback(ID_NO, nullptr);
        else
            return false;
        return true;
    }
    // Any other key is left to the caller.
    return false;
}

void CommonDialog::addImageByName(const char* pszName, int nAlignment)
{
    ORN_TRACE();
    // Each item gets a row of its own, so items stack vertically in the title area.
    m_pTitleTable->addRow();
    addImageByNameInTable(m_pTitleTable, pszName, nAlignment);
}

SmartPtr<Label> CommonDialog::addLabel(const char* pszText, int nAlignment)
{
    ORN_TRACE();
    m_pTitleTable->addRow();
    return addLabelInTable(m_pTitleTable, pszText, nAlignment);
}

SmartPtr<Table> CommonDialog::getTitleTable() { return m_pTitleTable; }

SmartPtr<Table> CommonDialog::getButtonTable() { return m_pButtonTable; }

void CommonDialog::addButton(SmartPtr<Button> pButton)
{
    ORN_TRACE();
    // The check keeps a button that its creator already added as a control from being added twice.
    if (!hasSprite(pButton))
        addControl(pButton);
    // A new cell without a new row places the button beside the previous ones.
    m_pButtonTable->addCell(1);
    m_pButtonTable->addLayer(pButton, Font::ALIGN_CENTER);
}
