// The base of the composite effects (SCQueue, SCSet): the child effects they
// own and the way they finish.
#pragma once

#include "orn2/List.h"
#include "tessel/graphics/SpriteController.h"

// Owns its children: each is destroyed as it finishes, the rest with the
// composite. The derived class decides which children start and run.
class SCComposite : public SpriteController {
public:
    SCComposite();
    // Takes over the controllers, in list order.
    explicit SCComposite(const Orn::List<SpriteController*>& lControllers);
    ~SCComposite() override;

    // Appends at the end, also while the composite runs.
    void add(SpriteController* pController);
    // Every child is finished in order; the composite is then over.
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

    // Children not finished yet.
    virtual int getCount();
    // A bad index raises the list's range error.
    virtual SpriteController* get(int nIndex);

protected:
    Orn::List<SpriteController*> m_lControllers;
};
