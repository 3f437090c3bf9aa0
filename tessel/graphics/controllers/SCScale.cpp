// The linear scale.
#include "tessel/graphics/controllers/SCScale.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

// The uniform form fills both axes alike; m_bPerAxis false makes apply copy x into y.
SCScale::SCScale(float fStart, float fEnd, float fDuration)
    : m_bPerAxis(false),
      m_fStartX(fStart),
      m_fStartY(fStart),
      m_fChangeX(fEnd - fStart),
      m_fChangeY(fEnd - fStart),
      m_fEndX(fEnd),
      m_fEndY(fEnd)
{
    ORN_TRACE();
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

SCScale::SCScale(float fStartX, float fEndX, float fStartY, float fEndY, float fDuration)
    : m_bPerAxis(true),
      m_fStartX(fStartX),
      m_fStartY(fStartY),
      m_fChangeX(fEndX - fStartX),
      m_fChangeY(fEndY - fStartY),
      m_fEndX(fEndX),
      m_fEndY(fEndY)
{
    ORN_TRACE();
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

bool SCScale::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // Once expired, the end factors are written directly rather than computed from progress, so
    // rounding in start plus progress times change cannot leave the scale short of the end.
    if (m_pTimer->isExpired()) {
        pSprite->setScale(m_fEndX, m_bPerAxis ? m_fEndY : m_fEndX);
        return true;
    }
    float p = m_pTimer->getProgress();
    // Start 1, end 3 and progress 0.25 give 1 + 0.25 × 2 = 1.5.
    float sx = p * m_fChangeX + m_fStartX;
    // Uniform scaling reuses x, so both axes stay identical.
    float sy = m_bPerAxis ? p * m_fChangeY + m_fStartY : sx;
    pSprite->setScale(sx, sy);
    // Not done until the timer expires.
    return false;
}
