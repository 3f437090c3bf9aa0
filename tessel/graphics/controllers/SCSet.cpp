// The parallel composite: every child each frame, finished ones dropped.
#include "tessel/graphics/controllers/SCSet.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCSet::SCSet() {}

SCSet::SCSet(const Orn::List<SpriteController*>& lControllers) : SCComposite(lControllers) {}

void SCSet::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Every child gets its start step at once, in list order.
    for (int i = 0; i < m_lControllers.size(); ++i)
        m_lControllers.get(i)->onStart(pSprite);
}

bool SCSet::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    int i = 0;
    // The index advances only past a kept child; removing at i shifts the next child into slot i,
    // so it is not skipped.
    while (i < m_lControllers.size()) {
        SpriteController* pController = m_lControllers.get(i);
        if (pController->update(dt, pSprite)) {
            m_lControllers.removeAt(i);
            // The set owns its children and deletes each as soon as it reports done.
            delete pController;
        } else {
            ++i;
        }
    }
    // A set with no children reports done at its first update.
    return m_lControllers.isEmpty();
}
