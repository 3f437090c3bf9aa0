// The sequencing of a mode transition: stepping its effect, the silent
// switch of screens at black, and the follow-up that fades back in.
#include "tessel/core/app/ModeTransition.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

namespace {

// The longest step an effect takes, so that a slow frame does not skip
// most of it.
const float MaxTransitionStep = 1.0f / 30.0f;

// Pushes and removals of the stack activate and deactivate no one while it
// lives; switched off again at its end, also when an exception passes.
class SuppressActivation {
public:
    explicit SuppressActivation(GameApp* pApp) : m_pApp(pApp) { m_pApp->setActivationSuppressed(true); }
    ~SuppressActivation() { m_pApp->setActivationSuppressed(false); }
    SuppressActivation(const SuppressActivation&) = delete;
    SuppressActivation& operator=(const SuppressActivation&) = delete;

private:
    GameApp* m_pApp;
};

} // namespace

ModeTransition::ModeTransition()
    : m_pTarget(nullptr), m_bActivateAfterFade(true), m_bCloseTarget(false), m_bFadeOut(false)
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
}

ModeTransition::~ModeTransition() {}

void ModeTransition::start(bool bFadeOut, GameMode* pTarget, bool bCloseTarget)
{
    ORN_TRACE();
    m_bFadeOut = bFadeOut;
    m_pTarget = pTarget;
    m_bCloseTarget = bCloseTarget;
}

void ModeTransition::onUpdate(float dt)
{
    ORN_TRACE();
    if (!step(dt < MaxTransitionStep ? dt : MaxTransitionStep))
        finish();
}

void ModeTransition::switchTarget()
{
    ORN_TRACE();
    if (m_bCloseTarget)
        m_pTarget->endMode();
    else
        GameApp::get()->pushMode(m_pTarget);
}

void ModeTransition::finish()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    if (!m_pTarget) {
        // The second half: the screen below becomes the top again.
        if (m_bActivateAfterFade) {
            endMode();
        } else {
            SuppressActivation quiet(pApp);
            endMode();
        }
        return;
    }

    if (m_bActivateAfterFade) {
        SuppressActivation quiet(pApp);
        endMode();
        switchTarget();
    } else {
        {
            SuppressActivation quiet(pApp);
            endMode();
        }
        switchTarget();
    }
    ModeTransition* pNext = createFollowUp();
    pNext->start(false, nullptr, false);
    pNext->setActivateAfterFade(m_bActivateAfterFade);
    if (m_bActivateAfterFade) {
        pApp->pushMode(pNext);
    } else {
        SuppressActivation quiet(pApp);
        pApp->pushMode(pNext);
    }
}
