// The emitter's definition accessors, its emission events and frame update,
// the hand-over of its particles and the update of a screen's particle list.
#include "tessel/graphics/particles/ParticleEmitter.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleType.h"

#include <cmath>
#include <memory>

namespace {

// Used to turn the definition's degrees into radians and back.
const float kPi = 3.14159265358979f;

// A uniform draw in [fLo, fHi) from the emitters' generator.
float rnd(float fLo, float fHi) { return static_cast<float>(ParticleEmitter::getRandom().rangeFloat(fLo, fHi)); }

} // namespace

// The definition fields live in the ParticleEmitterSettings base, which copyFrom assigns as a
// whole. Only the run state is started here.
ParticleEmitter::ParticleEmitter(GameMode* pMode)
    : m_pMode(pMode),
      m_fAccumulator(0.0f),
      m_nX(0),
      m_nY(0),
      m_nBaseZ(0),
      m_bVisible(true)
{
    ORN_TRACE();
}

ParticleEmitter::~ParticleEmitter()
{
    ORN_TRACE();
    // Dropping the released list destroys the particles nobody else holds.
    releaseParticles();
    // The types are raw records owned by the list, so deleteAll frees each one.
    deleteTypes();
    m_pColorImage = nullptr;
}

bool ParticleEmitter::isVisible() { return m_bVisible; }

void ParticleEmitter::setVisible(bool bVisible)
{
    ORN_TRACE();
    m_bVisible = bVisible;
    // Particles of the emitter kind have no sprite and are skipped; their own particles keep their
    // visibility.
    for (Orn::ListNode<Orn::SmartPtr<Particle>>* p = m_lParticles.getHead(); p; p = p->m_pNext) {
        Orn::SmartPtr<Sprite> pSprite = p->m_value->getSprite();
        // Waiting particles show themselves when their delay runs out.
        if (pSprite && !(bVisible && p->m_value->isWaiting()))
            pSprite->setVisible(bVisible);
    }
}

void ParticleEmitter::deleteTypes()
{
    ORN_TRACE();
    m_lTypes.deleteAll();
}

// --- Definition accessors ---

void ParticleEmitter::setLifetimeRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fLifetimeMin = fMin;
    m_fLifetimeMax = fMax;
    ORN_ASSERT(m_fLifetimeMin <= m_fLifetimeMax);
}

void ParticleEmitter::getLifetimeRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fLifetimeMin;
    *pfMax = m_fLifetimeMax;
}

void ParticleEmitter::setFadeFractions(float fFadeIn, float fFadeOut)
{
    ORN_TRACE();
    // Written as a negated test so that a NaN fraction also throws.
    if (!(fFadeIn >= 0.0f && fFadeIn <= 1.0f && fFadeOut >= 0.0f && fFadeOut <= 1.0f))
        ORN_THROW(Orn::FatalErrorException, "Expecting fractions");
    m_fFadeInFraction = fFadeIn;
    m_fFadeOutFraction = fFadeOut;
    m_bFade = true;
}

bool ParticleEmitter::getFadeFractions(float* pfFadeIn, float* pfFadeOut) const
{
    *pfFadeIn = m_fFadeInFraction;
    *pfFadeOut = m_fFadeOutFraction;
    return m_bFade;
}

void ParticleEmitter::setRadiusRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fMinRadius = fMin;
    m_fMaxRadius = fMax;
    // Only the radial type needs the order. For other types emitOne reads the two values as the
    // width and the height of a box around the emitter.
    if (m_nType == TYPE_RADIAL)
        ORN_ASSERT(m_fMinRadius <= m_fMaxRadius);
}

void ParticleEmitter::getRadiusRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fMinRadius;
    *pfMax = m_fMaxRadius;
}

void ParticleEmitter::setStartScaleRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fScaleStartMin = fMin;
    m_fScaleStartMax = fMax;
    m_bScaling = true;
    ORN_ASSERT(m_fScaleStartMin <= m_fScaleStartMax);
}

