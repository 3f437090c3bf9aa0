// A particle system placed in a screen: its definition (read from ".emitter"
// files, cached per name for the run), steady and burst emission, and the
// frame update of its live particles and of a screen's particle list.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/particles/ParticleEmitterSettings.h"

namespace Orn {
class Random;
}
class Animation;
class GameMode;
class Particle;
struct ParticleType;

// Driven from outside: it emits whenever its owner calls update and stops
// when the owner stops. Live particles' sprites sit in the mode's layers.
// Its definition is the settings record it is built on (read and written
// through the setters and getters below). Main thread only.
class ParticleEmitter : public Orn::RefCountedObject, private ParticleEmitterSettings {
public:
    using ParticleEmitterSettings::ACCEL_ABSOLUTE;
    using ParticleEmitterSettings::ACCEL_NONE;
    using ParticleEmitterSettings::COLOR_PALETTE;
    using ParticleEmitterSettings::COLOR_RANDOM_TINT;
    using ParticleEmitterSettings::SPEED_ABSOLUTE;
    using ParticleEmitterSettings::SPEED_NONE;
    using ParticleEmitterSettings::SPEED_RADIAL;
    using ParticleEmitterSettings::TYPE_RADIAL;
    using ParticleEmitterSettings::TYPE_RECT;
    // Emitters make no particle while this many are alive in the process:
    // definitions (counts, rates, emitters nested in emitters) would
    // otherwise ask for more than memory holds in a single frame.
    enum { MaxLiveParticles = 10000 };

    // pMode receives the particles' sprites; null only for cached templates.
    explicit ParticleEmitter(GameMode* pMode);
    // Lets go of the live particles (those nobody else holds leave the
    // mode) and deletes the kind records.
    ~ParticleEmitter() override;
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    virtual bool isVisible();
    // Applied to the live particles' sprites too (not to nested emitters).
    virtual void setVisible(bool bVisible);
    // Steady emission (minimum fill, then the rate) and one step of every
    // live particle; dead ones are dropped.
    virtual void update(float dt);

    // --- Definition ---

    // Makes this emitter's definition that of the named ".emitter" resource,
    // read once per run and cached under the name exactly as given. Position
    // and base z come back as the template holds them: set them afterwards.
    void load(const char* pszName);
    // Every definition parameter, position, base z and accumulator, and deep
    // copies of the kind records; not the mode, the particles or visibility.
    void copyFrom(const ParticleEmitter* pSrc);

