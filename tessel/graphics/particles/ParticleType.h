// One kind of particle an emitter makes: a still image, an animation (played,
// or one random frame of it as a still) or a nested emitter by definition name.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Animation;
class Image;

// A plain record; the emitter whose kind list holds it owns and deletes it.
struct ParticleType {
    enum { KIND_IMAGE = 0, KIND_ANIMATION = 1, KIND_EMITTER = 2 };

    ParticleType();
    ~ParticleType();

    int m_nKind;
    // Added to the emitter's base z to give each particle's z-order.
    int m_nZOffset;
    Orn::SmartPtr<Animation> m_pAnimation;
    // Animation kind: show one randomly chosen image as a still.
    bool m_bRandomFrame;
    Orn::SmartPtr<Image> m_pImage;
    // Emitter kind: the definition each nested emitter loads when it is made.
    Orn::String m_sEmitterName;
};
