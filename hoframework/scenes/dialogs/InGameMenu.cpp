// The pause menu: its rows of buttons and the answers it gives.
#include "hoframework/scenes/dialogs/InGameMenu.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

// A null text is stored as empty, and onEnter adds no extra line for an empty text.
InGameMenu::InGameMenu(ICallbackTarget* pTarget, const char* pszText, int nFlags)
    : DialogMode(true),
      m_pTarget(pTarget),
      m_nMenuFlags(nFlags),
      m_sText(pszText ? pszText : "")
{
    ORN_TRACE();
}

InGameMenu::~InGameMenu() {}

void InGameMenu::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    SmartPtr<Table> pTable = getTable();
    // Each element goes into the row added just before it, so the order of these calls is the
    // order on screen from top to bottom.
    pTable->addRow();
    SmartPtr<Label> pTitle = addText("IGM_Title", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");
    if (!m_sText.isEmpty()) {
        pTable->addRow();
        addLabel(m_sText.getBuffer(), Font::ALIGN_CENTER);
    }
    // Restart appears only when asked for, Options and Instructions appear unless hidden, and Quit
    // and Continue are always added. For example, flags 5 (SHOW_RESTART and HIDE_OPTIONS) give
    // Restart, Instructions, Quit and Continue.
    if (m_nMenuFlags & SHOW_RESTART)
        addMenuButton("IGM_Restart", ID_RESTART);
    if (!(m_nMenuFlags & HIDE_OPTIONS))
        addMenuButton("IGM_Options", ID_OPTIONS);
    if (!(m_nMenuFlags & HIDE_INSTRUCTIONS))
        addMenuButton("IGM_Instructions", ID_INSTRUCTIONS);
    addMenuButton("IGM_Quit", ID_QUIT);
    addMenuButton("IGM_Continue", ID_CONTINUE);
}

void InGameMenu::addMenuButton(const char* pszKey, int nId)
{
    ORN_TRACE();
    SmartPtr<Button> pButton(new Button(pszKey, nId));
    addControl(pButton);
    getTable()->addRow();
    getTable()->addLayer(pButton, Font::ALIGN_CENTER);
}

void InGameMenu::onActivate()
{
    ORN_TRACE();
    DialogMode::onActivate();
    // The cursor is shown again at each activation of the menu.
    GameApp::get()->showCursor(true);
}

void InGameMenu::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // The menu is deleted only at the end of the frame, but the target is
    // read first all the same.
    ICallbackTarget* pTarget = m_pTarget;
    switch (nId) {
    case ID_RESTART:
    case ID_QUIT:
        // The menu is ended before the target is told, so whatever the target does next runs with
        // the menu already closed.
        endMode();
        if (pTarget)
            pTarget->onCallback(nId, nullptr);
        break;
    case ID_OPTIONS:
    case ID_INSTRUCTIONS:
    case ID_EXTRA1:
    case ID_EXTRA2:
        // These ids are passed on without ending the menu, so it stays in place under whatever the
        // target opens.
        if (pTarget)
            pTarget->onCallback(nId, nullptr);
        break;
    case ID_CONTINUE:
        endMode();
        break;
    // Any other id is ignored.
    default:
        break;
    }
}

bool InGameMenu::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Only the release of Escape counts. It closes the menu the way Continue does, and nothing is
    // sent to the target.
    if (nKey != KeyEscape)
        return false;
    endMode();
    return true;
}
