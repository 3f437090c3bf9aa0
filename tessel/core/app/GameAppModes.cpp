// The mode stack and the window and application events of the application.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/app/ModeTransition.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/IVideoDriver.h"

void GameApp::pushMode(GameMode* pMode)
{
    ORN_TRACE();
    if (!m_lModes.isEmpty() && !m_bSuppressActivation)
        m_lModes.getFirst()->deactivate(pMode);
    m_lModes.prepend(pMode);
    // The release of the press that opened the mode must not reach it.
    m_bIgnoreReleases = true;
    if (pMode->getState() == GameMode::MS_NEW)
        pMode->onEnter();
    pMode->setState(GameMode::MS_ON_STACK);
    // The entry hook may have pushed another mode above this one.
    if (getTopMode() == pMode && !m_bSuppressActivation)
        pMode->activate();
    // The hover state of the new top mode catches up without a real move.
    resendMousePosition();
    showStackCursor(false);
}

void GameApp::pushModeBelow(GameMode* pMode, GameMode* pAbove)
{
    ORN_TRACE();
    const int nAbove = m_lModes.indexOf(pAbove);
    ORN_ASSERT(nAbove >= 0);
    m_lModes.insertAt(nAbove + 1, pMode);
    if (pMode->getState() == GameMode::MS_NEW)
        pMode->onEnter();
    pMode->setState(GameMode::MS_ON_STACK);
    showStackCursor(false);
}

void GameApp::removeMode(GameMode* pMode)
{
    ORN_TRACE();
    // A mode that is not on the stack is the list's range error.
    m_lModes.removeAt(m_lModes.indexOf(pMode));
    m_bIgnoreReleases = true;
    if (pMode->getState() == GameMode::MS_CLOSED)
        m_lClosedModes.append(pMode);
    if (!m_lModes.isEmpty()) {
        if (!m_bSuppressActivation)
            m_lModes.getFirst()->activate();
        resendMousePosition();
    }
    // The mode takes its pointer along.
    showStackCursor(false);
}

void GameApp::pushModeWithTransition(GameMode* pMode, ModeTransition* pTransition)
{
    ORN_TRACE();
    ORN_ASSERT(pTransition);
    ModeTransition::launch(pTransition, pMode, false);
}

GameMode* GameApp::getTopMode() const
{
    ORN_TRACE();
    return m_lModes.isEmpty() ? nullptr : m_lModes.get(0);
}

GameMode* GameApp::getMode(int nIndex) const
{
    ORN_TRACE();
    return m_lModes.get(nIndex);
}

Orn::List<IGlobalEventListener*> GameApp::collectGlobalEventListeners()
{
    ORN_TRACE();
    Orn::List<IGlobalEventListener*> lListeners = getGlobalEventListeners();
    for (GameMode* pMode : m_lModes) {
        lListeners.appendAll(pMode->getGlobalEventListeners());
        lListeners.append(pMode);
    }
    return lListeners;
}

void GameApp::onCloseRequest()
{
    ORN_TRACE();
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners) {
        if (pListener->onCloseRequest())
            return;
    }
    requestQuit();
}

void GameApp::requestQuit()
{
    ORN_TRACE();
    if (!m_bQuitConfirm) {
        quit(1);
        return;
    }
    // Repeated close requests open one confirmation.
    if (m_bQuitConfirmPending)
        return;
    m_bQuitConfirmPending = true;
    confirmQuit();
}

void GameApp::onTerminateRequest()
{
    ORN_TRACE();
    // The same end as a confirmed quit: whatever is on screen, a question
    // included, stays unanswered.
    quit(0);
}

void GameApp::setFullscreen(bool bOn)
{
    ORN_TRACE();
    if (!m_pPlatform)
        return;
    requireVideoDriver()->setFullscreen(bOn);
    if (isFullscreen() == bOn)
        onVideoModeChanged();
    else
        onVideoModeFailed();
}

void GameApp::onVideoModeChanged()
{
    ORN_TRACE();
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners)
        pListener->onVideoModeChanged();
}

void GameApp::onVideoModeFailed()
{
    ORN_TRACE();
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners)
        pListener->onVideoModeFailed();
}

void GameApp::onFocusGained()
{
    ORN_TRACE();
    IVideoDriver* pVideo = getVideoDriver();
    if (pVideo)
        pVideo->checkDeviceLost();
    if (m_bRestoreFullscreen) {
        m_bRestoreFullscreen = false;
        setFullscreen(true);
    }
    m_bIgnoreReleases = false;
    if (pVideo)
        setCustomCursor(isCustomCursorEnabled());
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners)
        pListener->onFocusGained();
}

void GameApp::onFocusLost()
{
    ORN_TRACE();
    if (isFullscreen())
        m_bRestoreFullscreen = true;
    IVideoDriver* pVideo = getVideoDriver();
    if (pVideo) {
        // The system cursor shows outside the window.
        pVideo->setCustomCursor(false);
        pVideo->onFocusLost();
    }
    Orn::List<IGlobalEventListener*> lListeners = collectGlobalEventListeners();
    for (IGlobalEventListener* pListener : lListeners)
        pListener->onFocusLost();
}

void GameApp::onMouseEnterWindow()
{
    ORN_TRACE();
    if (getVideoDriver())
        setCustomCursor(isCustomCursorEnabled());
}

void GameApp::onMouseLeaveWindow()
{
    ORN_TRACE();
    IVideoDriver* pVideo = getVideoDriver();
    if (pVideo)
        pVideo->setCustomCursor(false);
}
