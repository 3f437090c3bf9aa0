// One particle: its kinds of visual, its step (delay, age, motion, bounce,
// bounds) and the styling curves over its lifetime.
#include "tessel/graphics/particles/Particle.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/ParticleAnimator.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <cmath>

namespace {

ParticleAnimator* s_pAnimator = nullptr;
int s_nLiveCount = 0;

// Far off any screen, yet well inside the int range the sprite's pixel
// arithmetic works in: products of large definition values (a speed times
// the effect scale, an acceleration over a frame) must not leave it, and a
// value that is not a number becomes 0.
float keepNear(float f)
{
    const float fFar = 1.0e7f;
    if (std::isnan(f))
        return 0.0f;
    return f < -fFar ? -fFar : (f > fFar ? fFar : f);
}

// A velocity component held within plus or minus its maximum speed.
float withinSpeed(float fV, float fMax)
{
    if (fV > fMax)
        return fMax;
    if (fV < -fMax)
        return -fMax;
    return fV;
}

// The still shown by an animation particle while no animator is installed:
// the first frame of the "default" sequence, or nothing.
Orn::SmartPtr<Image> firstDefaultFrame(const Orn::SmartPtr<Animation>& pAnimation)
{
    if (!pAnimation || pAnimation->getFrameCount("default") == 0)
        return Orn::SmartPtr<Image>();
    return pAnimation->getFrameImage("default", 0);
}

} // namespace

void Particle::setDefaults()
{
    ORN_TRACE();
    m_bBounds = false;
    m_bScaling = false;
    m_fStartScale = 1.0f;
    m_fEndScale = 1.0f;
    m_fStartRotation = 0.0f;
    m_fEndRotation = 0.0f;
    m_bDieWithAnimation = true;
    m_bBounce = false;
    m_fLifetime = 86400.0f;
    m_fAge = 0.0f;
    m_fMaxAlpha = 1.0f;
    m_bFade = false;
    m_fFadeInTime = 0.0f;
    m_fFadeOutStart = 86400.0f;
    m_pRelativeTo = nullptr;
    m_fDelay = -1.0f;
    m_pAnimator = nullptr;
    m_pEmitter = nullptr;
    m_bRemoveSprite = true;
    m_pMode = nullptr;
    m_fX = 0.0f;
    m_fY = 0.0f;
    m_fVX = 0.0f;
    m_fVY = 0.0f;
    m_fAX = 0.0f;
    m_fAY = 0.0f;
    m_fMaxSpeedX = 100000.0f;
    m_fMaxSpeedY = 100000.0f;
    m_bDead = false;
    m_nUserValue = 0;
}

void Particle::startAt(GameMode* pMode, int x, int y)
{
    ORN_TRACE();
    setDefaults();
    m_pMode = pMode;
    m_fX = static_cast<float>(x);
    m_fY = static_cast<float>(y);
}

Particle::Particle(GameMode* pMode, int x, int y, Orn::SmartPtr<Image> pImage, int nZ)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    startAt(pMode, x, y);
    m_pSprite = new Sprite(pImage, x, y, nZ);
    m_pMode->addSprite(m_pSprite);
}

Particle::Particle(GameMode* pMode, int x, int y, Orn::SmartPtr<Animation> pAnimation, int nZ)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    startAt(pMode, x, y);
    if (s_pAnimator && pAnimation) {
        m_pAnimator = s_pAnimator;
        m_pSprite = m_pAnimator->createSprite(pAnimation, x, y, nZ);
    } else {
        m_pSprite = new Sprite(firstDefaultFrame(pAnimation), x, y, nZ);
    }
    m_pMode->addSprite(m_pSprite);
}

Particle::Particle(GameMode* pMode, int x, int y, ParticleEmitter* pEmitter)
{
    ORN_TRACE();
    startAt(pMode, x, y);
    ORN_ASSERT(pEmitter);
    m_pEmitter = pEmitter;
    m_pEmitter->setPosition(x, y);
}

Particle::Particle(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    setDefaults();
    ORN_ASSERT(pSprite);
    m_pSprite = pSprite;
    m_pMode = pSprite->getHolder();
    pSprite->getPositionF(&m_fX, &m_fY);
}

Particle::~Particle()
{
    ORN_TRACE();
    // A wrapped sprite that belonged to no mode has nowhere to be removed
    // from; a destructor must not throw, so it is simply let go. The sprite's
    // own holder is asked, not the mode it was made for: that mode may have
    // closed or gone since, and then let the sprite go already.
    if (m_bRemoveSprite && m_pSprite && m_pSprite->getHolder())
        m_pSprite->getHolder()->removeSprite(m_pSprite);
    m_pSprite = nullptr;
    delete m_pEmitter;
    m_pEmitter = nullptr;
    m_pMode = nullptr;
    m_pPalette = nullptr;
}

