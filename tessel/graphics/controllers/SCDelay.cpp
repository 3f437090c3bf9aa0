// The waiting effects: a fixed and a random delay.
#include "tessel/graphics/controllers/SCDelay.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCDelay::SCDelay(float fDuration)
{
    ORN_TRACE();
    m_pTimer->setDuration(fDuration, true);
}

// The delay ends in the first frame the clock has reached the duration, so a duration of 0 or less
// ends on its first update.
bool SCDelay::apply(Orn::SmartPtr<Sprite> /*pSprite*/) { return m_pTimer->isExpired(); }

SCRandomDelay::SCRandomDelay(float fMinimum, float fMaximum) : m_fMinimum(fMinimum), m_fMaximum(fMaximum) {}

void SCRandomDelay::onStart(Orn::SmartPtr<Sprite> /*pSprite*/)
{
    ORN_TRACE();
    // A new duration is drawn on each start, so a delay that a loop rewinds and starts again waits
    // a different time on each pass.
    float fDuration = static_cast<float>(m_random.rangeFloat(m_fMinimum, m_fMaximum));
    m_pTimer->setDuration(fDuration, true);
}

bool SCRandomDelay::apply(Orn::SmartPtr<Sprite> /*pSprite*/) { return m_pTimer->isExpired(); }
