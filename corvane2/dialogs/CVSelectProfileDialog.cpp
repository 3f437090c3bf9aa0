// The game's player list: its picture, rows, scroll bar and buttons.
#include "corvane2/dialogs/CVSelectProfileDialog.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/dialogs/CVDeleteProfileDialog.h"
#include "corvane2/player/CorvaneProfile.h"

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/widgets/ToggleButton.h"

using Orn::SmartPtr;

namespace {

// These are the mouse button codes of the wheel notches, up and down.
const int kWheelUp = 8;
const int kWheelDown = 16;

// The rows' left edge, the first row's top and the distance between rows.
const int kRowLeft = 258;
const int kRowTop = 154;
const int kRowStep = 43;

// A picture button from a prefix: the prefix followed by "normal",
// "pressed", "high" and, for the disabled face, "disabled".
SmartPtr<CustomButton> prefixButton(int nId, const char* pszPrefix, int x, int y)
{
    const Orn::String sPrefix(pszPrefix);
    SmartPtr<CustomButton> pButton(new CustomButton(nId, (sPrefix + "normal").getBuffer(),
        (sPrefix + "pressed").getBuffer(), (sPrefix + "high").getBuffer(), (sPrefix + "disabled").getBuffer()));
    // The button is placed here; the caller still adds it and sets its z order.
    pButton->setPositionI(x, y);
    return pButton;
}

} // namespace

CVSelectProfileDialog::CVSelectProfileDialog(ProfileManager* pManager, int nSortNames)
    : SelectProfileDialog(pManager, nSortNames != 0),
      m_bDragging(false)
{
    ORN_TRACE();
    // The row count must be set before onEnter, which builds one toggle button for each of
    // m_nVisibleRows.
    setVisibleRows(VISIBLE_ROWS);
}

CVSelectProfileDialog::~CVSelectProfileDialog() {}

void CVSelectProfileDialog::onEnter()
{
    ORN_TRACE();
    // The plain dialog (its shade), not the base list's own layout.
    DialogMode::onEnter();
    addCentredPicture(*this, "changeplayer_bg", 400, 300, 0);

    for (int r = 0; r < m_nVisibleRows; ++r) {
        // The base writes the names in; they are drawn as they stand.
        SmartPtr<ToggleButton> pRow(new ToggleButton("Foo", ID_FIRST_ROW + r));
        pRow->setFlags(pRow->getFlags() | ButtonFlagVerbatimCaption);
        addControl(pRow);
        m_lRowButtons.append(pRow);
        pRow->setStyle("PlayerListboxItem");
        // Row r's top is 154 + 43 r; for example, row 2 sits at y 240.
        pRow->setPositionI(kRowLeft, kRowTop + kRowStep * r);
        pRow->setZOrder(1);
        pRow->setHitTestMode(SpriteHitBounds);
    }

    SmartPtr<CustomButton> pUp(
        new CustomButton(ID_SCROLL_UP, "arrow_up_normal", "arrow_up_pressed", "arrow_up_normal", "arrow_up_normal"));
    pUp->setPositionI(553, 152);
    addControl(pUp);
    pUp->setZOrder(1);
    m_pUpButton = pUp;
    SmartPtr<CustomButton> pDown(new CustomButton(ID_SCROLL_DOWN, "arrow_down_normal", "arrow_down_pressed",
        "arrow_down_normal", "arrow_down_normal"));
    pDown->setPositionI(553, 385);
    addControl(pDown);
    pDown->setZOrder(1);
    m_pDownButton = pDown;

    // The thumb starts at the top of the track. onMouseMove and onListRefreshed change only its y.
    m_pSlider = addSprite(new Sprite("scrollbar_slider", 558, 152, 1));
    SmartPtr<Sprite> pTrack = addSprite(new Sprite("scroll_bar", 564, 175, 1));
    // The track is drawn at 60 per cent of its height.
    pTrack->setScale(1.0f, 0.6f);

    const struct {
        int nId;
        const char* pszPrefix;
        int x;
        int y;
    } kButtons[] = {
        { ID_CREATE_NEW, "spd_btn_new_", 223, 424 },
        { ID_DELETE, "spd_btn_delete_", 323, 424 },
        { ID_CANCEL, "spd_btn_cancel_", 418, 424 },
        { ID_SELECT, "spd_btn_play_", 321, 470 },
    };
    for (const auto& b : kButtons) {
        SmartPtr<CustomButton> pButton = prefixButton(b.nId, b.pszPrefix, b.x, b.y);
        addControl(pButton);
        pButton->setZOrder(1);
        // Only the New button is kept, so that onActivate can enable or disable it.
        if (b.nId == ID_CREATE_NEW)
            m_pNewButton = pButton;
    }
}

