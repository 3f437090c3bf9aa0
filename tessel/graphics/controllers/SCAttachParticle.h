// Launches one prepared particle into a screen at the moment the controller
// first acts (typically a step of a queue, after a delay).
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/SpriteController.h"

class GameMode;
class Particle;

// The sprite it runs on is not touched: it only decides the moment.
class SCAttachParticle : public SpriteController {
public:
    // pMode receives the particle; not owned.
    SCAttachParticle(Orn::SmartPtr<Particle> pParticle, GameMode* pMode);
    ~SCAttachParticle() override;

    // Shows the particle's sprite, gives the particle to the screen; over.
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Orn::SmartPtr<Particle> m_pParticle;
    GameMode* m_pMode;
};
