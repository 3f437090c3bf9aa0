// A time counter that fires its callback once each time the elapsed time
// crosses the duration; effect controllers and screens time themselves on it.
#pragma once

#include "tessel/core/events/CallbackTrigger.h"
#include "tessel/core/events/IUpdateTarget.h"

// Not registered anywhere: the owner calls update or advance once per frame.
// Held through Orn::SmartPtr.
class Timer : public CallbackTrigger, public IUpdateTarget {
public:
    enum {
        KeepRemainder = 0x1, // restart keeps the time past the duration
        Clamp = 0x2,         // elapsed stays within 0..duration
        Repeat = 0x4         // restart after each firing
    };

    // Seconds; a duration of 0 or less counts as expired from the start.
    Timer(float fDuration, int nFlags);
    ~Timer() override;

    void update(float dt) override;
    // update(dt) through the virtual slot, then isExpired().
    bool advance(float dt);
    bool isExpired() const { return m_fElapsed >= m_fDuration; }
    void restart();

    void setDuration(float fDuration, bool bRestart);
    float getDuration() const { return m_fDuration; }
    float getElapsed() const { return m_fElapsed; }
    // Fires nothing.
    void setElapsed(float fSeconds) { m_fElapsed = fSeconds; }
    // duration - elapsed; negative once past the duration.
    float getRemaining() const { return m_fDuration - m_fElapsed; }
    // Fires nothing.
    void setRemaining(float fSeconds) { m_fElapsed = m_fDuration - fSeconds; }
    // elapsed / duration, not clamped; for a zero duration 1 when expired.
    float getProgress() const;
    // (duration - elapsed) / duration; 0 for a zero duration.
    float getRemainingFraction() const;

    int getFlags() const { return m_nFlags; }
    // Runs update(0) afterwards, so a new clamp applies at once.
    void setFlags(int nFlags);

private:
    float m_fDuration;
    float m_fElapsed;
    int m_nFlags;
};