    void setEmissionRate(float fRate) { m_fEmissionRate = fRate; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setLifetimeRange(float fMin, float fMax);
    void getLifetimeRange(float* pfMin, float* pfMax) const;
    void setMaxAlpha(float fAlpha) { m_fMaxAlpha = fAlpha; }
    float getMaxAlpha() const { return m_fMaxAlpha; }
    // Fractions of each particle's lifetime, 0..1 each; sets the fade flag.
    void setFadeFractions(float fFadeIn, float fFadeOut);
    // Returns the fade flag.
    bool getFadeFractions(float* pfFadeIn, float* pfFadeOut) const;
    void setMaxParticles(int nCount) { m_nMaxParticles = nCount; }
    int getMaxParticles() const { return m_nMaxParticles; }
    void setMinParticles(int nCount) { m_nMinParticles = nCount; }
    int getMinParticles() const { return m_nMinParticles; }
    void setType(int nType) { m_nType = nType; }
    int getType() const { return m_nType; }
    // In rect type the pair is the rectangle's width and height, unchecked.
    void setRadiusRange(float fMin, float fMax);
    void getRadiusRange(float* pfMin, float* pfMax) const;
    // Both scale setters switch scaling on; the getters return that flag.
    void setStartScaleRange(float fMin, float fMax);
    bool getStartScaleRange(float* pfMin, float* pfMax) const;
    void setEndScaleRange(float fMin, float fMax);
    bool getEndScaleRange(float* pfMin, float* pfMax) const;
    // Whole degrees in and out; kept as radians.
    void setEmitAngleRange(int nMin, int nMax);
    void getEmitAngleRange(int* pnMin, int* pnMax) const;
    // Sprite rotation in degrees at the start and end of each life.
    void setStartAngleRange(float fMin, float fMax);
    void getStartAngleRange(float* pfMin, float* pfMax) const;
    void setEndAngleRange(float fMin, float fMax);
    void getEndAngleRange(float* pfMin, float* pfMax) const;
    void setDelayRange(float fMin, float fMax);
    void getDelayRange(float* pfMin, float* pfMax) const;
    // Multiplies spawn distance, scale, speed and acceleration.
    void setEffectScale(float fScale) { m_fEffectScale = fScale; }
    float getEffectScale() const { return m_fEffectScale; }
    void setSpeedType(int nType) { m_nSpeedType = nType; }
    int getSpeedType() const { return m_nSpeedType; }
    // An unset speed type becomes absolute.
    void setSpeedRange(float fXMin, float fXMax, float fYMin, float fYMax);
    void getSpeedRange(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax) const;
    void setAccelerationType(int nType) { m_nAccelType = nType; }
    int getAccelerationType() const { return m_nAccelType; }
    // An unset acceleration type becomes absolute.
    void setAccelerationRange(float fXMin, float fXMax, float fYMin, float fYMax);
    void getAccelerationRange(float* pfXMin, float* pfXMax, float* pfYMin, float* pfYMax) const;
    // Live particles follow the emitter when it moves.
    void setRelativePosition(bool bRelative) { m_bRelativePosition = bRelative; }
    bool getRelativePosition() const { return m_bRelativePosition; }
    // 0 normal, 1 additive.
    void setBlendingMode(int nMode) { m_nBlendingMode = nMode; }
    int getBlendingMode() const { return m_nBlendingMode; }
    // One colour image, read as a palette over each life or as a pool of
    // random tints; both getters return it whatever the mode.
    void setPalette(Orn::SmartPtr<Image> pImage);
    void setRandomTint(Orn::SmartPtr<Image> pImage);
    Orn::SmartPtr<Image> getPalette() const { return m_pColorImage; }
    Orn::SmartPtr<Image> getRandomTint() const { return m_pColorImage; }
    int getColorMode() const { return m_nColorMode; }

    void addImageType(Orn::SmartPtr<Image> pImage, int nZOffset);
    void addAnimationType(Orn::SmartPtr<Animation> pAnimation, bool bRandomFrame, int nZOffset);
    void addEmitterType(const char* pszName, int nZOffset);
    void removeType(int nIndex);
    // The records stay owned by the emitter.
    Orn::List<ParticleType*> getTypes() const { return m_lTypes; }

    // --- Placement and emission ---

    void setPosition(int x, int y);
    // Truncated toward zero.
    void setPosition(const Point& p);
    Point getPosition() const;
    void getPosition(int* pnX, int* pnY) const;
    void setBaseZ(int nZ) { m_nBaseZ = nZ; }
    int getBaseZ() const { return m_nBaseZ; }
    GameMode* getMode() const { return m_pMode; }

    // nCount emission events at once, each one particle per kind; -1: the
    // maximum particle count; 0: nothing. Ends early once an event makes
    // nothing (no kinds, or MaxLiveParticles alive).
    void emit(int nCount);
    // Hands every live particle to the caller, relative ones made absolute;
    // the emitter keeps none.
    Orn::List<Orn::SmartPtr<Particle>> releaseParticles();
    const Orn::List<Orn::SmartPtr<Particle>>& getParticles() const { return m_lParticles; }
    float getAccumulator() const { return m_fAccumulator; }

    // A screen's particle list, one frame: each particle is updated and the
    // dead dropped; a dying emitter particle's own particles are appended to
    // the list first, so they live on (and are updated later in this walk).
    static void updateParticles(Orn::List<Orn::SmartPtr<Particle>>& lParticles, float dt);

    // The one generator behind every emitter's draws (seeded from the clock).
    static Orn::Random& getRandom();
    // Drops every cached definition (done at exit; tests start afresh).
    static void clearDefinitionCache();
    static bool isDefinitionCached(const char* pszName);

private:
    // Reads the resource into this emitter and caches a template of it;
    // pLoading is the chain of names being read, to refuse nesting cycles.
    struct LoadChain;
    void loadInto(const char* pszName, const LoadChain* pLoading);
    // Each line through the ".emitter" word table, named in the call-trace
    // note as "<name> line N: <text>".
    void readDefinition(const char* pszName, const char* pszText);
    void applyLine(const Orn::List<Orn::String>& lTokens);
    void emitOne();
    void deleteTypes();

    GameMode* m_pMode;
    Orn::List<ParticleType*> m_lTypes;
    float m_fAccumulator;
    int m_nX;
    int m_nY;
    int m_nBaseZ;
    bool m_bVisible;
    Orn::List<Orn::SmartPtr<Particle>> m_lParticles;
};
