// The case clock on the fake clock: the hands and digits for a time left
// (also past what the digits can show, and below 0), the countdown with the
// "a" pictures of changed digits, the low-time warning back to back through
// the last minute, and relaxed play.
#include "ChromeTestSupport.h"

#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

namespace {

class Clock : public ChromeTest {
protected:
    // A clock on the screen for the time left, timed or not.
    ClockManager& clockAt(float fTimeLeft, bool bTimed = true)
    {
        player().m_fCaseTimeLeft = fTimeLeft;
        m_pScreen->m_pClock = new ClockManager(m_pScreen, bTimed);
        return *m_pScreen->m_pClock;
    }
    std::string digits()
    {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += (i ? " " : "") + imageOf(m_pScreen->m_pClock->getDigit(i));
        return s;
    }
    // Frames until the time left has fallen below the mark.
    void runUntilBelow(float fMark)
    {
        for (int i = 0; i < 100000 && player().m_fCaseTimeLeft >= fMark; ++i)
            frame();
    }
};

} // namespace

TEST_F(Clock, HandsAndDigitsShowTheTimeLeft)
{
    const struct {
        float fTime;
        const char* pszDigits;
        float fHour;
        float fMinute;
    } kCases[] = {
        { 0.0f, "digit1_0 digit1_0 digit1_0 digit1_0", -6.0f, 0.0f },
        { 59.0f, "digit1_0 digit1_0 digit1_5 digit1_9", -6.0f, -354.0f },
        { 60.0f, "digit1_0 digit1_1 digit1_0 digit1_0", -12.0f, 0.0f },
        { 3599.0f, "digit1_5 digit1_9 digit1_5 digit1_9", -360.0f, -354.0f },
        { 5999.0f, "digit1_9 digit1_9 digit1_5 digit1_9", -600.0f, -354.0f },
        { 125.7f, "digit1_0 digit1_2 digit1_0 digit1_5", -18.0f, -30.0f },
        // Beyond the digits: the most they can show; below 0: nothing left.
        { 6000.0f, "digit1_9 digit1_9 digit1_5 digit1_9", -600.0f, -354.0f },
        { 86400.0f, "digit1_9 digit1_9 digit1_5 digit1_9", -600.0f, -354.0f },
        { -5.0f, "digit1_0 digit1_0 digit1_0 digit1_0", -6.0f, 0.0f },
    };
    for (const auto& c : kCases) {
        ClockManager& clock = clockAt(c.fTime);
        EXPECT_EQ(digits(), c.pszDigits) << c.fTime;
        EXPECT_FLOAT_EQ(clock.getHourHand()->getRotation(), c.fHour) << c.fTime;
        EXPECT_FLOAT_EQ(clock.getMinuteHand()->getRotation(), c.fMinute) << c.fTime;
        // The display clamps; the time itself only loses what is below 0.
        EXPECT_FLOAT_EQ(player().m_fCaseTimeLeft, c.fTime < 0.0f ? 0.0f : c.fTime) << c.fTime;
    }
}

TEST_F(Clock, RunsDownInTimedPlayWithChangedDigitsShownBriefly)
{
    ClockManager& clock = clockAt(8.5f);
    EXPECT_TRUE(clock.isTimed());
    EXPECT_FALSE(clock.getRelaxedOverlay()->isVisible());
    // Through 8 -> 7: only the seconds units change; their "a" picture
    // stays about 0.1 s of frames (the change timer falls twice a frame).
    runUntilBelow(8.0f);
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_0 digit1_7a");
    int nFramesFlashing = 0;
    while (imageOf(clock.getDigit(3)) == "digit1_7a" && nFramesFlashing < 100) {
        frame();
        ++nFramesFlashing;
    }
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_0 digit1_7");
    EXPECT_GE(nFramesFlashing, 4);
    EXPECT_LE(nFramesFlashing, 8);
    // The time is the player's; it ran for the frames since.
    const float fBefore = player().m_fCaseTimeLeft;
    runFor(2000);
    EXPECT_NEAR(player().m_fCaseTimeLeft, fBefore - 2.0f, 0.05f);
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_0 digit1_5");
    EXPECT_FLOAT_EQ(clock.getMinuteHand()->getRotation(), -30.0f);
}

