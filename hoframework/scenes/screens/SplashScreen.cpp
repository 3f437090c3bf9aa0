// The splash screen: the logo queue, the black backdrop, the fades of the
// picture logos, the videos, skipping and the closing step.
#include "hoframework/scenes/screens/SplashScreen.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/VideoSprite.h"

namespace {

const int KEY_SPACE = ' ';
// Backdrop tiles are this many pixels square.
const int BACKDROP_TILE = 200;
// Fade times below this are raised to it in addLogo so that 256 / fade never divides by zero; a
// fade of 0 becomes 2,560,000 alpha units per second, which passes 255 in any frame.
const float SHORTEST_FADE = 0.0001f;
const float DEFAULT_FADE = 0.5f;
// Backdrop tiles sit at z 0, below the logos at z 1, so each logo shows over the backdrop.
const int BACKDROP_Z = 0;
const int LOGO_Z = 1;

} // namespace

// Starts with no current logo and no current sprite, so the first onUpdate takes the first queued
// logo.
SplashScreen::SplashScreen() : m_pCurrentLogo(nullptr), m_nPhase(PHASE_FADE_IN), m_fHoldRemaining(0.0f), m_fAlpha(0.0f)
{
}

SplashScreen::~SplashScreen()
{
    ORN_TRACE();
    // Records still queued were never started; the current one was taken off the queue by
    // startNextLogo, so both are freed here.
    m_lLogos.deleteAll();
    delete m_pCurrentLogo;
    m_pCurrentLogo = nullptr;
}

void SplashScreen::addImage(const char* pszName, float fHoldTime, const char* pszMusic)
{
    ORN_TRACE();
    addLogo(pszName, DEFAULT_FADE, fHoldTime, DEFAULT_FADE, pszMusic);
}

void SplashScreen::addLogo(const char* pszName, float fFadeIn, float fHoldTime, float fFadeOut, const char* pszMusic)
{
    ORN_TRACE();
    if (fFadeIn < SHORTEST_FADE)
        fFadeIn = SHORTEST_FADE;
    if (fFadeOut < SHORTEST_FADE)
        fFadeOut = SHORTEST_FADE;
    SSLogoInfo* pLogo = new SSLogoInfo();
    pLogo->sName = pszName;
    pLogo->nType = SSLogoInfo::TYPE_IMAGE;
    // With the default 0.5 s fade this is 256 / 0.5 = 512 units per second; at 60 frames a second
    // that is about 8.53 per frame, and alpha passes 255 on the 30th frame (30 × 8.53 ≈ 256).
    pLogo->fFadeInSpeed = 256.0f / fFadeIn;
    pLogo->fHoldTime = fHoldTime;
    pLogo->fFadeOutSpeed = 256.0f / fFadeOut;
    // A null music name is stored as "", the value startImage tests for no music.
    pLogo->sMusic = pszMusic ? pszMusic : "";
    appendLogo(pLogo);
}

void SplashScreen::addVideo(const char* pszName)
{
    ORN_TRACE();
    Orn::String sName(pszName);
    // The last four characters decide the type, e.g. "intro.OGV" gives ".OGV", which matches
    // neither ending and throws.
    Orn::String sEnding = sName.right(4);
    int nType;
    if (sEnding == ".ogv")
        nType = SSLogoInfo::TYPE_VIDEO;
    else if (sEnding == ".flv")
        nType = SSLogoInfo::TYPE_FLASH;
    else
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Unsupported file extension: %s\n", sEnding.getBuffer()).getBuffer());
    SSLogoInfo* pLogo = new SSLogoInfo();
    pLogo->sName = sName;
    pLogo->nType = nType;
    appendLogo(pLogo);
}

void SplashScreen::appendLogo(SSLogoInfo* pLogo)
{
    ORN_TRACE();
    // If append throws, the guard deletes the record; once it is in the list the guard is
    // dismissed and the list owns it.
    Orn::ScopeGuard dropLogo([pLogo] { delete pLogo; });
    m_lLogos.append(pLogo);
    dropLogo.dismiss();
}

