// The services every screen reaches through the application: forwarders to
// the platform and the video driver, sample and music playback, minimising.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/IVideoDriver.h"

// Reads the platform's position into locals, then copies each coordinate only where its
// out-pointer is non-null, so a caller may pass null for the one it does not need.
void GameApp::getMousePosition(int* pnX, int* pnY)
{
    ORN_TRACE();
    int x = 0, y = 0;
    requirePlatform()->getMousePosition(&x, &y);
    if (pnX)
        *pnX = x;
    if (pnY)
        *pnY = y;
}

// Goes through the pointer overload and converts the whole-pixel values to floats.
Point GameApp::getMousePosition()
{
    ORN_TRACE();
    int x = 0, y = 0;
    getMousePosition(&x, &y);
    return Point(static_cast<float>(x), static_cast<float>(y));
}

void GameApp::setMousePosition(int x, int y)
{
    ORN_TRACE();
    requirePlatform()->warpMouse(x, y);
}

bool GameApp::isMouseButtonDown(int nButton)
{
    ORN_TRACE();
    return requirePlatform()->isMouseButtonDown(nButton);
}

bool GameApp::isKeyDown(int nKey)
{
    ORN_TRACE();
    return requirePlatform()->isKeyDown(nKey);
}

int GameApp::getModifierState()
{
    ORN_TRACE();
    return requirePlatform()->getModState();
}

int GameApp::getJoystickCount()
{
    ORN_TRACE();
    return requirePlatform()->getJoystickCount();
}

Orn::String GameApp::getJoystickName(int nJoystick)
{
    ORN_TRACE();
    // A null name from the platform becomes an empty string rather than reaching the string
    // constructor.
    const char* pszName = requirePlatform()->getJoystickName(nJoystick);
    return Orn::String(pszName ? pszName : "");
}

int GameApp::getJoystickAxisCount(int nJoystick)
{
    ORN_TRACE();
    return requirePlatform()->getJoystickAxisCount(nJoystick);
}

int GameApp::getJoystickButtonCount(int nJoystick)
{
    ORN_TRACE();
    return requirePlatform()->getJoystickButtonCount(nJoystick);
}

float GameApp::getJoystickAxis(int nJoystick, int nAxis)
{
    ORN_TRACE();
    return requirePlatform()->getJoystickAxis(nJoystick, nAxis);
}

bool GameApp::isJoystickButtonDown(int nJoystick, int nButton)
{
    ORN_TRACE();
    return requirePlatform()->isJoystickButtonDown(nJoystick, nButton);
}

bool GameApp::isFullscreen()
{
    ORN_TRACE();
    // Uses getVideoDriver rather than requireVideoDriver, so it answers false while no video
    // driver exists instead of failing like the other screen queries.
    IVideoDriver* pVideo = getVideoDriver();
    return pVideo && pVideo->isFullscreen();
}

int GameApp::getScreenWidth()
{
    ORN_TRACE();
    return requireVideoDriver()->getWidth();
}

int GameApp::getScreenHeight()
{
    ORN_TRACE();
    return requireVideoDriver()->getHeight();
}

void GameApp::getScreenSize(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    requireVideoDriver()->getSize(pnWidth, pnHeight);
}

void GameApp::setWindowTitle(const char* pszTitle)
{
    ORN_TRACE();
    requireVideoDriver()->setWindowTitle(pszTitle);
}

void GameApp::showCursor(bool bShow)
{
    ORN_TRACE();
    requireVideoDriver()->showCursor(bShow);
}

bool GameApp::isCursorShown()
{
    ORN_TRACE();
    return requireVideoDriver()->isCursorShown();
}

void GameApp::setCursorImage(const Orn::SmartPtr<Image>& pImage)
{
    ORN_TRACE();
    IVideoDriver* pVideo = requireVideoDriver();
    // With a mode on the stack the picture becomes the top mode's own cursor; with an empty stack
    // it becomes the base cursor shown under every mode that chose none.
    if (GameMode* pTop = getTopMode())
        pTop->setOwnCursor(pImage);
    else
        m_pBaseCursor = pImage;
    // Always told: a screen may have changed the driver's pointer sprite
    // since (the scenes' penalty fades it), and asks for it afresh.
    m_pShownCursor = pImage;
    pVideo->setCursorImage(pImage);
}

// Picks the first mode in m_lModes order that has its own cursor, else the base cursor. Unless
// bAlways is set, it skips the driver when that picture is the one already sent, comparing by
// pointer and not by content.
void GameApp::showStackCursor(bool bAlways)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pCursor = m_pBaseCursor;
    for (GameMode* pMode : m_lModes) {
        Orn::SmartPtr<Image> pOwn = pMode->getOwnCursor();
        if (pOwn) {
            pCursor = pOwn;
            break;
        }
    }
    IVideoDriver* pVideo = getVideoDriver();
    if (!pVideo || (!bAlways && pCursor.get() == m_pShownCursor.get()))
        return;
    m_pShownCursor = pCursor;
    pVideo->setCursorImage(pCursor);
}

void GameApp::setCustomCursor(bool bCustom)
{
    ORN_TRACE();
    IVideoDriver* pVideo = requireVideoDriver();
    pVideo->setCustomCursor(bCustom);
    // A driver that cannot draw the cursor itself turns the setting off.
    setConfig("CustomCursor", pVideo->isCustomCursor() ? "YES" : "NO");
}

void GameApp::iconify()
{
    ORN_TRACE();
    requireVideoDriver()->iconify();
    // The video mode counts as changed after minimising, so the application reacts as it does to
    // other mode changes.
    onVideoModeChanged();
}

int GameApp::playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel)
{
    ORN_TRACE();
    IAudioDriver* pAudio = requireAudioDriver();
    int nUsed = pAudio->playSample(pSample, bLoop, nChannel);
    // A channel that actually started (not -1) is set to 255 on both sides, so a pan set earlier
    // on a reused channel does not carry over to the new sample.
    if (nUsed != -1)
        pAudio->setChannelPanning(nUsed, 255, 255);
    return nUsed;
}

void GameApp::playMusicObject(Orn::SmartPtr<Music> pMusic, bool bLoop)
{
    ORN_TRACE();
    requireAudioDriver()->playMusic(pMusic, bLoop);
}

void GameApp::setChannelPan(int nChannel, int nPan)
{
    ORN_TRACE();
    // The two levels always add up to 255: nPan 64 sends 191 and 64, nPan 0 sends 255 and 0.
    requireAudioDriver()->setChannelPanning(nChannel, 255 - nPan, nPan);
}

void GameApp::stopChannel(int nChannel)
{
    ORN_TRACE();
    // A fade time of zero stops the channel at once.
    requireAudioDriver()->stopChannel(nChannel, 0.0f);
}

void GameApp::stopAllSamples()
{
    ORN_TRACE();
    stopChannel(-1);
}

void GameApp::stopDriverMusic()
{
    ORN_TRACE();
    // Stops the driver's own music at once; GameApp::stopMusic goes through the soundtrack manager
    // instead.
    requireAudioDriver()->stopMusic(0.0f);
}

void minimizeApplication()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // Without an application there is nothing to minimise.
    if (!pApp)
        return;
    if (pApp->isFullscreen()) {
        // The restore flag is set before leaving fullscreen, so the later restore can return to
        // fullscreen.
        pApp->setRestoreFullscreen(true);
        pApp->setFullscreen(false);
    }
    pApp->iconify();
}