TEST_F(Clock, FromAMinuteToFiftyNineSecondsTheSecondPassWaitsForTheChangeTimer)
{
    ClockManager& clock = clockAt(60.01f);
    clock.update(0.016f);
    // Minutes tens and seconds tens are set in the first pass: the seconds
    // tens changed (0 -> 5). The second pass finds the timer running, so the
    // units keep their pictures of 1:00 in this frame.
    EXPECT_EQ(digits(), "digit1_0 digit1_1 digit1_5a digit1_0");
    for (int i = 0; i < 7; ++i)
        clock.update(0.016f);
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_5 digit1_9");
    EXPECT_FLOAT_EQ(clock.getHourHand()->getRotation(), -6.0f);
}

TEST_F(Clock, AtZeroTheFirstTimedFrameShowsZerosAndBothHandsUp)
{
    ClockManager& clock = clockAt(0.0f);
    frame();
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_0 digit1_0");
    EXPECT_FLOAT_EQ(clock.getHourHand()->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(clock.getMinuteHand()->getRotation(), 0.0f);
    // Below 0 for the frame; the next frame sets it back to 0 first.
    EXPECT_LT(player().m_fCaseTimeLeft, 0.0f);
    EXPECT_GT(player().m_fCaseTimeLeft, -0.1f);
    runFor(1000);
    EXPECT_GT(player().m_fCaseTimeLeft, -0.1f);
}

TEST_F(Clock, TheWarningPlaysBackToBackThroughTheLastMinute)
{
    clockAt(61.0f);
    runUntilBelow(60.02f);
    EXPECT_EQ(timesPlayed("sfx_time_low"), 0);
    for (int i = 0; i < 100 && timesPlayed("sfx_time_low") == 0; ++i)
        frame();
    EXPECT_EQ(timesPlayed("sfx_time_low"), 1);
    EXPECT_LT(player().m_fCaseTimeLeft, 60.0f);
    EXPECT_GT(player().m_fCaseTimeLeft, 59.95f);
    // The sound lasts a second: it starts again as soon as it ended.
    runFor(900);
    EXPECT_EQ(timesPlayed("sfx_time_low"), 1);
    runFor(200);
    EXPECT_EQ(timesPlayed("sfx_time_low"), 2);
    runFor(3000);
    EXPECT_EQ(timesPlayed("sfx_time_low"), 5);
    // Nothing once the time is up.
    player().m_fCaseTimeLeft = 0.5f;
    runFor(3000);
    const int nAtZero = timesPlayed("sfx_time_low");
    runFor(5000);
    EXPECT_EQ(timesPlayed("sfx_time_low"), nAtZero);
    EXPECT_LE(player().m_fCaseTimeLeft, 0.0f);
}

TEST_F(Clock, RelaxedPlayKeepsTheTimeCoversTheDigitsAndTurnsTheGears)
{
    player().m_bTimedPlay = false;
    ClockManager& clock = clockAt(30.0f);
    EXPECT_FALSE(clock.isTimed());
    EXPECT_TRUE(clock.getRelaxedOverlay()->isVisible());
    const int nGearFrame = clock.getGears()->getFrame();
    runFor(150);
    EXPECT_NE(clock.getGears()->getFrame(), nGearFrame);
    runFor(3000);
    EXPECT_FLOAT_EQ(player().m_fCaseTimeLeft, 30.0f);
    EXPECT_EQ(digits(), "digit1_0 digit1_0 digit1_3 digit1_0");
    // A clock that does not run has no last minute to warn of.
    EXPECT_EQ(timesPlayed("sfx_time_low"), 0);

    // Timed play again: the clock runs once the screen asks it to.
    player().m_bTimedPlay = true;
    EXPECT_FALSE(clock.isTimed());
    clock.setTimed(true);
    EXPECT_TRUE(clock.isTimed());
    EXPECT_FALSE(clock.getRelaxedOverlay()->isVisible());
    runFor(1000);
    EXPECT_NEAR(player().m_fCaseTimeLeft, 29.0f, 0.1f);
    // The stage that stops the clock keeps the overlay off in timed play.
    clock.setTimed(false);
    EXPECT_FALSE(clock.getRelaxedOverlay()->isVisible());
    const float fStopped = player().m_fCaseTimeLeft;
    runFor(1000);
    EXPECT_FLOAT_EQ(player().m_fCaseTimeLeft, fStopped);
}
