// A composite effect that runs all its child effects side by side.
#pragma once

#include "tessel/graphics/controllers/SCComposite.h"

// All children start with the set, and the set ends in the frame its last
// child ends.
class SCSet : public SCComposite {
public:
    SCSet();
    // Takes over the controllers, in list order.
    explicit SCSet(const Orn::List<SpriteController*>& lControllers);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
};
