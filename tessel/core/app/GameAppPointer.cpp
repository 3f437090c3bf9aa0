// The application's pointer moves: the hover and focus tracking of the modes'
// controls, and re-sending the pointer position after the controls changed.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"

void GameApp::mouseMove(int x, int y, bool bMoved)
{
    ORN_TRACE();
    Orn::List<IInputHandler*> lHandlers = getInputHandlers();
    for (IInputHandler* pHandler : lHandlers) {
        if (pHandler->onMouseMove(x, y))
            return;
    }
    // A copy: handlers may push and end modes during the walk.
    Orn::List<GameMode*> lModes(m_lModes);
    for (GameMode* pMode : lModes) {
        if (pMode->isLive()) {
            // A mode that leaves the point to the modes below hovers
            // nothing there and hears no move (its focus still does).
            const bool bPassedOver = pMode->isPassedOverAt(x, y, m_pPressedMode);
            Orn::SmartPtr<Sprite> pFocus = pMode->getFocus();
            if (pFocus)
                pFocus->onMouseMove(x, y);
            Orn::SmartPtr<Sprite> pUnder = bPassedOver ? Orn::SmartPtr<Sprite>() : pMode->getControlAt(x, y);
            Orn::SmartPtr<Sprite> pHover = pMode->getHover();
            if (pUnder != pHover) {
                if (pHover)
                    pHover->onMouseLeave();
                if (pUnder)
                    pUnder->onMouseEnter();
                pMode->setHover(pUnder);
            }
            if (pUnder)
                pUnder->onMouseMove(x, y);
            // A re-sent position reaches the controls but not the modes.
            if (bMoved && !bPassedOver) {
                Orn::List<IInputHandler*> lModeHandlers = pMode->getInputHandlers();
                for (IInputHandler* pHandler : lModeHandlers) {
                    if (pHandler->onMouseMove(x, y))
                        return;
                }
                if (pMode->handleMouseMove(x, y))
                    return;
            }
        }
        if (!pMode->hasFlag(GameMode::MF_INPUT_THROUGH))
            break;
    }
}

void GameApp::resendMousePosition()
{
    ORN_TRACE();
    if (!m_pPlatform)
        return;
    int x = 0, y = 0;
    getMousePosition(&x, &y);
    mouseMove(x, y, false);
}
