// The highlight's breathing and flashes.
#include "corvane2/common/SCHighlight.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

SCHighlight::SCHighlight() : m_fPause(0.0f), m_fPhase(0.0f) {}

SCHighlight::~SCHighlight() {}

bool SCHighlight::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    m_pTimer->advance(dt);
    // The elapsed time drives the breathing, whatever the flash is doing.
    const float t = m_pTimer->getElapsed();
    // At t = π the sine is 1, giving 0.7; at t = 3π it is −1, giving 0.5.
    const float fBase = std::sin(t / 2.0f) * 0.1f + 0.6f;
    float fAlpha = fBase;
    // During a rest the alpha stays at the breathing base.
    if (m_fPause > 0.0f) {
        m_fPause -= dt;
    } else {
        m_fPhase += dt;
        // The flash lasts while the sine is not negative, until m_fPhase reaches π / 5 (about 0.63
        // s); it peaks at π / 10 with the base plus 0.3.
        const float s = std::sin(m_fPhase * 5.0f);
        if (s < 0.0f) {
            // A flash has ended: rest before the next.
            m_fPause = static_cast<float>(m_random.rangeFloat(2.5, 7.5));
            m_fPhase = 0.0f;
        } else {
            fAlpha = fBase + s * 0.3f;
        }
    }
    pSprite->setAlpha(fAlpha);
    // False means the controller never reports itself finished.
    return false;
}
