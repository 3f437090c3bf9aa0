// The interface of anything that holds sprites for drawing and input: add,
// remove and list sprites and controls, and find the sprite under a point.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"

class Sprite;

// Sprites go in and out as counted references throughout. The count is
// shared with a screen's listener interfaces (one counted object per screen).
class ISpriteHolder : public virtual Orn::RefCountedObject {
public:
    ~ISpriteHolder() override {}

    virtual bool hasSprite(Orn::SmartPtr<Sprite> pSprite) = 0;
    // No check that the sprite is already held: ask hasSprite first where
    // that can happen.
    virtual Orn::SmartPtr<Sprite> addSprite(Orn::SmartPtr<Sprite> pSprite) = 0;
    virtual void removeSprite(Orn::SmartPtr<Sprite> pSprite) = 0;
    virtual bool hasControl(Orn::SmartPtr<Sprite> pControl) = 0;
    // Controls take pointer and keyboard input; they are drawn as sprites.
    virtual Orn::SmartPtr<Sprite> addControl(Orn::SmartPtr<Sprite> pControl) = 0;
    virtual void removeControl(Orn::SmartPtr<Sprite> pControl) = 0;
    // A new list of every sprite, in drawing order.
    virtual Orn::List<Orn::SmartPtr<Sprite>> getSprites() = 0;
    // removeSprite for each, in order.
    virtual void removeSprites(const Orn::List<Orn::SmartPtr<Sprite>>& lSprites);
    virtual void clearSprites();
    // Of the sprites of the list whose stored-pixel bounds hold the point
    // (and, with bPixelTest, whose pixel there is above the threshold), the
    // one with the greatest z-order; the first met among equals; or null.
    virtual Orn::SmartPtr<Sprite> findSpriteAt(const Point& p, const Orn::List<Orn::SmartPtr<Sprite>>& lSprites,
        bool bPixelTest, int nAlphaThreshold);
};
