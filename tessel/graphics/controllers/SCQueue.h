// A composite effect that runs its child effects one after another, in the
// order they were added.
#pragma once

#include "orn2/List.h"
#include "tessel/graphics/SpriteController.h"

// Owns its children and destroys each as it finishes (the rest with itself).
// Only the child that is first when the queue starts gets its start step.
class SCQueue : public SpriteController {
public:
    SCQueue();
    // Takes over the controllers, in list order.
    explicit SCQueue(const Orn::List<SpriteController*>& lControllers);
    ~SCQueue() override;

    // Appends at the end, also while the queue runs.
    void add(SpriteController* pController);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;
    // Every child is finished in order; the queue is then over.
    bool finish(Orn::SmartPtr<Sprite> pSprite) override;

    // Children still queued.
    virtual int getCount();
    // A bad index raises the list's range error.
    virtual SpriteController* get(int nIndex);

private:
    Orn::List<SpriteController*> m_lControllers;
};
