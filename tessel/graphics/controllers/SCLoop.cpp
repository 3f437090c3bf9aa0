// The cycling composite: the current child runs until it ends, then the
// next one is rewound and started.
#include "tessel/graphics/controllers/SCLoop.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

SCLoop::SCLoop() : m_nCurrent(0) {}

// The list of pointers is copied and the loop then owns the children, deleting all of them in its
// destructor.
SCLoop::SCLoop(const Orn::List<SpriteController*>& lControllers) : m_lControllers(lControllers), m_nCurrent(0) {}

SCLoop::~SCLoop()
{
    ORN_TRACE();
    for (SpriteController* pController : m_lControllers)
        delete pController;
    m_lControllers.clear();
}

void SCLoop::add(SpriteController* pController)
{
    ORN_TRACE();
    ORN_ASSERT(pController);
    m_lControllers.append(pController);
}

void SCLoop::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Only the first child is started here; each later child is started when its turn comes, and
    // an empty loop skips the call.
    if (!m_lControllers.isEmpty())
        m_lControllers.getFirst()->onStart(pSprite);
}

bool SCLoop::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The index wraps around: with 3 children, once the child at index 2 ends, index 0 runs next.
    if (m_lControllers.get(m_nCurrent)->update(dt, pSprite)) {
        m_nCurrent = m_nCurrent < m_lControllers.size() - 1 ? m_nCurrent + 1 : 0;
        SpriteController* pNext = m_lControllers.get(m_nCurrent);
        // The clock is rewound before the start step, so a timed child runs its whole course again
        // rather than ending at once.
        pNext->getTimer()->setElapsed(0.0f);
        pNext->onStart(pSprite);
    }
    // The loop always reports that it is still running, so it ends only through finish or by being
    // destroyed.
    return false;
}

bool SCLoop::finish(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Every child is finished, not just the current one, in list order.
    for (int i = 0; i < m_lControllers.size(); ++i)
        m_lControllers.get(i)->finish(pSprite);
    return true;
}
