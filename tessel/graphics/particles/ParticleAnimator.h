// How an animation particle plays its animation: the animated sprite of the
// engine installs one of these with Particle::setAnimator.
#pragma once

#include "orn2/SmartPtr.h"

class Animation;
class Sprite;

// Every call gets the sprite that createSprite made.
class ParticleAnimator {
public:
    virtual ~ParticleAnimator() {}
    // A sprite showing the animation at (x, y) with z-order nZ, playing its
    // "default" sequence at the sequence's own rate and loop setting.
    virtual Orn::SmartPtr<Sprite> createSprite(Orn::SmartPtr<Animation> pAnimation, int x, int y, int nZ) = 0;
    // Steps the frames by dt seconds.
    virtual void advance(Sprite* pSprite, float dt) = 0;
    // False once a sequence that does not loop has ended.
    virtual bool isPlaying(Sprite* pSprite) = 0;
};
