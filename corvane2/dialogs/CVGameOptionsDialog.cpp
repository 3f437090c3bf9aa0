// The options screen: its board, options and sliders, what each changes, and
// storing the choices when it closes.
#include "corvane2/dialogs/CVGameOptionsDialog.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/dialogs/CVCreditsMode.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/RadioButton.h"

using Orn::SmartPtr;

namespace {

// Every radio option shares this x; only its y differs.
const int kOptionX = 305;

// Four faces come from one base name, with "_normal" used twice. For example, "opt_btn_ok" gives
// "opt_btn_ok_normal", "opt_btn_ok_pressed", "opt_btn_ok_high" and "opt_btn_ok_normal".
SmartPtr<CustomButton> makeBoardButton(int nId, const char* pszBase)
{
    const Orn::String sBase(pszBase);
    return SmartPtr<CustomButton>(new CustomButton(nId, (sBase + "_normal").getBuffer(),
        (sBase + "_pressed").getBuffer(), (sBase + "_high").getBuffer(), (sBase + "_normal").getBuffer()));
}

} // namespace

// The test sample is made once and reused for every slider move. No replay is owed until the
// slider is dragged.
CVGameOptionsDialog::CVGameOptionsDialog()
    : m_pTestSample(new SoundSample("sfx_collect_pipe_cap")),
      m_bTestPending(false)
{
    ORN_TRACE();
    // The flag is added to the base's flags, so the screen underneath keeps being drawn behind the
    // shade.
    addFlags(MF_SEE_THROUGH);
}

CVGameOptionsDialog::~CVGameOptionsDialog() { ORN_TRACE(); }

void CVGameOptionsDialog::addOption(RadioGroup& group, int nId, int y, bool bChecked)
{
    ORN_TRACE();
    // The options have no caption; the words are on the board picture.
    SmartPtr<RadioButton> pOption(
        new RadioButton(this, getImage("bullet_normal"), getImage("bullet_pressed"), "", nId));
    pOption->setPositionI(kOptionX, y);
    pOption->setZOrder(1);
    pOption->setChecked(bChecked);
    group.append(pOption);
}

SmartPtr<HSlider> CVGameOptionsDialog::addSlider(int nId, int x, int nValue)
{
    ORN_TRACE();
    // Both sliders run from 0 to 255, because onCallback hands getValue() straight to the
    // application's volume setters.
    SmartPtr<HSlider> pSlider(new HSlider(getImage("slider_empty"), getImage("slider_full_bar"),
        getImage("sound_slider_thumb"), nId, 0, 255, nValue));
    // The thumb moves over pixels 5 to 153 of the bar, which gives 148 pixels for 256 values.
    pSlider->setPixelRange(5, 153);
    addControl(pSlider);
    pSlider->setZOrder(1);
    pSlider->setPositionI(x, 161);
    return pSlider;
}

void CVGameOptionsDialog::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The shade: a tenth of the screen, scaled up.
    SmartPtr<Sprite> pShade = addSprite(new Sprite(createImage(80, 60, 0), 0, 0, -1));
    pShade->setScale(10.0f, 10.0f);
    pShade->setAlpha(0.5f);
    addCentredPicture(*this, "options_bg", 400, 300, 0);

    const struct {
        int nId;
        const char* pszBase;
        int x;
    } kButtons[] = { { ID_OK, "opt_btn_ok", 397 }, { ID_CREDITS, "opt_btn_credits", 252 } };
    for (const auto& b : kButtons) {
        SmartPtr<CustomButton> pButton = makeBoardButton(b.nId, b.pszBase);
        addControl(pButton);
        pButton->setZOrder(1);
        pButton->setPositionI(b.x, 464);
    }

    const bool bFullscreen = pApp->isFullscreen();
    // Without a current player the style reads as 0, which checks neither shown style option.
    const int nStyle = g_pProfile ? g_pProfile->m_nPlayStyle : 0;
    const bool bCustom = pApp->isCustomCursorEnabled();
    addOption(m_screenModeGroup, ID_FULLSCREEN, 198, bFullscreen);
    addOption(m_screenModeGroup, ID_WINDOW, 237, !bFullscreen);
    addOption(m_playStyleGroup, ID_STYLE_1, 295, nStyle == 1);
    addOption(m_playStyleGroup, ID_STYLE_2, 335, nStyle == 2);
    addOption(m_cursorGroup, ID_CUSTOM_CURSOR, 395, bCustom);
    addOption(m_cursorGroup, ID_SYSTEM_CURSOR, 433, !bCustom);
    // A style outside 0..2 (a damaged record) checks neither option.
    if (nStyle >= 0 && nStyle <= 2)
        m_playStyleGroup.select(ID_STYLE_NONE + nStyle);

    m_pSoundSlider = addSlider(ID_SOUND, 215, pApp->getSoundVolume());
    m_pMusicSlider = addSlider(ID_MUSIC, 397, pApp->getMusicVolume());
    // The thumb image is fetched by name once both sliders exist, and its hot spot is set to (6,
    // 13).
    getImage("sound_slider_thumb")->setHotSpot(6, 13);
}

