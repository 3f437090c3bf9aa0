// The base of the per-frame sprite effects: a clock of its own and the four
// operations a sprite drives (start, one frame, finish at once, apply state).
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/events/Timer.h"

class Sprite;

// Not reference counted: exactly one owner (the sprite whose list holds it,
// or the composite controller that holds it) destroys it through the
// virtual destructor. The sprite is passed as a counted reference so an
// effect may take it out of its screen without it disappearing mid-call.
class SpriteController {
public:
    // The clock: duration 0, flags 0, nothing elapsed, no callback target.
    SpriteController();
    virtual ~SpriteController();
    SpriteController(const SpriteController&) = delete;
    SpriteController& operator=(const SpriteController&) = delete;

    // Called once, when the sprite takes the controller.
    virtual void onStart(Orn::SmartPtr<Sprite> pSprite);
    // Sets the sprite's state for the clock's position; true when the
    // effect is over. The base changes nothing and is never over.
    virtual bool apply(Orn::SmartPtr<Sprite> pSprite);
    // One frame: advance the clock by dt seconds, then apply.
    virtual bool update(float dt, Orn::SmartPtr<Sprite> pSprite);
    // Jumps to the end: one update by the clock's remaining time.
    virtual bool finish(Orn::SmartPtr<Sprite> pSprite);

    Orn::SmartPtr<Timer> getTimer() const { return m_pTimer; }

protected:
    Orn::SmartPtr<Timer> m_pTimer;
};
