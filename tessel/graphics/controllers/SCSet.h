// A composite effect that runs all its child effects side by side.
#pragma once

#include "orn2/List.h"
#include "tessel/graphics/SpriteController.h"

// Owns its children; all start with the set, each is destroyed as it
// finishes, and the set ends in the frame its last child ends.
class SCSet : public SpriteController {
public:
    SCSet();
    // Takes over the controllers, in list order.
    explicit SCSet(const Orn::List<SpriteController*>& lControllers);
    ~SCSet() override;

    void add(SpriteController* pController);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

    // Children still running.
    virtual int getCount();
    // A bad index raises the list's range error.
    virtual SpriteController* get(int nIndex);

private:
    Orn::List<SpriteController*> m_lControllers;
};