void SplashScreen::skipLogo()
{
    ORN_TRACE();
    // Between logos, and after a Flash entry, there is no sprite, so a key or click does nothing.
    if (!m_pCurrentSprite)
        return;
    removeSprite(m_pCurrentSprite);
    // Leaving the pointer null is what makes the next onUpdate start the next logo.
    m_pCurrentSprite.release();
    // A video left behind would go on sounding under the next logo.
    if (m_nPhase == PHASE_VIDEO)
        releaseVideo();
}

void SplashScreen::releaseVideo()
{
    ORN_TRACE();
    if (!m_pVideoSprite)
        return;
    // The video is paused before the pointer is dropped; skipLogo has already taken it off the
    // screen.
    m_pVideoSprite->pause();
    m_pVideoSprite.release();
}

void SplashScreen::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    pApp->showCursor(false);
    Orn::SmartPtr<Image> pTile = createImage(BACKDROP_TILE, BACKDROP_TILE, 0);
    int nWidth = 0;
    int nHeight = 0;
    pApp->getScreenSize(&nWidth, &nHeight);
    // Tiles start at 0 and step by the tile size while the start is inside the screen, so the last
    // row and column may overhang: on 1024 × 768 that is x 0..1000 (6 columns) and y 0..600 (4
    // rows), 24 tiles.
    for (int y = 0; y < nHeight; y += pTile->getHeight()) {
        for (int x = 0; x < nWidth; x += pTile->getWidth())
            m_lBackdrop.append(addSprite(new Sprite(pTile, x, y, BACKDROP_Z)));
    }
}

void SplashScreen::onClose()
{
    ORN_TRACE();
    getApp()->setQuitConfirm(true);
}

void SplashScreen::onActivate()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    pApp->stopAllSounds();
    pApp->showCursor(false);
}

bool SplashScreen::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyReturn || nKey == KeyEscape || nKey == KEY_SPACE)
        skipLogo();
    return false;
}

bool SplashScreen::onMouseUp(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    skipLogo();
    return true;
}

void SplashScreen::onUpdate(float dt)
{
    ORN_TRACE();
    // The next logo starts in the same frame that found none, and its first step runs at once in
    // the switch below.
    if (!m_pCurrentSprite) {
        if (m_lLogos.isEmpty()) {
            // The screen closes only in the frame after the last logo has left.
            endMode();
            return;
        }
        startNextLogo();
    }
    switch (m_nPhase) {
    case PHASE_FADE_IN:
        m_fAlpha += dt * m_pCurrentLogo->fFadeInSpeed;
        // Clamped so applyAlpha never gets more than 255; the hold starts counting in the next
        // frame.
        if (m_fAlpha > 255.0f) {
            m_fAlpha = 255.0f;
            m_nPhase = PHASE_HOLD;
        }
        applyAlpha();
        break;
    case PHASE_HOLD:
        m_fHoldRemaining -= dt;
        // Strictly below zero, so a hold time of 0 still lasts one frame of the hold phase.
        if (m_fHoldRemaining < 0.0f)
            m_nPhase = PHASE_FADE_OUT;
        break;
    case PHASE_FADE_OUT:
        m_fAlpha -= dt * m_pCurrentLogo->fFadeOutSpeed;
        // Below zero the logo is removed without writing the negative alpha; skipLogo nulls the
        // sprite and the next logo starts in the next frame.
        if (m_fAlpha < 0.0f)
            skipLogo();
        else
            applyAlpha();
        break;
    case PHASE_VIDEO:
        // Nothing to advance once the video has been dropped by skipLogo.
        if (!m_pVideoSprite)
            break;
        m_pVideoSprite->update(dt);
        // A video that never started (not found) ends like a finished one.
        if (m_pVideoSprite->isFinished() || !m_pVideoSprite->isPlaying()) {
            removeSprite(m_pVideoSprite.get());
            m_pVideoSprite.release();
            // Both pointers are dropped, so the next frame starts the next logo.
            m_pCurrentSprite.release();
        }
        break;
    default:
        break;
    }
}

