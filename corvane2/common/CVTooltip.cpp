// Sprite groups placed, shown and hidden together, directly or by fading.
#include "corvane2/common/CVTooltip.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"

namespace {

// Every CVTooltipFade::setVisible call uses this one value, so a fade in and a fade out take the
// same time.
const float kFadeSeconds = 0.5f;

} // namespace

CVTooltip::CVTooltip() : m_position(0.0f, 0.0f) {}

CVTooltip::~CVTooltip() {}

void CVTooltip::setVisible(bool bVisible)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<Sprite>& pSprite : m_lSprites)
        pSprite->setVisible(bVisible);
}

bool CVTooltip::isVisible()
{
    ORN_TRACE();
    return !m_lSprites.isEmpty() && m_lSprites.getFirst()->isVisible();
}

void CVTooltip::addSprite(Orn::SmartPtr<Sprite> pSprite, const Point& offset)
{
    ORN_TRACE();
    m_lSprites.append(pSprite);
    m_lOffsets.append(offset);
    pSprite->setPosition(m_position + offset);
}

void CVTooltip::moveTo(const Point& position)
{
    ORN_TRACE();
    m_position = position;
    // The offsets are walked alongside the sprites. This relies on addSprite appending to both
    // lists together, so the nth offset belongs to the nth sprite.
    Orn::List<Point>::Iterator itOffset = m_lOffsets.begin();
    for (const Orn::SmartPtr<Sprite>& pSprite : m_lSprites) {
        pSprite->setPosition(position + *itOffset);
        ++itOffset;
    }
}

void CVTooltipFade::setVisible(bool bVisible)
{
    ORN_TRACE();
    // Each fade starts from the sprite's current alpha, so reversing mid-fade goes back from the
    // alpha already reached. For example, a fade in called at alpha 0.4 runs from 0.4 to 1.0,
    // still over 0.5 seconds.
    for (const Orn::SmartPtr<Sprite>& pSprite : m_lSprites)
        pSprite->addController(new SCLinearFade(pSprite->getAlpha(), bVisible ? 1.0f : 0.0f, kFadeSeconds, true));
}

bool CVTooltipFade::isVisible()
{
    ORN_TRACE();
    return !m_lSprites.isEmpty() && m_lSprites.getFirst()->getAlpha() == 1.0f;
}
