// The paused notice and the keys and clicks that close it.
#include "hoframework/scenes/dialogs/GamePausedDlg.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

GamePausedDlg::GamePausedDlg(const char* pszText, bool bCloseOnKey, bool bCloseOnClick)
    : DialogMode(true),
      m_bCloseOnKey(bCloseOnKey),
      m_bCloseOnClick(bCloseOnClick),
      m_sText(pszText ? pszText : "")
{
    ORN_TRACE();
}

GamePausedDlg::~GamePausedDlg() {}

void GamePausedDlg::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    // Set before any text is added, so every label below, the title included, keeps to 300 pixels.
    setMaxTextWidth(300);
    SmartPtr<Table> pTable = getTable();
    pTable->addRow();
    SmartPtr<Label> pTitle = addText("GPD_Title", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");
    // A text of only spaces is skipped, but a text that is shown keeps its own spaces.
    if (!m_sText.trim().isEmpty()) {
        pTable->addRow();
        addLabel(m_sText.getBuffer(), Font::ALIGN_CENTER);
    }
    pTable->addRow();
    addImageByName("separator", Font::ALIGN_CENTER);
    pTable->addRow();
    addLabel(getString("GPD_Text"), Font::ALIGN_CENTER);
}

bool GamePausedDlg::onKeyDown(int /*nKey*/, int /*nModifiers*/)
{
    ORN_TRACE();
    // When closing on a key is off, the key is not consumed and goes on to the screens below.
    if (!m_bCloseOnKey)
        return false;
    endMode();
    return true;
}

bool GamePausedDlg::onMouseDown(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    // Like the keys: when closing on a click is off, the press is not consumed.
    if (!m_bCloseOnClick)
        return false;
    endMode();
    return true;
}

void GamePausedDlg::onClose() {}
