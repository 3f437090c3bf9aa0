// The linear alpha fade.
#include "tessel/graphics/controllers/SCLinearFade.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCLinearFade::SCLinearFade(float fStartAlpha, float fEndAlpha, float fDuration, bool bAbsolute)
    : m_fStart(fStartAlpha),
      m_fEnd(fEndAlpha),
      m_bAbsolute(bAbsolute)
{
    ORN_TRACE();
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

void SCLinearFade::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // In relative mode the sprite's current alpha is scaled: an alpha of 0.8 with a start of 0.5
    // becomes 0.4.
    pSprite->setAlpha(m_bAbsolute ? m_fStart : pSprite->getAlpha() * m_fStart);
}

bool SCLinearFade::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Progress is clamped, so v stays between start and end: with start 1, end 0 and progress
    // 0.25, v is 0.75.
    float v = m_fStart + m_pTimer->getProgress() * (m_fEnd - m_fStart);
    pSprite->setAlpha(m_bAbsolute ? v : pSprite->getAlpha() * v);
    return m_pTimer->isExpired();
}