bool ParticleEmitter::getStartScaleRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fScaleStartMin;
    *pfMax = m_fScaleStartMax;
    return m_bScaling;
}

void ParticleEmitter::setEndScaleRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fScaleEndMin = fMin;
    m_fScaleEndMax = fMax;
    m_bScaling = true;
    ORN_ASSERT(m_fScaleEndMin <= m_fScaleEndMax);
}

bool ParticleEmitter::getEndScaleRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fScaleEndMin;
    *pfMax = m_fScaleEndMax;
    return m_bScaling;
}

void ParticleEmitter::setEmitAngleRange(int nMin, int nMax)
{
    ORN_TRACE();
    // Stored as radians; 90 becomes about 1.5708.
    m_fAngleMin = static_cast<float>(nMin * kPi / 180.0f);
    m_fAngleMax = static_cast<float>(nMax * kPi / 180.0f);
    ORN_ASSERT(m_fAngleMin <= m_fAngleMax);
}

void ParticleEmitter::getEmitAngleRange(int* pnMin, int* pnMax) const
{
    *pnMin = static_cast<int>(m_fAngleMin * 180.0f / kPi);
    *pnMax = static_cast<int>(m_fAngleMax * 180.0f / kPi);
}

void ParticleEmitter::setStartAngleRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fStartRotationMin = fMin;
    m_fStartRotationMax = fMax;
}

void ParticleEmitter::getStartAngleRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fStartRotationMin;
    *pfMax = m_fStartRotationMax;
}

void ParticleEmitter::setEndAngleRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fEndRotationMin = fMin;
    m_fEndRotationMax = fMax;
}

void ParticleEmitter::getEndAngleRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fEndRotationMin;
    *pfMax = m_fEndRotationMax;
}

void ParticleEmitter::setDelayRange(float fMin, float fMax)
{
    ORN_TRACE();
    m_fMinDelay = fMin;
    m_fMaxDelay = fMax;
    ORN_ASSERT(m_fMinDelay <= m_fMaxDelay);
}

void ParticleEmitter::getDelayRange(float* pfMin, float* pfMax) const
{
    *pfMin = m_fMinDelay;
    *pfMax = m_fMaxDelay;
}

void ParticleEmitter::setSpeedRange(float fXMin, float fXMax, float fYMin, float fYMax)
{
    ORN_TRACE();
    // A speed range switches speed on as absolute. A speed type chosen earlier, such as radial, is
    // kept.
    if (m_nSpeedType == SPEED_NONE)
        m_nSpeedType = SPEED_ABSOLUTE;
    m_fSpeedXMin = fXMin;
    m_fSpeedXMax = fXMax;
    m_fSpeedYMin = fYMin;
    m_fSpeedYMax = fYMax;
    ORN_ASSERT(m_fSpeedXMin <= m_fSpeedXMax);
    ORN_ASSERT(m_fSpeedYMin <= m_fSpeedYMax);
}

void ParticleEmitter::getSpeedRange(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax) const
{
    *pfXMin = m_fSpeedXMin;
    *pfXMax = m_fSpeedXMax;
    *pfYMin = m_fSpeedYMin;
    *pfYMax = m_fSpeedYMax;
}

void ParticleEmitter::setAccelerationRange(float fXMin, float fXMax, float fYMin, float fYMax)
{
    ORN_TRACE();
    if (m_nAccelType == ACCEL_NONE)
        m_nAccelType = ACCEL_ABSOLUTE;
    m_fAccelXMin = fXMin;
    m_fAccelXMax = fXMax;
    m_fAccelYMin = fYMin;
    m_fAccelYMax = fYMax;
    ORN_ASSERT(m_fAccelXMin <= m_fAccelXMax);
    ORN_ASSERT(m_fAccelYMin <= m_fAccelYMax);
}

void ParticleEmitter::getAccelerationRange(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax) const
{
    *pfXMin = m_fAccelXMin;
    *pfXMax = m_fAccelXMax;
    *pfYMin = m_fAccelYMin;
    *pfYMax = m_fAccelYMax;
}

