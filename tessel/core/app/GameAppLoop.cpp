// The main loop: run, one frame with its timing, the update walk, modal runs.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/graphics/Color.h"
#include "tessel/ui/dialogs/DlgMessage.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/Theme.h"

int GameApp::run()
{
    ORN_TRACE();
    onStartup();
    if (isFullscreenConfigured() != isFullscreen())
        onVideoModeFailed();
    ORN_ASSERT(getPlatform() != NULL);

    int nPrevious = getTicks();
    int nNext = nPrevious + m_nFrameInterval;
    while (!m_bQuit)
        frame(&nPrevious, &nNext, false);

    onExit();
    // The window ends black. Without a video driver (init never ran) there
    // is no window to clear.
    IVideoDriver* pVideo = getVideoDriver();
    if (pVideo) {
        pVideo->clear(Color(0, 0, 0, 255));
        pVideo->present();
    }
    return m_nExitCode;
}

void GameApp::frame(int* pnPrevious, int* pnNext, bool bNested)
{
    ORN_TRACE();
    IPlatform* pPlatform = requirePlatform();
    int nNow = pPlatform->getTicks();
    if (nNow < *pnNext)
        pPlatform->delay(*pnNext - nNow);

    // Seconds since the previous frame started, the sleep included.
    int nStart = pPlatform->getTicks();
    float dt = static_cast<float>((nStart - *pnPrevious) / 1000.0);

    if (!m_bSkipNextUpdate && !m_lModes.isEmpty()) {
        float fStep = dt;
        bool bSkip = false;
        if (dt > m_fMaxTimeStep) {
            if (m_nTimeStepPolicy == TSP_SKIP)
                bSkip = true;
            else if (m_nTimeStepPolicy == TSP_CLAMP)
                fStep = m_fMaxTimeStep;
        }
        if (!bSkip) {
            m_fGameTime += fStep;
            update(fStep);
        }
    }

    // Sound follows real time: the unclamped step. The silent driver needs
    // no updates; the soundtrack manager goes before the driver.
    if (m_bAudioOk) {
        m_pSoundtrackManager->update(dt);
        m_pAudioDriver->update(dt);
    }

    // Input and window events of the frame are dispatched from in here.
    pPlatform->processEvents();

    if (m_bDrawEnabled && !m_lModes.isEmpty()) {
        updatePendingAppearances();
        requireVideoDriver()->drawFrame();
    }

    ++m_nFrameCount;
    m_bSkipNextUpdate = false;
    // Measured from this frame's start: a late frame is followed by one
    // without sleep, and no time is made up.
    *pnNext = nStart + m_nFrameInterval;
    *pnPrevious = nStart;

    if (!bNested && !m_lClosedModes.isEmpty()) {
        Orn::List<GameMode*> lClosed(m_lClosedModes);
        m_lClosedModes.clear();
        for (GameMode* pMode : lClosed)
            delete pMode;
    }

    // The dialog's own nested frames leave new warnings for the next
    // outermost frame: no dialog is opened over it.
    if (!bNested && !m_lPendingWarnings.isEmpty()) {
        Orn::String sText("RUNTIME WARNINGS\n\n");
        for (const Orn::String& sWarning : m_lPendingWarnings) {
            sText += sWarning;
            sText += "\n";
        }
        m_lPendingWarnings.clear();
        // Shown in nested frames until answered. Without a theme there are
        // no fonts or frames to show them with: they stay in the log.
        if (m_pTheme) {
            DlgMessage* pDialog = new DlgMessage(nullptr, sText.getBuffer(), 1234);
            pDialog->setFrameStyle("System::DefaultFrame");
            pDialog->setTextFont(m_pTheme->getFont("System::DefaultFont"));
            runModal(pDialog);
        }
    }
}

void GameApp::update(float dt)
{
    ORN_TRACE();
    Orn::List<IUpdateTarget*> lTargets = getUpdateTargets();
    for (IUpdateTarget* pTarget : lTargets)
        pTarget->update(dt);

    // The stack is read live: an update may push or end modes.
    int i = 0;
    while (i < m_lModes.size()) {
        GameMode* pMode = m_lModes[i];
        bool bThrough = pMode->hasFlag(GameMode::MF_UPDATE_THROUGH);
        if (pMode->hasFlag(GameMode::MF_LIVE)) {
            Orn::List<IUpdateTarget*> lModeTargets = pMode->getUpdateTargets();
            for (IUpdateTarget* pTarget : lModeTargets)
                pTarget->update(dt);
            pMode->update(dt);
        }
        if (!bThrough)
            break;
        ++i;
        while (i < m_lModes.size() && m_lModes[i] == pMode)
            ++i;
    }
    // Told here, where no screen is in the middle of its work, the pop-up
    // a game shows for it cannot come between a screen and its own end.
    if (!m_sConfigFailure.isEmpty()) {
        const Orn::String sReason = m_sConfigFailure;
        m_sConfigFailure = Orn::String();
        onConfigSaveFailed(sReason.getBuffer());
    }
    postUpdate(dt);
}

void GameApp::runModal(GameMode* pMode)
{
    ORN_TRACE();
    pMode->setFlags(GameMode::MF_LIVE | GameMode::MF_DRAWN | GameMode::MF_SEE_THROUGH);
    pushMode(pMode);
    int nPrevious = getTicks();
    int nNext = nPrevious + m_nFrameInterval;
    while (getTopMode() == pMode && !m_bQuit)
        frame(&nPrevious, &nNext, true);
}

int GameApp::getLowestDrawnMode()
{
    ORN_TRACE();
    int nCount = m_lModes.size();
    for (int i = 0; i < nCount; ++i) {
        if (!m_lModes[i]->hasFlag(GameMode::MF_SEE_THROUGH))
            return i;
    }
    return nCount - 1;
}
