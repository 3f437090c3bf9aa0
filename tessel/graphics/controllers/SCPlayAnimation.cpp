// The animation player with frame sounds.
#include "tessel/graphics/controllers/SCPlayAnimation.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/AnimSprite.h"

namespace {

// Plays the sample named by the frame's "sound" property, if it has one. A
// sample the resources lack was already reported by the cache.
void playFrameSound(const Animation& anim, const char* pszSequence, int nFrame)
{
    ORN_TRACE();
    if (!anim.hasFrameProp(pszSequence, nFrame, "sound"))
        return;
    GameApp* pApp = GameApp::get();
    if (!pApp)
        return;
    Orn::SmartPtr<Sample> pSample = pApp->getSample(anim.getFrameProp(pszSequence, nFrame, "sound").getBuffer());
    if (pSample)
        pApp->playSample(pSample, false, -1);
}

} // namespace

SCPlayAnimation::SCPlayAnimation(bool bRemoveWhenDone, bool bRestartOnStart)
    : m_bRemoveWhenDone(bRemoveWhenDone),
      m_bRestartOnStart(bRestartOnStart),
      m_fSpeed(1.0f)
{
}

void SCPlayAnimation::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (!m_bRestartOnStart)
        return;
    AnimSprite* pAS = dynamic_cast<AnimSprite*>(pSprite.get());
    ORN_ASSERT(pAS);
    pAS->setFrame(0, -1.0f);
    pAS->start();
}

bool SCPlayAnimation::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    AnimSprite* pAS = dynamic_cast<AnimSprite*>(pSprite.get());
    ORN_ASSERT(pAS);
    int nBefore = pAS->getFrame();
    pAS->advance(m_fSpeed * dt);
    int nAfter = pAS->getFrame();

    Orn::SmartPtr<Animation> pAnim = pAS->getAnimation();
    if (pAnim && nAfter != nBefore) {
        Orn::String sSequence = pAS->getSequenceName();
        const char* pszSequence = sSequence.getBuffer();
        if (nAfter < nBefore) {
            // Wrapped over the end of the sequence.
            int nCount = pAnim->getFrameCount(pszSequence);
            for (int i = nBefore + 1; i < nCount; ++i)
                playFrameSound(*pAnim, pszSequence, i);
            for (int i = 0; i <= nAfter; ++i)
                playFrameSound(*pAnim, pszSequence, i);
        } else {
            for (int i = nBefore + 1; i <= nAfter; ++i)
                playFrameSound(*pAnim, pszSequence, i);
        }
    }

    if (pAS->isPlaying())
        return false;
    // A sprite that is on no screen any more has nothing to leave.
    if (m_bRemoveWhenDone && pSprite->getHolder())
        pSprite->getHolder()->removeSprite(pSprite);
    return true;
}

void SCPlayAnimation::setSpeed(float fSpeed) { m_fSpeed = fSpeed; }

float SCPlayAnimation::getSpeed() { return m_fSpeed; }
