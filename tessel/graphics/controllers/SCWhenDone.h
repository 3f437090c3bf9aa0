// Hands a prepared effect to the sprite once every other effect on it is
// over: "when everything has stopped, start this".
#pragma once

#include "tessel/graphics/SpriteController.h"

// Owns the successor until it hands it over. Works only directly on a
// sprite: inside a composite the sprite's only controller is the composite,
// so the hand-over never happens.
class SCWhenDone : public SpriteController {
public:
    explicit SCWhenDone(SpriteController* pSuccessor);
    ~SCWhenDone() override;

    // Over (after the hand-over) when this is the sprite's only controller.
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;
    // Hands the successor over at once.
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

private:
    SpriteController* m_pSuccessor;
};
