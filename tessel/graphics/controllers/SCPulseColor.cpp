// The pulsing tint.
#include "tessel/graphics/controllers/SCPulseColor.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>
#include <cstdint>

namespace {
// The low 8 bits of the truncated value: a swing past 0 or 255 wraps.
std::uint8_t channelAt(std::uint8_t nStart, int nDiff, float s)
{
    // Truncates toward zero before masking: start 100, diff 50 and s = -0.51 give 74.5, so 74; a
    // negative sum such as -10 keeps its low 8 bits, 246.
    int n = static_cast<int>(static_cast<float>(nStart) + static_cast<float>(nDiff) * s);
    return static_cast<std::uint8_t>(n & 0xFF);
}
} // namespace

// Each difference is end minus start and may be negative: start 200 and end 100 store -100.
SCPulseColor::SCPulseColor(Color start, Color end, float fFrequency)
    : m_start(start),
      m_nRedDiff(end.r - start.r),
      m_nGreenDiff(end.g - start.g),
      m_nBlueDiff(end.b - start.b),
      m_fFrequency(fFrequency)
{
}

bool SCPulseColor::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // s runs from -1 to 1 and is 0 at elapsed 0, so the first tint is exactly the start colour.
    float s = std::sin(m_pTimer->getElapsed() * m_fFrequency);
    pSprite->setColor(Color(channelAt(m_start.r, m_nRedDiff, s), channelAt(m_start.g, m_nGreenDiff, s),
        channelAt(m_start.b, m_nBlueDiff, s), 255));
    // Never reports done, so only something outside this controller ends the pulse.
    return false;
}
