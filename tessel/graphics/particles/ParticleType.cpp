// The particle-kind record; its references need the full classes to let go.
#include "tessel/graphics/particles/ParticleType.h"

#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"

ParticleType::ParticleType() : m_nKind(KIND_IMAGE), m_nZOffset(0), m_bRandomFrame(false) {}

ParticleType::~ParticleType() {}