void ParticleEmitter::setPalette(Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_pColorImage = pImage;
    // The palette and the random tint share one image field, so whichever was set last decides the
    // colour mode.
    m_nColorMode = COLOR_PALETTE;
}

void ParticleEmitter::setRandomTint(Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_pColorImage = pImage;
    m_nColorMode = COLOR_RANDOM_TINT;
}

void ParticleEmitter::addImageType(Orn::SmartPtr<Image> pImage, int nZOffset)
{
    ORN_TRACE();
    // Each type record is owned by m_lTypes until removeType or deleteTypes frees it.
    ParticleType* pType = new ParticleType();
    pType->m_nKind = ParticleType::KIND_IMAGE;
    pType->m_pImage = pImage;
    pType->m_nZOffset = nZOffset;
    m_lTypes.append(pType);
}

void ParticleEmitter::addAnimationType(Orn::SmartPtr<Animation> pAnimation, bool bRandomFrame, int nZOffset)
{
    ORN_TRACE();
    ParticleType* pType = new ParticleType();
    pType->m_nKind = ParticleType::KIND_ANIMATION;
    pType->m_pAnimation = pAnimation;
    pType->m_bRandomFrame = bRandomFrame;
    pType->m_nZOffset = nZOffset;
    m_lTypes.append(pType);
}

void ParticleEmitter::addEmitterType(const char* pszName, int nZOffset)
{
    ORN_TRACE();
    ParticleType* pType = new ParticleType();
    pType->m_nKind = ParticleType::KIND_EMITTER;
    pType->m_sEmitterName = pszName;
    pType->m_nZOffset = nZOffset;
    m_lTypes.append(pType);
}

void ParticleEmitter::removeType(int nIndex)
{
    ORN_TRACE();
    // removeAt hands back the record it unlinked, and it is freed here.
    delete m_lTypes.removeAt(nIndex);
}

void ParticleEmitter::copyFrom(const ParticleEmitter* pSrc)
{
    ORN_TRACE();
    ORN_ASSERT(pSrc);
    // Assigning the settings part to itself is harmless, so this runs before the self check.
    static_cast<ParticleEmitterSettings&>(*this) = *pSrc;
    m_fAccumulator = pSrc->m_fAccumulator;
    m_nX = pSrc->m_nX;
    m_nY = pSrc->m_nY;
    m_nBaseZ = pSrc->m_nBaseZ;
    // Copying from itself must stop here: deleteTypes would free the very records the loop below
    // reads.
    if (pSrc == this)
        return;
    deleteTypes();
    for (Orn::ListNode<ParticleType*>* p = pSrc->m_lTypes.getHead(); p; p = p->m_pNext) {
        const ParticleType* pDef = p->m_value;
        ORN_ASSERT(pDef);
        // The record's own copy, so a field added to it is copied too; the
        // image and animation stay shared, as every kind's resources are.
        m_lTypes.append(new ParticleType(*pDef));
    }
}

// --- Placement ---

void ParticleEmitter::setPosition(int x, int y)
{
    m_nX = x;
    m_nY = y;
}

void ParticleEmitter::setPosition(const Point& p)
{
    // The cast truncates toward zero: 2.7 becomes 2 and -2.7 becomes -2.
    m_nX = static_cast<int>(p.x);
    m_nY = static_cast<int>(p.y);
}

Point ParticleEmitter::getPosition() const { return Point(static_cast<float>(m_nX), static_cast<float>(m_nY)); }

void ParticleEmitter::getPosition(int* pnX, int* pnY) const
{
    *pnX = m_nX;
    *pnY = m_nY;
}

// --- Emission and update ---

void ParticleEmitter::emit(int nCount)
{
    ORN_TRACE();
    // A count of -1 means one event per allowed particle, up to m_nMaxParticles.
    if (nCount == -1)
        nCount = m_nMaxParticles;
    for (int i = 0; i < nCount; ++i) {
        int nBefore = m_lParticles.size();
        emitOne();
        // Stops once an event adds nothing, for example with no types or with the live limit
        // reached.
        if (m_lParticles.size() == nBefore)
            break;
    }
}

