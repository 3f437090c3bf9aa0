// The composite effects' children: owning, adding and finishing them.
#include "tessel/graphics/controllers/SCComposite.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

SCComposite::SCComposite() {}

// The list of pointers is copied, and from then on the composite deletes them, so the caller must
// not delete them or give them to another owner.
SCComposite::SCComposite(const Orn::List<SpriteController*>& lControllers) : m_lControllers(lControllers) {}

SCComposite::~SCComposite()
{
    ORN_TRACE();
    // Whatever children are still listed are deleted here.
    for (SpriteController* pController : m_lControllers)
        delete pController;
    m_lControllers.clear();
}

void SCComposite::add(SpriteController* pController)
{
    ORN_TRACE();
    ORN_ASSERT(pController);
    m_lControllers.append(pController);
}

bool SCComposite::finish(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Children are finished in list order but stay in the list; the destructor deletes them.
    for (int i = 0; i < m_lControllers.size(); ++i)
        m_lControllers.get(i)->finish(pSprite);
    return true;
}

int SCComposite::getCount() { return m_lControllers.size(); }

SpriteController* SCComposite::get(int nIndex) { return m_lControllers.get(nIndex); }
