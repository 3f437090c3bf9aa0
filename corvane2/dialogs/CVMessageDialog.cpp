// The message pop-up: its picture, wrapped text and OK button.
#include "corvane2/dialogs/CVMessageDialog.h"

#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// This is the fixed width of the text label, within which it wraps.
const int kTextWidth = 250;

} // namespace

CVMessageDialog::CVMessageDialog(const char* pszText, const char* pszBackground)
    : m_bCursorWasShown(false),
      m_sBackground(pszBackground),
      m_sText(pszText),
      m_textOffset(0.0f, -20.0f),
      m_buttonOffset(0.0f, 50.0f)
{
    ORN_TRACE();
    // The flags are replaced outright rather than added to the base's.
    setFlags(MF_LIVE | MF_DRAWN | MF_SEE_THROUGH);
    GameApp* pApp = getApp();
    // The cursor state is read before showing the cursor, so OK can put it back as it was.
    m_bCursorWasShown = pApp->isCursorShown();
    pApp->showCursor(true);
}

CVMessageDialog::~CVMessageDialog() { ORN_TRACE(); }

void CVMessageDialog::setTextOffset(const Point& offset) { m_textOffset = offset; }

void CVMessageDialog::setButtonOffset(const Point& offset) { m_buttonOffset = offset; }

void CVMessageDialog::onEnter()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pPicture = addCentredPicture(*this, m_sBackground.getBuffer(), 400, 300, 0);
    // The centre comes from the placed picture's bounds, so the offsets are measured from where it
    // actually lands.
    const Point centre = pPicture->getPhysicalBounds().getCenter();

    // The label is made at (0, 0) because its place is only known once wrapping has fixed its
    // size.
    Orn::SmartPtr<Label> pText(new Label(m_sText.getBuffer(), 0, 0, 1, kTextWidth, false));
    addSprite(pText);
    pText->setFontByName("Corvane::AbandonCaseText");
    pText->wrapText();
    // For example, with the centre at (400, 300) and offset (0, -20) the text centres on (400,
    // 280); with the default offset (0, 50) the button centres on (400, 350).
    placeCentredOn(*pText, Point(centre.x + m_textOffset.x, centre.y + m_textOffset.y));

    Orn::SmartPtr<CustomButton> pOk = makeOkButton(ID_OK);
    addControl(pOk);
    placeCentredOn(*pOk, Point(centre.x + m_buttonOffset.x, centre.y + m_buttonOffset.y));
    pOk->setZOrder(1);
}

void CVMessageDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Other ids leave both the cursor and the dialog as they are.
    if (nId != ID_OK)
        return;
    // The cursor is restored before the dialog ends.
    getApp()->showCursor(m_bCursorWasShown);
    endMode();
}
