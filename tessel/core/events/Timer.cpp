// The timer: elapsed-time counting, firing on each crossing, restarts.
#include "tessel/core/events/Timer.h"

#include "orn2/CallTrace.h"

#include <cmath>

namespace {
// Below this many durations, each subtraction still changes the float
// (a duration is then far above the rounding step of the elapsed time).
const float kMaxRestartSteps = 65536.0f;
} // namespace

Timer::Timer(float fDuration, int nFlags) : m_fDuration(fDuration), m_fElapsed(0.0f), m_nFlags(nFlags) {}

Timer::~Timer() {}

void Timer::update(float dt)
{
    ORN_TRACE();
    bool bWasExpired = isExpired();
    // A step that is not a finite time adds nothing: elapsed time that is
    // not a number would never reach the duration. (A negative step is a
    // rewind, which finishing an endless effect uses.)
    if (std::isfinite(dt))
        m_fElapsed += dt;
    if (m_nFlags & Clamp) {
        if (m_fElapsed < 0.0f)
            m_fElapsed = 0.0f;
        if (m_fElapsed > m_fDuration)
            m_fElapsed = m_fDuration;
    }
    // Only a crossing fires: an update while already expired sends nothing.
    // A repeating timer of duration <= 0 is still expired after its restart,
    // so it fires this once and never again.
    if (isExpired() && !bWasExpired) {
        fire();
        if (m_nFlags & Repeat)
            restart();
    }
}

bool Timer::advance(float dt)
{
    ORN_TRACE();
    update(dt);
    return isExpired();
}

void Timer::restart()
{
    ORN_TRACE();
    if (m_fDuration <= 0.0f) {
        m_fElapsed = 0.0f;
        return;
    }
    if (!std::isfinite(m_fElapsed)) {
        m_fElapsed = 0.0f;
    } else if (m_fElapsed / m_fDuration > kMaxRestartSteps) {
        // Far past the duration, subtracting one duration at a time may stop
        // changing the float and never end; fmod gives the same remainder.
        m_fElapsed = std::fmod(m_fElapsed, m_fDuration);
    } else {
        while (m_fDuration <= m_fElapsed)
            m_fElapsed -= m_fDuration;
    }
    if (!(m_nFlags & KeepRemainder))
        m_fElapsed = 0.0f;
}

void Timer::setDuration(float fDuration, bool bRestart)
{
    ORN_TRACE();
    m_fDuration = fDuration;
    if (bRestart)
        restart();
}

float Timer::getProgress() const
{
    ORN_TRACE();
    if (m_fDuration == 0.0f)
        return isExpired() ? 1.0f : 0.0f;
    return m_fElapsed / m_fDuration;
}

float Timer::getRemainingFraction() const
{
    ORN_TRACE();
    if (m_fDuration == 0.0f)
        return 0.0f;
    return (m_fDuration - m_fElapsed) / m_fDuration;
}

void Timer::setFlags(int nFlags)
{
    ORN_TRACE();
    m_nFlags = nFlags;
    update(0.0f);
}
