// A composite effect that cycles through its child effects for ever.
#pragma once

#include "orn2/List.h"
#include "tessel/graphics/SpriteController.h"

// Owns its children and keeps them all until it is destroyed; a child is
// brought back to its beginning by rewinding its clock and starting it
// again. Suits timed and one-shot effects, not composites that use up their
// children. Never ends by itself.
class SCLoop : public SpriteController {
public:
    SCLoop();
    // Takes over the controllers, in list order.
    explicit SCLoop(const Orn::List<SpriteController*>& lControllers);
    ~SCLoop() override;

    void add(SpriteController* pController);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    // An empty loop raises the list's range error.
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Orn::List<SpriteController*> m_lControllers;
    int m_nCurrent;
};
