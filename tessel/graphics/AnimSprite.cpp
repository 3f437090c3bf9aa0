// The animated sprite: playing sequences, stepping frames, frame queries,
// and the particle system's way of playing animation particles.
#include "tessel/graphics/AnimSprite.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/particles/ParticleAnimator.h"

#include <cmath>

AnimSprite::AnimSprite(Orn::SmartPtr<Animation> pAnimation, int x, int y, int nZOrder) : Sprite(x, y, nZOrder)
{
    ORN_TRACE();
    init(pAnimation);
}

AnimSprite::AnimSprite(Orn::SmartPtr<Animation> pAnimation, const Point& p, int nZOrder) : Sprite(p, nZOrder)
{
    ORN_TRACE();
    init(pAnimation);
}

AnimSprite::AnimSprite(const char* pszAnimationName, const Point& p, int nZOrder) : Sprite(p, nZOrder)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (!pApp)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Cannot load animation '%s': the application does not exist yet", pszAnimationName)
                .getBuffer());
    init(pApp->getAnimation(pszAnimationName));
}

AnimSprite::~AnimSprite() {}

void AnimSprite::init(Orn::SmartPtr<Animation> pAnimation)
{
    ORN_TRACE();
    m_fFrameTime = 0.0f;
    m_fTimeLeft = 0.0f;
    m_nFrame = 0;
    m_bPlaying = false;
    m_bLoop = false;
    m_bSkippedFrames = false;
    m_nPreviousFrame = 0;
    m_bFrameChanged = false;
    m_bFinished = false;
    setAnimation(pAnimation);
}

void AnimSprite::setAnimation(Orn::SmartPtr<Animation> pAnimation)
{
    ORN_TRACE();
    stop();
    m_nFrame = 0;
    m_bLoop = false;
    m_bSkippedFrames = false;
    m_nPreviousFrame = 0;
    m_bFrameChanged = false;
    m_bFinished = false;
    if (!pAnimation)
        return;
    m_pAnimation = pAnimation;
    if (m_pAnimation->isEmpty()) {
        // Nothing to show: as for a sequence the animation lacks.
        setImage(Orn::SmartPtr<Image>());
        return;
    }
    if (m_pAnimation->hasSequence("default"))
        play("default", 0.0f, -1);
    play(m_pAnimation->getDefaultSequence().getBuffer(), 0.0f, -1);
}

void AnimSprite::play(const char* pszSequence, float fFps, int nLoop)
{
    ORN_TRACE();
    ORN_ASSERT(m_pAnimation);
    int nCount = m_pAnimation->getFrameCount(pszSequence);
    if (nCount == 0) {
        m_bPlaying = false;
        setImage(Orn::SmartPtr<Image>());
        return;
    }
    // The name may be our own sequence name; copy before replacing it.
    Orn::String sName(pszSequence);
    m_sSequence = sName;
    m_nFrame = 0;
    float f = fFps;
    if (f == 0.0f)
        f = m_pAnimation->getSequenceFps(m_sSequence.getBuffer());
    m_fFrameTime = f > 0.0f ? 1.0f / f : -f / static_cast<float>(nCount);
    // A rate that gives no usable frame time (not a number, or so small or
    // large that the time is infinite) shows the first frame, not playing.
    if (!std::isfinite(m_fFrameTime))
        m_fFrameTime = 0.0f;
    if (nLoop == -1)
        nLoop = m_pAnimation->getSequenceLoop(m_sSequence.getBuffer()) ? 1 : 0;
    m_bLoop = nLoop != 0;
    applyFrame();
    start();
}

void AnimSprite::start()
{
    ORN_TRACE();
    m_bPlaying = m_fFrameTime != 0.0f;
    if (m_bPlaying)
        applyFrame();
}

void AnimSprite::setFrame(int nIndex, float fTimeLeft)
{
    ORN_TRACE();
    m_nFrame = nIndex;
    applyFrame();
    if (fTimeLeft > 0.0f)
        m_fTimeLeft = fTimeLeft;
}

void AnimSprite::applyFrame()
{
    ORN_TRACE();
    if (!hasCurrentFrame())
        return;
    Orn::SmartPtr<Image> pImage = m_pAnimation->getFrameImage(m_sSequence.getBuffer(), m_nFrame);
    if (pImage != getImage())
        setImage(pImage);
    m_fTimeLeft = getFrameDuration();
}

