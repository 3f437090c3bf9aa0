// The linear tint blend.
#include "tessel/graphics/controllers/SCLinearTint.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cstdint>

namespace {
// The change in a channel is kept as a fraction of the full range: 0 to 255 gives 1.0, and 200 to
// 100 gives about -0.392.
float stepOf(std::uint8_t nStart, std::uint8_t nEnd)
{
    return (static_cast<float>(nEnd) - static_cast<float>(nStart)) / 255.0f;
}

std::uint8_t channelAt(std::uint8_t nStart, float fStep, float p)
{
    // The blend is computed in 0..1 and scaled back, and the casts truncate: start 0, step 1.0 and
    // progress 0.5 give 127.5, stored as 127.
    float c = static_cast<float>(nStart) / 255.0f + p * fStep;
    return static_cast<std::uint8_t>(static_cast<int>(c * 255.0f));
}
} // namespace

SCLinearTint::SCLinearTint(Color start, Color end, float fDuration)
    : m_start(start),
      m_end(end),
      m_fRedStep(stepOf(start.r, end.r)),
      m_fGreenStep(stepOf(start.g, end.g)),
      m_fBlueStep(stepOf(start.b, end.b))
{
    ORN_TRACE();
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

void SCLinearTint::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    pSprite->setColor(m_start);
}

bool SCLinearTint::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // The end is checked before interpolating, so the last frame sets the exact end colour,
    // including its alpha, rather than a truncated blend.
    if (m_pTimer->isExpired()) {
        pSprite->setColor(m_end);
        return true;
    }
    float p = m_pTimer->getProgress();
    // The blended colour always has alpha 255, whatever the alphas of the start and end colours.
    pSprite->setColor(Color(channelAt(m_start.r, m_fRedStep, p), channelAt(m_start.g, m_fGreenStep, p),
        channelAt(m_start.b, m_fBlueStep, p), 255));
    return false;
}
