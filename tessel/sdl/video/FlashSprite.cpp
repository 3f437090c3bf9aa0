// The Flash movie sprite over the control's container (platform/flash):
// creation, the per-frame update and loop counting, and the movie queries.
#include "tessel/sdl/video/FlashSprite.h"

#include "orn2/CallTrace.h"
#include "platform/flash/FlashWnd.h"

// The container pointer lives in a heap cell of its own. m_nLastFrame starts at -1, so the first
// frame read does not count as a loop unless the control reports a frame below -1.
FlashSprite::FlashSprite(const char* pszMovieName, int x, int y, int nZOrder, bool bTransparent)
    : Sprite(x, y, nZOrder),
      m_ppFlashWnd(new CFlashWnd*(nullptr)),
      m_bResizePending(false),
      m_fMovieScale(1.0f),
      m_nLastFrame(-1),
      m_nLoopCount(0)
{
    ORN_TRACE();
    *m_ppFlashWnd = new CFlashWnd();
    const bool bCreated = (*m_ppFlashWnd)
                              ->create(kFlashClassId, bTransparent ? FlashExStyleLayered : 0,
                                  bTransparent ? FlashStylePopup : FlashStyleChild, pszMovieName);
    // On failure both the container and its cell are freed and the pointer is left null; every
    // other method tests that pointer first, and hasControl then answers false.
    if (!bCreated) {
        delete *m_ppFlashWnd;
        delete m_ppFlashWnd;
        m_ppFlashWnd = nullptr;
    }
}

FlashSprite::~FlashSprite()
{
    ORN_TRACE();
    if (m_ppFlashWnd) {
        delete *m_ppFlashWnd;
        delete m_ppFlashWnd;
    }
}

void FlashSprite::update(float /*dt*/)
{
    ORN_TRACE();
    if (!m_ppFlashWnd)
        return;
    CFlashWnd* pWnd = *m_ppFlashWnd;
    if (m_bResizePending) {
        int nWidth = 0;
        int nHeight = 0;
        pWnd->getMovieSize(&nWidth, &nHeight);
        // The container's size is the movie size times the scale, truncated: a 550x400 movie at
        // 1.5 becomes 825x600.
        pWnd->setWindowSize(static_cast<int>(static_cast<float>(nWidth) * m_fMovieScale),
            static_cast<int>(static_cast<float>(nHeight) * m_fMovieScale));
        pWnd->showControl();
        m_bResizePending = false;
    }
    pWnd->draw(this);
    const int nFrame = pWnd->getCurrentFrame();
    // A falling frame number counts one loop: 40 then 2 adds one. A rewind or a gotoFrame
    // backwards between updates counts as a loop too.
    if (nFrame < m_nLastFrame)
        ++m_nLoopCount;
    m_nLastFrame = nFrame;
}

void FlashSprite::onAddedToHolder()
{
    ORN_TRACE();
    Sprite::onAddedToHolder();
    // Calls update at once with a dt of 0, which update ignores.
    update(0.0f);
}

bool FlashSprite::isPlaying() { return m_ppFlashWnd ? (*m_ppFlashWnd)->isPlaying() : false; }

void FlashSprite::play()
{
    if (m_ppFlashWnd)
        (*m_ppFlashWnd)->play();
}

void FlashSprite::stop()
{
    if (m_ppFlashWnd)
        (*m_ppFlashWnd)->stopPlay();
}

void FlashSprite::rewind()
{
    if (m_ppFlashWnd)
        (*m_ppFlashWnd)->rewind();
}

void FlashSprite::gotoFrame(int nFrame)
{
    if (m_ppFlashWnd)
        (*m_ppFlashWnd)->gotoFrame(nFrame);
}

bool FlashSprite::gotoLabel(const char* pszLabel)
{
    ORN_TRACE();
    if (!m_ppFlashWnd)
        return false;
    (*m_ppFlashWnd)->gotoLabel(pszLabel);
    // Success is judged by reading the label back after the jump; a null label is compared as the
    // empty string.
    return (*m_ppFlashWnd)->getCurrentLabel() == Orn::String(pszLabel ? pszLabel : "");
}

int FlashSprite::getCurrentFrame() { return m_ppFlashWnd ? (*m_ppFlashWnd)->getCurrentFrame() : 0; }

int FlashSprite::getTotalFrames() { return m_ppFlashWnd ? (*m_ppFlashWnd)->getTotalFrames() : 0; }

Orn::String FlashSprite::getCurrentLabel() { return m_ppFlashWnd ? (*m_ppFlashWnd)->getCurrentLabel() : Orn::String(); }

Point FlashSprite::getMovieSize()
{
    ORN_TRACE();
    if (!m_ppFlashWnd)
        return Point(0.0f, 0.0f);
    int nWidth = 0;
    int nHeight = 0;
    (*m_ppFlashWnd)->getMovieSize(&nWidth, &nHeight);
    return Point(static_cast<float>(nWidth), static_cast<float>(nHeight));
}

void FlashSprite::setScale(float fScale)
{
    m_fMovieScale = fScale;
    // Only recorded here; the container is resized at the start of the next update.
    m_bResizePending = true;
}

bool FlashSprite::isFlashAvailable()
{
    ORN_TRACE();
    return CFlashWnd::isControlAvailable();
}
