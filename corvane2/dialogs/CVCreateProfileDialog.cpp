// The game's new-player dialog: its picture, name box, options and buttons.
#include "corvane2/dialogs/CVCreateProfileDialog.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/player/CorvaneProfile.h"

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/RadioButton.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

// The defaults are relaxed play and play style 1, which onEnter shows checked.
CVCreateProfileDialog::CVCreateProfileDialog(ProfileManager* pManager, SelectProfileDialog* pSelectDialog)
    : CreateProfileDialog(pManager, pSelectDialog),
      m_bTimed(false),
      m_nPlayStyle(1)
{
    ORN_TRACE();
}

CVCreateProfileDialog::~CVCreateProfileDialog() {}

void CVCreateProfileDialog::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // When Cancel is allowed the sound plays here on entry; otherwise onActivate plays it.
    if (canCancel())
        pApp->playSample(pApp->getSample("zoz149"), false, -1);
    // The plain dialog (its shade), not the base's own layout.
    DialogMode::onEnter();

    SmartPtr<Image> pBack = getImage(hasDamagedSettingsNotice() ? "create_corrupted_bg" : "create_bg");
    pBack->alignHotSpot(Image::HOT_SPOT_HCENTER | Image::HOT_SPOT_BOTTOM);
    addSprite(new Sprite(pBack, 400, 540, 0));
    // The strip is added only when the damaged file could not be kept aside. It covers the notice
    // printed on the damaged card.
    if (hasSettingsNotKeptNotice())
        addNotKeptStrip();

    m_pOkButton =
        new CustomButton(ID_OK, "cpd_btn_ok_normal", "cpd_btn_ok_pressed", "cpd_btn_ok_high", "cpd_btn_ok_greyedout");
    addControl(m_pOkButton);
    m_pOkButton->setZOrder(1);
    // Alone, OK sits at 326, midway between the paired positions 266 and 386.
    m_pOkButton->setPositionI(canCancel() ? 266 : 326, 449);
    if (canCancel()) {
        SmartPtr<CustomButton> pCancel = makeCancelButton(ID_CANCEL);
        addControl(pCancel);
        pCancel->setZOrder(1);
        pCancel->setPositionI(386, 449);
    }

    // The name box is at (268, 170), z 2, 250 wide.
    m_pEditBox = new EditBox(268, 170, 2, 250, true);
    m_pEditBox->setFontByName("Corvane::CreatePlayer");
    applyNameSettings(*m_pEditBox, DEFAULT_NAME_LENGTH);
    addControl(m_pEditBox);
    // After it joined the dialog, which it then reports its edits to.
    m_pEditBox->setId(ID_TEXT_CHANGED);
    // Focus goes to the name box so typing goes straight into the name.
    m_pEditBox->setFocus();

    // The four options; their texts are on the picture. Option 5 (play
    // style 0) has no button.
    SmartPtr<Image> pUnchecked = getImage("bullet_normal");
    SmartPtr<Image> pChecked = getImage("bullet_pressed");
    const struct {
        int nId;
        int y;
        RadioGroup* pGroup;
    } kOptions[] = {
        { ID_RELAXED, 287, &m_timedGroup },
        { ID_TIMED, 244, &m_timedGroup },
        { ID_FIRST_STYLE + 1, 367, &m_styleGroup },
        { ID_FIRST_STYLE + 2, 409, &m_styleGroup },
    };
    // Each option is a radio button at x 315. Relaxed (y 287) and Timed (y 244) share
    // m_timedGroup; styles 1 (y 367) and 2 (y 409) share m_styleGroup.
    for (const auto& option : kOptions) {
        SmartPtr<RadioButton> pOption(new RadioButton(this, pUnchecked, pChecked, "", option.nId));
        pOption->setZOrder(1);
        pOption->setPositionI(315, option.y);
        // Only the timed pair is checked here: with m_bTimed false, Relaxed is checked and Timed
        // unchecked. The style pair is set through its group below.
        if (option.nId == ID_RELAXED || option.nId == ID_TIMED)
            pOption->setChecked((option.nId == ID_TIMED) == m_bTimed);
        option.pGroup->append(pOption);
    }
    // Style 1 selects id 6. Style 0 (id 5) has no button, so selecting it would leave both style
    // buttons unchecked.
    m_styleGroup.select(ID_FIRST_STYLE + m_nPlayStyle);

    // This runs the edited path once so OK's enabled state matches the empty name box at the
    // start.
    onCallback(ID_TEXT_CHANGED, nullptr);
}

