// The new-player dialog: its name box and the checks that enable OK.
#include "hoframework/scenes/dialogs/CreateProfileDialog.h"

#include "hoframework/scenes/profiles/ProfileManager.h"
#include "hoframework/scenes/dialogs/CleanupTempImages.h"
#include "hoframework/scenes/dialogs/SelectProfileDialog.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Passed to addLabel as the prompt row's alignment argument, where the other rows pass
// Font::ALIGN_CENTER.
const int kCentredAcross = 4;
const int kKeypadEnter = 271;

// The setting's whole number when it is one of at least 1, else the
// default: a box that takes no character would leave the first-run
// dialog, which cannot be cancelled, without a way out.
int readMaxNameLength(const char* pszText, int nDefault)
{
    // Trimmed first, so spaces around the number in the string table do not send a valid setting
    // to the default.
    const String sText = String(pszText).trim();
    // A text longer than six characters is refused before conversion, so toInt only ever sees
    // values up to 999999, which fit an int; "1234567" gives the default.
    if (sText.isEmpty() || sText.length() > 6)
        return nDefault;
    // Every character must be a digit, so "-5", "+5", "1.5" and "12a" all fall back to the
    // default.
    for (const char* p = sText.getBuffer(); *p; ++p) {
        if (*p < '0' || *p > '9')
            return nDefault;
    }
    const int n = sText.toInt();
    // "0" or "000" passes the digit check but converts to 0 and so gives the default; " 12 " gives
    // 12.
    return n >= 1 ? n : nDefault;
}

} // namespace

// m_bCanCancel starts true, so disableCancel must be called before onEnter, which reads the flag
// when it lays out the button row.
CreateProfileDialog::CreateProfileDialog(ProfileManager* pManager, SelectProfileDialog* pParent)
    : DialogMode(true),
      m_pManager(pManager),
      m_pParent(pParent),
      m_bCanCancel(true),
      m_bDamagedSettingsNotice(false),
      m_bSettingsNotKeptNotice(false)
{
    ORN_TRACE();
}

CreateProfileDialog::~CreateProfileDialog() {}

SmartPtr<EditBox> CreateProfileDialog::getEditBox() const { return m_pEditBox; }

SmartPtr<Button> CreateProfileDialog::getOkButton() const { return m_pOkButton; }

void CreateProfileDialog::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    // Declared after DialogMode::onEnter, so pictures the base loaded count as cached before;
    // pictures loaded while the rows are built and kept by no control are released when onEnter
    // returns.
    CleanupTempImages cleanup;
    GameApp* pApp = GameApp::require();
    SmartPtr<Table> pTable = getTable();

    if (pApp->hasString("CPD_KeySounds")) {
        // Names are split on spaces and tabs.
        for (const String& sName : String(pApp->getString("CPD_KeySounds")).split(" \t")) {
            // A sound that cannot be had is left out (it was logged).
            SmartPtr<Sample> pSample = getSample(sName.getBuffer());
            if (pSample)
                m_lKeySounds.append(pSample);
        }
    }

    pTable->addRow();
    pTable->addCell(2);
    SmartPtr<Label> pTitle = addText("CPD_CreateProfile", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");

    pTable->addRow();
    pTable->addCell(2);
    addLabel(getString("CPD_EnterYourName"), kCentredAcross);

    pTable->addRow();
    pTable->addCell(2);
    // m_pEditBox must exist before setEditBoxBackground, which reads the box's font height.
    m_pEditBox = new EditBox(0, 0, 0, 200, true);
    applyNameSettings(*m_pEditBox, DEFAULT_MAX_NAME_LENGTH);
    m_pEditBox->setTextColor(Color(255, 255, 255, 255));
    setEditBoxBackground();
    addControl(m_pEditBox);
    // After it joined the dialog, which it then reports its edits to.
    m_pEditBox->setId(ID_TEXT_CHANGED);
    pTable->addLayer(m_pEditBox, Font::ALIGN_CENTER);
    m_pEditBox->setFocus();

    pTable->addRow();
    pTable->addCell(2);
    addImage(pApp->getTheme()->getBlankImage(), Font::ALIGN_CENTER);

    pTable->addRow();
    // Kept in a member so the text-changed path can enable and disable it.
    m_pOkButton = new Button("CPD_OK", ID_OK);
    addControl(m_pOkButton);
    // With Cancel, OK and Cancel each take one of the two columns; without it, OK spans both and
    // sits centred like the rows above.
    pTable->addCell(m_bCanCancel ? 1 : 2);
    pTable->addLayer(m_pOkButton, Font::ALIGN_CENTER);
    if (m_bCanCancel) {
        SmartPtr<Button> pCancel(new Button("CPD_Cancel", ID_CANCEL));
        addControl(pCancel);
        pTable->addCell(1);
        pTable->addLayer(pCancel, Font::ALIGN_CENTER);
    }

    // Runs last, once m_pOkButton exists, because the edit path skips the button while it is null;
    // the empty box makes isNameAcceptable false here.
    onCallback(ID_TEXT_CHANGED, nullptr);
}

