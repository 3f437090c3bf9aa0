// Effects that send a numbered callback: at once (as a step of a queue or
// after a delay), or once every other effect on the sprite is over.
#pragma once

#include "tessel/graphics/SpriteController.h"

class ICallbackTarget;

// Fires in the first frame it is updated, then is over. The target is not
// owned and must outlive the controller; the data goes through unchanged.
class SCCallback : public SpriteController {
public:
    SCCallback(ICallbackTarget* pTarget, int nId, void* pData);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

protected:
    // The callback's own result is not used.
    void fire();

    ICallbackTarget* m_pTarget;
    int m_nId;
    void* m_pData;
};

// Fires (and is over) in the first frame in which the sprite holds only one
// controller: this one, or the composite that contains it.
class SCCallbackWhenDone : public SCCallback {
public:
    SCCallbackWhenDone(ICallbackTarget* pTarget, int nId, void* pData);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;
};
