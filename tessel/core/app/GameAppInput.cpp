// The application's key and button dispatch: its own input handlers first,
// then the modes from the top while they let input through.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"

namespace {

// The platform's key symbol for Enter and its modifier bits for either Alt.
const int kKeyReturn = 13;
const int kModAlt = 0x300;

// Offers an event to a copy of a handler list in order; true when one took
// it. The copy lets a handler unregister itself or others meanwhile.
template <class Event> bool offerToHandlers(const Orn::List<IInputHandler*>& lHandlers, Event fnEvent)
{
    for (IInputHandler* pHandler : lHandlers) {
        if (fnEvent(pHandler))
            return true;
    }
    return false;
}

// Walks a copy of the stack from the top: live modes get the event (fnMode
// answers whether the mode consumed it); the walk ends below the first mode
// without the input-through flag, live or not.
template <class ModeEvent> bool offerToModes(const Orn::List<GameMode*>& lModes, ModeEvent fnMode)
{
    for (GameMode* pMode : lModes) {
        if (pMode->isLive() && fnMode(pMode))
            return true;
        if (!pMode->hasFlag(GameMode::MF_INPUT_THROUGH))
            break;
    }
    return false;
}

// The walk of a mouse event at (x, y): as offerToModes, over the modes
// whose button mask holds the button. Passed over, whatever their flags: a
// mode a handler took off the stack (lStack) during the walk, and a mode
// that leaves the point to the modes below, unless it is pHolder, the mode
// that took the press this event releases.
template <class ModeEvent>
bool offerToMouseModes(const Orn::List<GameMode*>& lStack, int nButton, int x, int y, const GameMode* pHolder,
    ModeEvent fnMode)
{
    Orn::List<GameMode*> lModes(lStack);
    for (GameMode* pMode : lModes) {
        if (!lStack.contains(pMode))
            continue;
        if (pMode->isLive() && pMode->isPassedOverAt(x, y, pHolder))
            continue;
        if (pMode->isLive() && (pMode->getMouseButtonMask() & nButton) != 0 && fnMode(pMode))
            return true;
        if (!pMode->hasFlag(GameMode::MF_INPUT_THROUGH))
            break;
    }
    return false;
}

} // namespace

bool GameApp::handleFullscreenKey(int nKey, int nModifiers)
{
    ORN_TRACE();
    if (nKey != kKeyReturn || (nModifiers & kModAlt) == 0)
        return false;
    setFullscreen(!isFullscreen());
    return true;
}

bool GameApp::keyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    // Alt+Enter works whatever has the focus and never reaches the modes.
    if (handleFullscreenKey(nKey, nModifiers))
        return true;
    m_bIgnoreReleases = false;
    auto fnHandler = [&](IInputHandler* pHandler) { return pHandler->onKeyDown(nKey, nModifiers); };
    if (offerToHandlers(getInputHandlers(), fnHandler))
        return true;
    bool bConsumed = offerToModes(Orn::List<GameMode*>(m_lModes), [&](GameMode* pMode) {
        Orn::SmartPtr<Sprite> pFocus = pMode->getFocus();
        if (pFocus && pFocus->onKeyDown(nKey, nModifiers))
            return true;
        return offerToHandlers(pMode->getInputHandlers(), fnHandler) || pMode->onKeyDown(nKey, nModifiers);
    });
    return bConsumed || onUnhandledKeyDown(nKey, nModifiers);
}

void GameApp::charTyped(int nChar)
{
    ORN_TRACE();
    auto fnHandler = [&](IInputHandler* pHandler) { return pHandler->onChar(nChar); };
    if (offerToHandlers(getInputHandlers(), fnHandler))
        return;
    offerToModes(Orn::List<GameMode*>(m_lModes), [&](GameMode* pMode) {
        Orn::SmartPtr<Sprite> pFocus = pMode->getFocus();
        if (pFocus && pFocus->onChar(nChar))
            return true;
        return offerToHandlers(pMode->getInputHandlers(), fnHandler) || pMode->onChar(nChar);
    });
}

void GameApp::keyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    // The release of a press made before the last push or removal.
    if (m_bIgnoreReleases)
        return;
    auto fnHandler = [&](IInputHandler* pHandler) { return pHandler->onKeyUp(nKey, nModifiers); };
    if (offerToHandlers(getInputHandlers(), fnHandler))
        return;
    bool bConsumed = offerToModes(Orn::List<GameMode*>(m_lModes), [&](GameMode* pMode) {
        Orn::SmartPtr<Sprite> pFocus = pMode->getFocus();
        if (pFocus && pFocus->onKeyUp(nKey, nModifiers))
            return true;
        return offerToHandlers(pMode->getInputHandlers(), fnHandler) || pMode->onKeyUp(nKey, nModifiers);
    });
    if (!bConsumed)
        onUnhandledKeyUp(nKey, nModifiers);
}

void GameApp::mouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    m_bIgnoreReleases = false;
    m_pPressedControl = nullptr;
    m_pPressedMode = nullptr;
    auto fnHandler = [&](IInputHandler* pHandler) { return pHandler->onMouseDown(nButton, x, y); };
    if (offerToHandlers(getInputHandlers(), fnHandler))
        return;
    offerToMouseModes(m_lModes, nButton, x, y, nullptr, [&](GameMode* pMode) {
        Orn::SmartPtr<Sprite> pHover = pMode->getHover();
        if (pHover) {
            if (pHover->onMouseDown(nButton)) {
                m_pPressedControl = pHover.get();
                return true;
            }
        } else {
            // A press beside every control takes the keyboard focus away.
            pMode->setFocus(Orn::SmartPtr<Sprite>());
        }
        if (offerToHandlers(pMode->getInputHandlers(), fnHandler) || pMode->onMouseDown(nButton, x, y)) {
            m_pPressedMode = pMode;
            return true;
        }
        return false;
    });
}

void GameApp::mouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // The record of the press ends with its release, whoever hears it
    // (a modal loop run by a handler may record presses of its own).
    const GameMode* pPressedMode = m_pPressedMode;
    Orn::ScopeGuard forgetPress([this] {
        m_pPressedControl = nullptr;
        m_pPressedMode = nullptr;
    });
    // The release of a press made before the last push or removal.
    if (m_bIgnoreReleases)
        return;
    auto fnHandler = [&](IInputHandler* pHandler) { return pHandler->onMouseUp(nButton, x, y); };
    if (offerToHandlers(getInputHandlers(), fnHandler))
        return;
    offerToMouseModes(m_lModes, nButton, x, y, pPressedMode, [&](GameMode* pMode) {
        // Both the control under the pointer and the focused one hear the
        // release, even when the first took it (or is the same); the mode
        // that took the press hears it whatever they answer.
        bool bConsumed = false;
        Orn::SmartPtr<Sprite> pHover = pMode->getHover();
        if (pHover)
            bConsumed = pHover->onMouseUp(nButton);
        Orn::SmartPtr<Sprite> pFocus = pMode->getFocus();
        if (pFocus && pFocus->onMouseUp(nButton))
            bConsumed = true;
        if (bConsumed && pMode != pPressedMode)
            return true;
        return offerToHandlers(pMode->getInputHandlers(), fnHandler) || pMode->onMouseUp(nButton, x, y);
    });
}

bool GameApp::isPressedControl(const Sprite* pSprite) const { return pSprite && m_pPressedControl == pSprite; }
