// The removal effects.
#include "tessel/graphics/controllers/SCRemove.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"

SCRemove::SCRemove() {}

void SCRemove::removeFromHolder(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The caller's counted reference keeps the sprite alive through this,
    // even when the screen held the last other one.
    GameMode* pHolder = pSprite->getHolder();
    if (pHolder)
        pHolder->removeSprite(pSprite);
}

bool SCRemove::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    removeFromHolder(pSprite);
    return true;
}

SCRemoveWhenDone::SCRemoveWhenDone() {}

bool SCRemoveWhenDone::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (pSprite->getControllerCount() != 1)
        return false;
    removeFromHolder(pSprite);
    return true;
}
