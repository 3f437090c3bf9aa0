// Effects that take the sprite off its screen: at once (as the last step of
// a queue), or once every other effect on the sprite is over.
#pragma once

#include "tessel/graphics/SpriteController.h"

// Removes the sprite from its holder and is over. A sprite already on no
// screen has nothing to leave; the step then just ends.
class SCRemove : public SpriteController {
public:
    SCRemove();

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

protected:
    static void removeFromHolder(Orn::SmartPtr<Sprite> pSprite);
};

// Removes the sprite in the first frame in which it holds only one
// controller: this one, or the composite that contains it.
class SCRemoveWhenDone : public SCRemove {
public:
    SCRemoveWhenDone();

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;
};
