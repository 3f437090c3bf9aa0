// The definition an ".emitter" file gives a particle emitter: every setting
// with its default, in one place for the emitter, its copies and its reader.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Image.h"

// A plain record; ParticleEmitter holds one and checks what its setters put
// in. Angles of emission in radians, rotations in degrees, times in seconds.
struct ParticleEmitterSettings {
    enum { TYPE_RADIAL = 0, TYPE_RECT = 1 };
    enum { SPEED_NONE = 0, SPEED_RADIAL = 1, SPEED_ABSOLUTE = 2 };
    enum { ACCEL_NONE = 0, ACCEL_ABSOLUTE = 2 };
    enum { COLOR_RANDOM_TINT = 0, COLOR_PALETTE = 1 };

    // Particles per second.
    float m_fEmissionRate = 1.0f;
    int m_nMinParticles = 0;
    int m_nMaxParticles = 100;
    int m_nType = TYPE_RADIAL;
    // In rect type the rectangle's width and height.
    float m_fMinRadius = 0.0f;
    float m_fMaxRadius = 0.0f;
    bool m_bScaling = false;
    float m_fScaleStartMin = 1.0f;
    float m_fScaleStartMax = 1.0f;
    float m_fScaleEndMin = 1.0f;
    float m_fScaleEndMax = 1.0f;
    float m_fAngleMin = 0.0f;
    float m_fAngleMax = 6.2831855f;
    int m_nSpeedType = SPEED_NONE;
    float m_fSpeedXMin = 0.0f;
    float m_fSpeedXMax = 0.0f;
    float m_fSpeedYMin = 0.0f;
    float m_fSpeedYMax = 0.0f;
    int m_nAccelType = ACCEL_NONE;
    float m_fAccelXMin = 0.0f;
    float m_fAccelXMax = 0.0f;
    float m_fAccelYMin = 0.0f;
    float m_fAccelYMax = 0.0f;
    float m_fStartRotationMin = 0.0f;
    float m_fStartRotationMax = 0.0f;
    float m_fEndRotationMin = 0.0f;
    float m_fEndRotationMax = 0.0f;
    float m_fMinDelay = 0.0f;
    float m_fMaxDelay = 0.0f;
    float m_fLifetimeMin = 10000.0f;
    float m_fLifetimeMax = 10000.0f;
    float m_fMaxAlpha = 1.0f;
    bool m_bFade = false;
    float m_fFadeInFraction = 0.0f;
    float m_fFadeOutFraction = 1.0f;
    bool m_bRelativePosition = false;
    float m_fEffectScale = 1.0f;
    int m_nColorMode = COLOR_PALETTE;
    Orn::SmartPtr<Image> m_pColorImage;
    // 0 normal, 1 additive.
    int m_nBlendingMode = 0;
};
