// The SDL platform on a clock that only the frames' waits move, for tests
// that count frames on a real display: every frame is one frame interval of
// game time however long the machine takes to draw it, so a number of frames
// means the same amount of game time on an idle machine and on a busy one.
#pragma once

#include "tessel/sdl/SDLPlatform.h"

#include <algorithm>

class SteppedClockPlatform : public SDLPlatform {
public:
    // Milliseconds of game time: moved only by delay.
    int getTicks() override { return m_nTicks; }
    // The game time moves on by the whole wait. The real sleep is what is
    // left of the wait since the previous one ended (at least a
    // millisecond), so that frames keep the game's pace and the X server's
    // events have time to arrive between them.
    void delay(int nMilliseconds) override
    {
        if (nMilliseconds <= 0)
            return;
        m_nTicks += nMilliseconds;
        const int nSpent = SDLPlatform::getTicks() - m_nRealMark;
        SDLPlatform::delay(std::max(1, std::min(nMilliseconds, nMilliseconds - nSpent)));
        m_nRealMark = SDLPlatform::getTicks();
    }

private:
    int m_nTicks = 0;
    // The real clock when the previous wait ended.
    int m_nRealMark = 0;
};