void CreateProfileDialog::applyNameSettings(EditBox& box, int nDefaultMaxLength)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    box.setMaxLength(pApp->hasString("CPD_MaxNameLength")
            ? readMaxNameLength(pApp->getString("CPD_MaxNameLength"), nDefaultMaxLength)
            : nDefaultMaxLength);
    // Each set is applied on its own; a missing string leaves that set of the box unchanged.
    if (pApp->hasString("SPD_AllowedChars"))
        box.setAllowedChars(pApp->getString("SPD_AllowedChars"));
    if (pApp->hasString("SPD_ForbiddenChars"))
        box.setForbiddenChars(pApp->getString("SPD_ForbiddenChars"));
}

void CreateProfileDialog::setEditBoxBackground()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    if (!pApp->hasString("SPD_EditBoxStyle")) {
        // The fallback bar is 10 pixels taller than the font; for a font height of 16 it is 200 by
        // 26, with its hot spot at (0, 5).
        SmartPtr<Image> pBack = createImage(200, m_pEditBox->getFont()->getHeight() + 10, 0);
        pBack->setHotSpot(0, 5);
        pBack->setSurfaceAlpha(128);
        m_pEditBox->setBackgroundImage(pBack);
        return;
    }
    const char* pszStyle = pApp->getString("SPD_EditBoxStyle");
    Orn::List<String> lWords = String(pszStyle).split(" \t");
    // For example "200 30" throws, while "200 30 frame" is accepted with hot spot (0, 0).
    if (lWords.size() < 3)
        ORN_THROW(Orn::FatalErrorException,
            String::format("SPD_EditBoxStyle needs a width, a height and a frame style, not '%s'", pszStyle)
                .getBuffer());
    int nHotX = 0;
    int nHotY = 0;
    // The hot spot is read only when both coordinates are present: "200 30 frame 4" still uses (0,
    // 0), and words after the fifth are ignored.
    if (lWords.size() >= 5) {
        nHotX = lWords.get(3).toInt();
        nHotY = lWords.get(4).toInt();
    }
    m_pEditBox->setBackgroundFrame(lWords.get(0).toInt(), lWords.get(1).toInt(), lWords.get(2).getBuffer(), nHotX,
        nHotY);
}

void CreateProfileDialog::onActivate()
{
    ORN_TRACE();
    DialogMode::onActivate();
    GameApp::require()->showCursor(true);
}

bool CreateProfileDialog::isNameAcceptable()
{
    ORN_TRACE();
    // Before onEnter there is no box, so no name is acceptable; a full manager refuses every name.
    if (!m_pEditBox || !m_pManager->canCreateProfile())
        return false;
    // "  Ann " and "Ann" are the same name here and when the profile is created.
    const String sName = m_pEditBox->getText().trim();
    // With a parent, its rule decides alone, including whether a blank name passes.
    if (m_pParent)
        return m_pParent->isNameAvailable(sName);
    return !sName.isEmpty() && !m_pManager->hasProfile(sName);
}

void CreateProfileDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_TEXT_CHANGED:
        // A game's own look may report edits before its OK button exists.
        if (m_pOkButton)
            m_pOkButton->setEnabled(isNameAcceptable());
        if (!m_lKeySounds.isEmpty())
            GameApp::require()->playSample(Orn::pickRandom(m_lKeySounds), false, -1);
        break;
    case ID_OK: {
        // Checked again rather than relying on the button's enabled state, since this case is also
        // reached from the keyboard.
        if (!isNameAcceptable())
            break;
        const String sName = m_pEditBox->getText().trim();
        // The profile exists in the manager before the parent hears of it and before the dialog
        // ends.
        m_pManager->createProfile(sName);
        if (m_pParent)
            m_pParent->onProfileCreated(sName);
        endMode();
        break;
    }
    case ID_CANCEL:
        // The Cancel button is not created for a dialog that cannot be cancelled, but Esc still
        // arrives here; this check keeps that dialog open.
        if (m_bCanCancel)
            endMode();
        break;
    default:
        break;
    }
}

bool CreateProfileDialog::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyReturn || nKey == kKeypadEnter) {
        if (m_pOkButton && m_pOkButton->isEnabled())
            onCallback(ID_OK, nullptr);
        // Consumed even when OK is disabled, so screens below never see the key.
        return true;
    }
    if (nKey == KeyEscape) {
        onCallback(ID_CANCEL, nullptr);
        return true;
    }
    return false;
}

bool CreateProfileDialog::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // When no control holds the focus, the name box gets it back before the base class handles the
    // press, which may then pass it to a clicked control.
    if (m_pEditBox && !getFocus())
        m_pEditBox->setFocus();
    return DialogMode::onMouseDown(nButton, x, y);
}