void SplashScreen::startNextLogo()
{
    ORN_TRACE();
    // The previous record is freed first; removeFirst is only reached after onUpdate has seen the
    // queue non-empty.
    delete m_pCurrentLogo;
    m_pCurrentLogo = nullptr;
    m_pCurrentLogo = m_lLogos.removeFirst();
    switch (m_pCurrentLogo->nType) {
    case SSLogoInfo::TYPE_IMAGE:
        startImage();
        break;
    case SSLogoInfo::TYPE_VIDEO:
        startVideo();
        break;
    default:
        // The Flash Player control is not available to the framework: the
        // movie logo is over before it shows, and the next one starts in
        // the next frame.
        m_nPhase = PHASE_FLASH;
        break;
    }
}

void SplashScreen::startImage()
{
    ORN_TRACE();
    m_fHoldRemaining = m_pCurrentLogo->fHoldTime;
    // The fade writes the picture's own alpha, so it works on a copy of
    // its pixels: the cached picture, which others may show, stays opaque.
    Orn::SmartPtr<Image> pImage = getImage(m_pCurrentLogo->sName.getBuffer())->clone(true);
    pImage->setSurfaceAlpha(0);
    GameApp* pApp = getApp();
    // Centred with the image size divided by its scale: on a 1024-wide screen a 600-wide image at
    // scale 1 gives x = 512 - 300 = 212.
    float fScale = pImage->getScale();
    int x = static_cast<int>(
        static_cast<float>(pApp->getScreenWidth() / 2) - static_cast<float>(pImage->getWidth()) / fScale * 0.5f);
    int y = static_cast<int>(
        static_cast<float>(pApp->getScreenHeight() / 2) - static_cast<float>(pImage->getHeight()) / fScale * 0.5f);
    m_pCurrentSprite = addSprite(new Sprite(pImage, x, y, LOGO_Z));
    // Each picture restarts from transparent, matching the surface alpha of 0 set above.
    m_fAlpha = 0.0f;
    m_nPhase = PHASE_FADE_IN;
    if (m_pCurrentLogo->sMusic != "")
        pApp->playMusic(m_pCurrentLogo->sMusic.getBuffer(), true);
}

void SplashScreen::startVideo()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const Orn::String& sName = m_pCurrentLogo->sName;
    Orn::String sPath = pApp->getResourcePath(sName.getBuffer(), nullptr);
    // Without a path the player is given the name, so that the missing
    // video is reported under it.
    m_pVideoSprite = new VideoSprite(sPath.isEmpty() ? sName.getBuffer() : sPath.getBuffer());
    int nWidth = 0;
    int nHeight = 0;
    pApp->getScreenSize(&nWidth, &nHeight);
    // Integer centring: a 640-wide video on a 1024-wide screen sits at x = (1024 - 640) / 2 = 192.
    m_pVideoSprite->setPositionI((nWidth - m_pVideoSprite->getWidth()) / 2,
        (nHeight - m_pVideoSprite->getHeight()) / 2);
    m_pVideoSprite->setZOrder(LOGO_Z);
    addSprite(m_pVideoSprite.get());
    // The video sprite is also the current sprite, so skipLogo and the null check in onUpdate
    // treat it like a picture.
    m_pCurrentSprite = m_pVideoSprite.get();
    m_nPhase = PHASE_VIDEO;
}

void SplashScreen::applyAlpha()
{
    ORN_TRACE();
    // The float alpha is truncated, e.g. 127.9 becomes 127; the change goes to the sprite's own
    // cloned image.
    m_pCurrentSprite->getImage()->setSurfaceAlpha(static_cast<int>(m_fAlpha));
}
