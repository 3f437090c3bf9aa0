// The player list: its rows, scrolling, selection and the answers that
// make a player current.
#include "hoframework/scenes/dialogs/SelectProfileDialog.h"

#include "hoframework/scenes/profiles/ProfileData.h"
#include "hoframework/scenes/profiles/ProfileManager.h"
#include "hoframework/scenes/dialogs/CleanupTempImages.h"
#include "hoframework/scenes/dialogs/CreateProfileDialog.h"
#include "hoframework/scenes/dialogs/DeleteProfileDialog.h"
#include "hoframework/scenes/dialogs/MainMenuProfileManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/ToggleButton.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// These are the mouse button codes that onMouseDown treats as single wheel steps.
const int kWheelUp = 8;
const int kWheelDown = 16;

// The bounds are inclusive. With nMin 0 and nMax 3, the value 5 becomes 3 and -1 becomes 0.
// Callers keep nMin no greater than nMax.
int clampTo(int n, int nMin, int nMax) { return n < nMin ? nMin : (n > nMax ? nMax : n); }

// Scans bytes up to the terminator. Bytes outside the ASCII ranges, such as those of a multi-byte
// character, never count as a letter or digit.
bool hasAsciiLetterOrDigit(const String& s)
{
    for (const char* p = s.getBuffer(); *p; ++p) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    }
    return false;
}

// Comparator for List::sort on raw byte values. The third argument is not used.
bool byteOrder(const String& a, const String& b, void*) { return a.compare(b.getBuffer()) <= 0; }

} // namespace

SelectProfileDialog::SelectProfileDialog(ProfileManager* pManager, bool bSortNames)
    : DialogMode(true),
      m_pManager(pManager),
      m_nVisibleRows(5),
      m_nMaxScrollPosition(0),
      m_nScrollPosition(0),
      m_nSelIndex(-1),
      m_bScrollToSelection(true),
      m_bSortNames(bSortNames),
      m_bRowClicked(false),
      m_nLastRowClick(0)
{
    ORN_TRACE();
    // The setting is brought to key form so that it matches the keys getNames returns.
    m_sSelProfile =
        ProfileManager::makeKey(GameApp::require()->getConfig(MainMenuProfileManager::CURRENT_PLAYER_SETTING));
}

SelectProfileDialog::~SelectProfileDialog() {}

void SelectProfileDialog::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    CleanupTempImages cleanup;
    GameApp* pApp = GameApp::require();
    SmartPtr<Theme> pTheme = pApp->getTheme();
    SmartPtr<Table> pTable = getTable();

    pTable->addRow();
    pTable->addCell(2);
    SmartPtr<Label> pTitle = addText("SPD_SelectProfile", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");

    // The list box: the new-player button over the rows.
    pTable->addRow();
    pTable->addCell(1);
    SmartPtr<Table> pList(new Table(this));
    // A theme may set the gap between player rows. The string is read as an integer.
    if (pApp->hasString("SPD_ProfileNameSpacing"))
        pList->setSpacing(String::toInt(pApp->getString("SPD_ProfileNameSpacing")));
    if (pTheme->hasFrameStyle("ListboxFrame"))
        pList->setFrameStyle("ListboxFrame");
    m_pCreateButton = new Button("SPD_CreateNew", ID_CREATE_NEW);
    // The style is applied only when the string exists and names a style the theme has. Otherwise
    // the button keeps its default look.
    if (pApp->hasString("SPD_CreateNew_BtnStyle") && pTheme->hasButtonStyle(pApp->getString("SPD_CreateNew_BtnStyle")))
        m_pCreateButton->setStyle(pApp->getString("SPD_CreateNew_BtnStyle"));
    addControl(m_pCreateButton);
    pList->addRow();
    pList->addLayer(m_pCreateButton, Font::ALIGN_CENTER);
    // The row buttons are made once here, m_nVisibleRows of them, with ids counting up from
    // ID_FIRST_ROW. refreshList later gives each row a name or hides it. The verbatim flag keeps
    // the caption from being looked up as a string key.
    for (int r = 0; r < m_nVisibleRows; ++r) {
        SmartPtr<ToggleButton> pRow(new ToggleButton("Foo", ID_FIRST_ROW + r));
        pRow->setFlags(pRow->getFlags() | ButtonFlagVerbatimCaption);
        if (pTheme->hasButtonStyle("ListboxItem"))
            pRow->setStyle("ListboxItem");
        addControl(pRow);
        pList->addRow();
        pList->addLayer(pRow, Font::ALIGN_CENTER);
        m_lRowButtons.append(pRow);
    }
    pTable->addLayer(pList, Font::ALIGN_CENTER);

    // The scroll column beside it.
    pTable->addCell(1);
    SmartPtr<Table> pScroll(new Table(this));
    m_pUpButton = new Button("SPD_Up", ID_SCROLL_UP);
    m_pDownButton = new Button("SPD_Down", ID_SCROLL_DOWN);
    const char* const apszStyles[2] = { "ListboxScrollBtnUp", "ListboxScrollBtnDown" };
    SmartPtr<Button> apButtons[2] = { m_pUpButton, m_pDownButton };
    // Each scroll button takes its own style if the theme has it, else the shared scroll style,
    // else the default.
    for (int i = 0; i < 2; ++i) {
        if (pTheme->hasButtonStyle(apszStyles[i]))
            apButtons[i]->setStyle(apszStyles[i]);
        else if (pTheme->hasButtonStyle("ListboxScrollBtn"))
            apButtons[i]->setStyle("ListboxScrollBtn");
        addControl(apButtons[i]);
        pScroll->addRow();
        pScroll->addLayer(apButtons[i], Font::ALIGN_CENTER);
    }
    pTable->addLayer(pScroll, Font::ALIGN_CENTER);

    // The answers, side by side.
    pTable->addRow();
    pTable->addCell(2);
    SmartPtr<Table> pAnswers(new Table(this));
    const char* const apszKeys[3] = { "SPD_Select", "SPD_Delete", "SPD_Cancel" };
    const int anIds[3] = { ID_SELECT, ID_DELETE, ID_CANCEL };
    // The three answers share one row, one cell each, in the order Select, Delete, Cancel.
    for (int i = 0; i < 3; ++i) {
        SmartPtr<Button> pButton(new Button(apszKeys[i], anIds[i]));
        addControl(pButton);
        pAnswers->addCell(1);
        pAnswers->addLayer(pButton, Font::ALIGN_CENTER);
    }
    pTable->addLayer(pAnswers, Font::ALIGN_CENTER);
}

