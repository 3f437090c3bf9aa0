// The video sprite: opening through the platform's player, play and pause,
// volume, and the per-frame update that shows new frames.
#include "tessel/graphics/VideoSprite.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/graphics/IVideoSpriteImpl.h"

VideoSprite::VideoSprite(const char* pszPath)
    : m_pPlayer(nullptr),
      m_bPlaying(false),
      m_bFinished(false),
      m_fVolume(1.0f)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    IPlatform* pPlatform = pApp->getPlatform();
    ORN_ASSERT(pPlatform);
    m_pPlayer = pPlatform->createVideoSpriteImpl();
    // The destructor does not run for a constructor that throws.
    Orn::ScopeGuard dropPlayer([this] {
        delete m_pPlayer;
        m_pPlayer = nullptr;
    });
    // Without a player, or when the file will not open, the sprite stays stopped: m_bPlaying
    // remains false, so update does nothing and isFinished stays false.
    if (!m_pPlayer || !m_pPlayer->open(pszPath)) {
        dropPlayer.dismiss();
        pApp->logMissingResource(pszPath);
        return;
    }
    // Exclusivity and volume reach the player before play starts it, so the sound begins with
    // these settings already applied.
    setAudioExclusive(true);
    setVolume(1.0f);
    m_bPlaying = false;
    play();
    // Reached only when every step succeeded; an exception before this point lets the guard delete
    // the player.
    dropPlayer.dismiss();
}

VideoSprite::~VideoSprite()
{
    ORN_TRACE();
    // The frame images show the player's memory: the last one goes first.
    setImage(Orn::SmartPtr<Image>());
    delete m_pPlayer;
}

int VideoSprite::getWidth() { return m_pPlayer ? m_pPlayer->getWidth() : 0; }

int VideoSprite::getHeight() { return m_pPlayer ? m_pPlayer->getHeight() : 0; }

void VideoSprite::play()
{
    ORN_TRACE();
    // Without a player nothing starts and m_bPlaying stays false, which is what lets update use
    // m_pPlayer unchecked.
    if (!m_pPlayer)
        return;
    m_pPlayer->play();
    m_bPlaying = true;
    m_bFinished = false;
}

void VideoSprite::pause()
{
    ORN_TRACE();
    if (!m_pPlayer)
        return;
    m_pPlayer->pause();
    m_bPlaying = false;
}

void VideoSprite::setVolume(float fVolume)
{
    ORN_TRACE();
    m_fVolume = fVolume;
    // A volume of 0.5 with a game sound volume of 128 sends 0.5 × 128 / 255 ≈ 0.25 to the player,
    // while m_fVolume keeps the unscaled 0.5.
    if (m_pPlayer)
        m_pPlayer->setVolume(fVolume * static_cast<float>(GameApp::require()->getSoundVolume()) / 255.0f);
}

void VideoSprite::setAudioExclusive(bool bExclusive)
{
    ORN_TRACE();
    if (m_pPlayer)
        m_pPlayer->setAudioExclusive(bExclusive);
}

bool VideoSprite::isAudioExclusive()
{
    ORN_TRACE();
    return m_pPlayer && m_pPlayer->isAudioExclusive();
}

float VideoSprite::getTime()
{
    ORN_TRACE();
    return m_pPlayer ? m_pPlayer->getTime() : 0.0f;
}

void VideoSprite::seek(float fSeconds)
{
    ORN_TRACE();
    if (m_pPlayer)
        m_pPlayer->seek(fSeconds);
}

void VideoSprite::update(float fSeconds)
{
    ORN_TRACE();
    if (!m_bPlaying)
        return;
    // Re-applied every frame, so a change to the game's sound volume reaches a playing video
    // without another setVolume call.
    m_pPlayer->setVolume(static_cast<float>(GameApp::require()->getSoundVolume()) * m_fVolume / 255.0f);
    Orn::SmartPtr<Image> pImage = m_pPlayer->update(fSeconds);
    if (m_pPlayer->isFinished()) {
        m_bPlaying = false;
        m_bFinished = true;
        return;
    }
    if (pImage)
        setImage(pImage);
}
