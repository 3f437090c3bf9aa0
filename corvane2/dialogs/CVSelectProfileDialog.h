// The game's player list: the framework's list of players (selection,
// scrolling, deletion, the name rule) in the game's own picture, with a
// draggable scroll bar and room for at most ten players.
#pragma once

#include "hoframework/scenes/dialogs/SelectProfileDialog.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

// Opened from the main menu (CVPM). Six rows of names over the picture
// "changeplayer_bg"; the picture carries every text but the names, which
// are drawn as the players typed them. The callback ids are the base's:
// 1 play with the selected player, 2 delete it (the game's deletion
// question), 3 cancel, 5 and 6 scroll, 7 new player (the game's creation
// dialog, with Cancel), 8 and up the rows.
class CVSelectProfileDialog : public SelectProfileDialog {
public:
    // The game keeps at most this many players: with as many, New is off.
    enum { MAX_PLAYERS = 10 };
    // The thumb's travel: its top from THUMB_TOP to THUMB_TOP + THUMB_TRAVEL.
    enum { THUMB_TOP = 177, THUMB_TRAVEL = 190 };
    enum { VISIBLE_ROWS = 6 };

    // nSortNames other than 0 lists the names in byte order.
    CVSelectProfileDialog(ProfileManager* pManager, int nSortNames);
    ~CVSelectProfileDialog() override;

    // The dialog's shade, then the picture, the six rows ("PlayerListboxItem"
    // buttons), the scroll arrows, the scroll bar with its thumb, and the
    // New, Delete, Cancel and Play buttons.
    void onEnter() override;
    // The list is refreshed (the base's), then New follows the number of
    // players.
    void onActivate() override;
    // A deletion that takes the current player away clears g_pProfile, so
    // nothing reaches the deleted record before the menu picks a player.
    void onCallback(int nId, void* pData) override;
    // A press on the thumb starts dragging it; otherwise the base's wheel.
    bool onMouseDown(int nButton, int x, int y) override;
    // While dragging: the thumb follows the pointer within its travel and
    // the list scrolls to the matching row.
    bool onMouseMove(int x, int y) override;
    // Ends a drag; the release of a wheel notch is consumed (the press has
    // scrolled).
    bool onMouseUp(int nButton, int x, int y) override;
    // The thumb stands for the first visible row.
    void onListRefreshed() override;
    void openCreateDialog(ProfileManager* pManager, bool bCanCancel) override;
    void openDeleteDialog(const char* pszName) override;
    // The picture carries the dialog: the framed layout table stays hidden.
    void relayout() override;

    Orn::SmartPtr<Sprite> getThumb() const { return m_pSlider; }
    Orn::SmartPtr<Button> getNewButton() const { return m_pNewButton; }
    bool isDragging() const { return m_bDragging; }

private:
    Orn::SmartPtr<Sprite> m_pSlider;
    bool m_bDragging;
    Orn::SmartPtr<Button> m_pNewButton;
};
