// The push button: faces per state, pointer handling, sounds, callbacks and
// its place in the mode's control list.
#include "tessel/ui/widgets/Button.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/IInputHandler.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/Theme.h"

namespace {

// Null when GameApp::get() gives no application. Every caller below must handle a null theme:
// updateFace then gives a null face, and the sound methods play nothing.
Orn::SmartPtr<Theme> currentTheme()
{
    GameApp* pApp = GameApp::get();
    return pApp ? pApp->getTheme() : Orn::SmartPtr<Theme>();
}

} // namespace

Button::Button(const char* pszText, int nCallbackId, int x, int y, int nZOrder, int nWidth)
    : Control(x, y, nZOrder, true),
      m_sText(pszText),
      m_nState(ButtonNormal),
      m_nFaceWidth(nWidth),
      m_nButtonFlags(0)
{
    ORN_TRACE();
    setCallback(nullptr, nCallbackId, nullptr);
}

// A face width of -1 asks the theme for the natural width, as the header states.
Button::Button(const char* pszText, int nCallbackId)
    : Control(0, 0, 0, true),
      m_sText(pszText),
      m_nState(ButtonNormal),
      m_nFaceWidth(-1),
      m_nButtonFlags(0)
{
    ORN_TRACE();
    // Only the id is set here; the target stays null until onAddedToHolder makes the holding mode
    // the target.
    setCallback(nullptr, nCallbackId, nullptr);
}

Button::~Button() {}

void Button::updateFace(Orn::SmartPtr<Image>& pFace)
{
    ORN_TRACE();
    Orn::SmartPtr<Theme> pTheme = currentTheme();
    if (!pTheme) {
        // Releasing the caller's pointer leaves it null, so updateAppearance passes a null face to
        // setImage and drops the old one.
        pFace.release();
        return;
    }
    // The state picks the face. For example, ButtonHighlight (2) for an enabled button under the
    // pointer. The flag bit asks the theme to take the caption as it stands.
    pFace = pTheme->getButtonImage(m_sText.getBuffer(), m_nState, m_nFaceWidth, m_sStyle.getBuffer(),
        (m_nButtonFlags & ButtonFlagVerbatimCaption) != 0);
}

void Button::updateAppearance()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pFace;
    // Built into a local first, so a null face from updateFace still reaches setImage and replaces
    // the old face.
    updateFace(pFace);
    setImage(pFace);
}

void Button::setText(const char* pszText)
{
    ORN_TRACE();
    m_sText = pszText;
    // Unlike setStyle and setState, this rebuilds even while the button is hidden.
    updateAppearance();
}

void Button::setStyle(const char* pszStyle)
{
    ORN_TRACE();
    // Lower-cased, so "Big" and "big" name the same style for faces and sounds.
    m_sStyle = Orn::String(pszStyle).toLower();
    if (isVisible())
        updateAppearance();
}

void Button::setState(int nState)
{
    ORN_TRACE();
    m_nState = nState;
    // A hidden button only stores the state. Its face is rebuilt when setVisible shows it again
    // inside a mode.
    if (isVisible())
        updateAppearance();
}

void Button::setSizeWH(int nWidth, int nHeight)
{
    ORN_TRACE();
    Control::setSizeWH(nWidth, nHeight);
    // Stored after the base call so the rebuild asks the theme for the new width; the height is
    // not kept.
    m_nFaceWidth = nWidth;
    updateAppearance();
}

void Button::setVisible(bool bVisible)
{
    ORN_TRACE();
    // Read before the base call, which changes what isVisible reports.
    const bool bWasVisible = isVisible();
    Control::setVisible(bVisible);
    if (bVisible) {
        // Only a hidden-to-shown change inside a mode does the work; showing a button that is
        // already shown does nothing more.
        if (!bWasVisible && getHolder()) {
            if (GameApp* pApp = GameApp::get())
                pApp->resendMousePosition();
            updateAppearance();
        }
    } else {
        // Any hide runs onMouseLeave, so an enabled button drops a highlight or pushed state
        // instead of keeping it while hidden.
        onMouseLeave();
    }
}

