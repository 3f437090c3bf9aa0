// Flies a sprite along a straight line, by duration or by speed, either by
// an offset from wherever it is or from one screen point to another.
#pragma once

#include "tessel/core/events/Point.h"
#include "tessel/graphics/SpriteController.h"

// Moves incrementally: each frame adds only the part of the displacement not
// applied yet, so other movements of the sprite in the same frames add up
// with it. An absolute path is placed on its start point when it starts and
// exactly on its end point in the frame it ends.
class SCLinearPath : public SpriteController {
public:
    // eType of set: value is a duration in seconds, or a speed in pixels
    // per second.
    enum { ByDuration = 0, BySpeed = 1 };

    // Relative: by the offset from the sprite's position at the start.
    SCLinearPath(const Point& offset, float fValue, int eType);
    // Absolute: from start to end in screen points.
    SCLinearPath(const Point& start, const Point& end, float fValue, int eType);

    // Stores the line and sets the clock; a speed of exactly 0 gives
    // 100000 s. Any other eType raises FatalErrorException "Unsupported eType".
    virtual void set(const Point& start, const Point& end, float fValue, int eType);

    void onStart(Orn::SmartPtr<Sprite> pSprite) override;
    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    // The displacement applied so far.
    Point m_offset;
    Point m_start;
    Point m_end;
    bool m_bAbsolute;
};
