// A composite effect that runs its child effects one after another, in the
// order they were added.
#pragma once

#include "tessel/graphics/controllers/SCComposite.h"

// Only the child that is first when the queue starts gets its start step;
// the queue ends the frame after its last child.
class SCQueue : public SCComposite {
public:
    SCQueue();
    // Takes over the controllers, in list order.
    explicit SCQueue(const Orn::List<SpriteController*>& lControllers);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
};