bool AnimSprite::advance(float dt)
{
    ORN_TRACE();
    m_bFrameChanged = false;
    m_bFinished = false;
    if (!m_bPlaying || !isVisible())
        return false;
    m_bSkippedFrames = false;
    m_nPreviousFrame = m_nFrame;
    // A step that is not a positive finite time moves nothing: stepping
    // frames by it would never end.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        dt = 0.0f;

    // A sequence that has just started reports its first frame as new.
    bool bResult = m_nFrame == 0 && m_fTimeLeft == getFrameDuration();
    m_fTimeLeft -= dt;
    if (m_fTimeLeft > 0.0f)
        return bResult;

    const int nCount = getFrameCount();
    int nSteps = 0;
    float fLoopTime = 0.0f;
    for (;;) {
        ++m_nFrame;
        if (++nSteps > 1)
            m_bSkippedFrames = true;
        if (m_nFrame >= nCount) {
            if (!m_bLoop)
                break;
            m_nFrame = 0;
        }
        float fDuration = getFrameDuration();
        m_fTimeLeft += fDuration;
        fLoopTime += fDuration;
        if (m_fTimeLeft > 0.0f) {
            m_bFrameChanged = true;
            // The new frame gets its full duration: the surplus of the step
            // is not carried into it.
            applyFrame();
            return true;
        }
        if (nSteps == nCount) {
            // A whole loop has passed and we are back on the frame we left.
            if (fLoopTime <= 0.0f) {
                // Its frames take no time: stepping on would never end.
                m_bFrameChanged = true;
                applyFrame();
                return true;
            }
            // Whole loops more change nothing: drop them instead of
            // stepping through them; what is left ends within one loop.
            m_fTimeLeft = std::fmod(m_fTimeLeft, fLoopTime);
        }
    }

    // The end of a sequence that does not loop: its last frame stays.
    m_nFrame = nCount - 1;
    applyFrame();
    m_bFinished = true;
    stop();
    return true;
}

int AnimSprite::getFrameCount(const char* pszSequence) const
{
    ORN_TRACE();
    if (!m_pAnimation)
        return 0;
    return m_pAnimation->getFrameCount(pszSequence ? pszSequence : m_sSequence.getBuffer());
}

bool AnimSprite::hasCurrentFrame() const
{
    return m_pAnimation && m_pAnimation->hasFrame(m_sSequence.getBuffer(), m_nFrame);
}

float AnimSprite::getFrameDuration() const
{
    ORN_TRACE();
    if (!hasCurrentFrame())
        return 0.0f;
    return m_fFrameTime * static_cast<float>(m_pAnimation->getFrameRepeat(m_sSequence.getBuffer(), m_nFrame));
}

Orn::SmartPtr<Image> AnimSprite::getFrameImage() const
{
    ORN_TRACE();
    if (!hasCurrentFrame())
        return Orn::SmartPtr<Image>();
    return m_pAnimation->getFrameImage(m_sSequence.getBuffer(), m_nFrame);
}

bool AnimSprite::hasFrameProperty(const char* pszKey) const
{
    ORN_TRACE();
    return hasCurrentFrame() && m_pAnimation->hasFrameProp(m_sSequence.getBuffer(), m_nFrame, pszKey);
}

Orn::String AnimSprite::getFrameProperty(const char* pszKey) const
{
    ORN_TRACE();
    if (!hasCurrentFrame())
        return Orn::String();
    return m_pAnimation->getFrameProp(m_sSequence.getBuffer(), m_nFrame, pszKey);
}

Orn::String AnimSprite::findFrameProperty(const char* pszKey) const
{
    ORN_TRACE();
    if (!hasCurrentFrame())
        return Orn::String();
    for (int i = m_nFrame; i >= 0; --i) {
        if (m_pAnimation->hasFrameProp(m_sSequence.getBuffer(), i, pszKey))
            return m_pAnimation->getFrameProp(m_sSequence.getBuffer(), i, pszKey);
    }
    return Orn::String();
}

namespace {

// Animation particles play the animation's "default" sequence at its own
// rate and loop flag on an animated sprite.
class AnimSpriteParticleAnimator : public ParticleAnimator {
public:
    Orn::SmartPtr<Sprite> createSprite(Orn::SmartPtr<Animation> pAnimation, int x, int y, int nZ) override
    {
        ORN_TRACE();
        AnimSprite* pSprite = new AnimSprite(pAnimation, x, y, nZ);
        Orn::SmartPtr<Sprite> pHeld(pSprite);
        pSprite->play("default", 0.0f, -1);
        return pHeld;
    }
    void advance(Sprite* pSprite, float dt) override
    {
        ORN_TRACE();
        static_cast<AnimSprite*>(pSprite)->advance(dt);
    }
    bool isPlaying(Sprite* pSprite) override { return static_cast<AnimSprite*>(pSprite)->isPlaying(); }
};

} // namespace

ParticleAnimator* AnimSprite::getParticleAnimator()
{
    static AnimSpriteParticleAnimator s_animator;
    return &s_animator;
}
