// The player list of the main menu: a scrolling list box of the players,
// from which one is selected, deleted or created.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

class Button;
class ProfileManager;
class ToggleButton;

// A blocking dialog over a profile manager it does not own. It works with
// profile keys (trimmed, lower-cased) and shows each player's name as the
// player typed it, drawn as it stands. The list is filled whenever the
// dialog becomes the top mode, so it follows the creation and deletion
// dialogs opened over it. Select makes the selected player current, Cancel
// keeps the current player (or, when it is gone, makes the selection or
// the first player current); both save the profiles and the settings file
// and close the dialog. With no player left the creation dialog opens
// without Cancel.
//
// A game that builds its own look (onEnter without this class's rows)
// fills m_lRowButtons, m_pUpButton and m_pDownButton itself and keeps the
// callback ids below.
class SelectProfileDialog : public DialogMode {
public:
    // Callback ids; row r (0 the top row) is ID_FIRST_ROW + r.
    enum {
        ID_SELECT = 1,
        ID_DELETE = 2,
        ID_CANCEL = 3,
        ID_DELETE_CONFIRMED = 4,
        ID_SCROLL_UP = 5,
        ID_SCROLL_DOWN = 6,
        ID_CREATE_NEW = 7,
        ID_FIRST_ROW = 8
    };
    // Two clicks on one row within this many milliseconds select it.
    enum { DOUBLE_CLICK_MS = 300 };

    // The selection starts as the current player; the list first scrolls
    // to it. With bSortNames the keys are listed in byte order.
    SelectProfileDialog(ProfileManager* pManager, bool bSortNames);
    ~SelectProfileDialog() override;

    // The shade, then the rows: the title "SPD_SelectProfile"; the list
    // (a "SPD_CreateNew" button over the player rows, in the theme styles
    // "ListboxFrame", "ListboxItem" and the one named by the string
    // "SPD_CreateNew_BtnStyle" where they exist, rows spaced by the number
    // in "SPD_ProfileNameSpacing") with the scroll buttons "SPD_Up" and
    // "SPD_Down" beside it; the buttons "SPD_Select", "SPD_Delete" and
    // "SPD_Cancel".
    void onEnter() override;
    // The dialog's activation, then the list is refreshed.
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    // The wheel scrolls by one row (consumed).
    bool onMouseDown(int nButton, int x, int y) override;
    // The selected player must exist.
    void onClose() override;

    // Called after every refresh that may have moved the list; nothing here
    // (a game moves its scroll bar).
    virtual void onListRefreshed();
    // Pushes a creation dialog with this dialog as its parent.
    virtual void openCreateDialog(ProfileManager* pManager, bool bCanCancel);
    // Pushes the deletion question for the name, answering to this dialog.
    virtual void openDeleteDialog(const char* pszName);

    // The rule for a new player's name: its key must not be empty, must not
    // be a player's already, and must hold an ASCII letter or digit.
    bool isNameAvailable(const Orn::String& sName);
    // The new player becomes the selection, scrolled into view at the next
    // refresh.
    void onProfileCreated(const Orn::String& sName);

    // Before the dialog is entered (5 at first).
    void setVisibleRows(int nRows) { m_nVisibleRows = nRows; }
    int getVisibleRows() const { return m_nVisibleRows; }
    void setSortNames(bool bSort) { m_bSortNames = bSort; }
    // Clamped to 0..getMaxScrollPosition, then the list is refreshed.
    void setScrollPosition(int nPosition);
    // The index of the name in the top row.
    int getScrollPosition() const { return m_nScrollPosition; }
    // The number of names less the visible rows, at least 0.
    int getMaxScrollPosition() const { return m_nMaxScrollPosition; }
    // The selected key ("" for none) and its index (-1 for none).
    Orn::String getSelectedName() const { return m_sSelProfile; }
    int getSelectedIndex() const { return m_nSelIndex; }
    // The keys in the order listed.
    Orn::List<Orn::String> getNames();
    // Shows the names from the scroll position on and the selection.
    void refreshList();

protected:
    ProfileManager* m_pManager;
    int m_nVisibleRows;
    Orn::List<Orn::SmartPtr<ToggleButton>> m_lRowButtons;
    Orn::SmartPtr<Button> m_pUpButton;
    Orn::SmartPtr<Button> m_pDownButton;
    // Null in a game's own look.
    Orn::SmartPtr<Button> m_pCreateButton;
    int m_nMaxScrollPosition;
    int m_nScrollPosition;
    Orn::String m_sSelProfile;
    int m_nSelIndex;
    bool m_bScrollToSelection;
    bool m_bSortNames;
    // The last row click, in application ticks; none before the first.
    bool m_bRowClicked;
    int m_nLastRowClick;
    // The key each row shows; "" for a row without a name.
    Orn::List<Orn::String> m_lRowKeys;

private:
    void onRowClicked(int nId);
    void selectAndClose();
    void cancelAndClose();
    void onDeleteConfirmed();
    void scrollBy(int nRows);
};
