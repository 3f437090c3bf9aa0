// The palette walk of the tint.
#include "tessel/graphics/controllers/SCApplyPalette.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

// The palette's pixel is chosen from the clock's progress, so the timer is clamped here to keep
// that progress from running past the last column.
SCApplyPalette::SCApplyPalette(Orn::SmartPtr<Image> pPalette, float fDuration) : m_pPalette(pPalette)
{
    ORN_TRACE();
    ORN_ASSERT(pPalette);
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

bool SCApplyPalette::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Progress is scaled to the last column index and truncated: for a palette 5 pixels wide,
    // progress 0.6 gives 0.6 * 4 = 2.4, so pixel 2 is used.
    int x = static_cast<int>(m_pTimer->getProgress() * static_cast<float>(m_pPalette->getWidth() - 1));
    pSprite->setColor(m_pPalette->getColorAt(x, 0));
    return m_pTimer->isExpired();
}