void SelectProfileDialog::onActivate()
{
    ORN_TRACE();
    DialogMode::onActivate();
    // The list is rebuilt at each activation, so it shows profiles added or deleted by dialogs
    // that were open over this one.
    refreshList();
    onListRefreshed();
}

Orn::List<String> SelectProfileDialog::getNames()
{
    ORN_TRACE();
    Orn::List<String> lNames = m_pManager->getProfileNames();
    // Unsorted, the names keep the manager's own order.
    if (m_bSortNames)
        lNames.sort(&byteOrder, nullptr);
    return lNames;
}

void SelectProfileDialog::refreshList()
{
    ORN_TRACE();
    // All rows are hidden first. They stay hidden if the list turns out empty and the early return
    // below is taken.
    for (SmartPtr<ToggleButton>& pRow : m_lRowButtons)
        pRow->setVisible(false);
    m_lRowKeys.clear();

    Orn::List<String> lNames = getNames();
    // indexOf gives -1 when the selected key is not listed, which includes an empty selection and
    // a player just deleted.
    m_nSelIndex = lNames.indexOf(m_sSelProfile);
    if (m_nSelIndex < 0) {
        if (lNames.isEmpty()) {
            m_sSelProfile = "";
            // Once: a refresh while the dialog is covered waits for its
            // next activation.
            if (GameApp::require()->getTopMode() == this)
                openCreateDialog(m_pManager, false);
            return;
        }
        // A selection that names nobody (a current-player setting edited
        // by hand) falls back to the first player.
        m_sSelProfile = lNames.getFirst();
        m_nSelIndex = 0;
    }

    // For example, 8 names and 5 rows give a maximum of 3, so the top row can show names 0 to 3.
    // With 3 names the maximum is 0.
    m_nMaxScrollPosition = lNames.size() - m_nVisibleRows;
    if (m_nMaxScrollPosition < 0)
        m_nMaxScrollPosition = 0;
    // The old position is kept where it still fits. For example, after one of 8 names is deleted
    // at position 3, the maximum drops to 2 and the list moves up, leaving no empty rows at the
    // bottom.
    m_nScrollPosition = clampTo(m_nScrollPosition, 0, m_nMaxScrollPosition);
    // Only the first refresh after construction or after onProfileCreated jumps to the selection;
    // later refreshes keep the scroll. For example, selection 6 of 8 names with a maximum of 3
    // puts the top at 3, so the selection sits in the fourth row.
    if (m_bScrollToSelection) {
        m_bScrollToSelection = false;
        m_nScrollPosition = clampTo(m_nSelIndex, 0, m_nMaxScrollPosition);
        onListRefreshed();
    }
    // Up is enabled only when the list is scrolled down, and Down only before the last page. The
    // null checks cover a look that has no such buttons.
    if (m_pUpButton)
        m_pUpButton->setEnabled(m_nScrollPosition > 0);
    if (m_pDownButton)
        m_pDownButton->setEnabled(m_nScrollPosition < m_nMaxScrollPosition);
    if (m_pCreateButton)
        m_pCreateButton->setEnabled(m_pManager->canCreateProfile());

    // Row r shows name m_nScrollPosition + r. Rows past the end get an empty key, which marks them
    // unused both for onRowClicked and for the hiding below.
    int r = 0;
    for (SmartPtr<ToggleButton>& pRow : m_lRowButtons) {
        const int nIndex = m_nScrollPosition + r;
        ++r;
        if (nIndex >= lNames.size()) {
            m_lRowKeys.append(String());
            continue;
        }
        const String& sKey = lNames.get(nIndex);
        m_lRowKeys.append(sKey);
        // Names are the players' own: drawn as they stand, never looked up.
        pRow->setFlags(pRow->getFlags() | ButtonFlagVerbatimCaption);
        // The row shows the player's display name, while m_lRowKeys keeps the key.
        pRow->setText(m_pManager->getProfile(sKey)->getName().getBuffer());
        // Only the row holding the selection is checked. A selection scrolled out of view leaves
        // every row unchecked.
        pRow->setChecked(nIndex == m_nSelIndex);
    }
    // Names differ in width: the box follows what it shows now. Laying the
    // dialog out shows all its table, so the rows without a name are
    // hidden again after it.
    relayout();
    r = 0;
    for (SmartPtr<ToggleButton>& pRow : m_lRowButtons)
        pRow->setVisible(!m_lRowKeys.get(r++).isEmpty());
}