void Particle::setPosition(const Point& p) { setPosition(p.x, p.y); }

void Particle::setPosition(float x, float y)
{
    m_fX = x;
    m_fY = y;
}

void Particle::setVelocity(float vx, float vy)
{
    m_fVX = vx;
    m_fVY = vy;
}

void Particle::setAcceleration(float ax, float ay)
{
    m_fAX = ax;
    m_fAY = ay;
}

void Particle::setMaxSpeed(float fMaxX, float fMaxY)
{
    m_fMaxSpeedX = fMaxX;
    m_fMaxSpeedY = fMaxY;
}

void Particle::setDelay(float fSeconds)
{
    ORN_TRACE();
    m_fDelay = fSeconds;
    // Not yet started: nothing of it is seen where it will start from.
    if (m_fDelay > 0.0f && m_pSprite)
        m_pSprite->setVisible(false);
}

void Particle::setScaleRange(float fStart, float fEnd)
{
    ORN_TRACE();
    m_fStartScale = fStart;
    m_fEndScale = fEnd;
    m_bScaling = true;
}

void Particle::setRotationRange(float fStart, float fEnd)
{
    ORN_TRACE();
    m_fStartRotation = fStart;
    m_fEndRotation = fEnd;
}

void Particle::setFade(float fFadeInTime, float fFadeOutStart)
{
    ORN_TRACE();
    m_fFadeInTime = fFadeInTime;
    m_fFadeOutStart = fFadeOutStart;
    m_bFade = true;
}

void Particle::setPalette(Orn::SmartPtr<Image> pPalette) { m_pPalette = pPalette; }

void Particle::setBlendingMode(int nMode)
{
    ORN_TRACE();
    if (m_pSprite)
        m_pSprite->setBlendMode(nMode);
    if (m_pEmitter)
        m_pEmitter->setBlendingMode(nMode);
}

void Particle::setBounds(const Rect& rect)
{
    m_bounds = rect;
    m_bBounds = true;
}

void Particle::setBounceRect(const Rect& rect)
{
    m_bounceRect = rect;
    m_bBounce = true;
}

void Particle::setRelativeTo(ParticleEmitter* pEmitter)
{
    ORN_TRACE();
    int x;
    int y;
    if (m_pRelativeTo) {
        m_pRelativeTo->getPosition(&x, &y);
        m_fX += static_cast<float>(x);
        m_fY += static_cast<float>(y);
    }
    m_pRelativeTo = pEmitter;
    if (m_pRelativeTo) {
        m_pRelativeTo->getPosition(&x, &y);
        m_fX -= static_cast<float>(x);
        m_fY -= static_cast<float>(y);
    }
}

Rect Particle::getBounds()
{
    ORN_TRACE();
    if (m_pSprite)
        return m_pSprite->getBounds();
    if (m_pEmitter) {
        int x;
        int y;
        m_pEmitter->getPosition(&x, &y);
        return Rect(x - 1, y - 1, x + 1, y + 1);
    }
    ORN_ASSERT(false);
    return Rect();
}

void Particle::getDisplayPosition(float* pfX, float* pfY)
{
    ORN_TRACE();
    if (m_pSprite) {
        m_pSprite->getPositionF(pfX, pfY);
    } else if (m_pEmitter) {
        Point p = m_pEmitter->getPosition();
        *pfX = p.x;
        *pfY = p.y;
    }
}

void Particle::setAnimator(ParticleAnimator* pAnimator) { s_pAnimator = pAnimator; }

ParticleAnimator* Particle::getAnimator() { return s_pAnimator; }

int Particle::getLiveCount() { return s_nLiveCount; }

Particle::LiveCount::LiveCount() { ++s_nLiveCount; }

Particle::LiveCount::~LiveCount() { --s_nLiveCount; }

