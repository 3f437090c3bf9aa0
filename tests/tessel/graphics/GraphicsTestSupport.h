// Helpers that several graphics tests share: point lists written inline,
// and sprites placed at positions that may fall between pixels.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <initializer_list>

// The points in the order given.
inline Orn::List<Point> points(std::initializer_list<Point> list)
{
    Orn::List<Point> l;
    for (const Point& p : list)
        l.append(p);
    return l;
}

// A sprite of the image at layer 0 whose position is set afterwards, so that
// it keeps the fractions of x and y.
inline Orn::SmartPtr<Sprite> placedSprite(Orn::SmartPtr<Image> pImage, float x, float y)
{
    Orn::SmartPtr<Sprite> p(new Sprite(pImage, 0, 0, 0));
    p->setPositionF(x, y);
    return p;
}