void ParticleEmitter::emitOne()
{
    ORN_TRACE();
    // The live count covers every particle in the process, so this limit holds across all emitters
    // together. The log line appears once per process.
    if (Particle::getLiveCount() >= MaxLiveParticles) {
        static bool s_bReported = false;
        if (!s_bReported) {
            logPrintf("G: ** %d particles alive: emitters hold back until some die **\n",
                static_cast<int>(MaxLiveParticles));
            s_bReported = true;
        }
        return;
    }
    // The effect scale multiplies the radius or box, the scales, the speeds and the accelerations.
    // The lifetime, delay and rotations are not scaled.
    const float s = m_fEffectScale;
    float fAngle = 0.0f;
    float fX;
    float fY;
    // A point at a random angle and radius about the emitter. An angle of 0 and r of 10 give (m_nX
    // + 10, m_nY). The angle is reused for a radial speed.
    if (m_nType == TYPE_RADIAL) {
        fAngle = rnd(m_fAngleMin, m_fAngleMax);
        float r = rnd(m_fMinRadius, m_fMaxRadius) * s;
        fX = std::cos(fAngle) * r + static_cast<float>(m_nX);
        fY = std::sin(fAngle) * r + static_cast<float>(m_nY);
    } else {
        // Otherwise a box centred on the emitter, with the minimum radius as its width and the
        // maximum radius as its height. A minimum of 20 puts x within 10 times s of m_nX.
        fX = rnd(-m_fMinRadius / 2.0f, m_fMinRadius / 2.0f) * s + static_cast<float>(m_nX);
        fY = rnd(-m_fMaxRadius / 2.0f, m_fMaxRadius / 2.0f) * s + static_cast<float>(m_nY);
    }
    // A radius or scale so large that the point is not finite: far away on
    // that side (or at the origin for no direction at all), as an int.
    auto toPixel = [](float f, int nOrigin) {
        const float fFar = 1.0e7f;
        if (std::isnan(f))
            return nOrigin;
        return static_cast<int>(f < -fFar ? -fFar : (f > fFar ? fFar : f));
    };
    const int x = toPixel(fX, m_nX);
    const int y = toPixel(fY, m_nY);
    // One draw per event. Every type emitted below shares this lifetime, position, motion, delay
    // and rotation.
    const float fLifetime = rnd(m_fLifetimeMin, m_fLifetimeMax);
    float fFadeIn = 0.0f;
    float fFadeOut = 0.0f;
    if (m_bFade) {
        // The fractions become seconds of age. A lifetime of 2 with a fade-out fraction of 0.75
        // starts the fade-out at 1.5 seconds.
        fFadeIn = m_fFadeInFraction * fLifetime;
        fFadeOut = m_fFadeOutFraction * fLifetime;
    }
    float fStartScale = 1.0f;
    float fEndScale = 1.0f;
    if (m_bScaling) {
        fStartScale = rnd(m_fScaleStartMin, m_fScaleStartMax) * s;
        fEndScale = rnd(m_fScaleEndMin, m_fScaleEndMax) * s;
    }
    float fVX = 0.0f;
    float fVY = 0.0f;
    // Radial speed projects the drawn magnitudes onto the emit angle. With a box emitter fAngle
    // stays 0, so the sine term makes fVY 0 and only x moves.
    if (m_nSpeedType == SPEED_RADIAL) {
        fVX = rnd(m_fSpeedXMin, m_fSpeedXMax) * std::cos(fAngle) * s;
        fVY = rnd(m_fSpeedYMin, m_fSpeedYMax) * std::sin(fAngle) * s;
    } else if (m_nSpeedType != SPEED_NONE) {
        fVX = rnd(m_fSpeedXMin, m_fSpeedXMax) * s;
        fVY = rnd(m_fSpeedYMin, m_fSpeedYMax) * s;
    }
    float fAX = 0.0f;
    float fAY = 0.0f;
    if (m_nAccelType != ACCEL_NONE) {
        fAX = rnd(m_fAccelXMin, m_fAccelXMax) * s;
        fAY = rnd(m_fAccelYMin, m_fAccelYMax) * s;
    }
    // Drawn on every event, even when the delay or the rotation ranges are left at one value.
    const float fDelay = rnd(m_fMinDelay, m_fMaxDelay);
    const float fStartRotation = rnd(m_fStartRotationMin, m_fStartRotationMax);
    const float fEndRotation = rnd(m_fEndRotationMin, m_fEndRotationMax);

    for (Orn::ListNode<ParticleType*>* pNode = m_lTypes.getHead(); pNode; pNode = pNode->m_pNext) {
        const ParticleType* pType = pNode->m_value;
        // Each type's offset is applied to the emitter's base z.
        const int nZ = pType->m_nZOffset + m_nBaseZ;
        Orn::SmartPtr<Particle> pParticle;
        if (pType->m_nKind == ParticleType::KIND_EMITTER) {
            // Held by unique_ptr while load may throw. Once released it belongs to the particle,
            // whose destructor deletes it.
            std::unique_ptr<ParticleEmitter> pNested(new ParticleEmitter(m_pMode));
            pNested->load(pType->m_sEmitterName.getBuffer());
            pNested->setBaseZ(nZ);
            pParticle = new Particle(m_pMode, x, y, pNested.release());
        } else if (pType->m_nKind == ParticleType::KIND_ANIMATION && pType->m_bRandomFrame && pType->m_pAnimation) {
            // A random-frame animation becomes a still of one random frame with no animator. An
            // animation with no images gives a null image.
            Orn::List<Orn::SmartPtr<Image>> lImages = pType->m_pAnimation->getImages();
            Orn::SmartPtr<Image> pImage = lImages.isEmpty() ? Orn::SmartPtr<Image>() : Orn::pickRandom(lImages);
            pParticle = new Particle(m_pMode, x, y, pImage, nZ);
        } else if (pType->m_nKind == ParticleType::KIND_IMAGE) {
            pParticle = new Particle(m_pMode, x, y, pType->m_pImage, nZ);
        } else {
            // Animation kinds land here, including random-frame ones without an animation. For a
            // null animation, Particle falls back to an empty still.
            pParticle = new Particle(m_pMode, x, y, pType->m_pAnimation, nZ);
        }

        Orn::SmartPtr<Sprite> pSprite = pParticle->getSprite();
        // Nested emitters keep their own definition's blending mode.
        if (pType->m_nKind != ParticleType::KIND_EMITTER)
            pParticle->setBlendingMode(m_nBlendingMode);
        // The particle then moves with this emitter. releaseParticles makes it absolute again.
        if (m_bRelativePosition)
            pParticle->setRelativeTo(this);
        pParticle->setLifetime(fLifetime);
        pParticle->setMaxAlpha(m_fMaxAlpha);
        if (m_bFade)
            pParticle->setFade(fFadeIn, fFadeOut);
        if (m_bScaling)
            pParticle->setScaleRange(fStartScale, fEndScale);
        if (m_nSpeedType != SPEED_NONE)
            pParticle->setVelocity(fVX, fVY);
        if (m_nAccelType != ACCEL_NONE)
            pParticle->setAcceleration(fAX, fAY);
        // A palette tints the particle across its lifetime. A random tint picks one pixel of the
        // image once, and only for particles that have a sprite.
        if (m_pColorImage) {
            if (m_nColorMode == COLOR_PALETTE) {
                pParticle->setPalette(m_pColorImage);
            } else if (pSprite) {
                int ty = getRandom().range(0, m_pColorImage->getHeight() - 1);
                int tx = getRandom().range(0, m_pColorImage->getWidth() - 1);
                pSprite->setColor(m_pColorImage->getColorAt(tx, ty));
            }
        }
        pParticle->setRotationRange(fStartRotation, fEndRotation);
        // Set after everything else, because a positive delay hides the sprite.
        pParticle->setDelay(fDelay);
        // A zero step places the sprite and applies the curves at age 0. A particle still waiting
        // returns early and stays hidden at its start point.
        pParticle->update(0.0f);
        m_lParticles.append(pParticle);
        // A particle waiting out its delay stays hidden until it starts.
        if (pSprite && !pParticle->isWaiting())
            pSprite->setVisible(m_bVisible);
    }
}

