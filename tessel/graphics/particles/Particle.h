// One short-lived moving visual (a sprite, an animated sprite or a nested
// emitter) with lifetime, velocity, acceleration and curves for scale,
// rotation, alpha and tint.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class Animation;
class GameMode;
class Image;
class ParticleAnimator;
class ParticleEmitter;

// Draws nothing itself: its sprite is an ordinary sprite in the mode's layers
// that the particle moves and styles each update. Death only marks it; the
// owner drops it. Main thread only.
class Particle : public Orn::RefCountedObject {
public:
    // A still image at (x, y), z-order nZ; the sprite enters the mode.
    Particle(GameMode* pMode, int x, int y, Orn::SmartPtr<Image> pImage, int nZ);
    // Plays the animation's "default" sequence at its own rate and loop
    // setting; the sprite enters the mode.
    Particle(GameMode* pMode, int x, int y, Orn::SmartPtr<Animation> pAnimation, int nZ);
    // No sprite; takes ownership of the emitter and places it at (x, y).
    Particle(GameMode* pMode, int x, int y, ParticleEmitter* pEmitter);
    // Moves an existing sprite; its holder is the mode, its place the start.
    explicit Particle(Orn::SmartPtr<Sprite> pSprite);
    // Takes the sprite out of the mode (unless told not to) and deletes the
    // nested emitter with its own particles.
    ~Particle() override;
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Advances by dt seconds: delay, age, animation, nested emitter, motion,
    // placement, bounce, bounds, then the styling curves.
    virtual void update(float dt);

    // Stored relative to the emitter set by setRelativeTo.
    Point getPosition() const { return Point(m_fX, m_fY); }
    void setPosition(const Point& p);
    void setPosition(float x, float y);
    void setVelocity(float vx, float vy);
    void setAcceleration(float ax, float ay);
    // Each velocity component stays within plus or minus its maximum.
    void setMaxSpeed(float fMaxX, float fMaxY);
    void setLifetime(float fSeconds) { m_fLifetime = fSeconds; }
    float getLifetime() const { return m_fLifetime; }
    float getAge() const { return m_fAge; }
    // While positive the particle waits: no ageing, no motion, and its
    // sprite hidden until the delay runs out.
    void setDelay(float fSeconds);
    bool isWaiting() const { return m_fDelay > 0.0f; }
    void setScaleRange(float fStart, float fEnd);
    void setRotationRange(float fStart, float fEnd);
    void setMaxAlpha(float fAlpha) { m_fMaxAlpha = fAlpha; }
    // Seconds of age: the end of the fade-in and the start of the fade-out.
    void setFade(float fFadeInTime, float fFadeOutStart);
    // The tint is read from the palette's top row across the lifetime.
    void setPalette(Orn::SmartPtr<Image> pPalette);
    // Passed on to the sprite or the nested emitter; nothing is stored.
    void setBlendingMode(int nMode);
    void setDieWithAnimation(bool bDie) { m_bDieWithAnimation = bDie; }
    void setRemoveSpriteOnDestroy(bool bRemove) { m_bRemoveSprite = bRemove; }
    bool getRemoveSpriteOnDestroy() const { return m_bRemoveSprite; }
    // Dies once its bounds no longer overlap the rectangle.
    void setBounds(const Rect& rect);
    // Kept inside the box by reflection.
    void setBounceRect(const Rect& rect);
    // The position becomes relative to the emitter (null: absolute again).
    void setRelativeTo(ParticleEmitter* pEmitter);
    Orn::SmartPtr<Sprite> getSprite() const { return m_pSprite; }
    ParticleEmitter* getNestedEmitter() const { return m_pEmitter; }
    bool isDead() const { return m_bDead; }
    void kill() { m_bDead = true; }
    void setUserValue(int nValue) { m_nUserValue = nValue; }
    int getUserValue() const { return m_nUserValue; }
    // The sprite's screen rectangle, or a 2 x 2 box about a nested emitter.
    Rect getBounds();
    void getDisplayPosition(float* pfX, float* pfY);

    // How animation particles play their animation. Until one is installed
    // an animation particle shows the first frame of its "default" sequence
    // as a still for its whole lifetime. Not owned.
    static void setAnimator(ParticleAnimator* pAnimator);
    static ParticleAnimator* getAnimator();
    // Particles alive in the process (made and not yet destroyed).
    static int getLiveCount();

private:
    // Counts the particle in getLiveCount from construction to destruction,
    // also when a constructor fails.
    struct LiveCount {
        LiveCount();
        ~LiveCount();
    };

    void setDefaults();
    // The defaults, then the mode and the position (x, y).
    void startAt(GameMode* pMode, int x, int y);
    void place();
    void bounce();
    void applyStyle();

    bool m_bBounds;
    Rect m_bounds;
    bool m_bScaling;
    float m_fStartScale;
    float m_fEndScale;
    float m_fStartRotation;
    float m_fEndRotation;
    bool m_bDieWithAnimation;
    bool m_bBounce;
    Rect m_bounceRect;
    float m_fLifetime;
    float m_fAge;
    float m_fMaxAlpha;
    bool m_bFade;
    float m_fFadeInTime;
    float m_fFadeOutStart;
    Orn::SmartPtr<Image> m_pPalette;
    ParticleEmitter* m_pRelativeTo;
    float m_fDelay;
    Orn::SmartPtr<Sprite> m_pSprite;
    // The animator that made the sprite, for an animation particle; not owned.
    ParticleAnimator* m_pAnimator;
    ParticleEmitter* m_pEmitter;
    bool m_bRemoveSprite;
    GameMode* m_pMode;
    float m_fX;
    float m_fY;
    float m_fVX;
    float m_fVY;
    float m_fAX;
    float m_fAY;
    float m_fMaxSpeedX;
    float m_fMaxSpeedY;
    bool m_bDead;
    int m_nUserValue;
    LiveCount m_liveCount;
};
