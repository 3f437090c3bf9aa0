// The toggle button: its checked state and its own pointer handling.
#include "tessel/ui/widgets/ToggleButton.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/IInputHandler.h"

ToggleButton::ToggleButton(const char* pszText, int nCallbackId, int x, int y, int nZOrder, int nWidth)
    : Button(pszText, nCallbackId, x, y, nZOrder, nWidth),
      m_bChecked(false)
{
}

ToggleButton::ToggleButton(const char* pszText, int nCallbackId) : Button(pszText, nCallbackId), m_bChecked(false) {}

ToggleButton::~ToggleButton() {}

// A disabled button shows the disabled face whatever the check; otherwise the face follows the
// check.
void ToggleButton::setChecked(bool bChecked)
{
    ORN_TRACE();
    m_bChecked = bChecked;
    if (!isEnabled())
        setState(ButtonDisabled);
    else
        setState(bChecked ? ButtonPushed : ButtonNormal);
}

// A checked button keeps its pushed face and plays no highlight sound.
void ToggleButton::onMouseEnter()
{
    ORN_TRACE();
    if (m_bChecked)
        return;
    if (!(getFlags() & ButtonFlagNoHighlightSound))
        playHighlightSound();
    setState(ButtonHighlight);
}

void ToggleButton::onMouseLeave()
{
    ORN_TRACE();
    if (!m_bChecked)
        setState(ButtonNormal);
}

// Only the left button toggles. The press is taken, and fire() runs only when a holder exists.
bool ToggleButton::onMouseDown(int nButton)
{
    ORN_TRACE();
    if (nButton != IInputHandler::MOUSE_LEFT)
        return false;
    setChecked(!m_bChecked);
    playClickSound();
    if (getHolder())
        fire();
    return true;
}

// Releases are swallowed, so a click acts only once, on the press.
bool ToggleButton::onMouseUp(int /*nButton*/) { return true; }