Orn::String CVCreateProfileDialog::getSettingsNotKeptText()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (pApp->hasString("CPD_SettingsNotKept"))
        return Orn::String(pApp->getString("CPD_SettingsNotKept"));
    return Orn::String("The settings file was damaged and could not be kept aside: nothing will be saved this time.");
}

void CVCreateProfileDialog::addNotKeptStrip()
{
    ORN_TRACE();
    // The strip is 400 by 50 pixels, taken from the notice bounds, drawn at (200, 50) on z 1 above
    // the background.
    SmartPtr<Image> pStrip = getApp()->createImage(NOTICE_RIGHT - NOTICE_LEFT, NOTICE_BOTTOM - NOTICE_TOP, false);
    pStrip->fill(Color(237, 205, 178, 255));
    addSprite(new Sprite(pStrip, NOTICE_LEFT, NOTICE_TOP, 1));
    SmartPtr<Label> pText(new Label(getSettingsNotKeptText().getBuffer(), 0, 0, 2, NOTICE_TEXT_WIDTH, false));
    addSprite(pText);
    pText->setFontByName("Corvane::EvidenceItemLabel");
    pText->setTextColor(Color(160, 30, 25, 255));
    pText->setAlignment(Font::ALIGN_HCENTER);
    pText->wrapText();
    // The text is centred at (400, 75), the middle of the strip.
    placeCentredOn(*pText,
        Point(static_cast<float>(NOTICE_LEFT + NOTICE_RIGHT) / 2, static_cast<float>(NOTICE_TOP + NOTICE_BOTTOM) / 2));
}

void CVCreateProfileDialog::onActivate()
{
    ORN_TRACE();
    CreateProfileDialog::onActivate();
    // This covers the first-run case, where onEnter did not play the sound.
    if (!canCancel()) {
        GameApp* pApp = getApp();
        pApp->playSample(pApp->getSample("zoz149"), false, -1);
    }
}

void CVCreateProfileDialog::relayout()
{
    ORN_TRACE();
    // Only the table is hidden; none of the base's layout runs.
    getTable()->setVisible(false);
}

void CVCreateProfileDialog::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case ID_OK: {
        // The name is read before the base handles OK. The assert below relies on this trimmed
        // name being the one the profile was created under.
        const Orn::String sName = m_pEditBox ? m_pEditBox->getText().trim() : Orn::String();
        CreateProfileDialog::onCallback(nId, pData);
        // A name the rule refuses makes no player and keeps the dialog.
        if (getState() != MS_CLOSED)
            break;
        ORN_ASSERT(m_pManager->hasProfile(sName));
        CorvaneProfile* pCVData = dynamic_cast<CorvaneProfile*>(m_pManager->getProfile(sName));
        ORN_ASSERT(pCVData);
        pCVData->m_bTimedPlay = m_bTimed;
        pCVData->m_nPlayStyle = m_nPlayStyle;
        // The profiles are stored again after the options are set, so the saved profile carries
        // them.
        m_pManager->trySave();
        break;
    }
    case ID_RELAXED:
    case ID_TIMED:
        m_timedGroup.select(nId);
        m_bTimed = nId == ID_TIMED;
        break;
    case ID_FIRST_STYLE:
    case ID_FIRST_STYLE + 1:
    case ID_FIRST_STYLE + 2:
        // Ids 5, 6 and 7 give styles 0, 1 and 2; id 5 never comes from a button here.
        m_nPlayStyle = nId - ID_FIRST_STYLE;
        m_styleGroup.select(nId);
        break;
    default:
        // Cancel, the edited notice and any other id go to the base.
        CreateProfileDialog::onCallback(nId, pData);
        break;
    }
}
