// The delay wrapper: counts its own delay down, then hands the frames to its
// child until the child ends.
#include "tessel/graphics/controllers/SCDelayController.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

SCDelayController::SCDelayController(float fDelay, SpriteController* pChild) : m_fDelay(fDelay), m_pChild(pChild)
{
    ORN_TRACE();
    ORN_ASSERT(pChild);
}

SCDelayController::~SCDelayController() { delete m_pChild; }

bool SCDelayController::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The child ended in an earlier frame; a loop runs its children again,
    // and this wrapper has nothing left to run, so it is simply over.
    if (!m_pChild)
        return true;
    if (m_fDelay > 0.0f) {
        m_fDelay -= dt;
        if (m_fDelay > 0.0f)
            return false;
        m_pChild->onStart(pSprite);
        if (!m_pChild->update(-m_fDelay, pSprite))
            return false;
        delete m_pChild;
        m_pChild = nullptr;
        return true;
    }
    // Also the path of a delay given as 0 or less: the child's start step
    // never runs. Wrappers built with a zero delay are used to run an effect
    // from the state the sprite already has, so this stays.
    bool bDone = m_pChild->update(dt, pSprite);
    if (bDone) {
        delete m_pChild;
        m_pChild = nullptr;
    }
    return bDone;
}

bool SCDelayController::finish(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (!m_pChild)
        return true;
    if (m_fDelay > 0.0f)
        m_pChild->onStart(pSprite);
    return m_pChild->finish(pSprite);
}
