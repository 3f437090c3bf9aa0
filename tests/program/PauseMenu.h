// The game's pause menu as the program tests find it on the screen: one
// card over whichever screen Esc or the Menu button paused (the city map,
// a scene, a puzzle, the bonus puzzle), with the same buttons.
#pragma once

#include "GameHarness.h"

// The card's paper beside its buttons and its wooden frame on both sides.
// The paper alone is not enough: the bare city map's paper at that point
// is within a few steps of it.
inline bool pauseMenuShows(const WindowReadBack& p)
{
    return near(p.at(290, 300), 236, 220, 185, 12) && near(p.at(278, 300), 70, 42, 22, 20)
        && near(p.at(522, 300), 70, 42, 22, 20);
}

// Its "Save and leave" button: the paused screen is left to be continued.
constexpr int kPauseSaveX = 396, kPauseSaveY = 362;

// The same card by other points: its paper above and below its buttons,
// and its green Continue button.
constexpr int kPauseContinueX = 395, kPauseContinueY = 270;
inline bool pauseMenuWithContinueShows(const WindowReadBack& p)
{
    return near(p.at(400, 210), 245, 232, 202, 15) && near(p.at(510, 380), 228, 209, 169, 15)
        && near(p.at(kPauseContinueX, kPauseContinueY), 94, 123, 94, 15);
}
