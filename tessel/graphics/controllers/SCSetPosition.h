// One-shot setters of where and at which depth a sprite stands: position,
// insertion point, both at once, and z-order. Typically steps of a queue.
#pragma once

#include "tessel/core/events/Point.h"
#include "tessel/graphics/SpriteController.h"

// Each acts in its first update and is then over.
class SCSetPosition : public SpriteController {
public:
    explicit SCSetPosition(const Point& position);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Point m_position;
};

// Aligns the insertion point of the sprite's image (alignment flags as for
// Image::alignHotSpot). The image object itself changes, so every sprite
// showing it sees the new insertion point. A sprite without an image is
// left alone.
class SCSetInsPoint : public SpriteController {
public:
    explicit SCSetInsPoint(int nFlags);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    int m_nFlags;
};

// Aligns the image's insertion point as SCSetInsPoint does, then places the
// sprite at the position.
class SCSetScreenPosition : public SpriteController {
public:
    SCSetScreenPosition(const Point& position, int nFlags);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    Point m_position;
    int m_nFlags;
};

// Changes the z-order, which re-sorts the sprite in its screen.
class SCSetZOrder : public SpriteController {
public:
    explicit SCSetZOrder(int nZOrder);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

private:
    int m_nZOrder;
};
