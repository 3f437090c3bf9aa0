// The video cut-scene screen: its queue, backdrop and skip button, the
// videos' start, end, skipping and seeking, and their pausing while the
// screen is covered or the window has no focus.
#include "corvane2/talk/VideoCutsceneMode.h"

#include "corvane2/common/PopupParts.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/VideoSprite.h"
#include "tessel/ui/widgets/CustomButton.h"

using Orn::SmartPtr;

namespace {

const int kBackdropZ = 0;
const int kVideoZ = 1;
const int kSkipZ = 10;
const int kSpace = 32;
// A left click jumps this many seconds ahead.
const float kSeekSeconds = 3.0f;
const float kVolume = 0.75f;

} // namespace

VideoCutsceneMode::VideoCutsceneMode(const char* pszName, int x, int y, float fScale, bool bSkippable)
    : m_bSkippable(bSkippable),
      m_nSavedFrameRate(0),
      m_bHasFocus(true),
      m_bActive(true)
{
    ORN_TRACE();
    removeFlags(MF_SEE_THROUGH | MF_INPUT_THROUGH | MF_UPDATE_THROUGH);
    addVideo(pszName, x, y, fScale, bSkippable);
    GameApp* pApp = getApp();
    m_nSavedFrameRate = pApp->getFrameRate();
    pApp->setFrameRate(FRAME_RATE);
}

VideoCutsceneMode::~VideoCutsceneMode()
{
    ORN_TRACE();
    for (VideoNode* pNode : m_lQueue)
        delete pNode;
    m_lQueue.clear();
    if (GameApp* pApp = GameApp::get())
        pApp->setFrameRate(m_nSavedFrameRate);
}

void VideoCutsceneMode::addVideo(const char* pszName, int x, int y, float fScale, bool bSkippable)
{
    ORN_TRACE();
    VideoNode* pNode = new VideoNode();
    pNode->m_sName = pszName ? pszName : "";
    pNode->m_nX = x;
    pNode->m_nY = y;
    pNode->m_fScale = fScale;
    pNode->m_bSkippable = bSkippable;
    m_lQueue.append(pNode);
}

void VideoCutsceneMode::onEnter()
{
    ORN_TRACE();
    m_bHasFocus = true;
    m_bActive = true;
    SmartPtr<Image> pBackdrop = createImage(800, 600, 0);
    pBackdrop->fill(Color(0, 0, 0, 255));
    addSprite(new Sprite(pBackdrop, 0, 0, kBackdropZ));

    m_pVideo.release();
    GameApp* pApp = getApp();
    pApp->showCursor(true);
    pApp->setMusicContext("Scene", 1);

    m_pSkipButton = addSkipButton(*this, CB_SKIP, kSkipZ);
}

void VideoCutsceneMode::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_pVideo) {
        m_pVideo->update(dt);
        if (m_pVideo->isFinished())
            dropVideo();
        return;
    }
    if (m_lQueue.isEmpty())
        closeOnce();
    else
        startNextVideo();
}

void VideoCutsceneMode::startNextVideo()
{
    ORN_TRACE();
    if (m_lQueue.isEmpty())
        return;
    VideoNode* pNode = m_lQueue.removeFirst();
    const Orn::String sName = pNode->m_sName;
    const int x = pNode->m_nX;
    const int y = pNode->m_nY;
    const float fScale = pNode->m_fScale;
    m_bSkippable = pNode->m_bSkippable;
    delete pNode;

    GameApp* pApp = getApp();
    const Orn::String sPath = pApp->getResourcePath(sName.getBuffer(), nullptr);
    // Without a path the player is given the name, so that the missing
    // video is reported under it.
    SmartPtr<VideoSprite> pVideo(new VideoSprite(sPath.isEmpty() ? sName.getBuffer() : sPath.getBuffer()));
    // An opened video plays from its construction; one that could not be
    // opened never would, nor end: it is passed over, and the next update
    // goes on with the queue.
    if (!pVideo->getPlayer() || !pVideo->isPlaying()) {
        logPrintf("P: Video '%s' cannot be played; passed over\n", sName.getBuffer());
        return;
    }
    m_pVideo = pVideo;
    addSprite(m_pVideo.get());
    m_pVideo->setPositionI(x, y);
    m_pVideo->setScale(fScale);
    m_pVideo->setZOrder(kVideoZ);
    m_pVideo->setVolume(kVolume);
    refreshPlayState();
}

void VideoCutsceneMode::dropVideo()
{
    ORN_TRACE();
    if (!m_pVideo)
        return;
    removeSprite(m_pVideo.get());
    m_pVideo.release();
}

void VideoCutsceneMode::closeOnce()
{
    ORN_TRACE();
    if (getState() == MS_ON_STACK && getApp()->getTopMode() == this)
        endMode();
}

void VideoCutsceneMode::skipVideo()
{
    ORN_TRACE();
    if (!m_pVideo)
        return;
    dropVideo();
    if (m_lQueue.isEmpty())
        closeOnce();
}

void VideoCutsceneMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == CB_SKIP)
        skipVideo();
}

bool VideoCutsceneMode::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (m_bSkippable && (nKey == KeyEscape || nKey == kSpace))
        skipVideo();
    return true;
}

bool VideoCutsceneMode::onMouseUp(int nButton, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    if (nButton == MOUSE_LEFT && m_pVideo)
        m_pVideo->seek(m_pVideo->getTime() + kSeekSeconds);
    return true;
}

void VideoCutsceneMode::onActivate()
{
    ORN_TRACE();
    m_bActive = true;
    refreshPlayState();
}

void VideoCutsceneMode::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    m_bActive = false;
    refreshPlayState();
}

void VideoCutsceneMode::onFocusGained()
{
    ORN_TRACE();
    m_bHasFocus = true;
    refreshPlayState();
}

void VideoCutsceneMode::onFocusLost()
{
    ORN_TRACE();
    m_bHasFocus = false;
    refreshPlayState();
}

void VideoCutsceneMode::refreshPlayState()
{
    ORN_TRACE();
    if (!m_pVideo)
        return;
    if (m_bActive && m_bHasFocus)
        m_pVideo->play();
    else
        m_pVideo->pause();
}

void VideoCutsceneMode::onClose()
{
    ORN_TRACE();
    dropVideo();
    for (VideoNode* pNode : m_lQueue)
        delete pNode;
    m_lQueue.clear();
    getApp()->showCursor(true);
    GameMode::onClose();
}

void VideoCutsceneMode::onClosed()
{
    ORN_TRACE();
    // Off the stack: the target is the top screen again and may close
    // itself or push the next one.
    fire();
}
