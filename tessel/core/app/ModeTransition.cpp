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
    : m_pTarget(nullptr),
      m_bActivateAfterFade(true),
      m_bCloseTarget(false),
      m_bFadeOut(false),
      m_bSwitched(false)
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
}

ModeTransition::~ModeTransition()
{
    ORN_TRACE();
    // A screen that was to be pushed at the switch and never was (the
    // transition ended first, or the application did) goes with it.
    if (ownsTarget())
        delete m_pTarget;
    m_pTarget = nullptr;
    m_lJoined.deleteAll();
}

bool ModeTransition::ownsTarget() const
{
    return m_pTarget && !m_bCloseTarget && !m_bSwitched && m_pTarget->getState() == MS_NEW;
}

void ModeTransition::launch(ModeTransition* pTransition, GameMode* pTarget, bool bCloseTarget)
{
    ORN_TRACE();
    ORN_ASSERT(pTransition);
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    pTransition->start(true, pTarget, bCloseTarget);
    ModeTransition* pRunning = dynamic_cast<ModeTransition*>(pApp->getTopMode());
    if (pRunning && pRunning->isFadeOut() && !pRunning->m_bSwitched) {
        // A change asked for while the screen is going black (two in one
        // frame, say) is made at that black too; pushed on top, the later
        // fade would leave the earlier one stuck under the new screen.
        pRunning->m_lJoined.append(pTransition);
        return;
    }
    if (pRunning && !pRunning->isFadeOut()) {
        // The screen is clearing after an earlier change: that fade gives
        // way at once and the new one starts from the screen as it is.
        pRunning->finish();
    }
    pApp->pushMode(pTransition);
}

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

void ModeTransition::switchTargets()
{
    ORN_TRACE();
    m_bSwitched = true;
    for (ModeTransition* pJoined : m_lJoined)
        pJoined->m_bSwitched = true;
    // Closes first: a screen to close lies under the transition, and one
    // pushed first would cover it. Each kind in the order asked for.
    if (m_bCloseTarget)
        m_pTarget->endMode();
    for (ModeTransition* pJoined : m_lJoined) {
        if (pJoined->m_bCloseTarget)
            pJoined->m_pTarget->endMode();
    }
    if (!m_bCloseTarget)
        GameApp::get()->pushMode(m_pTarget);
    for (ModeTransition* pJoined : m_lJoined) {
        if (!pJoined->m_bCloseTarget)
            GameApp::get()->pushMode(pJoined->m_pTarget);
    }
    m_lJoined.deleteAll();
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
        switchTargets();
    } else {
        {
            SuppressActivation quiet(pApp);
            endMode();
        }
        switchTargets();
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
