// Carries a particle emitter along with a sprite and, when its time is up,
// hands the emitter's live particles over to the screen.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/SpriteController.h"

class GameMode;
class ParticleEmitter;

// Timed (duration > 0): emits until the clock runs out, then the particles
// already out live on in the screen's particle list and fade on their own.
// Untimed: emits for as long as the controller lives, and its particles
// vanish with it when it is removed.
class SCAttachEmitter : public SpriteController {
public:
    enum {
        AnchorPosition = 0, // the sprite's position (its insertion point)
        AnchorCenter = 100  // the centre of the sprite's visible pixels
    };

    // Loads the named emitter definition (a file that cannot be read throws
    // as the emitter's loader does). Particles go to pMode at z-order z + 1.
    SCAttachEmitter(const char* pszEmitterFile, float fDuration, GameMode* pMode, int z, int nAnchor);
    // Uses the given emitter as it is.
    SCAttachEmitter(Orn::SmartPtr<ParticleEmitter> pEmitter, float fDuration, GameMode* pMode, int z, int nAnchor);
    // An emitter still held takes its live particles with it.
    ~SCAttachEmitter() override;

    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    // Null after the hand-over.
    Orn::SmartPtr<ParticleEmitter> getEmitter() const;

private:
    void init(float fDuration, int z);

    Orn::SmartPtr<ParticleEmitter> m_pEmitter;
    // Not owned.
    GameMode* m_pMode;
    bool m_bTimed;
    int m_nAnchor;
};
