// The case clock in the top-left corner of the play screens and the puzzle
// chrome: a dial with two hands, four digits (minutes and seconds), turning
// gears and, in timed play, the countdown of the case time with a warning
// sound through its last minute.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"

class GameMode;

// The time is the current player's case time left (g_pProfile, which must
// exist), so every screen of a case shows and runs one clock. Made by its
// screen while the screen enters, kept in a SmartPtr and updated once a
// frame (update with 0 only refreshes the display). Its sprites go into the
// screen and stay there. In relaxed play (the player's timed-play option
// off) an overlay covers the digits and the time does not run; the gears
// turn in both. Main thread only.
class ClockManager : public Orn::RefCountedObject {
public:
    // Seconds a changed digit shows its "a" picture (counted down twice a
    // frame, so about half of it in frame time).
    static const float CHANGE_SECONDS;

    // The sprites into the owner, then the display at once (update(0)).
    // The clock runs only when bTimed and the player plays timed.
    ClockManager(GameMode* pOwner, bool bTimed);
    ~ClockManager() override;

    // One frame (see ClockManager.cpp): a time at or below 0 (or not a
    // number) becomes 0; the warning plays again when it ended while the
    // running clock is within its last minute; the gears turn; the running
    // clock takes dt off the time; the hands and digits show it. A time of
    // 6000 s or more shows 99:59, the most the digits can.
    void update(float dt);
    // The clock runs when bTimed and the player plays timed; the relaxed
    // overlay shows while the player does not.
    void setTimed(bool bTimed);
    bool isTimed() const { return m_bTimed; }

    // For the screens' tests and effects.
    Orn::SmartPtr<Sprite> getMinuteHand() const { return m_pMinuteHand; }
    Orn::SmartPtr<Sprite> getHourHand() const { return m_pHourHand; }
    // 0, 1: minutes tens and units; 2, 3: seconds tens and units.
    Orn::SmartPtr<Sprite> getDigit(int nIndex) const { return m_apDigits[nIndex & 3]; }
    Orn::SmartPtr<AnimSprite> getGears() const { return m_pGears; }
    Orn::SmartPtr<Sprite> getRelaxedOverlay() const { return m_pRelaxedOverlay; }
    Orn::SmartPtr<SoundSample> getWarning() const { return m_pWarning; }

private:
    ClockManager(const ClockManager&) = delete;
    ClockManager& operator=(const ClockManager&) = delete;

    // Digit 0 or 2 shows the tens of the value, 1 or 3 the units; a digit
    // that changed in a running frame shows its "a" picture and restarts
    // the change timer.
    void setDigit(int nIndex, int nValue, int nPrevious, float dt);

    Orn::SmartPtr<Sprite> m_pMinuteHand;
    Orn::SmartPtr<Sprite> m_pHourHand;
    Orn::SmartPtr<Sprite> m_apDigits[4];
    // While 0 or more the digits keep their pictures.
    float m_fChangeTimer;
    bool m_bTimed;
    // "sfx_time_low", whose channel tells whether the warning still plays.
    Orn::SmartPtr<SoundSample> m_pWarning;
    Orn::SmartPtr<AnimSprite> m_pGears;
    Orn::SmartPtr<Sprite> m_pRelaxedOverlay;
};