void ParticleEmitter::update(float dt)
{
    ORN_TRACE();
    // A step that is not a positive finite time emits nothing; it would
    // leave the accumulator not a number (never emitting again) or infinite.
    if (dt > 0.0f && std::isfinite(dt))
        m_fAccumulator += m_fEmissionRate * dt;
    // The minimum is refilled first, independently of the rate.
    while (m_lParticles.size() < m_nMinParticles) {
        // A definition without kinds adds nothing: filling would never end.
        int nBefore = m_lParticles.size();
        emitOne();
        if (m_lParticles.size() == nBefore)
            break;
    }
    // One event per whole unit accumulated. At a rate of 30 per second, a step of 0.05 gives 1.5:
    // one event, with 0.5 left over. While the maximum is reached the accumulator keeps growing.
    while (m_fAccumulator >= 1.0f && m_lParticles.size() < m_nMaxParticles) {
        // Ends on an event that adds nothing (a definition without kinds),
        // not on the accumulator: past 2^24 subtracting one no longer
        // changes the float, and then only the maximum ends the loop.
        int nBefore = m_lParticles.size();
        m_fAccumulator -= 1.0f;
        emitOne();
        if (m_lParticles.size() == nBefore)
            break;
    }
    // The next node is saved first because removeNode unlinks the current one. Particles emitted
    // above are updated with this dt as well.
    Orn::ListNode<Orn::SmartPtr<Particle>>* p = m_lParticles.getHead();
    while (p) {
        Orn::ListNode<Orn::SmartPtr<Particle>>* pNext = p->m_pNext;
        p->m_value->update(dt);
        if (p->m_value->isDead())
            m_lParticles.removeNode(p);
        p = pNext;
    }
}