void Button::setEnabled(bool bEnabled)
{
    ORN_TRACE();
    // Only a real change touches the mode's list and the state; the face is rebuilt either way.
    if (bEnabled != isEnabled()) {
        if (GameMode* pHolder = getHolder()) {
            Orn::SmartPtr<Sprite> pSelf(this);
            if (bEnabled) {
                // Checked first, so enabling twice never adds the button twice.
                if (!pHolder->hasControl(pSelf))
                    pHolder->addControl(pSelf);
            } else {
                pHolder->removeControl(pSelf);
            }
        }
        Control::setEnabled(bEnabled);
        // Set directly rather than through setState, because the next line rebuilds anyway.
        // Enabling always gives the normal state, even under the pointer.
        m_nState = bEnabled ? ButtonNormal : ButtonDisabled;
    }
    updateAppearance();
}

void Button::onAddedToHolder()
{
    ORN_TRACE();
    Control::onAddedToHolder();
    // Each arrival in a mode starts from the normal state, whatever state it was left in.
    setState(ButtonNormal);
    // A target set before the button was added is kept; only a missing one becomes the mode.
    if (!getTarget())
        setTarget(getHolder());
}

void Button::onRemovedFromHolder()
{
    ORN_TRACE();
    // Only a target that is this mode is cleared; a target someone else set stays. This is checked
    // before the base call runs.
    if (getHolder() && getTarget() == static_cast<ICallbackTarget*>(getHolder()))
        setTarget(nullptr);
    Control::onRemovedFromHolder();
}

void Button::onMouseEnter()
{
    ORN_TRACE();
    // A disabled button changes no state and plays no sound.
    if (!isEnabled())
        return;
    GameApp* pApp = GameApp::get();
    if (pApp && pApp->isMouseButtonDown(IInputHandler::MOUSE_LEFT)) {
        // Back over the button it was pressed on it shows pushed; something
        // pressed elsewhere and carried over it leaves it as it is.
        if (pApp->isPressedControl(this))
            setState(ButtonPushed);
        return;
    }
    // The sound plays before the state changes, unless the flag bit turns it off.
    if (!(m_nButtonFlags & ButtonFlagNoHighlightSound))
        playHighlightSound();
    setState(ButtonHighlight);
}

void Button::onMouseLeave()
{
    ORN_TRACE();
    // A disabled button keeps its disabled state when the pointer leaves.
    if (isEnabled())
        setState(ButtonNormal);
}

bool Button::onMouseDown(int nButton)
{
    ORN_TRACE();
    // Returning false passes other mouse buttons on. Control::onMouseDown is not called, so a
    // press never takes the focus.
    if (nButton != IInputHandler::MOUSE_LEFT || !isEnabled())
        return false;
    setState(ButtonPushed);
    return true;
}

bool Button::onMouseUp(int nButton)
{
    ORN_TRACE();
    if (nButton != IInputHandler::MOUSE_LEFT || !isEnabled())
        return false;
    // Any left release over an enabled button shows the highlight, clicked or not, since the
    // pointer is still over it.
    setState(ButtonHighlight);
    // Only the release of a press made on the button clicks it; any other
    // goes on (to the screen whose drag was let go over the button).
    GameApp* pApp = GameApp::get();
    // Without an application, nothing counts as pressed, so the release is passed on.
    if (!pApp || !pApp->isPressedControl(this))
        return false;
    playClickSound();
    // Last: the target may take the button away.
    fire();
    return true;
}

void Button::playHighlightSound()
{
    ORN_TRACE();
    // The empty style goes to the theme too, as its unnamed default.
    if (Orn::SmartPtr<Theme> pTheme = currentTheme())
        pTheme->playHighlightSound(m_sStyle.getBuffer());
}

void Button::playClickSound()
{
    ORN_TRACE();
    if (Orn::SmartPtr<Theme> pTheme = currentTheme())
        pTheme->playClickSound(m_sStyle.getBuffer());
}
