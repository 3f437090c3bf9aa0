// The quit confirmation: its question, its answers and what they do.
#include "hoframework/scenes/dialogs/ExitConfirmMode.h"

#include "orn2/CallTrace.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

#include <cstdlib>

using Orn::SmartPtr;

namespace {

const int kKeySpace = 32;
const int kKeypadEnter = 271;

} // namespace

ExitConfirmMode::ExitConfirmMode(int nQueryCount) : DialogMode(true), m_nQueryCount(nQueryCount), m_pNextMode(nullptr)
{
    ORN_TRACE();
}

ExitConfirmMode::~ExitConfirmMode()
{
    ORN_TRACE();
    delete m_pNextMode;
}

void ExitConfirmMode::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    SmartPtr<Table> pTable = getTable();
    // Without query texts there is no question to pick (and nothing to
    // divide by): the dialog shows only its buttons.
    if (m_nQueryCount >= 1) {
        pTable->addRow();
        pTable->addCell(2);
        // With a count of 3, std::rand() % 3 picks 0, 1 or 2, giving "ECD_QueryExit0" to
        // "ECD_QueryExit2".
        const Orn::String sKey = Orn::String::format("ECD_QueryExit%d", std::rand() % m_nQueryCount);
        addLabel(getString(sKey.getBuffer()), Font::ALIGN_CENTER);
    }
    pTable->addRow();
    SmartPtr<Button> pYes(new Button("yes", ID_YES));
    addControl(pYes);
    pTable->addCell(1);
    pTable->addLayer(pYes, Font::ALIGN_CENTER);
    SmartPtr<Button> pNo(new Button("no", ID_NO));
    addControl(pNo);
    pTable->addCell(1);
    pTable->addLayer(pNo, Font::ALIGN_CENTER);
    // The cursor is shown so that the buttons can be clicked.
    GameApp::get()->showCursor(true);
    // Laid out once more after every row has been added.
    relayout();
}

void ExitConfirmMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Goes through the virtual methods, so a subclass can change what each answer does and keep
    // the ids.
    if (nId == ID_YES)
        endWithResult1();
    else if (nId == ID_NO)
        endWithResult2();
}

bool ExitConfirmMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Escape is not among these keys and returns false, so the screens below handle it.
    if (nKey != KeyReturn && nKey != kKeySpace && nKey != kKeypadEnter)
        return false;
    onCallback(ID_YES, nullptr);
    return true;
}

void ExitConfirmMode::endWithResult1()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (m_pNextMode) {
        // The stack owns it from here on.
        GameMode* pNext = m_pNextMode;
        // Cleared before the push, so the destructor does not delete a mode the stack now owns.
        m_pNextMode = nullptr;
        pApp->pushMode(pNext);
        return;
    }
    pApp->quit(0);
}

void ExitConfirmMode::endWithResult2()
{
    ORN_TRACE();
    delete m_pNextMode;
    m_pNextMode = nullptr;
    // Clearing the pending quit request means the next quit asks again instead of being ignored.
    GameApp::get()->cancelQuitConfirm();
    endMode();
}

void ExitConfirmMode::setNextMode(GameMode* pMode)
{
    ORN_TRACE();
    // Setting the held mode again would otherwise delete the very mode that is then kept.
    if (pMode == m_pNextMode)
        return;
    delete m_pNextMode;
    m_pNextMode = pMode;
}