Orn::List<Orn::SmartPtr<Particle>> ParticleEmitter::releaseParticles()
{
    ORN_TRACE();
    // The particles are copied out and the emitter's list is cleared. Clearing the relative link
    // turns each position back into screen coordinates using this emitter's current position, so
    // nothing jumps.
    Orn::List<Orn::SmartPtr<Particle>> lReleased(m_lParticles);
    for (Orn::ListNode<Orn::SmartPtr<Particle>>* p = lReleased.getHead(); p; p = p->m_pNext)
        p->m_value->setRelativeTo(nullptr);
    m_lParticles.clear();
    return lReleased;
}

// Updates a screen's own particle list and drops the dead ones.
void ParticleEmitter::updateParticles(Orn::List<Orn::SmartPtr<Particle>>& lParticles, float dt)
{
    ORN_TRACE();
    Orn::ListNode<Orn::SmartPtr<Particle>>* p = lParticles.getHead();
    while (p) {
        // The local SmartPtr keeps the particle alive while its node is removed from the list.
        Orn::SmartPtr<Particle> pParticle = p->m_value;
        pParticle->update(dt);
        if (pParticle->isDead()) {
            // A dying nested emitter hands its particles to the end of this list, so this loop
            // reaches them in the same call.
            if (pParticle->getNestedEmitter())
                lParticles.appendAll(pParticle->getNestedEmitter()->releaseParticles());
            Orn::ListNode<Orn::SmartPtr<Particle>>* pNext = p->m_pNext;
            lParticles.removeNode(p);
            p = pNext;
        } else {
            p = p->m_pNext;
        }
    }
}

Orn::Random& ParticleEmitter::getRandom()
{
    // One generator shared by every emitter, since rnd and emitOne both draw from it.
    static Orn::Random s_random;
    return s_random;
}
