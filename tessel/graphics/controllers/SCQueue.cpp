// The sequential composite: one child at a time, the queue ends the frame
// after its last child.
#include "tessel/graphics/controllers/SCQueue.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCQueue::SCQueue() {}

SCQueue::SCQueue(const Orn::List<SpriteController*>& lControllers) : SCComposite(lControllers) {}

void SCQueue::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (!m_lControllers.isEmpty())
        m_lControllers.getFirst()->onStart(pSprite);
}

bool SCQueue::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_lControllers.isEmpty())
        return true;
    SpriteController* pFirst = m_lControllers.getFirst();
    if (pFirst->update(dt, pSprite)) {
        m_lControllers.removeFirst();
        delete pFirst;
        // The next child is neither started nor updated here: it runs from
        // the next frame, without a start step. Existing sequences are timed
        // on this one-frame gap and on later children keeping the sprite's
        // state as the previous child left it, so both stay.
    }
    return false;
}
