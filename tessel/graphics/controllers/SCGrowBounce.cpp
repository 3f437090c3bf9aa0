// The grow-bounce scale and its screen-wide form.
#include "tessel/graphics/controllers/SCGrowBounce.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

namespace {
// Half a turn as the existing animations are timed (not pi to full
// precision).
const float kHalfTurn = 3.14159f;
} // namespace

SCGrowBounce::SCGrowBounce(float fStart, float fPeak, float fEnd, float fDuration) : m_fPeak(fPeak)
{
    ORN_TRACE();
    float fEndAngle = kHalfTurn - std::asin(fEnd / fPeak);
    if (fDuration > 0.0f) {
        m_fTheta0 = std::asin(fStart / fPeak);
        m_fOmega = (fEndAngle - m_fTheta0) / fDuration;
    } else {
        // No time to bounce: dividing by the duration would give an endless
        // speed and a scale of NaN; hold the end angle instead, so the one
        // update such an effect gets applies the end scale.
        m_fTheta0 = fEndAngle;
        m_fOmega = 0.0f;
    }
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

void SCGrowBounce::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    apply(pSprite);
}

bool SCGrowBounce::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    float s = std::sin(m_pTimer->getElapsed() * m_fOmega + m_fTheta0) * m_fPeak;
    float sx = pSprite->getScaleX() >= 0.0f ? s : -s;
    float sy = pSprite->getScaleY() >= 0.0f ? s : -s;
    pSprite->setScale(sx, sy);
    return m_pTimer->isExpired();
}

void growBounceAllSprites(GameMode* pScreen, const Point& centre, float fStart, float fPeak, float fEnd,
    float fDuration)
{
    ORN_TRACE();
    ORN_ASSERT(pScreen);
    growBounceSprites(pScreen->getSprites(), centre, fStart, fPeak, fEnd, fDuration);
}

void growBounceSprites(const Orn::List<Orn::SmartPtr<Sprite>>& lSprites, const Point& centre, float fStart, float fPeak,
    float fEnd, float fDuration)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Sprite>& pSprite : lSprites) {
        // A label set up just now has no picture before the next frame:
        // made now, its text bounces with the rest instead of standing at
        // full size over a card still small.
        pSprite->refreshAppearance();
        Orn::SmartPtr<Image> pImage = pSprite->getImage();
        if (!pImage)
            continue;
        // Moving the insertion point of a shared image would shift every
        // other sprite that shows it.
        pSprite->setImage(pImage->clone(false));
        pSprite->setPositionKeepImage(centre, true);
        pSprite->addController(new SCGrowBounce(fStart, fPeak, fEnd, fDuration));
    }
}