void SelectProfileDialog::setScrollPosition(int nPosition)
{
    ORN_TRACE();
    // Clamped against the maximum from the last refresh; refreshList then clamps again after it
    // recomputes that maximum.
    m_nScrollPosition = clampTo(nPosition, 0, m_nMaxScrollPosition);
    refreshList();
    onListRefreshed();
}

void SelectProfileDialog::scrollBy(int nRows)
{
    ORN_TRACE();
    setScrollPosition(m_nScrollPosition + nRows);
}

void SelectProfileDialog::onListRefreshed() {}

bool SelectProfileDialog::isNameAvailable(const String& sName)
{
    ORN_TRACE();
    const String sKey = ProfileManager::makeKey(sName);
    // For example, "  Anna " and "ANNA" both give the key of an existing "anna" and are refused. A
    // name of spaces only gives an empty key, and "!!!" has no letter or digit.
    return !sKey.isEmpty() && !m_pManager->hasProfile(sKey) && hasAsciiLetterOrDigit(sKey);
}

void SelectProfileDialog::onProfileCreated(const String& sName)
{
    ORN_TRACE();
    m_sSelProfile = ProfileManager::makeKey(sName);
    // Only the flag is set here. The jump to the new player happens at the next refreshList.
    m_bScrollToSelection = true;
}

void SelectProfileDialog::openCreateDialog(ProfileManager* pManager, bool bCanCancel)
{
    ORN_TRACE();
    CreateProfileDialog* pDialog = new CreateProfileDialog(pManager, this);
    if (!bCanCancel)
        pDialog->disableCancel();
    GameApp::require()->pushMode(pDialog);
}

void SelectProfileDialog::openDeleteDialog(const char* pszName)
{
    ORN_TRACE();
    GameApp::require()->pushMode(new DeleteProfileDialog(this, pszName));
}

void SelectProfileDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Every id from ID_FIRST_ROW up is treated as a row, so the fixed ids must stay below it.
    if (nId >= ID_FIRST_ROW) {
        onRowClicked(nId);
        return;
    }
    switch (nId) {
    case ID_SELECT:
        selectAndClose();
        break;
    case ID_DELETE:
        // Nothing is selected only while the creation dialog is over this one.
        if (m_pManager->hasProfile(m_sSelProfile))
            openDeleteDialog(m_pManager->getProfile(m_sSelProfile)->getName().getBuffer());
        break;
    case ID_CANCEL:
        cancelAndClose();
        break;
    // Sent by the deletion dialog, which answers to this dialog.
    case ID_DELETE_CONFIRMED:
        onDeleteConfirmed();
        break;
    case ID_SCROLL_UP:
        scrollBy(-1);
        break;
    case ID_SCROLL_DOWN:
        scrollBy(1);
        break;
    case ID_CREATE_NEW:
        openCreateDialog(m_pManager, true);
        break;
    default:
        break;
    }
}