void CVSelectProfileDialog::onActivate()
{
    ORN_TRACE();
    SelectProfileDialog::onActivate();
    if (m_pNewButton)
        m_pNewButton->setEnabled(m_pManager->getProfileCount() < MAX_PLAYERS);
}

void CVSelectProfileDialog::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}

void CVSelectProfileDialog::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // The record the deletion is about to free, while it still exists.
    const bool bDeletingCurrent = nId == ID_DELETE_CONFIRMED && g_pProfile && m_pManager->hasProfile(getSelectedName())
        && m_pManager->getProfile(getSelectedName()) == static_cast<ProfileData*>(g_pProfile);
    // The base call may free the current player's record, which is why the comparison is made
    // before it and g_pProfile is cleared after it.
    SelectProfileDialog::onCallback(nId, pData);
    if (bDeletingCurrent)
        g_pProfile = nullptr;
}

bool CVSelectProfileDialog::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // A press on the thumb starts a drag and is consumed. Any other press goes to the base list.
    if (m_pSlider && m_pSlider->hitTest(Point(static_cast<float>(x), static_cast<float>(y)))) {
        m_bDragging = true;
        return true;
    }
    return SelectProfileDialog::onMouseDown(nButton, x, y);
}

bool CVSelectProfileDialog::onMouseMove(int /*x*/, int y)
{
    ORN_TRACE();
    int nThumbX = 0;
    int nThumbY = 0;
    if (m_pSlider)
        m_pSlider->getPositionI(&nThumbX, &nThumbY);
    // Nothing happens without a drag, or when the pointer is level with the thumb's top.
    if (!m_bDragging || y == nThumbY)
        return false;
    // y is clamped to the range THUMB_TOP to THUMB_TOP + THUMB_TRAVEL, so the thumb cannot leave
    // the track.
    const int nTop = y < THUMB_TOP ? THUMB_TOP : (y > THUMB_TOP + THUMB_TRAVEL ? THUMB_TOP + THUMB_TRAVEL : y);
    m_pSlider->setPositionI(nThumbX, nTop);
    // The thumb's share of the travel picks the scroll position, truncated. For example, a quarter
    // of the way down with a maximum of 8 gives 2.
    setScrollPosition(static_cast<int>((nTop - THUMB_TOP) * getMaxScrollPosition() / static_cast<float>(THUMB_TRAVEL)));
    return true;
}

bool CVSelectProfileDialog::onMouseUp(int nButton, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    // Any release ends a drag, wherever the pointer is.
    m_bDragging = false;
    // Wheel notches come as a press and a release; the press scrolled.
    return nButton == kWheelUp || nButton == kWheelDown;
}

void CVSelectProfileDialog::onListRefreshed()
{
    ORN_TRACE();
    if (!m_pSlider)
        return;
    // This is the reverse of the drag mapping: position 2 of 8 puts the thumb a quarter of
    // THUMB_TRAVEL below THUMB_TOP. With a range of 0 it stays at the top, and no division is
    // made.
    const int nRange = getMaxScrollPosition();
    int nTop = THUMB_TOP;
    if (nRange >= 1)
        nTop = THUMB_TOP + static_cast<int>(THUMB_TRAVEL * (static_cast<float>(getScrollPosition()) / nRange));
    int nX = 0;
    int nY = 0;
    // The thumb's x is kept; only its top moves.
    m_pSlider->getPositionI(&nX, &nY);
    m_pSlider->setPositionI(nX, nTop);
}

void CVSelectProfileDialog::openCreateDialog(ProfileManager* pManager, bool bCanCancel)
{
    ORN_TRACE();
    // This list is passed to the creation dialog as its second argument.
    CVCreateProfileDialog* pDialog = new CVCreateProfileDialog(pManager, this);
    // When cancelling is not allowed, the creation dialog's Cancel is turned off before it is
    // pushed.
    if (!bCanCancel)
        pDialog->disableCancel();
    getApp()->pushMode(pDialog);
}

void CVSelectProfileDialog::openDeleteDialog(const char* pszName)
{
    ORN_TRACE();
    // The deletion question gets this list as its first argument and the name to delete.
    getApp()->pushMode(new CVDeleteProfileDialog(this, pszName));
}
