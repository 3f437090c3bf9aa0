// Groups of sprites that move, show and hide together, such as a pop-up of
// a background with letters on it; the fading kind shows and hides them by
// fading their alpha.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"

class Sprite;

// Held through Orn::SmartPtr by the screen that uses it. The sprites belong
// to that screen (it adds them to itself); the group only holds them and
// places each at the group's position plus its own offset.
class CVTooltip : public Orn::RefCountedObject {
public:
    CVTooltip();
    ~CVTooltip() override;

    // Sprite::setVisible on every sprite.
    virtual void setVisible(bool bVisible);
    // False for an empty group, else whether the first sprite is visible.
    virtual bool isVisible();

    // Appends the sprite and places it at the group position + the offset.
    void addSprite(Orn::SmartPtr<Sprite> pSprite, const Point& offset);
    // The group position becomes the point; every sprite follows.
    void moveTo(const Point& position);
    const Point& getPosition() const { return m_position; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getSprites() const { return m_lSprites; }

protected:
    Orn::List<Orn::SmartPtr<Sprite>> m_lSprites;
    // One per sprite, same order.
    Orn::List<Point> m_lOffsets;
    // (0, 0) when made.
    Point m_position;
};

// Shows and hides by fading: the sprites stay visible in the sprite sense.
class CVTooltipFade : public CVTooltip {
public:
    // Every sprite fades linearly from its current alpha to 1.0 (visible) or
    // 0.0 over half a second.
    void setVisible(bool bVisible) override;
    // True only while the first sprite is fully opaque (alpha exactly 1.0):
    // a group fading in or out counts as not visible.
    bool isVisible() override;
};