void SelectProfileDialog::onRowClicked(int nId)
{
    ORN_TRACE();
    int nRow = -1;
    int r = 0;
    for (SmartPtr<ToggleButton>& pRow : m_lRowButtons) {
        if (pRow->getId() == nId)
            nRow = r;
        ++r;
    }
    // Rows without a name are hidden but still take presses.
    if (nRow < 0 || nRow >= m_lRowKeys.size() || m_lRowKeys.get(nRow).isEmpty()) {
        if (nRow >= 0)
            m_lRowButtons.get(nRow)->setChecked(false);
        return;
    }
    const int nIndex = m_nScrollPosition + nRow;
    // This is compared before the selection moves, so a double click needs both clicks on the same
    // listed name, not just the same row after a scroll.
    const bool bSameRow = nIndex == m_nSelIndex;
    r = 0;
    for (SmartPtr<ToggleButton>& pRow : m_lRowButtons)
        pRow->setChecked(r++ == nRow);
    m_sSelProfile = m_lRowKeys.get(nRow);
    m_nSelIndex = nIndex;

    const int nNow = GameApp::require()->getTicks();
    // For example, clicks at ticks 1000 and 1250 on one name are 250 apart, which is less than
    // 300, so the player is chosen. A second click at 1300 only selects.
    const bool bDoubleClick = bSameRow && m_bRowClicked && nNow - m_nLastRowClick < DOUBLE_CLICK_MS;
    // Every accepted click restarts the timing, so a third quick click pairs with the second.
    m_bRowClicked = true;
    m_nLastRowClick = nNow;
    if (bDoubleClick)
        selectAndClose();
}

void SelectProfileDialog::selectAndClose()
{
    ORN_TRACE();
    // Select with nothing selected is not expected, because refreshList falls back to the first
    // name or opens the creation dialog.
    ORN_ASSERT(!m_sSelProfile.isEmpty());
    GameApp* pApp = GameApp::require();
    pApp->setConfig(MainMenuProfileManager::CURRENT_PLAYER_SETTING, m_sSelProfile.getBuffer());
    ORN_ASSERT(m_pManager->hasProfile(m_sSelProfile));
    // Writes the settings file, the current player with it.
    m_pManager->trySave();
    endMode();
}

void SelectProfileDialog::cancelAndClose()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    const String sCurrent = pApp->getConfig(MainMenuProfileManager::CURRENT_PLAYER_SETTING);
    // A current player that still exists is kept, whatever is selected. Otherwise the selection,
    // or failing that the first profile, is written so that the setting names an existing player.
    if (!m_pManager->hasProfile(sCurrent)) {
        if (!m_pManager->hasProfile(m_sSelProfile)) {
            Orn::List<String> lProfiles = m_pManager->getProfileNames();
            ORN_ASSERT(!lProfiles.isEmpty());
            m_sSelProfile = lProfiles.getFirst();
        }
        ORN_ASSERT(m_pManager->hasProfile(m_sSelProfile));
        pApp->setConfig(MainMenuProfileManager::CURRENT_PLAYER_SETTING, m_sSelProfile.getBuffer());
    }
    // The save happens in both branches, as it does for Select.
    m_pManager->trySave();
    endMode();
}

void SelectProfileDialog::onDeleteConfirmed()
{
    ORN_TRACE();
    // The profile is deleted first, then the names are reread from the manager.
    m_pManager->deleteProfile(m_sSelProfile);
    Orn::List<String> lNames = getNames();
    if (lNames.isEmpty()) {
        // With nobody left the selection is cleared, and the next refreshList opens the creation
        // dialog.
        m_nSelIndex = -1;
        m_sSelProfile = "";
        return;
    }
    // The selection keeps its index, which moves it to the next name, or to the new last name when
    // the last one was deleted. For example, deleting index 4 of 5 names clamps to 3.
    m_nSelIndex = clampTo(m_nSelIndex, 0, lNames.size() - 1);
    m_sSelProfile = lNames.get(m_nSelIndex);
}

bool SelectProfileDialog::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Each wheel step goes through onCallback, the same path as the scroll buttons.
    if (nButton == kWheelUp) {
        onCallback(ID_SCROLL_UP, nullptr);
        return true;
    }
    if (nButton == kWheelDown) {
        onCallback(ID_SCROLL_DOWN, nullptr);
        return true;
    }
    // Other buttons reach the dialog's controls as usual.
    return DialogMode::onMouseDown(nButton, x, y);
}

void SelectProfileDialog::onClose()
{
    ORN_TRACE();
    // Both Select and Cancel make sure of a selected, existing player before ending the mode.
    ORN_ASSERT(m_pManager->hasProfile(m_sSelProfile));
    DialogMode::onClose();
}
