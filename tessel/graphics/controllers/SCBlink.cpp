// The blinking effect.
#include "tessel/graphics/controllers/SCBlink.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SCBlink::SCBlink(float fShown, float fHidden, float fTotal) : m_fShown(fShown), m_fHidden(fHidden), m_fTotal(fTotal) {}

bool SCBlink::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    float e = m_pTimer->getElapsed();
    if (m_fTotal > 0.0f && e > m_fTotal) {
        pSprite->setVisible(true);
        return true;
    }
    float fCycle = m_fShown + m_fHidden;
    // A cycle of no length would divide by zero; the time into the cycle is
    // then the whole elapsed time.
    int n = fCycle > 0.0f ? static_cast<int>(e / fCycle) : 0;
    float r = e - fCycle * static_cast<float>(n);
    pSprite->setVisible(r < m_fShown);
    return false;
}