void Particle::update(float dt)
{
    ORN_TRACE();
    if (m_bDead)
        return;
    // A step that is not a finite time forward moves nothing.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        dt = 0.0f;
    if (m_fDelay > 0.0f) {
        m_fDelay -= dt;
        if (m_fDelay > 0.0f)
            return;
        if (m_pSprite)
            m_pSprite->setVisible(true);
    }
    // In the step that ends the life only the time before the end moves it.
    float fStep = dt;
    const float fOldAge = m_fAge;
    m_fAge += dt;
    if (m_fAge >= m_fLifetime) {
        m_bDead = true;
        m_fAge = m_fLifetime;
        fStep = m_fLifetime > fOldAge ? m_fLifetime - fOldAge : 0.0f;
    }
    if (m_pAnimator && m_pSprite) {
        m_pAnimator->advance(m_pSprite.get(), fStep);
        if (!m_pAnimator->isPlaying(m_pSprite.get()) && m_bDieWithAnimation)
            m_bDead = true;
    }
    if (m_pEmitter)
        m_pEmitter->update(fStep);

    m_fVX = keepNear(withinSpeed(m_fVX + m_fAX * fStep, m_fMaxSpeedX));
    m_fVY = keepNear(withinSpeed(m_fVY + m_fAY * fStep, m_fMaxSpeedY));
    m_fX = keepNear(m_fX + m_fVX * fStep);
    m_fY = keepNear(m_fY + m_fVY * fStep);

    int nRelX = 0;
    int nRelY = 0;
    if (m_pRelativeTo)
        m_pRelativeTo->getPosition(&nRelX, &nRelY);
    m_fX += static_cast<float>(nRelX);
    m_fY += static_cast<float>(nRelY);
    place();
    if (m_bBounce)
        bounce();
    if (m_bBounds && !getBounds().intersects(m_bounds))
        m_bDead = true;
    m_fX -= static_cast<float>(nRelX);
    m_fY -= static_cast<float>(nRelY);

    if (m_pSprite)
        applyStyle();
}

void Particle::place()
{
    ORN_TRACE();
    if (m_pSprite)
        m_pSprite->setPositionF(m_fX, m_fY);
    if (m_pEmitter)
        m_pEmitter->setPosition(static_cast<int>(m_fX), static_cast<int>(m_fY));
}

// Reflects off the box edges. Each axis is corrected at most once per step:
// in a box narrower (or lower) than the particle the two opposite
// corrections would otherwise take turns for ever.
void Particle::bounce()
{
    ORN_TRACE();
    bool bXDone = false;
    bool bYDone = false;
    for (;;) {
        Rect r = getBounds();
        if (!bXDone && r.getLeft() < m_bounceRect.getLeft()) {
            m_fX += static_cast<float>(m_bounceRect.getLeft() - r.getLeft() + 1);
            m_fVX = -m_fVX;
            bXDone = true;
        } else if (!bXDone && r.getRight() > m_bounceRect.getRight()) {
            m_fX += static_cast<float>(m_bounceRect.getRight() - r.getRight() - 1);
            m_fVX = -m_fVX;
            bXDone = true;
        } else if (!bYDone && r.getTop() < m_bounceRect.getTop()) {
            m_fY += static_cast<float>(m_bounceRect.getTop() - r.getTop() + 1);
            m_fVY = -m_fVY;
            bYDone = true;
        } else if (!bYDone && r.getBottom() > m_bounceRect.getBottom()) {
            m_fY += static_cast<float>(m_bounceRect.getBottom() - r.getBottom() - 1);
            m_fVY = -m_fVY;
            bYDone = true;
        } else {
            return;
        }
        place();
    }
}

void Particle::applyStyle()
{
    ORN_TRACE();
    // A lifetime of 0 (or less) is over at once: the curves stand at their end.
    const bool bHasLife = m_fLifetime > 0.0f;
    const float t = bHasLife ? m_fAge / m_fLifetime : 1.0f;
    if (m_bScaling)
        m_pSprite->setScale((1.0f - t) * m_fStartScale + t * m_fEndScale);
    if (m_bFade) {
        float fAlpha = m_fMaxAlpha;
        if (m_fFadeInTime > m_fAge)
            fAlpha = m_fMaxAlpha * m_fAge / m_fFadeInTime;
        else if (m_fAge > m_fFadeOutStart)
            fAlpha = m_fMaxAlpha * (1.0f - (m_fAge - m_fFadeOutStart) / (m_fLifetime - m_fFadeOutStart));
        m_pSprite->setAlpha(fAlpha);
    }
    if (m_pPalette) {
        const int nWidth = m_pPalette->getWidth();
        int nColumn = bHasLife ? static_cast<int>(static_cast<float>(nWidth) * m_fAge / m_fLifetime) : nWidth;
        if (nColumn >= nWidth)
            nColumn = nWidth - 1;
        m_pSprite->setColor(m_pPalette->getColorAt(nColumn, 0));
    }
    m_pSprite->setRotation(m_fStartRotation + (m_fEndRotation - m_fStartRotation) * t);
}