void CVGameOptionsDialog::refreshScreenModeOptions()
{
    ORN_TRACE();
    // The mode is read back from the application rather than taken from the click, so a switch
    // that did not take effect leaves the old option checked.
    m_screenModeGroup.select(getApp()->isFullscreen() ? ID_FULLSCREEN : ID_WINDOW);
}

void CVGameOptionsDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    switch (nId) {
    case ID_OK:
        endMode();
        break;
    case ID_CREDITS:
        pApp->pushMode(new CVCreditsMode());
        break;
    case ID_FULLSCREEN:
    case ID_WINDOW:
        // A switch is only requested when the clicked mode differs from the one in force. Clicking
        // the active option only refreshes.
        if (pApp->isFullscreen() != (nId == ID_FULLSCREEN))
            pApp->setFullscreen(nId == ID_FULLSCREEN);
        refreshScreenModeOptions();
        break;
    case ID_STYLE_NONE:
    case ID_STYLE_1:
    case ID_STYLE_2:
        if (g_pProfile)
            g_pProfile->m_nPlayStyle = nId - ID_STYLE_NONE;
        m_playStyleGroup.select(nId);
        break;
    case ID_SOUND:
        pApp->setSoundVolume(m_pSoundSlider->getValue());
        // A sample that is already playing is not restarted, so quick value changes do not pile
        // up.
        if (!m_pTestSample->isPlaying())
            m_pTestSample->play();
        break;
    case ID_MUSIC:
        pApp->setMusicVolume(m_pMusicSlider->getValue());
        break;
    case ID_CUSTOM_CURSOR:
    case ID_SYSTEM_CURSOR:
        // The cursor choice is applied on every click, even on the option already checked.
        pApp->setCustomCursor(nId == ID_CUSTOM_CURSOR);
        m_cursorGroup.select(nId);
        break;
    default:
        break;
    }
}

void CVGameOptionsDialog::onUpdate(float /*dt*/)
{
    ORN_TRACE();
    // This runs on every update, so the screen-mode options follow the mode even when it changes
    // outside this dialog.
    refreshScreenModeOptions();
    if (m_pSoundSlider && m_pSoundSlider->isDragging()) {
        // The flag records that one final replay is owed once the thumb is let go.
        m_bTestPending = true;
        if (!m_pTestSample->isPlaying())
            m_pTestSample->play();
    } else if (m_bTestPending && m_pTestSample->isPlaying()) {
        m_bTestPending = false;
        m_pTestSample->stop();
        m_pTestSample->play();
    }
}

bool CVGameOptionsDialog::onMouseUp(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    // Any mouse release restarts a sample that is still playing; a silent one stays silent. The
    // release is always consumed.
    if (m_pTestSample->isPlaying()) {
        m_pTestSample->stop();
        m_pTestSample->play();
    }
    return true;
}

void CVGameOptionsDialog::onClose()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The screen mode and the volumes go into the same write as the
    // players, so the choices survive whatever ends the program.
    pApp->setConfig("Fullscreen", pApp->isFullscreen() ? "TRUE" : "FALSE");
    pApp->setConfig("SoundVolume", Orn::String::format("%d", pApp->getSoundVolume()).getBuffer());
    pApp->setConfig("MusicVolume", Orn::String::format("%d", pApp->getMusicVolume()).getBuffer());
    // With a profile store, the save goes through it. Without one, only the settings file is
    // written.
    if (g_pPM)
        g_pPM->trySave();
    else
        pApp->trySaveConfig();
    // The base's closing runs last, after the settings are written.
    GameMode::onClose();
}
